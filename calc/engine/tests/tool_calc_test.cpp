// orvia-tool calc on photometric files (--ldt): one and eight threads write
// the same bytes, the log prints what the project asks for, and a FIFO in
// the photometric folder is refused at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "calc/engine/tests/road_reference.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "luminaires/eulumdat_writer.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "testsupport/fifo.h"

namespace orvia::calc {
namespace {

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as an
// empty string, so callers check for that before they compare two outputs; otherwise two missing
// files would count as equal.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes in.orv, the data folder and the photometric folder ldt/ (the
// luminaire 1-1.ldt and its lamp-1-1.txt) into `dir`; `written` gets the room.
void WriteCalcInputs(const std::filesystem::path& dir, model::CRoom& written) {
    // The folder is rebuilt from nothing because copy_file below fails when its target exists, and
    // the FIFO test calls this twice on the same folder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "ldt");

    luminaires::CLuminaire lum = test::Batwing(200);
    lum.Type = "B";
    lum.Name = "Batwing";
    lum.LumLength = 1.2;
    lum.LumWidth = 0.2;
    lum.CatalogueLuminous = {1.2, 0.2, 0};  // what the file's lines 16 to 18 give
    lum.PlaneSpacing = 15;
    lum.GammaStep = 5;
    const luminaires::CLamp lamp = test::Lamp(3000);
    std::string error;
    // A fatal assertion only leaves this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(luminaires::ExportEulumdat(lum, "Test", &lamp, (dir / "ldt" / "1-1.ldt").string(), error))
        << error;
    // The same flux as the lamp passed to the export above; keep the two equal.
    std::ofstream(dir / "ldt" / "lamp-1-1.txt") << "3000\n";
    for (const char* name : {"KVX-PI.dat", "kvx_str.dat"}) {
        const std::filesystem::path shipped = std::filesystem::path(ORVIA_SOURCE_DIR) / "data" / name;
        std::error_code ec;
        ASSERT_TRUE(std::filesystem::copy_file(shipped, dir / "data" / name, ec)) << shipped << ": " << ec.message();
    }

    model::ProjectFile project;
    project.Header.PrintStream = 1;           // the lumen method
    project.Header.LuminanceLimitMethod = 1;  // and the luminance-limit check
    model::CRoom room = test::EmptyRoom(6, 4, 3);
    room.Maxdel = 0.6;
    room.Numiter = 2;
    // Photometric files carry no maintenance category: the entered factors.
    room.MaintenanceMethod = 2;
    room.CalcO = 1;
    room.LampSystems.push_back(test::DownlightSystem({{1.5, 1, 2.9}, {4.5, 1, 2.9}, {1.5, 3, 2.9}, {4.5, 3, 2.9}}));
    model::CXSystem desk;
    desk.Origin = {2, 1.5, 0};
    desk.LengthVector = {1.6, 0, 0};
    desk.WidthVector = {0, 0.8, 0};
    desk.HeightVector = {0, 0, 0.75};
    room.XSystems.push_back(desk);
    // Database 1 together with record 1, the default of DownlightSystem, matches the 1-1 in both
    // photometric file names.
    room.LampSystems[0].LuminaireDatabase = 1;
    room.LampSystems[0].LampDatabase = 1;
    room.LampSystems[0].Name = "Stropní";
    room.LampSystems[0].MountingHeight = 2.9;
    room.LampSystems[0].WorkingPlaneHeight = 0.85;
    // Points run from 0.25 to 5.75 along the room and from 0.25 to 3.75 across it, half a step
    // from each wall, at the height of the working plane set above.
    room.WorkSystems.push_back(test::HorizontalArea({0.25, 0.25, 0.85}, 12, 8, 0.5, "Kancelář"));
    room.WorkSystems[0].QuantityCode = model::quantity::kUGR;
    project.Rooms.push_back(room);
    const Status saved = project.Save((dir / "in.orv").string(), project.OpenTime);
    ASSERT_TRUE(saved) << saved.Message();
    written = room;
}

TEST(ToolCalc, OneAndEightThreadsWriteIdenticalFiles) {
    // The process id keeps test processes running side by side out of each other's folders.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orvia_tool_calc_test_" + std::to_string(::getpid()));
    model::CRoom room;
    ASSERT_NO_FATAL_FAILURE(WriteCalcInputs(dir, room));

    // Both runs read the same in.orv and differ only in the thread count and the names of their
    // output and log.
    for (const char* threads : {"1", "8"}) {
        const std::string command = std::string(ORVIA_TOOL_PATH) + " calc " + (dir / "in.orv").string() +
                                    " --data " + (dir / "data").string() +
                                    " --ldt " + (dir / "ldt").string() + " --threads " + threads + " --out " +
                                    (dir / (std::string("out") + threads + ".orv")).string() + " > " +
                                    (dir / (std::string("log") + threads + ".txt")).string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string one = ReadAll(dir / "out1.orv");
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, ReadAll(dir / "out8.orv"));
    // Equal outputs alone would also result if the tool merely copied its input, so the file must
    // differ from in.orv.
    EXPECT_NE(one, ReadAll(dir / "in.orv"));
    const std::string log = ReadAll(dir / "log1.txt");
    EXPECT_NE(log.find("\nO.K."), std::string::npos) << log;
    EXPECT_NE(log.find("\n0 Kancelář: Emin"), std::string::npos) << log;
    EXPECT_NE(log.find("  UGR "), std::string::npos) << log;
    EXPECT_EQ(log.find("UGR not computed"), std::string::npos) << log;
    EXPECT_NE(log.find("Stropní: MF 0.800  lumen method: N 4  Em "), std::string::npos) << log;
    EXPECT_NE(log.find("  luminance limit: "), std::string::npos) << log;

    model::ProjectFile result;
    const Status loaded = result.Load((dir / "out1.orv").string());
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_GT(result.Rooms[0].WorkSystems[0].MeanValues[5], 0);
    EXPECT_EQ(result.Rooms[0].ResultsValid, 1);
    // The lumen method is printed, not saved: the file is the program's save.
    EXPECT_EQ(result.Rooms[0].LampSystems[0].IlluminanceNew, room.LampSystems[0].IlluminanceNew);
    // Reached only when no fatal assertion failed; after one, the folder stays behind with its
    // logs.
    std::filesystem::remove_all(dir);
}

// Runs orvia-tool calc on dir/in.orv with the given threads and extra
// options, writing dir/out<threads>.orv; the exit status.
int RunToolCalc(const std::filesystem::path& dir, const char* threads, const std::string& extra) {
    // Standard error follows standard output into the log, so the failure text of a caller that
    // prints the log includes error messages. The order matters: 2>&1 has to come after the
    // redirection to the file.
    const std::string command = std::string(ORVIA_TOOL_PATH) + " calc " + (dir / "in.orv").string() + " --data " +
                                (dir / "data").string() + " --ldt " + (dir / "ldt").string() + " --threads " + threads +
                                extra + " --out " + (dir / (std::string("out") + threads + ".orv")).string() + " > " +
                                (dir / (std::string("log") + threads + ".txt")).string() + " 2>&1";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it is decoded first. A shell that
    // did not exit normally gives -1, which no caller can mistake for success.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A road of 41 poles with both lanes' luminance along the whole road and
// their threshold increments, on the road luminaire of the shared test data.
void WriteRoadInputs(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "ldt");
    std::filesystem::copy_file(test::RoadLuminaireFile(), dir / "ldt" / "1-1.ldt");
    std::ofstream(dir / "ldt" / "lamp-1-1.txt") << "33200\n";
    // These copies use the throwing overload: a missing data file ends the test with an exception
    // instead of an assertion message.
    for (const char* name : {"KVX-PI.dat", "kvx_str.dat", "KVX_JV3.dat"}) {
        std::filesystem::copy_file(std::filesystem::path(ORVIA_SOURCE_DIR) / "data" / name, dir / "data" / name);
    }
    model::ProjectFile project;
    project.Header.ProjectType = model::kProjectRoads;
    // 41 poles leave 40 gaps of 35 m, a road of 1400 m; its 7 m width holds two lanes of 3.5 m.
    model::CRoom room = test::EmptyRoom(40 * 35, 7, 12);
    room.RoadSurfaceClass = 3;
    room.CalcJ = 1;
    room.MaintenanceMethod = 2;
    room.IndirectCalculation = 0;
    // No positions are passed, since the luminaires come from the regular row described by the
    // origin, spacing and counts below.
    model::CLampSystem row = test::DownlightSystem({}, 1);
    row.LuminaireDatabase = 1;
    row.LampDatabase = 1;
    row.Irregular = 0;
    row.Origin = {0, 0, 10};
    row.Spacing1 = {35, 0, 0};
    row.Count1 = 41;
    row.Count2 = 1;
    row.C0Axis = {1, 0, 0};
    // Must follow the origin, spacing, count and axis settings it expands, and precede the copy
    // into the room. The poles stand at x = 0, 35, up to 1400.
    row.ExpandToLuminaires();
    room.LampSystems = {row};
    for (int lane = 0; lane < 2; ++lane) {
        // The first point is the centre of its cell: half of 3.5 m along the road, and half of a
        // third of a lane across it, 3.5 / 6 = 0.583. For the second lane y starts at 3.5 + 0.583
        // = 4.083.
        model::CWorkSystem area =
            test::HorizontalArea({1.75, lane * 3.5 + 3.5 / 6, 0}, 400, 3, 1.0, lane == 0 ? "Pruh 1" : "Pruh 2");
        // Replaces the square step of 1.0 passed above with cells of 3.5 m by a third of a lane.
        // The counts stay as they were, so the 1200 points still fit, and 400 x 3.5 m covers the
        // whole road.
        area.Edge1 = {3.5, 0, 0};
        area.Edge2 = {0, 3.5 / 3, 0};
        area.QuantityCode = model::quantity::kRoadLuminance;
        // The observer is 60 m before the start of the road, 1.5 m high and in the middle of the
        // lane: y = 1.75 or 5.25.
        area.CameraPoint = {-60, lane * 3.5 + 1.75, 1.5};
        area.RoadDirection = 1;
        area.CalcTI = 1;
        room.WorkSystems.push_back(area);
    }
    project.Rooms.push_back(room);
    const Status saved = project.Save((dir / "in.orv").string(), project.OpenTime);
    ASSERT_TRUE(saved) << saved.Message();
}

// The long road, and the office with less memory than its transfer factors
// need (part of them kept, the rest traced): one and eight threads write
// the same bytes.
TEST(ToolCalc, ALongRoadAndARoomPastItsMemoryWriteTheSameFilesOnAnyThreadCount) {
    SKIP_WITHOUT_ROAD_DATA();
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("orvia_tool_calc_scale_" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::string extra;
    };
    // An empty extra also marks the road case in the checks below, so a road case with options of
    // its own would need another test there.
    for (const Case& c : {Case{"road", ""}, Case{"office", " --memory 0.5"}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir = base / c.name;
        model::CRoom room;
        if (std::string(c.name) == "road") {
            ASSERT_NO_FATAL_FAILURE(WriteRoadInputs(dir));
        } else {
            ASSERT_NO_FATAL_FAILURE(WriteCalcInputs(dir, room));
        }
        for (const char* threads : {"1", "8"}) {
            ASSERT_EQ(RunToolCalc(dir, threads, c.extra), 0) << ReadAll(dir / (std::string("log") + threads + ".txt"));
        }
        const std::string one = ReadAll(dir / "out1.orv");
        EXPECT_FALSE(one.empty());
        EXPECT_EQ(one, ReadAll(dir / "out8.orv"));
        model::ProjectFile result;
        ASSERT_TRUE(result.Load((dir / "out1.orv").string()));
        EXPECT_EQ(result.Rooms[0].ResultsValid, 1);
        // The mean sits at index 13 for the road's luminance and at index 5 for the office.
        EXPECT_GT(result.Rooms[0].WorkSystems[0].MeanValues[c.extra.empty() ? 13 : 5], 0);
        if (c.extra.empty()) {
            EXPECT_GT(result.Rooms[0].WorkSystems[0].TI, 0) << "the increment was computed";
        }
    }
    std::filesystem::remove_all(base);
}

// A FIFO in the photometric folder, as the luminaire's file or as its lamp
// file, is refused at once with the program's message naming it.
TEST(ToolCalc, AFifoInThePhotometricFolderIsRefusedAtOnce) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvia_tool_calc_fifo_" + std::to_string(::getpid()));
    for (const char* name : {"1-1.ldt", "lamp-1-1.txt"}) {
        SCOPED_TRACE(name);
        model::CRoom room;
        // Rebuilding the inputs on each pass puts back the regular file that the previous pass
        // swapped for a FIFO, so just one of the two files is a FIFO at a time.
        ASSERT_NO_FATAL_FAILURE(WriteCalcInputs(dir, room));
        // The regular file has to go first, because a FIFO cannot be created under a name that
        // exists.
        std::filesystem::remove(dir / "ldt" / name);
        const orvia::testing::TestFifo fifo((dir / "ldt" / name).string());
        ASSERT_TRUE(fifo.Made());
        const std::string command = std::string(ORVIA_TOOL_PATH) + " calc " + (dir / "in.orv").string() +
                                    " --data " + (dir / "data").string() + " --ldt " + (dir / "ldt").string() +
                                    " > " + (dir / "log.txt").string() + " 2>&1";
        int raw = -1;
        // Opening a FIFO for reading normally blocks until a writer opens it, so a tool that
        // simply opened the file would hang here. The lambda hands the wait status out through
        // raw.
        EXPECT_TRUE(orvia::testing::ReturnsWithoutTheOtherEnd(fifo.Path(), [&] { raw = std::system(command.c_str()); }));
        // Should raw still be -1, because the command was never started, WIFEXITED is false and
        // the test stops before it reads an exit code.
        ASSERT_TRUE(WIFEXITED(raw)) << command;
        EXPECT_EQ(WEXITSTATUS(raw), 1) << command;
        const std::string log = ReadAll(dir / "log.txt");
        EXPECT_NE(log.find("Nelze otevřít soubor"), std::string::npos) << log;
        // The message has to name the path, so that the user can tell which of the photometric
        // files was refused.
        EXPECT_NE(log.find(fifo.Path()), std::string::npos) << log;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvia::calc
