// Random sequences of project commands on random items; after every step
// the tree mirrors the model, every luminaire has one factor per mode,
// every link names an existing other system, and a step that changed
// anything marked the document modified and cleared the stale results.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/core/generators.h"
#include "app/core/project_commands.h"
#include "app/core/split_commands.h"
#include "app/core/tests/project_fixture.h"

namespace orvia::shell::test {
namespace {

using model::CLampSystem;
using model::CRoom;

enum class Step {
    NewRoom, NewLampSystem, NewWorkSystem, NewXSystem, NewMode, NewRaster, Delete, Copy, Paste,
    Toggle, Rename, Drop, CancelLink, Sort, Derive, Place, Corner, WallRow, Surroundings, SplitRows,
    SplitColumns, kCount
};

class CommandProperties : public ProjectFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // Every item of the tree, in tree order.
    std::vector<TreeItemId> AllItems() const {
        std::vector<TreeItemId> out;
        std::vector<TreeItemId> stack(tree.TopLevel().rbegin(), tree.TopLevel().rend());
        while (!stack.empty()) {
            const TreeItemId id = stack.back();
            stack.pop_back();
            out.push_back(id);
            const auto& children = tree.Children(id);
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
        return out;
    }
    TreeItemId RandomItem() {
        auto items = AllItems();
        // Luminaire systems, where links live, come up half the time.
        if (Pick(2) == 0) {
            std::erase_if(items, [&](TreeItemId id) { return tree.KindOf(id) != ItemKind::LampSystem; });
        }
        if (items.empty()) return kNoItem;
        return items[Pick(items.size())];
    }
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }

    // What an editor would do: a system's luminaires, one factor per mode.
    void PlaceLuminaires(CRoom& room, CLampSystem& system) {
        system.Count1 = static_cast<int>(Pick(3)) + 1;
        system.ExpandToLuminaires();
        for (auto& l : system.Luminaires) l.ModeFactors.assign(room.Modes.size(), 0.5);
    }

    // The derived-system command: system k of the room follows system s.
    bool Derive(const Step&) {
        const int r = tree.CurrentRoomIndex();
        if (r < 0) return false;
        CRoom& room = Room(r);
        if (room.LampSystems.size() < 2) return false;
        const int k = static_cast<int>(Pick(room.LampSystems.size()));
        const int s = static_cast<int>(Pick(room.LampSystems.size()));
        if (k == s || room.LampSystems[static_cast<std::size_t>(s)].LinkSource >= 0 || room.IsSystemLinked(k, 0)) return false;
        room.LampSystems[static_cast<std::size_t>(k)].LinkSource = s;
        room.LampSystems[static_cast<std::size_t>(k)].LinkKind = 3;
        tree.UpdateLampSystemImages(doc->Rooms(), r);
        return true;
    }

    CommandResult Run(Step step) {
        switch (step) {
            case Step::NewRoom: return NewRoom(*ctx);
            case Step::NewLampSystem: return NewLampSystem(*ctx);
            case Step::NewWorkSystem: return NewWorkSystem(*ctx);
            case Step::NewXSystem: return NewXSystem(*ctx);
            case Step::NewMode: return NewMode(*ctx);
            case Step::NewRaster: return NewRaster(*ctx);
            case Step::Delete: return DeleteCurrent(*ctx);
            case Step::Copy: return CopySystem(*ctx);
            case Step::Paste: return PasteSystem(*ctx);
            case Step::Toggle: return ToggleCheck(*ctx, RandomItem());
            case Step::Rename: return Rename(*ctx, tree.CurrentItem(), "N" + std::to_string(Pick(5)));
            case Step::Drop: {
                const TreeItemId a = tree.CurrentItem();
                const TreeItem* item = tree.Item(a);
                if (!item) return CommandResult::NoEffect;
                const auto& siblings = tree.Children(item->parent);
                return DropItem(*ctx, a, siblings[Pick(siblings.size())]);
            }
            case Step::CancelLink: return CancelLink(*ctx);
            case Step::Sort: return SortRooms(*ctx);
            case Step::Corner:
                return NewCornerObstacle(*ctx, CornerValues{static_cast<int>(Pick(4)) + 1, 500, 400, Pick(2) == 0});
            case Step::WallRow: {
                WallRowValues values{50, 2500, {{"0", "0", "0"}, {"1000", "0", "0"}, {"1000", "1000", "0"}}};
                return NewWallRow(*ctx, values);
            }
            case Step::Surroundings: return NewTaskSurroundings(*ctx, "500");
            case Step::SplitRows: return SplitSystem(*ctx, SplitInto::Rows);
            case Step::SplitColumns: return SplitSystem(*ctx, SplitInto::Columns);
            default: return CommandResult::NoEffect;
        }
    }

    // Which results a successful step makes stale in the current room:
    // (surfaces, task areas).
    static std::pair<bool, bool> Stale(Step step, ItemKind kind, int copiedKind) {
        switch (step) {
            case Step::NewLampSystem: case Step::NewXSystem: case Step::NewMode: return {true, true};
            case Step::Corner: case Step::WallRow: case Step::SplitRows: case Step::SplitColumns: return {true, true};
            case Step::NewWorkSystem: case Step::Surroundings: return {false, true};
            case Step::Delete:
                if (kind == ItemKind::WorkSystem) return {false, true};
                return {kind != ItemKind::Room, kind != ItemKind::Room};
            case Step::Paste: return {copiedKind != document::kCopiedWorkSystem, true};
            default: return {false, false};
        }
    }

    std::string Invariants() {
        auto& rooms = doc->Rooms();
        if (std::string m = TreeMismatch(tree, rooms); !m.empty()) return m;
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            const CRoom& room = rooms[r];
            for (std::size_t i = 0; i < room.LampSystems.size(); ++i) {
                const CLampSystem& s = room.LampSystems[i];
                for (const auto& l : s.Luminaires) {
                    if (l.ModeFactors.size() != room.Modes.size()) return "room " + std::to_string(r) + ": factors";
                }
                const bool linkOk = s.LinkSource == -1 ||
                                    (s.LinkSource >= 0 && static_cast<std::size_t>(s.LinkSource) < room.LampSystems.size() &&
                                     static_cast<std::size_t>(s.LinkSource) != i);
                if (!linkOk) return "room " + std::to_string(r) + ": link of system " + std::to_string(i);
            }
            if (room.CurrentViewSettingsIndex >= static_cast<int>(room.WorkSystems.size())) return "view settings index";
        }
        return {};
    }

    // Names every luminaire system uniquely and notes the name of each
    // derived system's source, so that a link that moved to the wrong
    // system shows even while its index stays in range.
    std::map<std::string, std::string> TagSystems() {
        std::map<std::string, std::string> sourceOf;
        int tag = 0;
        for (std::size_t r = 0; r < doc->Rooms().size(); ++r) {
            auto& systems = Room(static_cast<int>(r)).LampSystems;
            for (std::size_t i = 0; i < systems.size(); ++i) {
                systems[i].Name = "S" + std::to_string(++tag);
                tree.SetText(tree.ObjectItem(static_cast<int>(r), ItemKind::LampSystem, static_cast<int>(i)), systems[i].Name);
            }
            for (const auto& s : systems) {
                if (s.LinkSource >= 0) sourceOf[s.Name] = systems[static_cast<std::size_t>(s.LinkSource)].Name;
            }
        }
        return sourceOf;
    }

    // Each derived system still follows the system it followed, unless
    // that one is gone from its room or the link was cancelled.
    std::string LinksFollowed(const std::map<std::string, std::string>& sourceOf, Step step) {
        for (const auto& room : doc->Rooms()) {
            for (const auto& s : room.LampSystems) {
                auto it = sourceOf.find(s.Name);
                if (it == sourceOf.end()) continue;
                if (s.LinkSource >= 0) {
                    if (room.LampSystems[static_cast<std::size_t>(s.LinkSource)].Name != it->second) {
                        return s.Name + " follows " + room.LampSystems[static_cast<std::size_t>(s.LinkSource)].Name;
                    }
                    continue;
                }
                const bool sourceGone = std::none_of(room.LampSystems.begin(), room.LampSystems.end(),
                                                     [&](const CLampSystem& o) { return o.Name == it->second; });
                // A pasted copy carries its original's name but no link.
                if (!sourceGone && step != Step::CancelLink && step != Step::Paste) return s.Name + " lost its link";
            }
        }
        return {};
    }

    std::mt19937 rng;
};

TEST_P(CommandProperties, RandomSequencesKeepTheInvariants) {
    rng.seed(GetParam());
    Room().LampSystems.resize(2);
    for (auto& s : Room().LampSystems) PlaceLuminaires(Room(), s);
    tree.Rebuild(doc->Rooms());
    recording.messages.answers.clear();

    std::vector<int> done(static_cast<std::size_t>(Step::kCount), 0);
    int linkedChanges = 0;  // deletes and drops of systems while links exist
    for (int n = 0; n < 300; ++n) {
        // Choose an item as the user would; the selection handler runs.
        if (Pick(4) != 0) tree.SetCaret(RandomItem());
        const Step step = static_cast<Step>(Pick(static_cast<std::size_t>(Step::kCount)));
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + " step " + std::to_string(n) + " kind " +
                     std::to_string(static_cast<int>(step)));

        // Tests of the editors' parts: they keep the invariants by hand.
        if (step == Step::Derive) {
            Derive(step);
            continue;
        }
        if (step == Step::Place) {
            const int r = tree.CurrentRoomIndex();
            if (r >= 0 && !Room(r).LampSystems.empty()) {
                PlaceLuminaires(Room(r), Room(r).LampSystems[Pick(Room(r).LampSystems.size())]);
            }
            continue;
        }

        const int roomIndex = tree.CurrentRoomIndex();
        const ItemKind kind = tree.CurrentKind();
        const auto sourceOf = TagSystems();
        for (auto& room : doc->Rooms()) room.SurfaceResultsValid = room.ResultsValid = 1;
        doc->SetModifiedFlag(0);
        const auto before = doc->Rooms();
        recording.messages.answers.push_back(MsgAnswer::Yes);

        const CommandResult result = Run(step);
        recording.messages.answers.clear();

        ASSERT_EQ(Invariants(), "");
        if (step != Step::Rename) {
            ASSERT_EQ(LinksFollowed(sourceOf, step), "");  // names are the tags
        }
        if (result == CommandResult::Done && kind == ItemKind::LampSystem && !sourceOf.empty() &&
            (step == Step::Delete || step == Step::Drop)) {
            ++linkedChanges;
        }
        const bool changed = doc->Rooms() != before;
        if (result == CommandResult::Done && step != Step::Copy) {
            EXPECT_EQ(doc->IsModified(), 1);
            auto [surfaces, results] = Stale(step, kind, doc->CopiedKind);
            // A copied raster neither obstructs nor reflects.
            if (step == Step::NewXSystem && Room(roomIndex).XSystems.back().Raster == 1) surfaces = results = false;
            // The command's room (a deleted room has none left to check).
            if (roomIndex >= 0 && !(step == Step::Delete && kind == ItemKind::Room) && step != Step::Sort) {
                const CRoom& room = Room(roomIndex);
                if (surfaces) {
                    EXPECT_EQ(room.SurfaceResultsValid, 0);
                }
                if (results) {
                    EXPECT_EQ(room.ResultsValid, 0);
                }
            }
        } else if (step != Step::Toggle && step != Step::Sort) {
            // Nothing was done: nothing changed. (A toggle re-selects its
            // item, and a sort rebuilds the tree, which may do both.)
            EXPECT_FALSE(changed) << static_cast<int>(result);
            EXPECT_EQ(doc->IsModified(), 0);
        }
        if (result == CommandResult::Done) ++done[static_cast<std::size_t>(step)];
    }
    // The sequence reached the commands it is meant to test.
    EXPECT_GT(linkedChanges, 0);
    for (Step s : {Step::NewLampSystem, Step::NewMode, Step::Delete, Step::Paste, Step::Drop, Step::Corner,
                   Step::WallRow}) {
        EXPECT_GT(done[static_cast<std::size_t>(s)], 0) << static_cast<int>(s);
    }
    EXPECT_GT(done[static_cast<std::size_t>(Step::SplitRows)] + done[static_cast<std::size_t>(Step::SplitColumns)], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CommandProperties, ::testing::Values(1u, 7u, 42u, 2024u, 31337u));

}  // namespace
}  // namespace orvia::shell::test
