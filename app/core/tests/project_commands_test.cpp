/*
 * Runs the project commands one at a time on a document, its tree and recording fakes, and checks
 * what they leave in the rooms, the tree, the modified flag, the result flags and the messages.
 * The tests change the rooms directly, call tree.Rebuild so that the tree matches again, then
 * select an item or pass one to the command. TreeMismatch compares tree and model afterwards, an
 * empty text meaning that they agree. Copy and paste go through a file whose path the context
 * holds, which is how two programs exchange a system.
 */
#include "app/core/project_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/core/command_rules.h"
#include "app/core/command_table.h"
#include "app/core/tests/project_fixture.h"
#include "model/archive_record_io.h"
#include "model/project_repair.h"

namespace orvia::shell::test {
namespace {

using model::CLampSystem;
using model::COneLampSystem;

// Stands at y 2 and height 2.5; the factors are one per mode, and the caller must give as many as
// the room has modes.
COneLampSystem Luminaire(std::vector<double> factors, double x = 1) {
    COneLampSystem l;
    l.Position = {x, 2, 2.5};
    l.ModeFactors = std::move(factors);
    return l;
}

std::vector<std::string> SystemNames(const model::CRoom& room) {
    std::vector<std::string> names;
    for (const auto& s : room.LampSystems) names.push_back(s.Name);
    return names;
}

// Cells of the clipboard table end with a tab, the last one too, so the tabs of a line are its
// columns.
std::size_t TabsPerLine(const std::string& line) { return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')); }

using NewObjects = ProjectFixture;

TEST_F(NewObjects, DefaultNamesCountTheirKindAndCopiesAppendA) {
    // With two systems in the room the next default name is number 3, counted from the list's
    // length: the second is called "Řada" and still counts.
    Room().LampSystems.resize(2);
    Room().LampSystems[1].Name = "Řada";
    tree.Rebuild(doc->Rooms());

    for (ItemKind where : {ItemKind::Room, ItemKind::LampSystemsFolder}) {
        Select(0, where, -1);
        ASSERT_EQ(NewLampSystem(*ctx), CommandResult::Done);
        EXPECT_EQ(Room().LampSystems.back().Name, "Soustava svítidel 3");
        // Takes the new system away again, so the second selection also starts from two systems
        // and expects number 3.
        Room().LampSystems.pop_back();
        tree.Rebuild(doc->Rooms());
    }
    Select(0, ItemKind::LampSystem, 1);
    ASSERT_EQ(NewLampSystem(*ctx), CommandResult::Done);
    EXPECT_EQ(SystemNames(Room()), (std::vector<std::string>{"Soustava svítidel 1", "Řada", "Řadaa"}));
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    // A selection empties the undo stack, so the Select above removed the entries of the earlier
    // commands and the one left belongs to this NewLampSystem.
    EXPECT_EQ(doc->UndoStack.size(), 1u);  // pushed before the systems changed

    Select(0, ItemKind::WorkSystem, 0);
    ASSERT_EQ(NewWorkSystem(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().WorkSystems.back().Name, "Místo zrakového úkolu 1a");
    Select(0, ItemKind::Room, -1);
    ASSERT_EQ(NewXSystem(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().XSystems.back().Name, "Soustava překážek 1");
    EXPECT_EQ(Room().XSystems.back().Colour, Room().ViewSettings.Color4);
    ASSERT_EQ(NewRaster(*ctx), CommandResult::Done);
    // Rasters share the list with obstacles, so the first raster, made after one obstacle, gets
    // number 2. It starts at ceiling height.
    EXPECT_EQ(Room().XSystems.back().Name, "Rastr 2");
    EXPECT_EQ(Room().XSystems.back().Origin.z, Room().Height);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

TEST_F(NewObjects, EveryNewObjectMarksModifiedAndClearsWhatItMakesStale) {
    // A 1 means the flag set before the command must survive it, a 0 that the command clears it.
    struct Case {
        CommandResult (*command)(ProjectContext&);
        int surfaceValid;
        int resultsValid;
    };
    // With the room selected the objects are made new, not copied. A new task area leaves the
    // surface results standing, and a new raster both.
    const Case cases[] = {
        {NewLampSystem, 0, 0}, {NewWorkSystem, 1, 0}, {NewXSystem, 0, 0}, {NewMode, 0, 0}, {NewRaster, 1, 1},
    };
    for (const Case& c : cases) {
        Room().SurfaceResultsValid = Room().ResultsValid = 1;
        doc->SetModifiedFlag(0);
        Select(0, ItemKind::Room, -1);
        ASSERT_EQ(c.command(*ctx), CommandResult::Done);
        EXPECT_EQ(doc->IsModified(), 1);
        EXPECT_EQ(Room().SurfaceResultsValid, c.surfaceValid);
        EXPECT_EQ(Room().ResultsValid, c.resultsValid);
    }
    // A raster made while a plain obstacle is current is a copy of it, which
    // obstructs and reflects: both results go stale.
    tree.Rebuild(doc->Rooms());
    // The obstacle at index 0 was made by NewXSystem in the loop. With it current, the command
    // copies it, Raster 0 included, and adds "a" to the name.
    Select(0, ItemKind::XSystem, 0);
    ASSERT_EQ(Room().XSystems[0].Raster, 0);
    Room().SurfaceResultsValid = Room().ResultsValid = 1;
    doc->SetModifiedFlag(0);
    ASSERT_EQ(NewRaster(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().XSystems.back().Raster, 0);
    EXPECT_EQ(Room().XSystems.back().Name, Room().XSystems[0].Name + "a");
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
}

TEST_F(NewObjects, NewRoomCopiesARoomOrTakesTheDisplaySettings) {
    // Name and Excluded differ from those of a plain new room, which tells the two ways apart:
    // from a task area the new room takes the view settings, from a room also these two.
    Room().ViewSettings.LimitE = 750;
    Room().Excluded = 1;
    Room().Name = "Sklad";
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::WorkSystem, 0);
    ASSERT_EQ(NewRoom(*ctx), CommandResult::Done);
    EXPECT_EQ(Room(1).Name, "Místnost");
    EXPECT_EQ(Room(1).Excluded, 0);
    EXPECT_EQ(Room(1).ViewSettings, Room(0).ViewSettings);
    EXPECT_EQ(tree.Caret(), tree.RoomItem(1));
    EXPECT_EQ(ui.editing, tree.RoomItem(1));

    // A copy of a switched-off room is switched off, its box cleared.
    Select(0, ItemKind::Room, -1);
    ASSERT_EQ(NewRoom(*ctx), CommandResult::Done);
    // The copy goes to the end of the list, not beside its source, and keeps the name without an
    // added "a".
    EXPECT_EQ(Room(2).Name, "Sklad");
    EXPECT_EQ(Room(2).Excluded, 1);
    EXPECT_FALSE(tree.Item(tree.RoomItem(2))->checked);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_EQ(doc->IsModified(), 1);
}

TEST_F(NewObjects, NewModeAddsOneFactorFromTheSourceModeOrOff) {
    Room().LampSystems[0].Luminaires = {Luminaire({1.0}), Luminaire({0.5})};
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::Room, -1);
    // Made from the room, the mode has no source to copy, so its factor is 0.0 and the luminaires
    // are off in it: {0.5} becomes {0.5, 0.0}.
    ASSERT_EQ(NewMode(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().Modes[1].Name, "Režim 2");
    EXPECT_EQ(Room().LampSystems[0].Luminaires[0].ModeFactors, (std::vector{1.0, 0.0}));
    EXPECT_EQ(Room().LampSystems[0].Luminaires[1].ModeFactors, (std::vector{0.5, 0.0}));
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");

    Select(0, ItemKind::Mode, 0);
    // Made from mode 0, the new mode repeats that mode's factor at the end: {0.5, 0.0} becomes
    // {0.5, 0.0, 0.5}.
    ASSERT_EQ(NewMode(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().Modes[2].Name, "Režim 1a");
    EXPECT_EQ(Room().LampSystems[0].Luminaires[1].ModeFactors, (std::vector{0.5, 0.0, 0.5}));
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

// "Nová odvozená soustava": the source shows its link and the view the
// new luminaires at once.
TEST_F(NewObjects, ADerivedSystemMarksItsSourceAndRedraws) {
    Select(0, ItemKind::LampSystem, 0);
    CLampSystem derived = Room().LampSystems[0];
    derived.Name += " sy";
    // An index into the same room's LampSystems; the new system is added behind its source, which
    // therefore stays at 0.
    derived.LinkSource = 0;
    derived.LinkKind = 1;
    // A source with a link has another image than a plain system, so a changed number shows that
    // the tree updated the source too, not just added the new item.
    const int imageBefore = tree.Item(tree.ObjectItem(0, ItemKind::LampSystem, 0))->image;
    ui.calls.clear();
    ASSERT_EQ(AddLampSystem(*ctx, derived), CommandResult::Done);
    ASSERT_EQ(Room().LampSystems.size(), 2u);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_NE(tree.Item(tree.ObjectItem(0, ItemKind::LampSystem, 0))->image, imageBefore);
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "Redraw(0,1)"), ui.calls.end());
}

using Deleting = ProjectFixture;

TEST_F(Deleting, AsksFirstAndNoKeepsEverything) {
    Select(0, ItemKind::WorkSystem, 0);
    Answer(MsgAnswer::No);
    EXPECT_EQ(DeleteCurrent(*ctx), CommandResult::Cancelled);
    EXPECT_EQ(Room().WorkSystems.size(), 1u);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, "Odstranit položku ?");
    EXPECT_EQ(doc->IsModified(), 0);
}

TEST_F(Deleting, FirstOfThreeRoomsLeavesTheOthersInOrder) {
    doc->Rooms().resize(3);
    Room(1).Name = "B";
    Room(2).Name = "C";
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::Room, -1);
    ASSERT_EQ(DeleteCurrent(*ctx), CommandResult::Done);
    ASSERT_EQ(doc->Rooms().size(), 2u);
    EXPECT_EQ(Room(0).Name, "B");
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_EQ(tree.CurrentRoomIndex(), 0);  // the caret went to the next room
    EXPECT_EQ(doc->IsModified(), 1);
}

TEST_F(Deleting, TheLastRoomLeavesTheViewRedrawn) {
    ASSERT_EQ(doc->Rooms().size(), 1u);
    Select(0, ItemKind::Room, -1);
    ui.calls.clear();
    ASSERT_EQ(DeleteCurrent(*ctx), CommandResult::Done);
    EXPECT_TRUE(doc->Rooms().empty());
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "Redraw(0,1)"), ui.calls.end());
}

// The four systems have one link, 3 following 2. Deleting 0 moves both down: the derived system is
// then at 2 and its LinkSource must read 1, or it would name itself.
TEST_F(Deleting, LuminaireSystemMovesLaterLinksDownAndLinkedOnesStay) {
    Room().LampSystems.resize(4);
    Room().LampSystems[3].LinkSource = 2;  // 3 derived from 2
    Room().LampSystems[3].LinkKind = 0;
    Room().SurfaceResultsValid = Room().ResultsValid = 1;
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::LampSystem, 2);  // a source: its delete is disabled
    EXPECT_FALSE(CanDeleteCurrent(*ctx));
    EXPECT_EQ(DeleteCurrent(*ctx), CommandResult::NoEffect);
    // The refusal comes before the question, so no message appears.
    EXPECT_TRUE(recording.messages.shown.empty());

    Select(0, ItemKind::LampSystem, 0);
    ASSERT_EQ(DeleteCurrent(*ctx), CommandResult::Done);
    ASSERT_EQ(Room().LampSystems.size(), 3u);
    EXPECT_EQ(Room().LampSystems[2].LinkSource, 1);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_NE(std::find(ui.calls.begin(), ui.calls.end(), "Redraw(0,1)"), ui.calls.end());

    // Should a source go all the same, its derived systems are set free.
    RemoveLampSystem(Room(), 1);
    // RemoveLampSystem does not refuse a source. Once index 1 is gone its follower moves from 2 to
    // 1, and both link fields go to -1, for no link.
    EXPECT_EQ(Room().LampSystems[1].LinkSource, -1);
    EXPECT_EQ(Room().LampSystems[1].LinkKind, -1);
}

TEST_F(Deleting, ModeInUseIsRefusedNamingTheArea) {
    Room().Modes.resize(2);
    Room().WorkSystems[0].Mode = 1;
    Room().WorkSystems[0].Name = "Stůl";
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::Mode, 1);
    const auto before = doc->Rooms();
    EXPECT_EQ(DeleteCurrent(*ctx), CommandResult::Refused);
    // The first message is the delete question, the second the refusal: the mode's use stops the
    // command after the user has said yes, unlike the linked system above, where no question
    // appears.
    ASSERT_EQ(recording.messages.shown.size(), 2u);
    EXPECT_EQ(recording.messages.shown[1].text, "Režim nelze odstranit\nje přiřazen místu úkolu Stůl");
    EXPECT_EQ(doc->Rooms(), before);
}

TEST_F(Deleting, ModeTakesExactlyItsFactorFromEveryLuminaire) {
    // Mode 1 goes from the middle, so the factors on either side must stay and references to 2
    // must become 1: {1.0, 0.5, 0.25} leaves {1.0, 0.25}.
    Room().Modes.resize(3);
    Room().LampSystems[0].Luminaires = {Luminaire({1.0, 0.5, 0.25}), Luminaire({0.9, 0.8, 0.7})};
    Room().WorkSystems[0].Mode = 2;
    Room().CurrentMode = 2;
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::Mode, 1);
    ASSERT_EQ(DeleteCurrent(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().LampSystems[0].Luminaires[0].ModeFactors, (std::vector{1.0, 0.25}));
    EXPECT_EQ(Room().LampSystems[0].Luminaires[1].ModeFactors, (std::vector{0.9, 0.7}));
    EXPECT_EQ(Room().WorkSystems[0].Mode, 1);  // still the same mode
    EXPECT_EQ(Room().CurrentMode, 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");

    // The last but one: one mode is left, shown without a folder.
    Room().WorkSystems[0].Mode = 0;
    // With the task area on mode 0, mode 1 is free to go; it would be refused otherwise.
    Select(0, ItemKind::Mode, 1);
    ASSERT_EQ(DeleteCurrent(*ctx), CommandResult::Done);
    EXPECT_EQ(Room().LampSystems[0].Luminaires[1].ModeFactors, (std::vector{0.9}));
    EXPECT_EQ(Room().ModesItem, 0u);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    // The mode items are gone with their folder, so the caret must not rest on one. Contains comes
    // first, so a caret on no item passes without its kind being asked.
    EXPECT_FALSE(tree.Contains(tree.Caret()) && tree.CurrentKind() == ItemKind::Mode);
}

using Dragging = ProjectFixture;

TEST_F(Dragging, SecondOfThreeSystemsOntoTheThird) {
    Room().LampSystems.resize(4);
    for (int i = 0; i < 4; ++i) Room().LampSystems[static_cast<std::size_t>(i)].Name = std::to_string(i + 1);
    // System 4 derives from the third; the third itself cannot be dragged.
    Room().LampSystems[3].LinkSource = 2;
    tree.Rebuild(doc->Rooms());
    const TreeItemId second = tree.ObjectItem(0, ItemKind::LampSystem, 1);
    const TreeItemId third = tree.ObjectItem(0, ItemKind::LampSystem, 2);
    EXPECT_EQ(DropItem(*ctx, second, third), CommandResult::Done);  // the target may be linked
    // Dragging down puts the system behind its target: index 1 dropped on index 2 ends at 2, and
    // the target moves to 1, where the link of system 4 must follow it.
    EXPECT_EQ(SystemNames(Room()), (std::vector<std::string>{"1", "3", "2", "4"}));
    EXPECT_EQ(Room().LampSystems[3].LinkSource, 1);  // follows the old third
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_EQ(doc->IsModified(), 1);

    EXPECT_EQ(DropItem(*ctx, third, second), CommandResult::NoEffect);  // a source is not dragged
}

TEST_F(Dragging, LastRoomOntoTheFirstBecomesSecondAndTaskAreasKeepTheirReferences) {
    doc->Rooms().resize(3);
    Room(2).Name = "C";
    Room(0).WorkSystems.resize(3);
    Room(0).WorkSystems[2].AreaKind = model::kAreaKindSurroundings;
    Room(0).WorkSystems[2].SurroundedArea = 0;
    tree.Rebuild(doc->Rooms());

    EXPECT_EQ(DropItem(*ctx, tree.RoomItem(2), tree.RoomItem(0)), CommandResult::Done);
    // Dragging up also lands behind the target, so the room dropped on index 0 becomes index 1.
    EXPECT_EQ(Room(1).Name, "C");
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");

    // Both this index and SurroundedArea name area 0 by its position, so they must change to 1
    // when it is dropped on area 1.
    Room(0).CurrentViewSettingsIndex = 0;  // the view shows the first area's settings

    EXPECT_EQ(DropItem(*ctx, tree.ObjectItem(0, ItemKind::WorkSystem, 0), tree.ObjectItem(0, ItemKind::WorkSystem, 1)),
              CommandResult::Done);
    EXPECT_EQ(Room(0).CurrentViewSettingsIndex, 1);
    EXPECT_EQ(Room(0).WorkSystems[2].SurroundedArea, 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

TEST(IndexAfterMove, FollowsTheMovedAndTheShiftedElements) {
    // The moved element ends at target when it goes down and at target + 1 when it goes up; those
    // in between shift by one the other way. For 3 onto 0, index 3 becomes 1, 1 becomes 2, 2
    // becomes 3 and 0 stays.
    struct Case { int index, from, target, expected; };
    const Case cases[] = {
        {1, 1, 2, 2}, {2, 1, 2, 1}, {0, 1, 2, 0}, {3, 1, 2, 3},  // down
        {3, 3, 0, 1}, {1, 3, 0, 2}, {2, 3, 0, 3}, {0, 3, 0, 0},  // up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IndexAfterMove(c.index, c.from, c.target), c.expected)
            << c.index << " " << c.from << "->" << c.target;
    }
}

using CopyPaste = ProjectFixture;

TEST_F(CopyPaste, TaskAreaIntoAnotherRoomKeepsItsNameAndSurfaceResults) {
    doc->Rooms().resize(2);
    Room(0).WorkSystems[0].Name = "Pracovní stůl";
    // Both flags are up in the target room, so the checks below show that a pasted area clears
    // just ResultsValid.
    Room(1).SurfaceResultsValid = Room(1).ResultsValid = 1;
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::WorkSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    EXPECT_EQ(doc->CopiedKind, document::kCopiedWorkSystem);
    EXPECT_EQ(doc->IsModified(), 0);  // a copy changes nothing

    // The file's folder is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat(copyFolder.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: all for the owner, none for
    // anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    Select(1, ItemKind::WorkSystemsFolder, -1);
    ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
    ASSERT_EQ(Room(1).WorkSystems.size(), 2u);
    EXPECT_EQ(Room(1).WorkSystems[1].Name, "Pracovní stůl");
    EXPECT_EQ(Room(1).ResultsValid, 0);
    EXPECT_EQ(Room(1).SurfaceResultsValid, 1);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

TEST_F(CopyPaste, PasteIsEnabledOnlyOnTheCopiedKind) {
    doc->Rooms().resize(2);
    Room(1).XSystems.resize(1);
    tree.Rebuild(doc->Rooms());
    ShellState state;
    FillTreeState(*ctx, state);
    // No copy has been made yet, so there is nothing to read and paste stays disabled.
    EXPECT_FALSE(state.copyFileReadable);
    EXPECT_EQ(EvaluateCommand(cmd::kPasteSystem, state).enable, Enable::Disabled);

    Select(0, ItemKind::LampSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    struct Case { ItemKind kind; Enable expected; };
    for (const Case& c : {Case{ItemKind::XSystemsFolder, Enable::Disabled}, Case{ItemKind::LampSystemsFolder, Enable::Enabled},
                          Case{ItemKind::Room, Enable::Disabled}}) {
        Select(1, c.kind, -1);
        // The state is a snapshot, so it is filled anew after each selection.
        FillTreeState(*ctx, state);
        EXPECT_EQ(EvaluateCommand(cmd::kPasteSystem, state).enable, c.expected);
    }
    Select(1, ItemKind::XSystemsFolder, -1);
    // The command checks the kind itself and does not rely on the menu being disabled.
    EXPECT_EQ(PasteSystem(*ctx), CommandResult::NoEffect);
}

TEST_F(CopyPaste, PastedSystemFitsTheTargetRoom) {
    doc->Rooms().resize(2);
    Room(0).LampSystems.resize(2);
    Room(0).LampSystems[1].LinkSource = 0;
    Room(0).LampSystems[1].Luminaires = {Luminaire({1.0})};
    // Three modes here against one in the source room, so the pasted luminaire's single factor
    // must grow to three.
    Room(1).Modes.resize(3);
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::LampSystem, 1);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    Select(1, ItemKind::LampSystem, 0);
    ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
    const CLampSystem& pasted = Room(1).LampSystems.back();
    EXPECT_EQ(pasted.LinkSource, -1);  // its source stayed in the other room
    EXPECT_EQ(pasted.Luminaires[0].ModeFactors.size(), 3u);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

// A system from a larger room pastes whole, and the designer is told how
// many of its luminaires stand outside the smaller room's plan.
TEST_F(CopyPaste, LuminairesPastedOutsideThePlanAreToldNotDropped) {
    doc->Rooms().resize(2);
    Room(0).Length = 12;
    Room(0).Width = 8;
    Room(1).Length = 5;
    Room(1).Width = 4;
    Room(0).LampSystems.resize(1);
    Room(0).LampSystems[0].Irregular = 1;  // luminaires placed one by one
    // Y is 2 for all three, inside either room. X 1, 4.9 and 9 fit a length of 12, but 9 is beyond
    // 5, hence 1 of 3 outside.
    Room(0).LampSystems[0].Luminaires = {Luminaire({1.0}, 1), Luminaire({1.0}, 4.9), Luminaire({1.0}, 9)};
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::LampSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);

    // Into a room as large: no word.
    Select(0, ItemKind::LampSystemsFolder, -1);
    ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
    EXPECT_TRUE(recording.messages.shown.empty());

    Select(1, ItemKind::LampSystemsFolder, -1);
    ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
    EXPECT_EQ(Room(1).LampSystems.back().Luminaires.size(), 3u) << "the paste still happens";
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(recording.messages.shown[0].text.rfind("1 z 3 vložených svítidel leží mimo půdorys místnosti ", 0), 0u)
        << recording.messages.shown[0].text;
}

TEST_F(CopyPaste, PastedSystemKeepsItsLinkOnlyBesideAPlainSource) {
    doc->Rooms().resize(2);
    Room(0).LampSystems.resize(3);
    Room(0).LampSystems[1].LinkSource = 0;  // 1 derived from 0
    Room(0).LampSystems[1].LinkKind = 3;
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::LampSystem, 1);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);

    // The copy is taken once and the source altered before each paste, so the link is judged by
    // the room as it is at the paste. In the second case system 0 itself follows 2, and keeping
    // the link would make a chain from the pasted system over 0 to 2.
    struct Case { int room; int sourceOfSource; int expected; };
    for (const Case& c : {Case{0, -1, 0},    // its own room, plain source: kept
                          Case{0, 2, -1},    // the source has become derived
                          Case{1, -1, -1}})  // another room
    {
        Room(0).LampSystems[0].LinkSource = c.sourceOfSource;
        Room(0).LampSystems[0].LinkKind = c.sourceOfSource < 0 ? -1 : 3;
        tree.Rebuild(doc->Rooms());
        Select(c.room, ItemKind::LampSystemsFolder, -1);
        ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
        const CLampSystem& pasted = Room(c.room).LampSystems.back();
        EXPECT_EQ(pasted.LinkSource, c.expected) << c.room << " " << c.sourceOfSource;
        EXPECT_EQ(pasted.LinkKind, c.expected < 0 ? -1 : 3);
        Room(c.room).LampSystems.pop_back();
    }
    // Another program's copy (the file no longer holds ours) names a room
    // we do not know.
    CLampSystem foreign = doc->CopiedLampSystem;
    foreign.Name = "Jiná";
    // The source is plain again, so the link would be kept if the copy were the program's own;
    // only its origin can drop it.
    Room(0).LampSystems[0].LinkSource = -1;
    CopiedElement element;
    element.kind = document::kCopiedLampSystem;
    element.lampSystem = foreign;
    ASSERT_TRUE(WriteCopyFile(ctx->copyFilePath, element));
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::LampSystemsFolder, -1);
    ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
    EXPECT_EQ(Room(0).LampSystems.back().LinkSource, -1);
}

TEST_F(CopyPaste, ObstacleFileIsItsKindThenExactlyItsRecord) {
    Room().XSystems.resize(1);
    Room().XSystems[0].Name = "Sloup";
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::XSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    std::ifstream in(ctx->copyFilePath, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{0x99, 0xFF, 0xFF, 0xFF}));
    ArchiveWriter record;
    model::StoreRecord(Room().XSystems[0], record);
    // Comparing the whole rest also shows that nothing follows the record.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.end()), record.Take());
}

TEST_F(CopyPaste, IrregularSystemTableIsExactlyTheSpreadsheetText) {
    Room().Modes.resize(2);
    Room().Modes[0].Name = "Režim 1";
    Room().Modes[1].Name = "Režim 2";
    CLampSystem& system = Room().LampSystems[0];
    system.Irregular = 1;
    COneLampSystem l;
    l.Position = {1, 2, 3};
    // Pointing straight down from height 3, the luminaire meets the floor at 1, 2, 0, the Px, Py
    // and Pz of the table. The C0 axis along y gives the 90,0 in the third angle column.
    l.OpticalAxis = {0, 0, -1};
    l.C0Axis = {0, 1, 0};
    l.ModeFactors = {1.0, 0.5};
    system.Luminaires = {l};
    doc->Settings.Unitmm = 0;
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::LampSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    EXPECT_EQ(ui.clipboard,
              "Soustava\tSvítidlo\tX\tY\tZ\tNaklonění\tNatočení\tOtočení\tPx\tPy\tPz\tRežim 1\tRežim 2\t\n"
              "1\t1\t1,000\t2,000\t3,000\t0,0\t0,0\t90,0\t1,000\t2,000\t0,000\t1,00\t0,50\t\n");
}

TEST_F(CopyPaste, PasteIntoItsOwnRoomMakesASecondOfTheSameName) {
    Room().WorkSystems[0].Name = "Stůl";
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::WorkSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    // The area itself is still selected: an item of the copied kind takes a paste as its folder
    // does.
    ASSERT_EQ(PasteSystem(*ctx), CommandResult::Done);
    ASSERT_EQ(Room().WorkSystems.size(), 2u);
    EXPECT_EQ(Room().WorkSystems[1].Name, "Stůl");
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

// A second running program: its own document and tree on the same file.
TEST_F(CopyPaste, ObstacleCopiedInOneProgramPastesInAnother) {
    Room().XSystems.resize(1);
    Room().XSystems[0].Name = "Sloup";
    Room().XSystems[0].Origin = {2, 3, 0};
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::XSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);

    // Nothing here is shared with the first program but the path of the copy file, so whatever
    // arrives came through that file.
    MemorySettingsStore otherStore;
    document::FakeLuminaireLoader otherLoader;
    RecordingHost otherHost;
    document::RecordingDocumentHost otherWindow;
    document::COrviaDoc other(otherStore, otherLoader, otherHost.host(), otherWindow);
    other.NewDocument(model::kProjectInterior);
    ProjectTreeModel otherTree;
    otherTree.Rebuild(other.Rooms());
    RecordingUi otherUi;
    ProjectContext otherCtx{other, otherTree, otherUi, ctx->copyFilePath, ""};
    ShellState state;
    FillTreeState(otherCtx, state);
    // The second document has copied nothing itself; the kind is read from the file.
    EXPECT_EQ(state.copiedKind, document::kCopiedXSystem);

    // A new room has no obstacle folder: paste on an obstacle of its own.
    other.Rooms()[0].XSystems.resize(1);
    otherTree.Rebuild(other.Rooms());
    otherTree.SetCaret(otherTree.ObjectItem(0, ItemKind::XSystem, 0));
    ASSERT_EQ(PasteSystem(otherCtx), CommandResult::Done);
    ASSERT_EQ(other.Rooms()[0].XSystems.size(), 2u);
    EXPECT_EQ(other.Rooms()[0].XSystems[1], Room().XSystems[0]);
    EXPECT_EQ(TreeMismatch(otherTree, other.Rooms()), "");
}

TEST_F(CopyPaste, DamagedFileAddsNothing) {
    Select(0, ItemKind::WorkSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    // The four bytes of kind are among the 40 left, so the kind still fits the selection and the
    // paste fails on the record: Failed with a message, where a wrong kind gives NoEffect.
    std::filesystem::resize_file(ctx->copyFilePath, 40);
    EXPECT_EQ(PasteSystem(*ctx), CommandResult::Failed);
    ASSERT_EQ(recording.messages.shown.size(), 1u);  // and says so
    EXPECT_EQ(recording.messages.shown[0].text.rfind("Zkopírovanou soustavu nelze vložit", 0), 0u);
    EXPECT_EQ(Room().WorkSystems.size(), 1u);
    EXPECT_EQ(doc->IsModified(), 0);

    // A system larger than the project may hold, or whose list is not its
    // grid, is refused with the limit or the disagreement named, the room
    // as it was.
    auto regular = [](std::int32_t count1, std::int32_t count2, std::size_t listed) {
        CopiedElement e;
        e.kind = document::kCopiedLampSystem;
        e.lampSystem.Name = "Řada";
        e.lampSystem.Count1 = count1;
        e.lampSystem.Count2 = count2;
        // The list's length is given apart from the grid, so a case can make the two disagree.
        e.lampSystem.Luminaires.resize(listed);
        return e;
    };
    // 200 x 100 is 20000; ExpandToLuminaires fills the list to match, so only the limit can refuse
    // this one.
    CopiedElement huge = regular(200, 100, 0);
    huge.lampSystem.ExpandToLuminaires();
    // The second entry is over the limit by its counts, 1023 x 1023 = 1046529, with only 12
    // listed: the limit is reported ahead of the disagreement. The third is 12 by its counts,
    // within the limit, but lists 5.
    const struct {
        CopiedElement element;
        std::string says;
    } refused[] = {
        {huge, "má 20000 svítidel, program dovoluje nejvýše 10000"},
        {regular(1023, 1023, 12), "má 1046529 svítidel, program dovoluje nejvýše 10000"},
        {regular(3, 4, 5), "soustava \"Řada\" má 3 x 4 svítidel, její seznam jich má 5."},
    };
    const model::CRoom before = Room();
    Select(0, ItemKind::LampSystemsFolder, -1);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.says);
        recording.messages.shown.clear();
        ASSERT_TRUE(WriteCopyFile(ctx->copyFilePath, c.element).ok());
        EXPECT_EQ(PasteSystem(*ctx), CommandResult::Failed);
        ASSERT_EQ(recording.messages.shown.size(), 1u);
        EXPECT_NE(recording.messages.shown[0].text.find(c.says), std::string::npos) << recording.messages.shown[0].text;
        EXPECT_TRUE(Room() == before);
        EXPECT_EQ(doc->IsModified(), 0);
    }
    // A room at the most systems it may hold takes no more.
    ASSERT_TRUE(WriteCopyFile(ctx->copyFilePath, regular(1, 1, 1)).ok());
    // The file holds a valid system of one luminaire, so only the room's own count can refuse it.
    // The refusal must come before anything is added, or the room would differ from full.
    Room().LampSystems.resize(model::kMaxLampSystemsPerRoom);
    const model::CRoom full = Room();
    recording.messages.shown.clear();
    EXPECT_EQ(PasteSystem(*ctx), CommandResult::Failed);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text,
              "Místnost \"" + full.Name +
                  "\" už má 10000 soustav svítidel, program jich v jedné místnosti dovoluje nejvýše 10000; soustavu "
                  "nelze vložit.");
    EXPECT_TRUE(Room() == full);
}

TEST_F(CopyPaste, IrregularSystemPutsItsLuminaireTableOnTheClipboard) {
    Room().Modes.resize(2);
    Room().Modes[1].Name = "Noc";
    CLampSystem& system = Room().LampSystems[0];
    system.Luminaires = {Luminaire({1.0, 0.5}, 1.5), Luminaire({0.0, 1.0}, 3)};
    doc->Settings.Unitmm = 0;
    tree.Rebuild(doc->Rooms());

    Select(0, ItemKind::LampSystem, 0);
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    EXPECT_EQ(ui.clipboard, "");  // a regular system puts nothing there

    // The reference still names the room's own element, since copying does not change the list;
    // only Irregular differs between the two copies.
    system.Irregular = 1;
    ASSERT_EQ(CopySystem(*ctx), CommandResult::Done);
    std::vector<std::string> lines;
    std::string line;
    for (char ch : ui.clipboard) {
        if (ch == '\n') { lines.push_back(line); line.clear(); } else { line += ch; }
    }
    EXPECT_EQ(line, "");  // rows end with a line feed
    ASSERT_EQ(lines.size(), 3u);
    // Eleven fixed columns, from Soustava to Pz, and two modes make 13.
    for (const auto& l : lines) EXPECT_EQ(TabsPerLine(l), 13u) << l;
    // 18 counts bytes, not letters: í takes two in UTF-8, so 8 + 1 + 9.
    EXPECT_EQ(lines[0].substr(0, 18), "Soustava\tSvítidlo");
    EXPECT_NE(lines[0].find("\tRežim 1\tNoc\t"), std::string::npos);
    EXPECT_EQ(lines[1].substr(0, 10), "1\t1\t1,500\t");
    // The last 10 bytes are the second luminaire's two factors, 0.0 and 1.0, each with its tab.
    EXPECT_EQ(lines[2].substr(lines[2].size() - 10), "0,00\t1,00\t");
    EXPECT_EQ(ui.clipboard.find('\r'), std::string::npos);
}

TEST(CopyFile, LivesInThePrivateRuntimeFolder) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because setenv may invalidate the text getenv returned; after that the pointer
    // serves only to tell set from unset.
    const std::string saved = old ? old : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(DefaultCopyFilePath(), "/run/user/4242/orvia/KVX-Clipboard.orv");
    ::setenv("XDG_RUNTIME_DIR", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(DefaultCopyFilePath().find("relative"), std::string::npos);
    // The environment belongs to the whole process, so it is put back for the tests that follow,
    // unset if it was unset.
    if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1); else ::unsetenv("XDG_RUNTIME_DIR");

    // A folder others may write into is refused.
    const auto shared = std::filesystem::temp_directory_path() / ("orvia-shared-" + std::to_string(::getpid()));
    // The process number keeps two runs at once from using the same folder. create_directory is
    // subject to the umask, so the chmod after it sets the full 0777.
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 0777);
    const Status refused = PrepareCopyFileFolder(shared.string());
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.Text().find("is not a private folder"), std::string::npos) << refused.Text();
    std::filesystem::remove_all(shared);
}

using TreeEvents = ProjectFixture;

TEST_F(TreeEvents, CheckBoxesOfFoldersAndModesStaySet) {
    Room().Modes.resize(2);
    tree.Rebuild(doc->Rooms());
    const TreeItemId folder = tree.FolderOf(tree.RoomItem(0), ItemKind::LampSystemsFolder);
    const TreeItemId mode = tree.ObjectItem(0, ItemKind::Mode, 1);
    EXPECT_EQ(ToggleCheck(*ctx, folder), CommandResult::NoEffect);
    EXPECT_EQ(ToggleCheck(*ctx, mode), CommandResult::NoEffect);
    EXPECT_TRUE(tree.Item(folder)->checked);
    EXPECT_TRUE(tree.Item(mode)->checked);

    // A room's box changes only its flag, without a redraw.
    ui.calls.clear();
    // Both start valid, so the room's box can be seen to leave them and the system's box to clear
    // them.
    Room().SurfaceResultsValid = Room().ResultsValid = 1;
    EXPECT_EQ(ToggleCheck(*ctx, tree.RoomItem(0)), CommandResult::Done);
    EXPECT_EQ(Room().Excluded, 1);
    EXPECT_EQ(Room().ResultsValid, 1);
    EXPECT_TRUE(ui.calls.empty());

    // A luminaire system's box makes both results stale and becomes current.
    const TreeItemId system = tree.ObjectItem(0, ItemKind::LampSystem, 0);
    EXPECT_EQ(ToggleCheck(*ctx, system), CommandResult::Done);
    EXPECT_EQ(Room().LampSystems[0].Excluded, 1);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(tree.Caret(), system);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

TEST_F(TreeEvents, SelectingAModeShowsExactlyItsTaskAreas) {
    Room().Modes.resize(2);
    Room().WorkSystems.resize(3);
    Room().WorkSystems[1].Mode = 1;
    tree.Rebuild(doc->Rooms());
    // Puts an entry on the stack, so the check after the selection can see it emptied.
    doc->PushUndo(Room());
    Select(0, ItemKind::Mode, 1);
    EXPECT_TRUE(doc->UndoStack.empty());  // any selection change empties them
    EXPECT_EQ(Room().CurrentMode, 1);
    for (int k = 0; k < 3; ++k) {
        // The areas have modes 0, 1 and 0, so with mode 1 selected only area 1 stays in; flag and
        // box must agree.
        EXPECT_EQ(Room().WorkSystems[static_cast<std::size_t>(k)].Excluded, k == 1 ? 0 : 1);
        EXPECT_EQ(tree.Item(tree.ObjectItem(0, ItemKind::WorkSystem, k))->checked, k == 1);
    }
}

TEST_F(TreeEvents, RenameRoomSplitsNumberAndName) {
    // The colon splits the label: "2.05", without the blanks before the colon, is the number. The
    // tree then shows GetLabel's text, not what was typed.
    EXPECT_EQ(Rename(*ctx, tree.RoomItem(0), "2.05  :Zasedačka"), CommandResult::Done);
    EXPECT_EQ(Room().RoomNumber, "2.05");
    EXPECT_EQ(tree.Item(tree.RoomItem(0))->text, Room().GetLabel());
    EXPECT_EQ(Rename(*ctx, tree.FolderOf(tree.RoomItem(0), ItemKind::WorkSystemsFolder), "x"), CommandResult::NoEffect);
    EXPECT_EQ(Rename(*ctx, tree.ObjectItem(0, ItemKind::WorkSystem, 0), "Tabule"), CommandResult::Done);
    EXPECT_EQ(Room().WorkSystems[0].Name, "Tabule");
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

TEST_F(TreeEvents, RoomSizeFollowsTheCurrentRoomAndUnit) {
    Room().Length = 10;
    Room().Width = 6.5;
    Room().Height = 3;
    doc->Settings.Unitmm = 1;
    EXPECT_EQ(StatusRoomSizeText(*ctx), "10000x6500x3000");
    doc->Settings.Unitmm = 0;
    // In metres the status text has three decimals with a point, while the clipboard table writes
    // a comma.
    EXPECT_EQ(StatusRoomSizeText(*ctx), "10.000x6.500x3.000");
    tree.SetCaret(kNoItem);
    EXPECT_EQ(StatusRoomSizeText(*ctx), "");
    // Without a caret the drop-highlighted item names the room.
    tree.SetDropHighlight(tree.ObjectItem(0, ItemKind::WorkSystem, 0));
    EXPECT_EQ(doc->CurrentRoom(), &Room());
}

TEST_F(TreeEvents, SortRoomsRebuildsTheTree) {
    doc->Rooms().resize(3);
    Room(0).RoomNumber = "10";
    Room(1).RoomNumber = "2";
    Room(2).RoomNumber = "";
    tree.Rebuild(doc->Rooms());
    ASSERT_EQ(SortRooms(*ctx), CommandResult::Done);
    // Numbers sort by value, with the empty one first: "", 2, 10. As text "10" would come before
    // "2".
    EXPECT_EQ(Room(0).RoomNumber, "");
    EXPECT_EQ(Room(2).RoomNumber, "10");
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_EQ(tree.Caret(), tree.RoomItem(0));
}

// Every command of the menus and bars has its handler: none answers that
// it is not available yet, whatever the tree shows (a room, a folder, an
// object, nothing).
TEST_F(TreeEvents, NoCommandIsNotAvailableYet) {
    Room().LampSystems.resize(1);
    Room().WorkSystems.resize(1);
    tree.Rebuild(doc->Rooms());
    const std::pair<ItemKind, int> selections[] = {{ItemKind::Room, -1},
                                                   {ItemKind::LampSystemsFolder, -1},
                                                   {ItemKind::LampSystem, 0},
                                                   {ItemKind::WorkSystem, 0}};
    for (const auto& [kind, index] : selections) {
        for (const CommandInfo& command : AllCommands()) {
            // Each command runs on the selection as it was made; a delete
            // is answered no.
            Answer(MsgAnswer::No);
            // Selected again for each command, because the one before may have moved the caret or
            // rebuilt the tree.
            Select(0, kind, index);
            EXPECT_NE(RunProjectCommand(*ctx, command.id), CommandResult::NotAvailable) << command.id;
        }
    }
    tree.SetCaret(kNoItem);
    for (const CommandInfo& command : AllCommands())
        EXPECT_NE(RunProjectCommand(*ctx, command.id), CommandResult::NotAvailable) << command.id;
    // An id that is not a project command is not taken.
    EXPECT_FALSE(IsProjectCommand(cmd::kFileNew));
    // A foreign id gives NoEffect, so a caller tells it from an idle project command by asking
    // IsProjectCommand.
    EXPECT_EQ(RunProjectCommand(*ctx, cmd::kFileNew), CommandResult::NoEffect);
}

}  // namespace
}  // namespace orvia::shell::test
