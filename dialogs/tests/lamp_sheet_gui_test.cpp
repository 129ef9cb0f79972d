// The luminaire-system sheet on a document of its own, with the shipped
// sample catalogues, under Xvfb: its pages, the catalogue trees, the
// selection, the design and the irregular page's structural commands.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dbaccess/cdata.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/document_lumen_estimate.h"
#include "dialogs/core/placement.h"
#include "dialogs/core/selection_reader.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_design_page.h"
#include "dialogs/lamp_irregular_page.h"
#include "dialogs/lamp_select_page.h"
#include "dialogs/lamp_system_sheet.h"
#include "dialogs/luminaire_preview.h"
#include "dialogs/system_chooser_dialog.h"
#include "dialogs/tests/lamp_sheet_fixture.h"
#include "document/document.h"
#include "luminaires/manufacturer_db.h"
#include "model/project_file.h"

namespace {

using namespace lamp_sheet_testing;

TEST_F(LampSheetTest, CataloguesFillBothTrees) {
    LampSystemSheet& sheet = Open();
    QTreeWidget* tree = sheet.SelectPage()->LuminaireTree();
    // ASSERT, because the items are dereferenced right below.
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // The item carries its number as user data beside the visible text; other tests find a maker
    // by it and not by its position.
    EXPECT_EQ(tree->topLevelItem(0)->data(0, Qt::UserRole).toLongLong(), 12);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->data(0, Qt::UserRole).toLongLong(), 20001);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QString::fromUtf8("Vestavná svítidla"));
    EXPECT_EQ(sheet.SelectPage()->LampTree()->topLevelItemCount(), 3);
    EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8("Soustava svítidel - A"));
}

TEST_F(LampSheetTest, StornoRestoresEverySystemOkStoresAndMarksModified) {
    // A copy of both systems taken before the sheet opens, so that Storno can be compared against
    // the whole list.
    const std::vector<CLampSystem> before = Room().LampSystems;
    {
        LampSystemSheet& sheet = Open();
        sheet.SetActivePage(1);
        // Fields are reached by control id. The tests show 10004 as the origin's x, 10020 as the
        // first count and 10023 as the rotation.
        PropertyPage::SetText(sheet.DesignPage()->Edit(10004), "2500");
        PropertyPage::SetText(sheet.DesignPage()->Edit(10020), "3");
        EXPECT_NE(Room().LampSystems, before);  // the room follows every change
        sheet.Cancel();
        EXPECT_EQ(Room().LampSystems, before);
        EXPECT_EQ(doc_->IsModified(), 0);
        EXPECT_EQ(closed_, 1);
    }
    // Closing leaves the sheet object alive, so it is deleted here before the next Open overwrites
    // the pointer.
    delete sheet_;
    sheet_ = nullptr;
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    PropertyPage::SetText(sheet.DesignPage()->Edit(10020), "3");
    sheet.Ok();
    EXPECT_EQ(Room().LampSystems[0].Count1, 3);
    // Three in the first direction by the unchanged two in the second makes six luminaires.
    EXPECT_EQ(Room().LampSystems[0].Luminaires.size(), 6u);
    // SetUp left this at 1. A changed layout makes the stored results stale, so Ok has to clear
    // it.
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(doc_->IsModified(), 1);
}

TEST_F(LampSheetTest, EscapeAndTheCloseBoxRestoreEveryEditAndMarkNothing) {
    for (const bool closeBox : {false, true}) {
        // Set in both passes, so that the 30 typed below is a change each time.
        Room().LampSystems[0].Rotation = 90;
        const std::vector<CLampSystem> before = Room().LampSystems;
        doc_->SetModifiedFlag(0);
        LampSystemSheet& sheet = Open();
        sheet.SetActivePage(1);
        // Three edits, each written into the room as the designer makes it.
        PropertyPage::SetText(sheet.DesignPage()->Edit(10023), "30");
        PropertyPage::SetText(sheet.DesignPage()->Edit(10004), "2500");
        PropertyPage::SetText(sheet.DesignPage()->Edit(10020), "3");
        // Proves that the edits reached the room; otherwise the restore checked below could pass
        // without having done anything.
        EXPECT_DOUBLE_EQ(Room().LampSystems[0].Rotation, 30);
        EXPECT_EQ(Room().LampSystems[0].Count1, 3);
        if (closeBox)
            sheet.close();
        else
            QTest::keyClick(&sheet, Qt::Key_Escape);
        EXPECT_FALSE(sheet.isVisible()) << closeBox;
        EXPECT_EQ(Room().LampSystems, before) << closeBox;
        EXPECT_EQ(doc_->IsModified(), 0) << closeBox;
        // The counter runs on over both passes: one closing after Esc, two after the close box.
        EXPECT_EQ(closed_, closeBox ? 2 : 1);
        delete sheet_;
        sheet_ = nullptr;
    }
    // OK with nothing changed marks nothing either (a system whose
    // luminaires stand where its layout puts them).
    CLampSystem& a = Room().LampSystems[0];
    // The mounting height and the origin's z have to agree, or confirming would move the
    // luminaires and count as a change.
    a.MountingHeight = a.Origin.z = 2.8;
    // Ok stores the active page here. As page 1 is already noted, that write leaves the system
    // equal.
    a.AuxState = 1;  // last confirmed on the design page
    ASSERT_TRUE(orvia::dialogs::GeneratePlacements(a, 1).ok());
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    sheet.Ok();
    EXPECT_EQ(doc_->IsModified(), 0);
}

TEST_F(LampSheetTest, WriteBacksFindTheirSystemOrRoomGone) {
    {
        LampSystemSheet& sheet = Open(1);
        sheet.SetActivePage(1);
        // The sheet still holds index 1, but only "A" is left. Its write must neither bring "B"
        // back nor land in "A".
        Room().LampSystems.resize(1);  // system 1 went meanwhile
        PropertyPage::SetText(sheet.DesignPage()->Edit(10023), "30");
        sheet.Ok();
        ASSERT_EQ(Room().LampSystems.size(), 1u);
        EXPECT_EQ(Room().LampSystems[0].Name, "A");
        // The 90 is A's own rotation; the 30 was meant for the system that is gone.
        EXPECT_DOUBLE_EQ(Room().LampSystems[0].Rotation, 90);
    }
    delete sheet_;
    sheet_ = nullptr;
    LampSystemSheet& sheet = Open(0);
    sheet.SetActivePage(1);
    // Cancel normally puts the saved systems back, and with no room left it has nowhere to put
    // them.
    doc_->Rooms().clear();  // the project was replaced
    PropertyPage::SetText(sheet.DesignPage()->Edit(10023), "30");
    sheet.Cancel();
    EXPECT_TRUE(doc_->Rooms().empty());
}

// A 12 x 8 m office laid out 4 x 3, centred, in millimetres: the designer
// types the count of the first direction and presses "Dle počtů", twice.
// "Zpět" walks back through exactly what was seen, to the opening state.
TEST_F(LampSheetTest, UndoReturnsThroughTheLayoutsTheDesignerSaw) {
    doc_->Settings.Unitmm = 1;
    Room().Length = 12;
    Room().Width = 8;
    CLampSystem& a = Room().LampSystems[0];
    a.Count1 = 4;
    a.Count2 = 3;
    // Four across 12 m gives a spacing of 3 m and a margin of half that, 1.5 m. Three across 8 m
    // gives 8/3 m and 8/6 m in the same way.
    a.Origin = {1.5, 8.0 / 6, 2.8};
    a.Spacing1 = {3, 0, 0};
    a.Spacing2 = {0, 8.0 / 3, 0};
    a.CentreOnDistribute = 1;
    // The four default luminaires do not fit a 4 x 3 layout, so they are dropped and twelve are
    // generated.
    a.Luminaires.clear();
    ASSERT_TRUE(orvia::dialogs::GeneratePlacements(a, 1).ok());
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    LampDesignPage& page = *sheet.DesignPage();
    QPushButton* undo = page.Button(1207);
    EXPECT_FALSE(undo->isEnabled());

    struct Layout {
        int count1;
        double originX, spacingX;
    };
    auto layoutOf = [](const CLampSystem& s) { return Layout{s.Count1, s.Origin.x, s.Spacing1.x}; };
    auto expectLayout = [&](const Layout& want, const char* when) {
        // The sheet's working copy and the room must agree after each step, as edits are written
        // through at once.
        for (const CLampSystem* s : {&sheet.Working(), &Room().LampSystems[0]}) {
            EXPECT_EQ(s->Count1, want.count1) << when;
            EXPECT_NEAR(s->Origin.x, want.originX, 1e-9) << when;
            EXPECT_NEAR(s->Spacing1.x, want.spacingX, 1e-9) << when;
            // The second count stays 3 throughout, so only the first one decides how many
            // luminaires there are.
            EXPECT_EQ(s->Luminaires.size(), static_cast<std::size_t>(want.count1 * 3)) << when;
        }
        EXPECT_EQ(page.Edit(10020)->text().toStdString(), std::to_string(want.count1)) << when;
    };
    // Taken after the page was shown, so it is the state that undo has to come back to.
    const Layout four = layoutOf(Room().LampSystems[0]);
    QLineEdit* count1 = page.Edit(10020);
    for (const char* typed : {"5", "6"}) {
        count1->setFocus();
        // Selects the old digit so that the typed one replaces it. Without this, "5" would be
        // added to "4".
        QTest::keyClick(count1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count1, typed);
        page.Button(10)->click();  // "Dle počtů"
    }
    // 12 m over six is a spacing of 2.0 m with a margin of 1.0 m; over five it is 2.4 m and 1.2 m.
    expectLayout({6, 1.0, 2.0}, "6 x 3");
    ASSERT_TRUE(undo->isEnabled());
    // Typing a count and pressing the button make up one undo step together. Four actions
    // therefore take two steps back, and the state with the new count on the old spacing does not
    // come up.
    undo->click();
    expectLayout({5, 1.2, 2.4}, "back to 5 x 3");
    ASSERT_TRUE(undo->isEnabled());
    undo->click();
    expectLayout(four, "back to 4 x 3");
    // Pins the remembered opening state itself, so that comparing against it means something.
    EXPECT_NEAR(four.originX, 1.5, 1e-9);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(LampSheetTest, IrregularBoxAddsAndRemovesTheThirdPage) {
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.PageCount(), 2);
    // The box takes effect on the click, without waiting for Ok. The first click adds the page and
    // the second takes it away.
    sheet.DesignPage()->Box(1082)->click();
    EXPECT_EQ(sheet.PageCount(), 3);
    sheet.DesignPage()->Box(1082)->click();
    EXPECT_EQ(sheet.PageCount(), 2);
}

TEST_F(LampSheetTest, SpacingTextsFollowTheDocumentUnit) {
    for (const int mm : {1, 0}) {
        doc_->Settings.Unitmm = mm;
        LampSystemSheet& sheet = Open();
        sheet.SetActivePage(1);
        PropertyPage::SetText(sheet.DesignPage()->Edit(10007), "1,5");
        // The fields are read into the working copy explicitly before it is checked.
        sheet.DesignPage()->ReadFields();
        // The same "1,5" is 1.5 mm = 0.0015 m in one unit and 1.5 m in the other; the model keeps
        // metres.
        EXPECT_DOUBLE_EQ(sheet.Working().Spacing1.x, mm ? 0.0015 : 1.5);
        delete sheet_;
        sheet_ = nullptr;
    }
}

TEST_F(LampSheetTest, TypedCountsBeyondTheLimitAreRefused) {
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    PropertyPage::SetText(sheet.DesignPage()->Edit(10020), "5000000");
    // The refused count leaves the old layout standing: 2 x 2 = 4 luminaires, not ten million.
    EXPECT_EQ(sheet.Working().Luminaires.size(), 4u);
    ASSERT_FALSE(host_.messages.shown.empty());
    // The message has to name the limit, so the number is looked for inside the text and the
    // wording is left free.
    EXPECT_NE(host_.messages.shown.back().text.find("1023"), std::string::npos);
}

TEST_F(LampSheetTest, AimingButtonsAndKeysOnTheDesignPage) {
    doc_->Settings.DimIncrement = 0.5;
    doc_->Settings.AngIncrement = 15;
    CLampSystem& a = Room().LampSystems[0];
    a.GeneralOrientation = 1;
    a.AxisInputMode = 3;
    a.Origin = {2, 2, 3};
    // Straight down from (2, 2, 3), so the axis meets the floor at (2, 2, 0).
    a.OpticalAxis = {0, 0, -100};
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    LampDesignPage& page = *sheet.DesignPage();
    auto text = [&page](int id) { return page.Edit(id)->text().toStdString(); };

    // Ctrl+Shift+Right keeps the aim point (2, 2, 0).
    ASSERT_TRUE(sheet.RunCommand(lamp_commands::kAimedRight));
    EXPECT_EQ(text(10004), "2500");
    // The origin moves by 0.5 m to x = 2.5 while the aim point stays. The axis is then (-0.5, 0,
    // -3), with a length of 3.0414. Scaled to length 100 it reads -16.440, 0, -98.639.
    EXPECT_EQ(text(10013), "-16.440");
    EXPECT_EQ(text(10014), "0.000");
    EXPECT_EQ(text(10015), "-98.639");
    EXPECT_EQ(text(10023), "90");

    // "C0 || XY" on axis (1, 0, -1).
    sheet.Working().OpticalAxis = {1, 0, -1};
    page.Button(5)->click();
    // The result lies in the horizontal plane and is at right angles to the axis: (1, 0, -1) times
    // (0, -100, 0) gives 0.
    EXPECT_EQ(text(10016) + " " + text(10018) + " " + text(10019), "0.000 -100.000 0.000");
    EXPECT_EQ(text(10023), "0");

    // "+" from 350 by 15 turns round to 5.
    PropertyPage::SetText(page.Edit(10023), "350");
    page.Button(1089)->click();
    // 350 + 15 = 365, and less a full turn of 360 that is 5.
    EXPECT_EQ(text(10023), "5");
    EXPECT_DOUBLE_EQ(sheet.Working().Rotation, 5);
    SaveShot(sheet, "lamp-sheet-design.png");
}

TEST_F(LampSheetTest, AimPointModeTakesTheAxisFromTheTypedPoint) {
    CLampSystem& a = Room().LampSystems[0];
    a.GeneralOrientation = 1;
    // In this mode the fields from 10013 on hold the aim point, where mode 3 in the test above
    // shows the axis itself.
    a.AxisInputMode = 2;
    a.Origin = {1, 1, 3};
    a.OpticalAxis = {0, 0, -3};
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(1);
    LampDesignPage& page = *sheet.DesignPage();
    EXPECT_EQ(page.Edit(10013)->text().toStdString(), "1000");  // the aim point (1, 1, 0)
    PropertyPage::SetText(page.Edit(10013), "4000");
    const orvia::model::CVector axis = sheet.Working().OpticalAxis;
    // The typed 4000 mm moves the aim point to (4, 1, 0). Less the origin (1, 1, 3), that gives
    // the axis (3, 0, -3).
    EXPECT_DOUBLE_EQ(axis.x, 3);
    EXPECT_DOUBLE_EQ(axis.y, 0);
    EXPECT_DOUBLE_EQ(axis.z, -3);
}

TEST_F(IrregularPageTest, GridEditsAddRemoveMoveAndFill) {
    LampSystemSheet& sheet = Open();
    // The system was irregular before the sheet opened, so the third page is there from the start.
    ASSERT_EQ(sheet.PageCount(), 3);
    sheet.SetActivePage(2);
    LampIrregularPage& page = *sheet.IrregularPage();
    GridCtrl& grid = *page.Grid();
    EXPECT_EQ(grid.ColumnCount(), 10);
    // One heading row and five luminaires. Grid row n therefore stands for luminaire n - 1.
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.GetItemText(1, 1), "1000");

    // A typed cell: millimetres to metres, stored into the room at once.
    grid.item(0, 1)->setText("2500");
    EXPECT_DOUBLE_EQ(sheet.Working().Luminaires[0].Position.x, 2.5);
    EXPECT_DOUBLE_EQ(Room().LampSystems[0].Luminaires[0].Position.x, 2.5);

    // Ctrl+D: the first cell of the selection into the four X cells.
    grid.item(1, 1)->setText("3000");
    // Grid rows 2 to 5 are luminaires 1 to 4. The top cell, just set to 3000, is the source, and
    // luminaire 0 stays outside.
    grid.SetSelectedRange(2, 1, 5, 1);
    EXPECT_TRUE(sheet.RunCommand(lamp_commands::kFillSelection));
    for (int i = 1; i < 5; ++i) EXPECT_DOUBLE_EQ(sheet.Working().Luminaires[static_cast<std::size_t>(i)].Position.x, 3.0) << i;

    // "Do jiné": one luminaire into system B, none left twice.
    page.chooseSystem = [](const CRoom&, int) { return 1; };
    // Index 4 is the last of the five, so the move also has to cope with the selected index
    // falling off the end.
    sheet.Working().SelectedLuminaire = 4;
    page.OnMoveToOther();
    EXPECT_EQ(sheet.Working().Luminaires.size(), 4u);
    EXPECT_EQ(Room().LampSystems[0].Luminaires.size(), 4u);
    EXPECT_EQ(Room().LampSystems[1].Luminaires.size(), 1u);
    // A luminaire moved in has no place in a regular layout, so the receiving system turns
    // irregular.
    EXPECT_EQ(Room().LampSystems[1].Irregular, 1);
    EXPECT_EQ(grid.RowCount(), 5);
    SaveShot(sheet, "lamp-sheet-irregular.png");
}

TEST_F(IrregularPageTest, RemoveNeverTakesTheLastLuminaire) {
    Room().LampSystems[0].Luminaires.resize(1);
    LampSystemSheet& sheet = Open();
    sheet.SetActivePage(2);
    const CLampSystem before = sheet.Working();
    sheet.IrregularPage()->OnRemove();
    // The whole system is compared, so a change to anything besides the luminaire count would be
    // noticed too.
    EXPECT_EQ(sheet.Working(), before);
    // A selection on the header row is not a luminaire.
    sheet.IrregularPage()->Grid()->onSelChanged(0, 1);
    EXPECT_EQ(sheet.Working().SelectedLuminaire, 0);
}

TEST(SystemChooser, OffersOnlyUnlinkedOtherSystems) {
    REQUIRE_QT_APP();
    CRoom room;
    room.LampSystems.resize(3);
    room.LampSystems[0].Name = "A";
    // Linked to system 0, so it is not offered. As the dialog is opened for system 1, which leaves
    // itself out, only "A" remains.
    room.LampSystems[2].LinkSource = 0;
    SystemChooserDialog dialog(room, 1);
    GridCtrl& grid = *dialog.Grid();
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.GetItemText(1, 0), "A");
    dialog.OnOK();  // nothing selected: nothing happens
    EXPECT_EQ(dialog.ChosenSystem(), -1);
    dialog.reject();
    EXPECT_EQ(dialog.ChosenSystem(), -1);
    grid.SetSelectedRange(1, 0, 1, 0);
    dialog.OnOK();
    // The answer is the index of the system in the room, not the grid row: row 1 stands for system
    // 0.
    EXPECT_EQ(dialog.ChosenSystem(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(LampSheetTest, SelectionPageFollowsTheLuminairesLightSource) {
    LampSystemSheet& sheet = Open();
    LampSelectPage& page = *sheet.SelectPage();
    // Luminaire 12/4 names its light source "12-5".
    page.FillLuminaireGrid(12, 1, 4, -1, -1);
    const CellRange lamp = page.LampGrid()->GetSelectedRange();
    // Fails for the heading row as well as for no selection, before the row is used below.
    ASSERT_GE(lamp.minRow, 1);
    // The user data of column 0 holds the record number, which need not match the row's position.
    EXPECT_EQ(page.LampGrid()->GetItemData(lamp.minRow, 0), 5);
    EXPECT_EQ(page.LampWorkbook(), 12);

    // Clicking a light source takes its flux and switches "Tok zadat" off.
    page.EnterFluxBox()->setChecked(true);
    page.OnClickSourceGrid(lamp.minRow);
    const long flux = std::atol(page.LampGrid()->GetItemText(lamp.minRow, 3).c_str());
    // atol gives 0 for text that is not a number, so this also rules out an empty or unreadable
    // cell.
    EXPECT_GT(flux, 0);
    EXPECT_EQ(page.FluxEdit()->text().toLong(), flux);
    EXPECT_FALSE(page.EnterFluxBox()->isChecked());
    EXPECT_FALSE(page.FluxEdit()->isEnabled());

    // Leaving the page with nothing selected: record 0 and four commas.
    page.LuminaireGrid()->clearSelection();
    page.LampGrid()->clearSelection();
    // Leaving the page is what writes the grids' selection into the working system.
    page.OnKillActive();
    EXPECT_EQ(sheet.Working().LuminaireRecord, 0);
    EXPECT_EQ(sheet.Working().LuminaireText, ",,,,");
    EXPECT_EQ(sheet.Working().LampText, ",,,,");
}

TEST_F(LampSheetTest, AMissingRecordWarnsWithItsQuery) {
    Room().LampSystems[0].LuminaireDatabase = 12;
    // Set before Open, because the record is looked up while the sheet is being shown.
    Room().LampSystems[0].LuminaireRecord = 17;
    Open();
    ASSERT_FALSE(host_.messages.shown.empty());
    EXPECT_EQ(host_.messages.shown[0].text, "SELECT * FROM [Luminaires$] WHERE Skupina=20 AND [Věta]=17");
}

TEST_F(LampSheetTest, SearchWithQuotesFindsItsRowAndEnterKeepsTheSheet) {
    // A copy of the sample data with a luminaire named a"b'c.
    const fs::path dir = fs::temp_directory_path() / ("orvia-sheet-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(data_, dir);
    // The host hands out this path, so it has to change before Open for the sheet to read the
    // copy.
    data_ = dir.string() + "/";
    {
        CData db;
        ASSERT_EQ(db.Open(data_ + "KVX-0027.xls", "Excel 8.0"), 1);
        ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
        ASSERT_EQ(db.AddRow(), 1);
        ASSERT_EQ(db.SetStringValue("Věta", "40", -1), 1);
        ASSERT_EQ(db.SetStringValue("Skupina", "20", -1), 1);
        ASSERT_EQ(db.SetStringValue("Podskupina", "5", -1), 1);
        ASSERT_EQ(db.SetStringValue("Typ", "ZVL", -1), 1);
        // The name holds both kinds of quote, so whichever kind a query puts round its text, the
        // other handling of quotes is tested as well.
        ASSERT_EQ(db.SetStringValue("Název", "svítidlo a\"b'c", -1), 1);
        // Closed before the sheet opens, so that the new row is in the workbook when the sheet
        // reads it.
        ASSERT_EQ(db.Close(), 1);
    }
    LampSystemSheet& sheet = Open();
    LampSelectPage& page = *sheet.SelectPage();
    sheet.activateWindow();
    page.SearchEdit()->setFocus();
    page.SearchEdit()->setText(QString::fromUtf8("a\"b'c"));
    page.OnSearch();
    const CellRange found = page.LuminaireGrid()->GetSelectedRange();
    ASSERT_GE(found.minRow, 1);
    EXPECT_EQ(page.LuminaireGrid()->GetItemData(found.minRow, 0), 40);
    EXPECT_EQ(page.LuminaireWorkbook(), 27);
    // In a Qt dialog, Return usually presses the default button. In the search field it must not
    // confirm the sheet.
    QTest::keyClick(page.SearchEdit(), Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible());
    fs::remove_all(dir);
}

TEST_F(LampSheetTest, PreviewSwitchesBetweenCurveAndPictureAndZoomsThePicture) {
    LampSystemSheet& sheet = Open();
    LampSelectPage& page = *sheet.SelectPage();
    page.FillLuminaireGrid(12, 1, 4, -1, -1);
    // A new document previews the intensity curve; no picture to enlarge.
    EXPECT_TRUE(page.Preview()->ShowsCurve());
    EXPECT_FALSE(page.ZoomButton()->isEnabled());
    SaveShot(sheet, "selection-curve.png");

    QTest::mouseClick(page.SwitchButton(), Qt::LeftButton);
    // The choice is kept in the document and not in the page, so it holds for the next luminaire
    // as well.
    EXPECT_EQ(doc_->ShowIntensityCurve, 0);
    EXPECT_TRUE(page.Preview()->ShowsPicture());
    EXPECT_TRUE(page.ZoomButton()->isEnabled());
    // The maker's own folder: pict/12/l04.jpg.
    EXPECT_EQ(fs::path(page.PicturePath()), fs::path(data_) / "pict" / "12" / "l04.jpg");
    SaveShot(sheet, "selection-picture.png");
    QTest::mouseClick(page.ZoomButton(), Qt::LeftButton);
    // The page does not open a picture itself: it passes the path to the host, which records it
    // here.
    EXPECT_EQ(zoomed_, std::vector<std::string>{page.PicturePath()});

    // Another luminaire in picture mode shows its own picture.
    page.FillLuminaireGrid(12, 3, 10, -1, -1);
    EXPECT_EQ(fs::path(page.PicturePath()).filename(), "l10.jpg");

    // A double click on the preview goes back to the curve.
    QTest::mouseDClick(page.Preview(), Qt::LeftButton);
    EXPECT_EQ(doc_->ShowIntensityCurve, 1);
    EXPECT_TRUE(page.Preview()->ShowsCurve());
    EXPECT_FALSE(page.ZoomButton()->isEnabled());
}

TEST_F(LampSheetTest, EnlargedListFillsThePageUntilARowIsDoubleClicked) {
    LampSystemSheet& sheet = Open();
    LampSelectPage& page = *sheet.SelectPage();
    page.FillLuminaireGrid(12, 1, 4, -1, -1);
    // A double click acts only as the way back from the enlarged list, so in the normal view it
    // must change nothing.
    page.OnDblClickLuminaireGrid(1);  // not enlarged: nothing happens
    EXPECT_FALSE(page.ListEnlarged());

    QTest::mouseClick(page.EnlargeButton(), Qt::LeftButton);
    EXPECT_TRUE(page.ListEnlarged());
    EXPECT_EQ(page.LuminaireGrid()->geometry(), page.rect());
    EXPECT_FALSE(page.LuminaireTree()->isVisible());
    EXPECT_FALSE(page.Preview()->isVisible());
    SaveShot(sheet, "selection-enlarged.png");
    sheet.resize(sheet.width() + 40, sheet.height() + 30);
    // The grid follows the new size through events, which have to run before its geometry is
    // compared.
    QApplication::processEvents();
    EXPECT_EQ(page.LuminaireGrid()->geometry(), page.rect());

    page.OnDblClickLuminaireGrid(2);
    EXPECT_FALSE(page.ListEnlarged());
    QApplication::processEvents();
    EXPECT_TRUE(page.LuminaireTree()->isVisible());
    EXPECT_TRUE(page.Preview()->isVisible());
    // Less than nine tenths of the page's width shows that the list is back in its place beside
    // the other controls.
    EXPECT_LT(page.LuminaireGrid()->width(), page.width() * 9 / 10);
    // The hidden "Filtrovat zdroje" stays hidden.
    EXPECT_FALSE(page.FilterSourcesBox()->isVisible());
}

TEST_F(LampSheetTest, HiddenFilterSourcesBoxKeepsTheDocumentsSetting) {
    doc_->Settings.PowerLampFiltr = 0;
    LampSystemSheet& sheet = Open();
    LampSelectPage& page = *sheet.SelectPage();
    EXPECT_FALSE(page.FilterSourcesBox()->isChecked());
    EXPECT_TRUE(page.FilterSourcesBox()->isHidden());
    // A hidden box can still be set by the program, and leaving the page stores its state like
    // that of a visible one.
    page.FilterSourcesBox()->setChecked(true);
    page.SearchEdit()->setText("LED");
    page.OnKillActive();
    EXPECT_EQ(doc_->Settings.PowerLampFiltr, 1);
    EXPECT_EQ(doc_->Settings.TextLumFiltr, "LED");
}

TEST_F(LampSheetTest, UsedTypeTakesItsLuminaireAndEntersItsFluxOnlyWhenItDiffers) {
    // The light source 12-5 ("LED 2000/840") in the cache with its flux.
    orvia::luminaires::CLamp lamp;
    lamp.LampWorkbookNo = 12;
    lamp.LampRecordNo = 5;
    lamp.Flux = 2000;
    doc_->LampCache = {lamp};
    orvia::model::CLuminaireLamp type;
    type.LuminaireDatabase = 12;
    type.LuminaireRecord = 4;
    type.LampDatabase = 12;
    type.LampRecord = 5;
    {
        LampSystemSheet& sheet = Open();
        EXPECT_FALSE(sheet.SelectPage()->UsedButton()->isEnabled());  // no luminaire cached yet
        delete sheet_;
        sheet_ = nullptr;
    }
    // A single entry in the luminaire cache is enough to enable the button.
    doc_->LuminaireCache.resize(1);
    const struct {
        double flux;
        bool entered;
    } cases[] = {{2000.2, true}, {2000.05, false}};
    for (const auto& c : cases) {
        type.Flux = c.flux;
        doc_->LuminaireLamps() = {type};
        LampSystemSheet& sheet = Open(1);
        LampSelectPage& page = *sheet.SelectPage();
        ASSERT_TRUE(page.UsedButton()->isEnabled());
        // -1 is the answer for no choice. It is tried first, while the system still has record 0,
        // so an unwanted change would be seen.
        usedChoice_ = -1;  // the list closed without a choice: nothing changes
        page.OnUsed();
        EXPECT_EQ(sheet.Working().LuminaireRecord, 0);
        // The choice is an index into the document's list of used types, which holds one entry
        // here.
        usedChoice_ = 0;
        QTest::mouseClick(page.UsedButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.Working().LuminaireDatabase, 12);
        EXPECT_EQ(sheet.Working().LuminaireRecord, 4);
        const CellRange lum = page.LuminaireGrid()->GetSelectedRange();
        ASSERT_GE(lum.minRow, 1);
        EXPECT_EQ(page.LuminaireGrid()->GetItemData(lum.minRow, 0), 4);
        const CellRange src = page.LampGrid()->GetSelectedRange();
        ASSERT_GE(src.minRow, 1);
        EXPECT_EQ(page.LampGrid()->GetItemData(src.minRow, 0), 5);
        EXPECT_EQ(page.EnterFluxBox()->isChecked(), c.entered) << c.flux;
        EXPECT_EQ(page.FluxEdit()->isEnabled(), c.entered);
        EXPECT_EQ(page.FluxEdit()->text(), "2000");
        EXPECT_EQ(sheet.Working().UseOwnFlux, c.entered ? 1 : 0);
        // A later click on a luminaire resets the flux again.
        page.OnClickLuminaireGrid(lum.minRow);
        // The flux taken over belongs to the used type, so it must not stick to a luminaire picked
        // afterwards.
        EXPECT_FALSE(page.EnterFluxBox()->isChecked());
        delete sheet_;
        sheet_ = nullptr;
    }
}

TEST_F(LampSheetTest, ASheetReopensOnThePageItWasConfirmedOn) {
    CLampSystem& a = Room().LampSystems[0];
    // -1 stands for a system that was not confirmed on any page yet.
    EXPECT_EQ(a.AuxState, -1);
    a.Irregular = 1;
    a.ExpandToLuminaires();
    {
        LampSystemSheet& sheet = Open();
        EXPECT_EQ(sheet.ActiveIndex(), 0);  // a new system opens on the first page
        // Page 2 exists because the system was made irregular before the sheet opened.
        ASSERT_TRUE(sheet.SetActivePage(2));
        sheet.Ok();
    }
    delete sheet_;
    sheet_ = nullptr;
    EXPECT_EQ(Room().LampSystems[0].AuxState, 2);
    {
        LampSystemSheet& sheet = Open();
        EXPECT_EQ(sheet.ActiveIndex(), 2);
        ASSERT_TRUE(sheet.SetActivePage(1));
        sheet.Ok();
    }
    delete sheet_;
    sheet_ = nullptr;
    EXPECT_EQ(Room().LampSystems[0].AuxState, 1);
    // A page the system no longer has changes nothing.
    Room().LampSystems[1].AuxState = 2;
    // "B" is regular and has pages 0 and 1 only, so the stored 2 is passed over and the first page
    // opens.
    EXPECT_EQ(Open(1).ActiveIndex(), 0);
}

TEST_F(LampSheetTest, SelectionKeepsTheGridsWorkbookAndSearchesFromTheManufacturer) {
    LampSystemSheet& sheet = Open();
    LampSelectPage& page = *sheet.SelectPage();
    QTreeWidget* tree = page.LuminaireTree();
    QTreeWidgetItem* maker27 = nullptr;
    // Searches by maker number, so the test does not depend on the order of the tree.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == 27) maker27 = tree->topLevelItem(i);
    ASSERT_NE(maker27, nullptr);
    page.FillLuminaireGrid(12, 1, 4, -1, -1);
    // The caret moves to another maker, whose rows the grid does not show.
    tree->setCurrentItem(maker27);
    page.OnKillActive();
    // Both workbooks have a record 4. Taking the maker from the caret and the record from the grid
    // would name 27/4, another luminaire altogether.
    EXPECT_EQ(sheet.Working().LuminaireDatabase, 12);
    EXPECT_EQ(sheet.Working().LuminaireRecord, 4);

    // From a subgroup of maker 27 the search starts at maker 27: its first
    // LED luminaire ("SILNICE LED 6000", record 4), not maker 12's.
    tree->setCurrentItem(maker27->child(0));
    page.SearchEdit()->setText("LED");
    page.OnSearch();
    // Record 4 is found under maker 12 too, so it is the workbook number that tells where the
    // search began.
    EXPECT_EQ(page.LuminaireWorkbook(), 27);
    const CellRange found = page.LuminaireGrid()->GetSelectedRange();
    ASSERT_GE(found.minRow, 1);
    EXPECT_EQ(page.LuminaireGrid()->GetItemData(found.minRow, 0), 4);
}

TEST_F(LampSheetTest, TheMissingLuminaireIsSaidOnceWhenTheCountIsLeft) {
    orvia::dialogs::DocumentLumenEstimate real(*doc_, data_);
    // Opening the sheet comes after this, so it works with real estimates from the start.
    estimateOverride_ = &real;
    LampSystemSheet& sheet = Open(1);  // "B" names no luminaire
    sheet.SetActivePage(1);
    for (const int field : {10642, 10631}) {  // the count, then Em
        QLineEdit* edit = sheet.DesignPage()->Edit(field);
        ASSERT_TRUE(edit->isEnabled());
        // Messages pile up over the loop, so each field is measured against the count at its own
        // start.
        const std::size_t before = host_.messages.shown.size();
        edit->setFocus();
        QTest::keyClicks(edit, "12");
        // Typing stays silent, or the two digits would already have brought up the message twice.
        EXPECT_EQ(host_.messages.shown.size(), before) << field;
        emit edit->editingFinished();  // the field is left
        ASSERT_EQ(host_.messages.shown.size(), before + 1) << field;
        EXPECT_EQ(host_.messages.shown.back().text, "Není vybráno svítidlo !");
        // Leaving the field again without typing must not repeat the message.
        emit edit->editingFinished();
        EXPECT_EQ(host_.messages.shown.size(), before + 1) << field;
    }
    // The sheet lives until TearDown, but the real estimate ends with this function, so the host
    // goes back to the fixture's own.
    estimateOverride_ = nullptr;
}

// A system whose second lighting mode switches luminaires off: showing the
// design page and confirming it keeps every factor, in the saved file too.
TEST_F(LampSheetTest, ConfirmingTheDesignPageKeepsTheLightingModes) {
    Room().Modes.resize(2);
    Room().Modes[1].Name = "Režim 2";
    CLampSystem& a = Room().LampSystems[0];
    a.Luminaires.clear();
    ASSERT_TRUE(orvia::dialogs::GeneratePlacements(a, 2).ok());
    ASSERT_EQ(a.Luminaires.size(), 4u);
    // Luminaires 0 and 2 are off in the second mode and 1 and 3 run at half, so both a reset and a
    // swap would show.
    for (std::size_t k = 0; k < 4; ++k) a.Luminaires[k].ModeFactors = {1.0, k % 2 == 0 ? 0.0 : 0.5};
    const fs::path before = fs::temp_directory_path() / ("modes-before-" + std::to_string(::getpid()) + ".orv");
    const fs::path after = fs::temp_directory_path() / ("modes-after-" + std::to_string(::getpid()) + ".orv");
    // Saved before the sheet opens, as the reference for the file written after Ok.
    ASSERT_EQ(doc_->OnSaveDocument(before.string()), 1);
    LampSystemSheet& sheet = Open();
    ASSERT_TRUE(sheet.SetActivePage(1));
    sheet.Ok();
    ASSERT_EQ(doc_->OnSaveDocument(after.string()), 1);
    auto factorsIn = [](const fs::path& file) {
        orvia::model::ProjectFile project;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(project.Load(file.string()).ok());
        std::vector<std::vector<double>> factors;
        for (const auto& one : project.Rooms.at(0).LampSystems.at(0).Luminaires) factors.push_back(one.ModeFactors);
        return factors;
    };
    const auto saved = factorsIn(before);
    EXPECT_EQ(saved, factorsIn(after));
    ASSERT_EQ(saved.size(), 4u);
    // Guards against both files having lost the factors in the same way, which the comparison
    // alone would let pass.
    EXPECT_EQ(saved[0], (std::vector<double>{1.0, 0.0}));
    fs::remove(before);
    fs::remove(after);
}

}  // namespace
