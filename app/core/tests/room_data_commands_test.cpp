/*
 * Checks what leaves a room as text or as a file: the results table on the clipboard and the named
 * view on disk. Plain functions are tested directly; the commands run through RunProjectCommand,
 * with the scripted ui answering for the file dialogs. The tests also watch the modified flag:
 * copying and saving leave it alone, while loading a view sets it.
 */
#include "app/core/room_data_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/core/tests/project_fixture.h"
#include "view/core/quantity.h"

namespace orvia::shell {
namespace {

// Binary mode keeps line ends as they are, which the byte comparison needs. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 3 x 2 area at (1, 2, 0) with edges 0.5 and 1 m whose point k reads k + 0.3 lx.
model::CWorkSystem ThreeByTwo() {
    model::CWorkSystem area;
    area.Origin = {1, 2, 0};
    area.Edge1 = {0.5, 0, 0};
    area.Edge2 = {0, 1, 0};
    area.Count1 = 3;
    area.Count2 = 2;
    area.QuantityCode = view::quantity::kHorizontal;
    area.EffectiveMaintenanceFactor = 1;
    // Points run along the second edge first, so k = 2 * column + row: point 3 is in column 1 and
    // row 1.
    for (int k = 0; k < 6; ++k) {
        model::CPointCalc p;
        p.Eh = k + 0.3;
        area.Points.push_back(p);
    }
    return area;
}

TEST(ResultsTableTest, ReadsLikeAPlanWithYUpwards) {
    EXPECT_EQ(ResultsTableText(ThreeByTwo()), "\t1000\t1500\t2000\t\n3000\t1,3\t3,3\t5,3\t\n2000\t0,3\t2,3\t4,3\t\n");
}

TEST(NamedViewTest, FolderBesideTheDataFolder) {
    struct Case {
        const char* data;
        const char* view;
    } cases[] = {
        {"/home/eva/Orvia/Data/", "/home/eva/Orvia/View/"},
        {"C:\\Orvia\\Data\\", "C:\\Orvia\\View\\"},
        {"/opt/orvia/data/", "/opt/orvia/data/"},  // no "Data" folder: the data folder itself
        {"", ""},
    };
    // The match is case sensitive, and the separator style of the input is kept.
    for (const Case& c : cases) EXPECT_EQ(NamedViewFolder(c.data), c.view) << c.data;
}

class RoomDataCommandsTest : public test::ProjectFixture {};

TEST_F(RoomDataCommandsTest, ResultsTableOnlyForATaskAreaWithCurrentResults) {
    Room().WorkSystems = {ThreeByTwo()};
    // The areas were replaced, so the tree is rebuilt before one of them is selected.
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::WorkSystem, 0);
    Room().ResultsValid = 0;
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kCopyResultsTable), CommandResult::NoEffect);
    EXPECT_EQ(ui.clipboard, "");
    Room().ResultsValid = 1;
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kCopyResultsTable), CommandResult::Done);
    EXPECT_EQ(ui.clipboard, ResultsTableText(ThreeByTwo()));
    EXPECT_EQ(doc->IsModified(), 0);
    // The results are still valid here, so it is the selected room that makes the command do
    // nothing.
    Select(0, ItemKind::Room, -1);
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kCopyResultsTable), CommandResult::NoEffect);
}

TEST_F(RoomDataCommandsTest, NamedViewRoundTripsByteForByte) {
    std::filesystem::create_directories(copyFolder);
    ctx->dataFolder = "/srv/Orvia/Data/";
    Room().ViewSettings.Name = "Plán s izoliniemi";
    Room().ViewSettings.ViewCode = 115;
    Room().ViewSettings.IzoE = {"100", "300", "500"};
    Room().ViewSettings.Eye = {1.5, -2, 7};
    Select(0, ItemKind::Room, -1);

    const auto first = copyFolder / "plan.ovs";
    ui.saveAnswer = first.string();
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kSaveNamedView), CommandResult::Done);
    EXPECT_EQ(ui.askedFolder, "/srv/Orvia/View/");
    EXPECT_EQ(ui.proposedName, "Plán s izoliniemi");
    EXPECT_EQ(doc->IsModified(), 0) << "saving a view does not change the project";

    const model::CViewSettings saved = Room().ViewSettings;
    // Back to defaults, so the equality below can only come from the file.
    Room().ViewSettings = model::CViewSettings();
    ui.openAnswer = first.string();
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kLoadNamedView), CommandResult::Done);
    EXPECT_EQ(Room().ViewSettings, saved);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(ui.calls.back(), "Redraw(1,1)");

    const auto second = copyFolder / "again.ovs";
    // Saving the loaded view again and comparing bytes also shows a difference that the comparison
    // of the settings might not cover.
    ASSERT_TRUE(SaveNamedView(second.string(), Room().ViewSettings));
    EXPECT_EQ(ReadAll(first), ReadAll(second));
}

TEST_F(RoomDataCommandsTest, ShortOrMissingViewFileChangesNothing) {
    std::filesystem::create_directories(copyFolder);
    const auto whole = copyFolder / "whole.ovs";
    ASSERT_TRUE(SaveNamedView(whole.string(), model::CViewSettings()));
    const std::string bytes = ReadAll(whole);
    const auto cut = copyFolder / "cut.ovs";
    // The temporary stream closes at the end of the statement, so the half file is complete on
    // disk before it is loaded.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    Room().ViewSettings.ViewCode = 116;
    // A load that wrote into the room while still reading would leave it different from this copy
    // when the data runs out.
    const model::CViewSettings before = Room().ViewSettings;
    Select(0, ItemKind::Room, -1);
    for (const auto& path : {cut, copyFolder / "missing.ovs"}) {
        ui.openAnswer = path.string();
        EXPECT_EQ(RunProjectCommand(*ctx, cmd::kLoadNamedView), CommandResult::Failed);
        EXPECT_EQ(Room().ViewSettings, before);
        EXPECT_EQ(doc->IsModified(), 0);
    }
    // One message for the cut file and one for the missing file.
    EXPECT_EQ(recording.messages.shown.size(), 2u);
    ui.openAnswer.clear();  // the dialog cancelled
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kLoadNamedView), CommandResult::Cancelled);
}

}  // namespace
}  // namespace orvia::shell
