// orvia-tool calc on the shipped example and sample workbooks: it loads the
// luminaires as the program does and saves what the program saves after
// calculating every room with its own command, with any thread count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "app/core/luminaire_startup.h"
#include "app/core/orvia_document_port.h"
#include "app/core/road_generator.h"
#include "app/core/tests/example_luminaires.h"
#include "calc/engine/tests/road_reference.h"
#include "document/document_fakes.h"
#include "model/project_file.h"
#include "platform/format.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace orvia::shell {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolCalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(fs::path(data_) / "KVX-0012.xls")) << "no sample workbooks in " << data_;
        ASSERT_TRUE(fs::exists(test::ExampleProjectPath()));
    }

    // Runs the tool; its exit status, with its output in `log`.
    int Tool(const std::string& arguments, std::string& log) {
        const fs::path out = folder_ / "log.txt";
        const std::string command =
            std::string(ORVIA_TOOL_PATH) + " calc " + arguments + " > " + out.string() + " 2>&1";
        const int status = std::system(command.c_str());
        log = ReadAll(out);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The program: the workbooks verified at start-up, the project opened,
    // each room made current and calculated from the menu (the run does not
    // save first, as with --calculate), then Save As.
    std::string ProgramSave() {
        MemorySettingsStore store;
        RecordingHost host;
        AppSettings settings;
        settings.PathData = WithTrailingSeparator(data_);
        LuminaireStartup startup = VerifyWorkbooksAndMakeLoader(settings, store, &host.messages);
        EXPECT_FALSE(startup.fatal) << startup.message;
        document::RecordingDocumentHost window;
        // The clock stands still: no editing time is added.
        document::COrviaDoc doc(store, *startup.loader, host.host(), window,
                                [] { return std::int64_t{1'800'000'000}; });
        DocumentPortServices portServices;
        portServices.doc = &doc;
        portServices.host = host.host();
        portServices.dataFolder = data_;
        OrviaDocumentPort port(std::move(portServices));
        EXPECT_TRUE(port.OpenDocument(test::ExampleProjectPath()));
        doc.Settings.SaveBeforeCalc = 0;
        for (int room = 0; room < static_cast<int>(doc.Rooms().size()); ++room) {
            window.currentRoom = room;
            port.StartCalculation();
            EXPECT_EQ(port.LastRun().outcome, calc::CalcOutcome::Completed) << host.log.log;
        }
        const fs::path saved = folder_ / "program.orv";
        EXPECT_EQ(doc.OnSaveDocument(saved.string()), 1);
        return ReadAll(saved);
    }

    std::string data_ = test::ShippedDataFolder();
    const orvia::testing::TempFolder temp_;
    const fs::path folder_{temp_.Path()};
};

TEST_F(ToolCalcTest, TheExampleOnTheSampleWorkbooksSavesWhatTheProgramSaves) {
    std::string log;
    for (const char* threads : {"1", "8"}) {
        const fs::path out = folder_ / (std::string("out") + threads + ".orv");
        ASSERT_EQ(Tool(test::ExampleProjectPath() + " --data " + data_ + " --threads " + threads + " --out " +
                           out.string(),
                       log),
                  0)
            << log;
    }
    // Both rooms end with "O.K." and print their task areas.
    std::size_t oks = 0;
    for (std::size_t at = log.find("\nO.K."); at != std::string::npos; at = log.find("\nO.K.", at + 1)) ++oks;
    EXPECT_EQ(oks, 2u) << log;
    EXPECT_NE(log.find("0 Pracovní rovina: Emin "), std::string::npos) << log;
    EXPECT_NE(log.find("  GR "), std::string::npos) << log;

    const std::string one = ReadAll(folder_ / "out1.orv");
    EXPECT_EQ(one, ReadAll(folder_ / "out8.orv"));
    EXPECT_NE(one, ReadAll(test::ExampleProjectPath()));
    EXPECT_TRUE(one == ProgramSave()) << "the tool's file differs from the program's save";
}

TEST_F(ToolCalcTest, FailuresEndWithANonZeroStatusAndLeaveNoFile) {
    const fs::path changed = folder_ / "changed";
    fs::copy(data_, changed, fs::copy_options::recursive);
    std::ofstream(changed / "KVX-0012.xls", std::ios::binary | std::ios::app) << "x";
    fs::create_directories(folder_ / "empty");
    const std::string example = test::ExampleProjectPath();
    const std::string out = (folder_ / "out.orv").string();
    const struct {
        std::string arguments;
        int status;
        const char* says;
    } cases[] = {
        {example + " --out " + out, 2, "usage: orvia-tool calc"},
        {(folder_ / "none.orv").string() + " --data " + data_ + " --out " + out, 1, "none.orv"},
        {example + " --data " + changed.string() + " --out " + out, 1, "Neautorizované úpravy databáze !"},
        // Photometric files only when asked for, and then none is there.
        {example + " --data " + data_ + " --ldt " + (folder_ / "empty").string(), 1, "Nelze otevřít soubor"},
    };
    for (const auto& c : cases) {
        std::string log;
        EXPECT_EQ(Tool(c.arguments, log), c.status) << c.arguments << "\n" << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << c.arguments << "\n" << log;
        EXPECT_FALSE(fs::exists(out)) << c.arguments;
    }
}

// A room of no width (or length, or height) is no room to calculate: the
// run refuses it with the room named, and the status says so.
TEST_F(ToolCalcTest, ARoomWithoutASizeIsRefusedWithItsName) {
    model::ProjectFile project;
    ASSERT_TRUE(project.Load(test::ExampleProjectPath()).ok());
    ASSERT_FALSE(project.Rooms.empty());
    project.Rooms[0].Width = 0;
    const std::string name = project.Rooms[0].Name;
    const fs::path zero = folder_ / "zero-width.orv";
    ASSERT_TRUE(project.Save(zero.string(), project.OpenTime).ok());
    std::string log;
    EXPECT_EQ(Tool(zero.string() + " --data " + data_ + " --room 0", log), 1) << log;
    EXPECT_NE(log.find("Místnost „" + name + "“ nemá kladnou délku, šířku a výšku"), std::string::npos) << log;
}

// The example's luminaires from photometric files without a luminous area:
// the office gets no UGR, and the reason, which the window shows in the log
// and in a box, is printed once on a line of its own.
TEST_F(ToolCalcTest, AMissingLuminousAreaIsSaidOnce) {
    model::ProjectFile project;
    ASSERT_TRUE(project.Load(test::ExampleProjectPath()).ok());
    // Photometric files carry no maintenance category: the entered factors.
    for (model::CRoom& room : project.Rooms) room.MaintenanceMethod = 2;
    const fs::path in = folder_ / "no-area.orv";
    ASSERT_TRUE(project.Save(in.string(), project.OpenTime).ok());
    const fs::path ldt = folder_ / "ldt";
    const fs::path data = folder_ / "data";
    fs::create_directories(ldt);
    fs::create_directories(data);
    for (const char* name : {"KVX-PI.dat", "kvx_str.dat", "KVX_Z.dat"}) fs::copy_file(fs::path(data_) / name, data / name);
    // A rotational downlight whose luminous length and width are 0.
    std::string file = "Maker\n1\n1\n24\n15\n19\n5\n\nDownlight\nDL-1\nfile.ldt\n2024\n600\n600\n80\n0\n0\n0\n0\n0\n0\n"
                       "100\n80\n1\n0\n1\n1\nLED\n3000\n4000\n80\n36\n";
    for (int i = 0; i < 10; ++i) file += "0.5\n";
    for (int c = 0; c < 360; c += 15) file += std::to_string(c) + "\n";
    for (int g = 0; g <= 90; g += 5) file += std::to_string(g) + "\n";
    for (int g = 0; g <= 90; g += 5) file += std::to_string(300 - 3 * g) + "\n";
    for (const char* name : {"12-7.ldt", "27-10.ldt"}) std::ofstream(ldt / name) << file;
    for (const char* name : {"lamp-12-6.txt", "lamp-27-5.txt"}) std::ofstream(ldt / name) << "3000\n";

    std::string log;
    Tool(in.string() + " --data " + data.string() + " --ldt " + ldt.string(), log);
    const std::string reason = "mají nulovou svítící plochu";
    const std::size_t first = log.find(reason);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(reason, first + 1), std::string::npos) << log;
    EXPECT_EQ(log.at(first + reason.size()), '\n') << log;
}

// A two-lane road from the road generator, saved as a road, an indoor and
// an outdoor project, each with a TI left in the file by an earlier run:
// every project type computes each lane's threshold increment alike and
// replaces the old one.
TEST_F(ToolCalcTest, AGeneratedRoadGetsItsThresholdIncrementInAProjectOfAnyType) {
    SKIP_WITHOUT_ROAD_DATA();
    RoadDesignTexts texts;
    texts.lanesRight = "1";
    texts.lanesLeft = "1";
    texts.laneWidth = "3500";
    texts.divider = "0";
    texts.surroundings = "3500";
    texts.spacing = "35000";
    texts.height = "10000";
    texts.surfaceClass = 3;
    texts.luminance = true;
    RoadDesign design;
    ASSERT_TRUE(ReadRoadDesign(texts, true, design));
    RoadLuminaire chosen;
    chosen.luminaireDatabase = chosen.luminaireRecord = chosen.lampDatabase = chosen.lampRecord = 1;
    chosen.text = "Uliční svítidlo";
    design.luminaire = chosen;
    model::CRoom road = BuildRoadRoom(design);
    // Photometric files carry no maintenance category: the entered factors.
    road.MaintenanceMethod = 2;
    constexpr double kStale = 0.0;  // a TI of 0 passes every limit

    // The road luminaire of the shared test data, on its published flux.
    const fs::path ldt = folder_ / "ldt";
    const fs::path data = folder_ / "data";
    fs::create_directories(ldt);
    fs::create_directories(data);
    fs::copy_file(calc::test::RoadLuminaireFile(), ldt / "1-1.ldt");
    std::ofstream(ldt / "lamp-1-1.txt") << "33200\n";
    for (const char* name : {"KVX-PI.dat", "kvx_str.dat", "KVX_JV3.dat"}) fs::copy_file(fs::path(data_) / name, data / name);

    struct Type {
        const char* name;
        int type;
    };
    std::vector<double> roadTi;
    for (const Type& t : {Type{"road", model::kProjectRoads}, Type{"indoor", model::kProjectInterior},
                          Type{"outdoor", model::kProjectOutdoor}}) {
        SCOPED_TRACE(t.name);
        model::ProjectFile project;
        project.Header.ProjectType = t.type;
        project.Rooms = {road};
        for (auto& area : project.Rooms[0].WorkSystems) area.TI = kStale;
        const fs::path in = folder_ / (std::string(t.name) + ".orv");
        const fs::path out = folder_ / (std::string(t.name) + "-out.orv");
        ASSERT_TRUE(project.Save(in.string(), project.OpenTime).ok());
        std::string log;
        ASSERT_EQ(Tool(in.string() + " --data " + data.string() + " --ldt " + ldt.string() + " --out " + out.string(), log), 0)
            << log;
        model::ProjectFile result;
        ASSERT_TRUE(result.Load(out.string()).ok());
        std::vector<double> ti;
        for (const model::CWorkSystem& area : result.Rooms[0].WorkSystems) {
            if (area.CalcTI == 0) continue;
            ti.push_back(area.TI);
            EXPECT_NE(log.find(area.Name + ": Emin"), std::string::npos) << log;
        }
        ASSERT_EQ(ti.size(), 2u) << "one lane each way";
        // The lanes' increments as the tool prints them, in every project type.
        EXPECT_NE(log.find(Format("  TI %1.1lf\n", ti[0])), std::string::npos) << log;
        EXPECT_NE(log.find(Format("  TI %1.1lf\n", ti[1])), std::string::npos) << log;
        if (roadTi.empty()) roadTi = ti;
        for (std::size_t k = 0; k < ti.size(); ++k) {
            EXPECT_GT(ti[k], 5.0) << "a computed increment, not the old " << kStale;
            EXPECT_NEAR(ti[k], roadTi[k], 0.05 * roadTi[k]) << "lane " << k;
        }
    }
}

}  // namespace
}  // namespace orvia::shell
