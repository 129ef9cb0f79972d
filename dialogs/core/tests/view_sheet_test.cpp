// Rules of the view-settings sheet and its pages, with values worked by hand.
#include <gtest/gtest.h>

#include "app/core/project_tree_model.h"
#include "dialogs/core/view_sheet.h"
#include "document/fake_document.h"

namespace orvia::dialogs {
namespace {

// Gives each test a document with one room, two modes and both results marked valid, so a test can
// see which change clears which flag. doc_ and store_ come from FakeDocument.
class ViewSheetDoc : public ::testing::Test, protected document::FakeDocument {
protected:
    ViewSheetDoc() {
        doc_->Rooms().emplace_back();
        doc_->Rooms()[0].Modes.resize(2);
        Room().ResultsValid = 1;
        Room().SurfaceResultsValid = 1;
    }
    // Looked up on each call, so the tests hold no reference to the room across changes to
    // Rooms().
    model::CRoom& Room() { return doc_->Rooms()[0]; }
    // Leaves the calculation page after `edit` changed what it showed.
    template <typename Edit>
    bool LeaveCalcPage(Edit edit) {
        // The page is loaded afresh each time, so fields that `edit` leaves alone hold exactly
        // what the page shows for the room. In the tests below the returned value is true when the
        // edit made results invalid.
        CalcPageValues page = LoadCalcPage(Room(), *doc_);
        edit(page);
        return ApplyCalcPage(page, Room(), *doc_);
    }
    // Flags cleared by one step stay cleared, so a test with several steps calls this before it
    // checks the next one.
    void ResetFlags() {
        Room().ResultsValid = 1;
        Room().SurfaceResultsValid = 1;
        doc_->SetModifiedFlag(0);
    }
};

// Command 32839 gives all pages and index 3 whether or not a room is shown. The other three lose
// pages without a room, and their start index falls back to 0: 32837 opens page 1 with a room and
// page 0 without.
TEST(ViewSheetRules, CommandsPagesAndStartPage) {
    struct Case {
        int command;
        bool roomShown;
        bool allPages;
        int active;
    } cases[] = {
        {32835, true, true, 0},  {32837, true, true, 1},  {32836, true, true, 2},  {32839, true, true, 3},
        // Without a room on show only the print command gets every page.
        {32835, false, false, 0}, {32837, false, false, 0}, {32836, false, false, 0}, {32839, false, true, 3},
    };
    for (const Case& c : cases) {
        const ViewSheetLayout layout = ViewSheetLayoutFor(ViewSheetStartPage(c.command), c.roomShown);
        EXPECT_EQ(layout.allPages, c.allPages) << c.command << " " << c.roomShown;
        EXPECT_EQ(layout.activeIndex, c.active) << c.command << " " << c.roomShown;
    }
    // A command that is none of the four gives -1, which must not be used as a page index.
    EXPECT_EQ(ViewSheetStartPage(32892), -1);
}

// The current tree item decides whose settings are edited. Caret and drop highlight are both
// cleared first, so that no item is current.
TEST(ViewSheetRules, TaskAreaItemEditsItsOwnSettings) {
    std::vector<model::CRoom> rooms(1);
    rooms[0].WorkSystems.resize(2);
    shell::ProjectTreeModel tree;
    tree.Rebuild(rooms);
    tree.SetCaret(shell::kNoItem);
    tree.SetDropHighlight(shell::kNoItem);
    EXPECT_EQ(ViewSettingsTargetOf(tree, rooms).room, -1);  // nothing current: no sheet

    tree.SetCaret(tree.ObjectItem(0, shell::ItemKind::WorkSystem, 1));
    ViewSettingsTarget target = ViewSettingsTargetOf(tree, rooms);
    EXPECT_EQ(target.room, 0);
    EXPECT_EQ(target.taskArea, 1);
    // Addresses are compared, not contents: both task areas hold the same default settings, so
    // equal values would not show which one is edited. The pointer leads into `rooms` and lasts
    // only while those vectors are not resized.
    EXPECT_EQ(TargetSettings(rooms, target), &rooms[0].WorkSystems[1].ViewSettings);

    // The folder stands for no single task area, so the settings of its room are the ones edited.
    tree.SetCaret(tree.FolderOf(tree.RoomItem(0), shell::ItemKind::WorkSystemsFolder));
    target = ViewSettingsTargetOf(tree, rooms);
    EXPECT_TRUE(target.RoomSettings());
    EXPECT_EQ(TargetSettings(rooms, target), &rooms[0].ViewSettings);
}

// Enabling depends on the control and on both flags. 11211 is off for room settings and on for a
// task area, 1131 goes off when neither room settings nor a room is there, and 1203, 1168 and
// 11341 stay on even then.
TEST(ViewSheetRules, StyleControlsEnabling) {
    struct Case {
        int control;
        bool roomSettings, roomShown, enabled;
    } cases[] = {
        {11211, true, true, false},  {1128, true, true, false},   {1117, true, true, false},
        {11211, false, true, true},  {1131, true, true, true},    {1131, false, false, false},
        {1203, false, false, true},  {1230, true, false, true},   {1125, false, false, false},
        {11791, false, false, false}, {1168, false, false, true}, {11341, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleControlEnabled(c.control, c.roomSettings, c.roomShown), c.enabled)
            << c.control << " " << c.roomSettings << " " << c.roomShown;
    EXPECT_EQ(BrightnessPosition(0.5), 50);
    // Positions are cut toward zero, not rounded: 73.9 gives 73, and below, -12.9 gives -12 and
    // not -13.
    EXPECT_EQ(BrightnessPosition(0.739), 73);
    EXPECT_EQ(PerspectivePosition(-12.9), -12);
}

// Both modes get one grid of each kind from 0 to 6. The wall colour must reach kinds 0 to 3 in
// both modes and leave kinds 4 to 6 and the obstacles at their default white.
TEST_F(ViewSheetDoc, WallColourRecoloursOnlyWallGridsAndMarksTheDocument) {
    for (model::CLampState& mode : Room().Modes)
        for (int kind = 0; kind <= 6; ++kind) {
            model::CWorkSystem grid;
            grid.SurfaceKind = kind;
            mode.Surfaces.push_back(grid);
        }
    Room().XSystems.resize(2);
    model::CViewSettings copy = Room().ViewSettings;
    // One call writes to two places: the colour goes into the copy of the settings and at once
    // into the grids of the room.
    ApplySurfaceColour(SurfaceColour::Walls, 0x123456, copy, &Room(), doc_.get());
    EXPECT_EQ(copy.Color2, 0x123456u);
    EXPECT_EQ(Room().ViewSettings.Color2, 0xFFFFFFu);  // the room's own settings wait for OK
    for (const model::CLampState& mode : Room().Modes)
        for (const model::CWorkSystem& grid : mode.Surfaces)
            EXPECT_EQ(grid.Colour, grid.SurfaceKind <= 3 ? 0x123456u : 0xFFFFFFu) << grid.SurfaceKind;
    EXPECT_EQ(Room().XSystems[0].Colour, 0xFFFFFFu);
    EXPECT_EQ(doc_->IsModified(), 1);

    // The obstacle colour goes to XSystems and to grids of kind 6, while kind 4 stays white.
    ApplySurfaceColour(SurfaceColour::Obstacles, 0x00FF00, copy, &Room(), doc_.get());
    EXPECT_EQ(Room().XSystems[1].Colour, 0x00FF00u);
    EXPECT_EQ(Room().Modes[1].Surfaces[6].Colour, 0x00FF00u);
    EXPECT_EQ(Room().Modes[1].Surfaces[4].Colour, 0xFFFFFFu);
}

// The font is kept twice, as name and size in the header and as MainLogFont. FontPoints must bring
// 11 back from the latter, or the text beside the button would disagree with the header.
TEST_F(ViewSheetDoc, FontButtonSetsTheDocumentFont) {
    ApplyMainFont(*doc_, "DejaVu Sans", 11);
    EXPECT_EQ(doc_->Header().BaseFont, "DejaVu Sans");
    EXPECT_EQ(doc_->Header().HeightFont, 11);
    EXPECT_EQ(FontPoints(doc_->MainLogFont), 11);
    EXPECT_EQ(FontText(doc_->Header().BaseFont, FontPoints(doc_->MainLogFont)), "DejaVu Sans, 11");
    EXPECT_EQ(doc_->IsModified(), 1);
}

// ParseLevels splits at blanks and drops whatever is not a number above zero, so "-3 abc 7 "
// leaves "7". The kept levels stay as typed: "0,5" keeps its comma.
TEST(ViewSheetRules, LevelsAndLimits) {
    const struct {
        const char* text;
        std::vector<std::string> levels;
    } cases[] = {
        {"100  200", {"100", "200"}},
        {"0 50", {"50"}},
        {"0,5 1", {"0,5", "1"}},
        {"-3 abc 7 ", {"7"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseLevels(c.text), c.levels) << c.text;
    // A blank follows the last level too; ParseLevels ignores a trailing blank, so the text can be
    // read back.
    EXPECT_EQ(LevelsText({"100", "200"}), "100 200 ");
    // Decimals depend on the quantity and, for illuminance, on the size: 10 gets one decimal and
    // 500 none. Values are rounded, 7.26 to 7.3, and UGR is shown whole.
    EXPECT_EQ(LimitText(Quantity::Illuminance, 10), "10.0");
    EXPECT_EQ(LimitText(Quantity::Illuminance, 500), "500");
    EXPECT_EQ(LimitText(Quantity::Illuminance, 7.26), "7.3");
    EXPECT_EQ(LimitText(Quantity::RoadLuminance, 0.75), "0.8");
    EXPECT_EQ(LimitText(Quantity::Ugr, 19.4), "19");
}

// ShowUGR and ShowGR start at 1 and are cleared because CalcO and CalcGR are 0, while
// ShowRoadLuminance keeps its 1 because CalcJ is set. The returned array tells which of the four
// quantities can be chosen.
TEST(ViewSheetRules, QuantitiesARoomDoesNotComputeCannotBeShown) {
    model::CRoom room;
    room.CalcE = 1;
    room.CalcO = 0;
    room.CalcJ = 1;
    room.CalcGR = 0;
    model::CViewSettings settings;
    settings.ShowUGR = 1;
    settings.ShowGR = 1;
    settings.ShowRoadLuminance = 1;
    const std::array<bool, 4> enabled = ApplyQuantityAvailability(room, settings);
    EXPECT_EQ(enabled, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(settings.ShowE, 1);
    EXPECT_EQ(settings.ShowRoadLuminance, 1);
    EXPECT_EQ(settings.ShowUGR, 0);
    EXPECT_EQ(settings.ShowGR, 0);

    settings.AddDaylight = 1;
    settings.DaylightOnly = 1;
    EXPECT_FALSE(ApplyDaylightAvailability(settings));
    EXPECT_EQ(settings.AddDaylight + settings.DaylightOnly, 0);
    settings.HasDaylight = 1;
    // Set again because the call without daylight cleared it; with HasDaylight set it must
    // survive.
    settings.AddDaylight = 1;
    EXPECT_TRUE(ApplyDaylightAvailability(settings));
    EXPECT_EQ(settings.AddDaylight, 1);
    EXPECT_EQ(ToggledSwitch(ToggledSwitch(1)), 1);
    // A stored value other than 0 or 1 toggles to 1, not to 0.
    EXPECT_EQ(ToggledSwitch(5), 1);
}

// Setting 0 on the fresh room changes nothing and leaves the document unmarked; setting 1 is a
// real change.
TEST_F(ViewSheetDoc, SurfaceLuminanceSwitchMarksTheDocument) {
    SetSurfaceLuminances(Room(), 0, *doc_);
    EXPECT_EQ(doc_->IsModified(), 0);
    SetSurfaceLuminances(Room(), 1, *doc_);
    EXPECT_EQ(Room().SurfaceLuminances, 1);
    EXPECT_EQ(doc_->IsModified(), 1);
}

// Maxdel is stored in metres, so 1.0 shows as "1000" or "1.000" depending on Unitmm. The page
// holds texts and must be loaded again after the unit changes.
TEST_F(ViewSheetDoc, CalcPageShowsLengthsInTheUnitShown) {
    doc_->Settings.Unitmm = 1;
    Room().Maxdel = 1.0;
    CalcPageValues page = LoadCalcPage(Room(), *doc_);
    EXPECT_EQ(page.maxdel, "1000");
    // Index 0 holds the "<Nedělit>" entry, so the first length is at index 1. The minimum size
    // list starts with a length at once.
    EXPECT_EQ(ElementSizeList(true)[1], "200");
    EXPECT_EQ(MinimumSizeList(true).front(), "10");
    doc_->Settings.Unitmm = 0;
    page = LoadCalcPage(Room(), *doc_);
    EXPECT_EQ(page.maxdel, "1.000");
    EXPECT_EQ(ElementSizeList(false).front(), "<Nedělit>");
    EXPECT_EQ(ElementSizeList(false)[1], "0.200");
    EXPECT_EQ(LengthStepList(false)[2], "0.025");
    // A minimum size of 0 or less is shown as stored and kept by a visit.
    Room().MinDimArray = 0;
    EXPECT_EQ(LoadCalcPage(Room(), *doc_).minDim, "0.000");
    ResetFlags();
    EXPECT_FALSE(LeaveCalcPage([](CalcPageValues&) {}));
    EXPECT_EQ(Room().MinDimArray, 0.0);
}

TEST_F(ViewSheetDoc, CalcPageMarksOnlyWhatAffectsResults) {
    doc_->Settings.Unitmm = 1;
    Room().Uncertainty = 5;
    Room().DelPom = 7.4;  // shown rounded as "7"
    ResetFlags();
    // A visit without typing, or changes of steps and switches that do
    // not touch results, mark nothing.
    EXPECT_FALSE(LeaveCalcPage([](CalcPageValues& p) {
        p.dimIncrement = "100";
        p.angIncrement = "30";
        p.immediate = 1;
        p.saveBeforeCalc = 0;
        p.printUncer = 0;
    }));
    // The page shows "7", yet 7.4 survives. An unedited text must not be read back, or each visit
    // would round the stored value.
    EXPECT_DOUBLE_EQ(Room().DelPom, 7.4);
    // The step typed as 100 mm is stored as 0.1 m, although the document is not marked for it.
    EXPECT_DOUBLE_EQ(doc_->Settings.DimIncrement, 0.1);
    EXPECT_EQ(doc_->IsModified(), 0);

    // A change of 0.001 in the uncertainty is still within tolerance, while 0.0011 is not. The sum
    // in the next line is 2 only if both flags are still 1.
    EXPECT_FALSE(LeaveCalcPage([](CalcPageValues& p) { p.uncertainty = "5.001"; }));
    EXPECT_EQ(Room().ResultsValid + Room().SurfaceResultsValid, 2);
    // Starts the next step from 5 again; measured from 5.001, the new value would differ by only
    // 0.0001.
    Room().Uncertainty = 5;
    EXPECT_TRUE(LeaveCalcPage([](CalcPageValues& p) { p.uncertainty = "5.0011"; }));
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);

    // "<Nedělit>" stores 0 and is shown again; a decimal comma is read.
    ResetFlags();
    EXPECT_TRUE(LeaveCalcPage([](CalcPageValues& p) {
        p.maxdel = "<Nedělit>";
        p.delPom = "10,5";
    }));
    EXPECT_EQ(Room().Maxdel, 0.0);
    EXPECT_DOUBLE_EQ(Room().DelPom, 10.5);
    EXPECT_EQ(LoadCalcPage(Room(), *doc_).maxdel, "<Nedělit>");

    // A calculation switch marks only the task areas.
    ResetFlags();
    EXPECT_TRUE(LeaveCalcPage([](CalcPageValues& p) { p.calcJ = 1; }));
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 1);
    EXPECT_EQ(doc_->IsModified(), 1);
}

// The page still says calcO = 1, but switching the reflected component off forces CalcO to 0. The
// fixture fills no surfaces, so the grids found in both modes come from ApplyCalcPage.
TEST_F(ViewSheetDoc, ReflectedComponentOffDropsUgrAndRebuildsSurfaces) {
    Room().IndirectCalculation = 1;
    Room().CalcO = 1;
    ResetFlags();
    EXPECT_TRUE(LeaveCalcPage([](CalcPageValues& p) { p.indirect = 0; }));
    EXPECT_EQ(Room().CalcO, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    for (const model::CLampState& mode : Room().Modes) EXPECT_FALSE(mode.Surfaces.empty());
    // Shown cleared from then on.
    EXPECT_EQ(LoadCalcPage(Room(), *doc_).calcO, 0);
}

// Whole numbers are cut from the typed text: "12.5" gives 12, and "abc" gives 0.
TEST_F(ViewSheetDoc, PrintPageReadsWholeNumbersAndWritesTheDesigner) {
    // A scale below zero is shown as "<Maximálně>", and applying that text stores 0, so -5 is not
    // kept. The last load shows that 0 reads as "<Maximálně>" too.
    doc_->Header().OutScale = -5;
    PrintPageValues page = LoadPrintPage(*doc_);
    EXPECT_EQ(page.outScale, "<Maximálně>");
    page.topMargin = "12.5";
    page.leftMargin = "abc";
    page.outScale = "<Maximálně>";
    page.dxfScale = "200";
    page.designer = "Nováková";
    page.firm = "Světlo s.r.o.";
    page.unitMm = 0;
    page.report[13] = 0;  // "Barevný tisk"
    // The page goes to two places: header and settings of the document, and the store. The
    // designer is written to both, and the firm is stored under the key "Company".
    ApplyPrintPage(page, *doc_, store_);
    EXPECT_EQ(doc_->Header().TopMargin, 12);
    EXPECT_EQ(doc_->Header().LeftMargin, 0);
    EXPECT_EQ(doc_->Header().OutScale, 0);
    EXPECT_EQ(doc_->Header().DxfScale, 200);
    EXPECT_EQ(doc_->Header().PrintColor, 0);
    EXPECT_EQ(doc_->Settings.Unitmm, 0);
    EXPECT_EQ(doc_->Settings.Projektant, "Nováková");
    EXPECT_EQ(store_.GetString("Main", "Projektant", ""), "Nováková");
    EXPECT_EQ(store_.GetString("Main", "Company", ""), "Světlo s.r.o.");
    EXPECT_EQ(LoadPrintPage(*doc_).outScale, "<Maximálně>");
    // The page itself does not mark the document; the sheet's OK does.
    EXPECT_EQ(doc_->IsModified(), 0);
}

}  // namespace
}  // namespace orvia::dialogs
