// The import commands of the main window: the import under the wait
// cursor, then the tree refilled and the view redrawn whatever happened.
#include "app/core/import_commands.h"

#include <gtest/gtest.h>

#include "app/core/command_rules.h"
#include "app/core/command_table.h"
#include "app/core/tests/project_fixture.h"
#include "import/tests/import_fixtures.h"

namespace orvia::shell::test {
namespace {

using ImportCommands = ProjectFixture;

TEST_F(ImportCommands, ATableOfTheThreeCommands) {
    EXPECT_EQ(FindImportCommand(cmd::kImportPredecessor)->filterId, 61826);
    EXPECT_STREQ(FindImportCommand(cmd::kImportBelvan3Room)->defaultExtension, "*.inw");
    EXPECT_STREQ(FindImportCommand(cmd::kImportBelvan4)->defaultExtension, "*.blv");
    EXPECT_EQ(FindImportCommand(cmd::kImportCadLuminaires), nullptr);
    EXPECT_FALSE(IsProjectCommand(cmd::kImportPredecessor));  // no longer a pending stub
    EXPECT_EQ(CommandPrompt(cmd::kImportPredecessor), "Import z KVX nebo ORVIA 5.x");
    EXPECT_EQ(CommandPrompt(cmd::kImportBelvan3Room), "Import místnosti a překážek z Belvan 3.x");
    EXPECT_EQ(CommandPrompt(cmd::kImportBelvan4), "Import z Belvan 4.x");
}

TEST_F(ImportCommands, SuccessAndFailureBothRefillTheTreeAndRedraw) {
    import::test::TempFolder files;
    doc->Rooms().push_back(model::CRoom());
    tree.Rebuild(doc->Rooms());
    const std::string good = files.Write("b.inw", import::test::JoinLines(import::test::BelvanV3Lines()));
    const std::string bad = files.Write("x.inw", std::string("nic"));
    struct Case {
        int command;
        std::string path;
        bool ok;
        std::size_t rooms;
        const char* redraw;
    };
    // Notes the wait cursor's depth at each message, then records it.
    struct Spy : MessageHost {
        Spy(RecordingHost& r, std::vector<int>& d) : recording(r), depths(d) {}
        MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
            depths.push_back(recording.busy.waitDepth);
            return recording.messages.ShowMessage(text, icon, buttons);
        }
        RecordingHost& recording;
        std::vector<int>& depths;
    };
    std::vector<int> depthAtMessages;
    Spy spy(recording, depthAtMessages);
    const Case cases[] = {
        {cmd::kImportPredecessor, bad, false, 2, "Redraw(1,1)"},
        {cmd::kImportBelvan3Room, good, true, 1, "Redraw(1,1)"},
        {cmd::kImportBelvan4, bad, false, 1, "Redraw(0,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ui.calls.clear();
        recording.messages.shown.clear();
        Host host = recording.host();
        host.messages = &spy;
        const Status status = RunImportCommand(*ctx, *FindImportCommand(c.command), c.path, host, "/none");
        EXPECT_EQ(status.ok(), c.ok);
        EXPECT_EQ(recording.messages.shown.size(), c.ok ? 0u : 1u);
        EXPECT_EQ(doc->Rooms().size(), c.rooms);
        EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
        // The refill moves the caret (the selection handler runs); the view
        // is told to show a room and redrawn last.
        ASSERT_GE(ui.calls.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(ui.calls.end() - 2, ui.calls.end()),
                  (std::vector<std::string>{"SetRoomShown", c.redraw}));
        EXPECT_EQ(recording.busy.waitDepth, 0);
    }
    // Each message came after the wait cursor had ended.
    EXPECT_EQ(depthAtMessages, (std::vector<int>{0, 0}));
    EXPECT_EQ(recording.busy.waitCount, 3);
    EXPECT_EQ(doc->Rooms()[0].Name, "Učebna 12");
}

// A version-4 project of no buildings leaves no rooms: the tree is empty,
// the enabling rules and the commands cope, and a new room can be made.
TEST_F(ImportCommands, AProjectWithoutRooms) {
    import::test::TempFolder files;
    import::test::BelvanProjectDesc desc;
    const std::string path = files.Write("empty.blv", import::test::WriteBelvanProject(desc));
    ASSERT_TRUE(
        RunImportCommand(*ctx, *FindImportCommand(cmd::kImportBelvan4), path, recording.host(), "/none").ok());
    EXPECT_TRUE(doc->Rooms().empty());
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_EQ(tree.CurrentRoomIndex(), -1);
    EXPECT_EQ(StatusRoomSizeText(*ctx), "");
    ShellState state;
    FillTreeState(*ctx, state);
    for (const int command : {cmd::kNewLampSystem, cmd::kNewWorkSystem, cmd::kNewXSystem, cmd::kDelete,
                              cmd::kProperties, cmd::kCopySystem}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(RunProjectCommand(*ctx, command), CommandResult::NoEffect);
    }
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kNewRoom), CommandResult::Done);
    EXPECT_EQ(doc->Rooms().size(), 1u);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

// The import replaces the project: a modified one is offered for saving
// first; the user's Cancel (or a failed save) imports nothing.
TEST_F(ImportCommands, AModifiedProjectIsOfferedForSavingFirst) {
    struct Port : NullDocumentPort {
        bool SaveModified() override {
            ++asked;
            return answer;
        }
        int asked = 0;
        bool answer = true;
    };
    import::test::TempFolder files;
    const std::string good = files.Write("b.inw", import::test::JoinLines(import::test::BelvanV3Lines()));
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        doc->Rooms().assign(2, model::CRoom());
        tree.Clear();
        tree.Rebuild(doc->Rooms());
        ui.calls.clear();
        Port port;
        port.answer = saved;
        EXPECT_EQ(ImportReplacingProject(*ctx, port, *FindImportCommand(cmd::kImportBelvan3Room), good,
                                         recording.host(), "/none"),
                  saved);
        EXPECT_EQ(port.asked, 1);
        EXPECT_EQ(doc->Rooms().size(), saved ? 1u : 2u);
        EXPECT_EQ(ui.calls.empty(), !saved);  // a cancelled import leaves the view alone
    }
}

}  // namespace
}  // namespace orvia::shell::test
