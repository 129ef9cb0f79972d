/*
 * Checks how document settings travel between a settings store and a project. Starting a project
 * reads the store into the settings, the header, the first room and a few globals; closing one
 * with a current room writes values back. The in-memory store logs the names it is asked for, so
 * two tests can pin the exact order of reads and writes as well as the values. The last tests call
 * the isoline and font helpers directly on a store, without a document.
 */
#include <gtest/gtest.h>

#include "document/doc_globals.h"
#include "document/doc_settings.h"
#include "document/tests/doc_fixture.h"

namespace orvia::document::test {
namespace {

using SettingsTest = DocFixture;

// Spliced into both the expected reads and the expected writes right after PrintUncer. The order
// here is part of the check, because the lists are compared element by element.
const std::vector<std::string> kReportSwitches = {
    "PrintHeadpage", "PrintHeadprogram", "PrintRoomdim", "PrintRoomro", "PrintRoomext",
    "PrintRoomz", "PrintWork", "PrintLamps", "PrintLuminaires", "PrintX", "PrintStream",
    "PrintStreamTotal", "PrintPoint", "PrintPointTabs", "PrintGraph", "PrintColor", "PrintContent"};
// Shared by the read and write lists like the switches above, so reordering these names changes
// both expectations at once.
const std::vector<std::string> kWindowValues = {
    "lxLampDialog", "lyLampDialog", "lxWorkDialog", "lyWorkDialog", "lxXDialog", "lyXDialog",
    "lxSetDialog", "lySetDialog", "lxRoomDialog", "lyRoomDialog", "lxStandardDialog",
    "lyStandardDialog", "lsxStandardDialog", "lsyStandardDialog", "lxRoomsLegendDialog",
    "lyRoomsLegendDialog", "lsxRoomsLegendDialog", "lsyRoomsLegendDialog",
    "lxLuminairesLegendDialog", "lyLuminairesLegendDialog", "lsxLuminairesLegendDialog",
    "lsyLuminairesLegendDialog"};

// Flattens the parts in argument order. Comparing the result with a log then fails on a missing,
// extra, repeated or swapped name.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(SettingsTest, EmptyStoreGivesTheDefaultsWithBothScalesFixed) {
    ASSERT_EQ(doc->NewDocument(model::kProjectInterior), 1);
    EXPECT_EQ(doc->Header().OutScale, 0);  // the document itself starts with 100
    EXPECT_EQ(doc->Header().DxfScale, 50);
    EXPECT_EQ(doc->Settings, DocSettings());
    // A default header with one field changed: with an empty store, a new project may differ from
    // the model's defaults in OutScale alone.
    model::ProjectHeader expected;
    expected.OutScale = 0;
    EXPECT_EQ(doc->Header(), expected);
    EXPECT_EQ(g_bstrIcadKey, kDefaultIcadKey);
}

// Isolines of a new room must show on its white and grey: the room takes
// the task areas' colours (green, blue, red), not white.
TEST_F(SettingsTest, NewRoomsDrawIsolinesInTheTaskAreasColours) {
    ASSERT_EQ(doc->NewDocument(model::kProjectInterior), 1);
    ASSERT_FALSE(doc->Rooms().empty());
    const model::CViewSettings& room = doc->Rooms()[0].ViewSettings;
    const model::CViewSettings area;
    EXPECT_EQ(room.ColorIzo1, 0x00FF00u);
    // Colours hold red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red.
    EXPECT_EQ(room.ColorIzo2, 0xFF0000u);
    EXPECT_EQ(room.ColorIzo3, 0x0000FFu);
    EXPECT_EQ(room.ColorIzo4, area.ColorIzo4);
    EXPECT_EQ(room.Color1, 0xFFFFFFu) << "the surfaces stay white";
    EXPECT_EQ(model::CRoom().ViewSettings.ColorIzo1, area.ColorIzo1);

    // A colour the user stored still wins.
    store.SetInt("Main", "ColorIzo1", 0x123456);
    MakeDoc();
    ASSERT_EQ(doc->NewDocument(model::kProjectInterior), 1);
    EXPECT_EQ(doc->Rooms()[0].ViewSettings.ColorIzo1, 0x123456u);
}

TEST_F(SettingsTest, NewProjectReadsInTheFixedOrder) {
    // Drops whatever was read while the fixture was set up, so the log holds the reads of
    // NewDocument alone.
    store.reads.clear();
    doc->NewDocument(model::kProjectInterior);
    // This is not the write order below. Here IzoJ comes before IzoO and BlockPrefix appears once,
    // while Export0, Projektant, Company and IcadKey are read but not written back on closing.
    const auto expected = Join({
        {"mainLogFont", "PrintUncer"}, kReportSwitches,
        {"TestPoints", "Unitmm", "ViewProjectDialog", "bAcadPrefere", "bAcadUnicode", "BaseFont",
         "HeightFont", "OutScale", "DxfScale", "LeftMargin", "TopMargin", "RightMargin",
         "BottomMargin", "SaveBeforeCalc", "Color1", "Color2", "Color3", "Color4", "ColorIzo1",
         "ColorIzo2", "ColorIzo3", "ColorIzo4", "bPrintViewRoom", "Draw3D", "FillAreas", "DrawOgl",
         "DimIncrement", "AngIncrement", "CylIncrement", "WallWidth", "BlockPrefix"},
        kWindowValues,
        {"CalcE", "CalcO", "CalcJ", "PowerLampFiltr", "TextLumFiltr", "Export0", "Projektant",
         "Company", "IcadKey", "IzoE", "IzoJ", "IzoO", "IzoG"}});
    EXPECT_EQ(store.reads, expected);
}

TEST_F(SettingsTest, CloseWritesInTheFixedOrder) {
    doc->NewDocument(model::kProjectInterior);
    // Closing needs a current room before it writes anything; with -1 the log would stay empty.
    docHost.currentRoom = 0;
    store.writes.clear();
    doc->OnCloseDocument();
    // BlockPrefix is expected twice, after TestPoints and again after WallWidth. Uncertainty,
    // IndirectCalculation, WallsCalc, MinDimArray, Numiter, Maxdel and DelPom are written here
    // although starting a project does not read them.
    const auto expected = Join({
        {"mainLogFont", "PrintUncer"}, kReportSwitches,
        {"TestPoints", "BlockPrefix", "BaseFont", "HeightFont", "OutScale", "DxfScale",
         "LeftMargin", "TopMargin", "RightMargin", "BottomMargin", "Unitmm", "ViewProjectDialog",
         "bAcadPrefere", "bAcadUnicode", "bPrintViewRoom", "Draw3D", "FillAreas", "DrawOgl",
         "Uncertainty", "IndirectCalculation", "SaveBeforeCalc", "Color1", "Color2", "Color3",
         "Color4", "ColorIzo1", "ColorIzo2", "ColorIzo3", "ColorIzo4", "WallsCalc", "MinDimArray",
         "DimIncrement", "AngIncrement", "CylIncrement", "WallWidth", "BlockPrefix"},
        kWindowValues,
        {"CalcE", "CalcO", "CalcJ", "PowerLampFiltr", "TextLumFiltr", "Numiter", "Maxdel",
         "DelPom", "IzoE", "IzoO", "IzoJ", "IzoG"}});
    EXPECT_EQ(store.writes, expected);
}

TEST_F(SettingsTest, CloseWritesRealsAsTextAndTheUncertaintyCut) {
    doc->NewDocument(model::kProjectInterior);
    docHost.currentRoom = 0;
    // Stored as an integer with the fraction cut off, not rounded: 2.9 becomes 2.
    doc->Rooms()[0].Uncertainty = 2.9;
    doc->Rooms()[0].DelPom = 10;
    // Levels are joined into one text with a blank after each, the last included, giving "100 300
    // ".
    doc->Rooms()[0].ViewSettings.IzoE = {"100", "300"};
    doc->Settings.AngIncrement = 15;
    doc->Settings.CylIncrement = 30;
    doc->OnCloseDocument();
    // The two steps are formatted differently: AngIncrement keeps three decimals, so 15 becomes
    // "15.000", while CylIncrement 30 is written as "30".
    EXPECT_EQ(store.GetString(kMainSection, "AngIncrement", ""), "15.000");
    EXPECT_EQ(store.GetString(kMainSection, "CylIncrement", ""), "30");
    EXPECT_EQ(store.GetString(kMainSection, "DelPom", ""), "10");
    EXPECT_EQ(store.GetString(kMainSection, "IzoE", ""), "100 300 ");
    EXPECT_EQ(store.GetInt(kMainSection, "Uncertainty", -1), 2);
}

// The round outline's step: a stored 0 would never advance, 720 means nothing.
TEST_F(SettingsTest, CylinderStepIsHeldBetweenOneDegreeAndAFullTurn) {
    // Values outside the range move to its nearer end: 0 and -5 become 1, 720 becomes 360, and 7
    // passes unchanged. The first pair fixes the element type, which lets the others be plain
    // braces.
    for (const auto& [stored, expected] : {std::pair{"0", 1.0}, {"-5", 1.0}, {"7", 7.0}, {"720", 360.0}}) {
        store.SetString(kMainSection, "CylIncrement", stored);
        MakeDoc();
        ASSERT_EQ(doc->NewDocument(model::kProjectInterior), 1);
        EXPECT_EQ(doc->Settings.CylIncrement, expected) << stored;
    }
}

TEST_F(SettingsTest, ClosingWithoutACurrentRoomWritesNothing) {
    doc->NewDocument(model::kProjectInterior);
    // An index of -1 stands for no current room. Closing then skips the whole write, including
    // values that do not belong to a room.
    docHost.currentRoom = -1;
    store.writes.clear();
    doc->OnCloseDocument();
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(SettingsTest, StoredValuesReachTheNewProject) {
    store.SetInt(kMainSection, "PrintUncer", 0);
    store.SetInt(kMainSection, "Unitmm", 0);
    store.SetInt(kMainSection, "Color1", 0x112233);
    store.SetInt(kMainSection, "lsyLuminairesLegendDialog", 480);
    store.SetString(kMainSection, "WallWidth", "0,25");  // a decimal comma reads too
    store.SetString(kMainSection, "DimIncrement", "abc");  // not a number: 0
    // Pieces that are not numbers, and zero levels, are dropped while the order of the rest is
    // kept: 100, 200 and 300 remain.
    store.SetString(kMainSection, "IzoE", "100 200 abc 0 300 ");
    store.SetString(kMainSection, "IcadKey", "Bricscad.Application");
    store.SetInt(kMainSection, "bAcadUnicode", 1);
    doc->NewDocument(model::kProjectInterior);
    EXPECT_EQ(doc->Settings.PrintUncer, 0);
    EXPECT_EQ(doc->Settings.Unitmm, 0);
    EXPECT_EQ(doc->Settings.lsyLuminairesLegendDialog, 480);
    EXPECT_DOUBLE_EQ(doc->Settings.WallWidth, 0.25);
    EXPECT_EQ(doc->Settings.DimIncrement, 0);
    const CRoom& room = doc->Rooms().at(0);
    // Colours and isoline levels from the store end up in the first room's view settings, not in
    // the document's Settings.
    EXPECT_EQ(room.ViewSettings.Color1, 0x112233u);
    EXPECT_EQ(room.ViewSettings.IzoE, (std::vector<std::string>{"100", "200", "300"}));
    EXPECT_EQ(g_bstrIcadKey, "Bricscad.Application");
    EXPECT_EQ(g_bAcadUnicode, 1);
    // Both are globals that outlive this test's document, so the values set above would carry over
    // into later tests in the same process.
    g_bstrIcadKey = kDefaultIcadKey;
    g_bAcadUnicode = 0;
}

TEST(IsolineLevels, AbsentTextKeepsThePresentLevels) {
    MemorySettingsStore store;
    std::vector<std::string> levels = {"1", "2"};
    // With no stored value the caller's levels must stay as they are; a stored one replaces them
    // entirely instead of adding to them.
    ReadIsolineLevels(store, "IzoG", levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2"}));
    // Repeated, leading and trailing blanks are skipped. The level 0.000001 is dropped as well, so
    // the cut is not limited to an exact zero.
    store.SetString(kMainSection, "IzoG", "  5  0.000001 7 ");
    ReadIsolineLevels(store, "IzoG", levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"5", "7"}));
}

TEST(MainFont, StoredDescriptionWinsOverBaseFont) {
    MemorySettingsStore store;
    const LogFont fallback = LoadMainFont(store, "Arial", 9);
    // 9 * 96 / 72 = 12; the minus sign is the Windows convention for character height instead of
    // cell height.
    EXPECT_EQ(fallback.Height(), -12);  // 9 points on a 96 dpi screen
    EXPECT_EQ(fallback.FaceName(), "Arial");

    // A long name with accented letters. The loaded font is compared with this object, so whatever
    // the font keeps of the name must survive the trip through bytes.
    const LogFont stored = LogFont::PointFont("Times New Roman CE Příliš dlouhé jméno", 12);
    EXPECT_EQ(stored.FaceName().size() > 0, true);
    SaveMainFont(store, stored);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(store.GetBinary(kMainSection, kMainFontValue, bytes));
    EXPECT_EQ(bytes.size(), LogFont::kSize);
    EXPECT_EQ(LoadMainFont(store, "Arial", 9), stored);

    // A stored block of the wrong length is ignored as a whole, and the font is built from the
    // face and size arguments again.
    store.SetBinary(kMainSection, kMainFontValue, std::vector<std::uint8_t>(59, 0));
    EXPECT_EQ(LoadMainFont(store, "Arial", 9), fallback);
}

}  // namespace
}  // namespace orvia::document::test
