/*
 * Gives each test a wired set of objects and two helpers that compare the project tree with the
 * rooms. SetUp builds a document on fakes, joins it with the tree and the recording window in one
 * ProjectContext, and then attaches FrameGlue as the tree's observer. From then on a caret change
 * passes from the tree through the glue to OnSelectionChanged, which works on that same context.
 * Afterwards a test reads what RecordingUi kept, or calls TreeMismatch, which builds the expected
 * items of each room from the model and hands them to ObjectsMismatch.
 */
#pragma once
// A document, its project tree and a recording window for the project
// commands. The tree's caret changes run the selection handler as the
// frame does; the copy file lives in a fresh private folder per test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/project_commands.h"
#include "app/core/project_tree_model.h"
#include "document/document.h"
#include "document/document_fakes.h"
#include "platform/host_fakes.h"

namespace orvia::shell::test {

// Stands in for the window in two ways. Calls whose order matters to a test go into the calls
// list, while the other methods overwrite one field, so only the last value survives. The answers
// are set by the test beforehand and are not used up: a second file dialog gets the same answer as
// the first.
class RecordingUi : public ProjectUi {
public:
    void ClearViewSelection() override { calls.push_back("ClearViewSelection"); }
    void SelectViewObject(ItemKind, int index) override { selected = index; }
    void ShowViewSettings(const model::CViewSettings& settings) override { shown = settings; }
    void SetRoomShown() override { calls.push_back("SetRoomShown"); }
    void RedrawView(int reset, int update) override {
        // The arguments become part of the entry, so RedrawView(1, 0) is logged as "Redraw(1,0)"
        // and a test can compare the text exactly.
        calls.push_back("Redraw(" + std::to_string(reset) + "," + std::to_string(update) + ")");
    }
    void BeginLabelEdit(TreeItemId item) override { editing = item; }
    void SetStatusRoomSize(const std::string& text) override { roomSize = text; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string ChooseOpenFile(const std::string&, const std::string& folder, const std::string&) override {
        askedFolder = folder;
        return openAnswer;
    }
    std::string ChooseSaveFile(const std::string&, const std::string& folder, const std::string& proposed,
                               const std::string&) override {
        askedFolder = folder;
        proposedName = proposed;
        return saveAnswer;
    }
    bool EditProjectProperties(document::ProjectDialogData& data) override {
        // Copied before editProject runs, so shownProject keeps the values the dialog was opened
        // with and not the edited ones.
        shownProject = data;
        // With no editProject set this returns false, the same as a cancelled dialog.
        return editProject && editProject(data);
    }

    std::vector<std::string> calls;
    int selected = -1;
    model::CViewSettings shown;
    TreeItemId editing = kNoItem;
    std::string roomSize;
    std::string clipboard;
    // The file dialogs' answers ("" = cancelled) and what they were asked.
    std::string openAnswer;
    std::string saveAnswer;
    std::string askedFolder;
    std::string proposedName;
    // The project dialog's user: edits the values and answers OK (true).
    std::function<bool(document::ProjectDialogData&)> editProject;
    document::ProjectDialogData shownProject;
};

// The frame's part: a caret change runs the selection handler; the
// document asks the tree for its current room.
class FrameGlue : public ProjectTreeObserver, public document::RecordingDocumentHost {
public:
    void CaretChanged(TreeItemId) override {
        // Counted even while ctx is null, so the number covers caret changes that did not reach
        // the handler.
        ++selectionChanges;
        if (ctx) OnSelectionChanged(*ctx);
    }
    // The document is built and filled in SetUp before tree is set; until then the answer is -1,
    // no room.
    int CurrentRoomIndex() const override { return tree ? tree->CurrentRoomIndex() : -1; }
    ProjectContext* ctx = nullptr;
    const ProjectTreeModel* tree = nullptr;
    int selectionChanges = 0;
};

class ProjectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the test name
        // separates tests within one process.
        copyFolder = std::filesystem::temp_directory_path() /
                     ("orvia-copy-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by an earlier run that ended before TearDown
        // could otherwise be found here.
        std::filesystem::remove_all(copyFolder);
        doc = std::make_unique<document::COrviaDoc>(store, loader, recording.host(), glue,
                                                    [] { return std::int64_t{1700000000}; });
        doc->NewDocument(model::kProjectInterior);
        ctx = std::make_unique<ProjectContext>(ProjectContext{*doc, tree, ui, (copyFolder / "clip.orv").string(), ""});
        glue.ctx = ctx.get();
        glue.tree = &tree;
        // Attached only after glue.ctx and glue.tree are set, so a caret change during Rebuild
        // already finds a complete context. Such a change also adds to selectionChanges, which is
        // not reset here.
        tree.SetObserver(&glue);
        tree.Rebuild(doc->Rooms());
        // Comes last so that the test starts with an unmodified document, whatever the steps above
        // did to the flag.
        doc->SetModifiedFlag(0);
    }
    void TearDown() override {
        // Detached first, so that no later caret change can reach the context through the glue
        // while the fixture is being taken down.
        tree.SetObserver(nullptr);
        std::filesystem::remove_all(copyFolder);
    }

    model::CRoom& Room(int r = 0) { return doc->Rooms()[static_cast<std::size_t>(r)]; }
    // Sets the caret as a user's click would. The index counts only for objects; rooms and folders
    // ignore it. A missing item fails the test, but ASSERT_NE returns only from this function, so
    // the test body still runs on.
    void Select(int room, ItemKind kind, int index) {
        TreeItemId item = tree.RoomItem(room);
        if (kind != ItemKind::Room) {
            item = IsFolder(kind) ? tree.FolderOf(item, kind) : tree.ObjectItem(room, kind, index);
        }
        ASSERT_NE(item, kNoItem);
        tree.SetCaret(item);
    }
    // Answers the next delete question.
    void Answer(MsgAnswer answer) { recording.messages.answers.push_back(answer); }

    // The order of these members matters: they are destroyed from the bottom up, so ctx and doc go
    // before the tree, window, glue and fakes they were built with.
    std::filesystem::path copyFolder;
    MemorySettingsStore store;
    document::FakeLuminaireLoader loader;
    RecordingHost recording;
    FrameGlue glue;
    RecordingUi ui;
    ProjectTreeModel tree;
    std::unique_ptr<document::COrviaDoc> doc;
    std::unique_ptr<ProjectContext> ctx;
};

// Checks that the tree mirrors the rooms: room items in room order with
// the room index as data, and under each folder one item per object in
// array order with its index, name, image and check box. Returns the
// first difference, or "" when there is none.
inline std::string ObjectsMismatch(const ProjectTreeModel& tree, TreeItemId roomItem, ItemKind folderKind,
                                   const std::vector<std::string>& names,
                                   const std::vector<int>& images, const std::vector<bool>& checks,
                                   const std::string& where) {
    const TreeItemId folder = tree.FolderOf(roomItem, folderKind);
    // A missing folder counts as one without items, so it matches an empty list of names.
    const std::vector<TreeItemId> items = folder == kNoItem ? std::vector<TreeItemId>{} : tree.Children(folder);
    // Checked first because the loop indexes names by item position; images and checks must be as
    // long as names. Three items for two names give "room 0 systems: 3 items for 2 objects".
    if (items.size() != names.size()) {
        return where + ": " + std::to_string(items.size()) + " items for " + std::to_string(names.size()) + " objects";
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TreeItem* item = tree.Item(items[i]);
        const std::string at = where + " item " + std::to_string(i);
        if (item->data != static_cast<int>(i)) return at + ": data " + std::to_string(item->data);
        if (item->text != names[i]) return at + ": text '" + item->text + "' for '" + names[i] + "'";
        if (item->image != images[i]) return at + ": image " + std::to_string(item->image);
        if (item->checked != checks[i]) return at + ": check box";
    }
    return {};
}

inline std::string TreeMismatch(const ProjectTreeModel& tree, std::vector<model::CRoom>& rooms) {
    // Equal counts make TopLevel()[r] valid for each r in the loop.
    if (tree.TopLevel().size() != rooms.size()) return "room count";
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        model::CRoom& room = rooms[r];
        const TreeItemId roomItem = tree.TopLevel()[r];
        const TreeItem* item = tree.Item(roomItem);
        const std::string where = "room " + std::to_string(r);
        if (item->data != static_cast<int>(r)) return where + ": data " + std::to_string(item->data);
        if (item->text != room.GetLabel()) return where + ": label";
        // Only the value 1 clears the check box; with Excluded at 0 the item must be checked.
        if (item->checked != (room.Excluded != 1)) return where + ": check box";
        // The folder handles stored in the room name this room's folders.
        for (ItemKind kind : {ItemKind::LampSystemsFolder, ItemKind::ModesFolder, ItemKind::WorkSystemsFolder,
                              ItemKind::XSystemsFolder}) {
            // This also covers absent folders: the handle in the room must then equal what
            // FolderOf returns for a missing one, so a handle left over from a removed folder is
            // reported.
            if (RoomFolderHandle(room, kind) != tree.FolderOf(roomItem, kind)) return where + ": folder handle";
        }
        std::vector<std::string> names;
        std::vector<int> images;
        std::vector<bool> checks;
        for (std::size_t i = 0; i < room.LampSystems.size(); ++i) {
            names.push_back(room.LampSystems[i].Name);
            // The expected image comes from the tree model's own function, so this finds an item
            // whose image was not updated, not a wrong rule inside that function.
            images.push_back(ProjectTreeModel::LampSystemImage(room, static_cast<int>(i)));
            checks.push_back(room.LampSystems[i].Excluded != 1);
        }
        if (auto m = ObjectsMismatch(tree, roomItem, ItemKind::LampSystemsFolder, names, images, checks, where + " systems"); !m.empty()) return m;
        names.clear(); images.clear(); checks.clear();
        for (const auto& area : room.WorkSystems) {
            names.push_back(area.Name);
            images.push_back(ProjectTreeModel::WorkSystemImage(area));
            checks.push_back(area.Excluded != 1);
        }
        if (auto m = ObjectsMismatch(tree, roomItem, ItemKind::WorkSystemsFolder, names, images, checks, where + " areas"); !m.empty()) return m;
        names.clear(); images.clear(); checks.clear();
        for (const auto& obstacle : room.XSystems) {
            names.push_back(obstacle.Name);
            images.push_back(tree_image::kXSystem);
            checks.push_back(obstacle.Excluded != 1);
        }
        if (auto m = ObjectsMismatch(tree, roomItem, ItemKind::XSystemsFolder, names, images, checks, where + " obstacles"); !m.empty()) return m;
        names.clear(); images.clear(); checks.clear();
        // A single mode shows no folder.
        if (room.Modes.size() > 1) {
            for (const auto& mode : room.Modes) {
                names.push_back(mode.Name);
                images.push_back(tree_image::kMode);
                checks.push_back(true);
            }
        }
        if (auto m = ObjectsMismatch(tree, roomItem, ItemKind::ModesFolder, names, images, checks, where + " modes"); !m.empty()) return m;
    }
    return {};
}

}  // namespace orvia::shell::test
