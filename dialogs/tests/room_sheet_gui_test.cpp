// The room sheet, its standards table with the find, and the outline
// under a real (offscreen or Xvfb) display.
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/grid_ctrl.h"
#include "dialogs/room_sheet.h"
#include "document/fake_document.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/when_modal.h"

namespace {

namespace fs = std::filesystem;
namespace dlg = orvia::dialogs;

// Drives the room sheet and the two dialogs it opens, the standards table and the outline, by
// typing into their fields and pressing their buttons. The rule behind most tests is that edits
// stay in the sheet until OK, which checks the fields and then writes them all, while a refusal or
// a cancel leaves the room as it was. The fixture supplies one room with one luminaire in a
// project shown in millimetres, whereas the model keeps metres. Messages go to a recording host,
// which also gives the answers queued for its questions.
class RoomSheetGui : public ::testing::Test, protected orvia::document::FakeDocument {
protected:
    RoomSheetGui() {
        doc_->Settings.Unitmm = 1;
        doc_->Rooms().emplace_back();
        Room().Name = "Kancelář";
        Room().LampSystems.resize(1);
        orvia::model::CLampSystem& system = Room().LampSystems[0];
        system.LuminaireDatabase = 27;
        system.LuminaireRecord = 2;
        system.Origin = {1, 1, 2.8};
        system.MountingHeight = 2.8;
        system.Luminaires.resize(1);
        system.Luminaires[0].Position = {1, 1, 2.8};
    }
    orvia::model::CRoom& Room() { return doc_->Rooms()[0]; }
    // Stores just the rooms into project file bytes, so one comparison covers every stored room
    // value; settings and header are left out of it.
    std::vector<std::uint8_t> Bytes() {
        orvia::model::ProjectFile file;
        file.Rooms = doc_->Rooms();
        return file.Store(0);
    }
    static std::string Data() { return (fs::path(ORVIA_SOURCE_DIR) / "data").string(); }

    orvia::RecordingMessageHost messages_;
};

TEST_F(RoomSheetGui, RefusedOkWritesNothingAndKeepsTheSheetOpen) {
    REQUIRE_QT_APP();
    const auto before = Bytes();
    CDialogRoom sheet(*doc_, 0, messages_, Data());
    sheet.show();
    // Widgets are found by number within their page, because a number can repeat: 1044 is the
    // height edit on page 0 and a reflectance combo on page 1.
    sheet.Page(0)->findChild<QLineEdit*>("1042")->setText("12000");
    sheet.SetActivePage(1);
    // Just above the limit of 0.99. The length typed before it is good, yet it must not be written
    // either.
    sheet.Page(1)->findChild<QComboBox*>("1044")->setEditText("0.991");
    sheet.Ok();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Chybná hodnota: Stěna 4 (odraznost) ! Zadejte číslo od 0 do 0.99.");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(doc_->IsModified(), 0);

    // Corrected, with a decimal comma: OK writes, marks and closes.
    sheet.Page(1)->findChild<QComboBox*>("1044")->setEditText("0,5");
    // The 12000 typed before the refusal is still in the sheet and is now written as 12 m.
    sheet.Ok();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_DOUBLE_EQ(Room().Length, 12);
    EXPECT_DOUBLE_EQ(Room().WallReflectance4, 0.5);
    EXPECT_EQ(doc_->IsModified(), 1);
    EXPECT_EQ(Room().SheetPage, 1);  // reopens on the page left active
}

TEST_F(RoomSheetGui, HeightChangeAsksAndYesLiftsTheLuminaires) {
    REQUIRE_QT_APP();
    CDialogRoom sheet(*doc_, 0, messages_, Data());
    sheet.show();
    sheet.SetActivePage(0);
    sheet.Page(0)->findChild<QLineEdit*>("1044")->setText("3020");
    // Queued before OK, since the question is asked and answered inside that call.
    messages_.answers.push_back(orvia::MsgAnswer::Yes);
    sheet.Ok();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Změněna výška místnosti. Upravit výšku svítidel ?");
    EXPECT_EQ(messages_.shown[0].buttons, orvia::MsgButtons::YesNo);
    const orvia::model::CLampSystem& system = Room().LampSystems[0];
    // The height goes from 3 to 3.02 m, and the system's origin, its mounting height and the
    // luminaire all rise by the same 0.02: 2.8 becomes 2.82.
    EXPECT_NEAR(system.Origin.z, 2.82, 1e-9);
    EXPECT_NEAR(system.MountingHeight, 2.82, 1e-9);
    EXPECT_NEAR(system.Luminaires[0].Position.z, 2.82, 1e-9);
    EXPECT_NEAR(Room().Height, 3.02, 1e-12);
}

TEST_F(RoomSheetGui, PendingOutlineIsAppliedTogetherOnOk) {
    REQUIRE_QT_APP();
    CDialogRoom sheet(*doc_, 0, messages_, Data());
    sheet.show();
    dlg::OutlineWalls walls;
    // Three corners make an open line of two sides, hence the two walls expected after OK.
    ASSERT_TRUE(dlg::BuildOutlineWalls({{2, 1, 0}, {8, 1, 0}, {8, 5, 0}}, 3, 0.1, Room(), walls).ok());
    // What the outline button writes into the page (shown when the page
    // is next activated).
    sheet.SetActivePage(1);
    // The size is the extent of the corners in millimetres: 8 - 2 = 6 m gives 6000 and 5 - 1 = 4 m
    // gives 4000. The origin is their lowest x and y. Page 0 is not active here, so activating it
    // below brings these texts into its fields.
    sheet.Texts().length = "6000";
    sheet.Texts().width = "4000";
    sheet.Texts().originX = "2000";
    sheet.Texts().originY = "1000";
    sheet.SetOutline(walls);
    sheet.SetActivePage(0);
    EXPECT_EQ(sheet.Page(0)->findChild<QLineEdit*>("1042")->text(), "6000");
    EXPECT_TRUE(Room().XSystems.empty());  // nothing before OK
    sheet.Ok();
    ASSERT_EQ(Room().XSystems.size(), 2u);
    EXPECT_EQ(Room().XSystems[0].Name, "Stěna 1");
    EXPECT_EQ(Room().WallsCalc, 0);
    EXPECT_DOUBLE_EQ(Room().Length, 6);
    EXPECT_EQ(Room().Origin, (orvia::model::CVector{2, 1, 0}));
}

// The room type chosen from "Norma" waits for OK, as the outline does:
// "Storno" leaves the room's limits as they were.
TEST_F(RoomSheetGui, TheStandardsChoiceWaitsForOk) {
    REQUIRE_QT_APP();
    Room().ViewSettings.LimitE = 300;
    Room().LampSystems[0].RequiredIlluminance = 300;
    // Cancel goes first because the confirmed round changes the room; the bytes to compare with
    // are taken anew in each round.
    for (const bool confirm : {false, true}) {
        const auto before = Bytes();
        CDialogRoom sheet(*doc_, 0, messages_, Data());
        sheet.show();
        sheet.SetActivePage(0);
        // Has to be arranged before the click, which does not return until the table has closed.
        WhenModal<CStandardTableDialog>(&sheet, [](CStandardTableDialog* table) {
            table->Grid()->SetSelectedRange(1, 0, 1, 0);
            table->accept();
        });
        sheet.Page(0)->findChild<QPushButton*>("1213")->click();
        EXPECT_EQ(Bytes(), before) << "nothing before OK";
        EXPECT_EQ(doc_->IsModified(), 0);
        if (!confirm) {
            sheet.Cancel();
            EXPECT_EQ(Bytes(), before);
            continue;
        }
        sheet.Ok();
        // Both limits began at 300, so the chosen row must carry another value for this to show a
        // change. The system's required illuminance follows the room's limit.
        EXPECT_NE(Room().ViewSettings.LimitE, 300);
        EXPECT_EQ(Room().LampSystems[0].RequiredIlluminance, Room().ViewSettings.LimitE);
        EXPECT_FALSE(Room().RoomNumberSuffix.empty());
    }
}

// "Nepravidelný obrys": the grid grows as points are typed, the thickness
// is offered in the unit shown, and a thickness that is no length keeps the
// dialog open with the field named.
TEST_F(RoomSheetGui, TheOutlineGrowsAndChecksItsWalls) {
    REQUIRE_QT_APP();
    CDialogRoom sheet(*doc_, 0, messages_, Data());
    sheet.show();
    sheet.SetActivePage(0);
    int rowsBefore = 0, rowsAfter = 0;
    QString thickness;
    bool openAfterRefusal = false;
    // Runs while the click below is still waiting on the dialog, so the findings are kept in
    // locals and checked after it returns.
    WhenModal<COutlineDialog>(&sheet, [&](COutlineDialog* outline) {
        GridCtrl* grid = outline->Grid();
        rowsBefore = grid->RowCount();
        // Typing into the last row is what adds a new one; the row count is read again only after
        // the edit has ended.
        const int last = grid->RowCount() - 1;
        grid->SetItemText(last, 1, "5000");
        grid->onEndEdit(last, 1);
        rowsAfter = grid->RowCount();
        thickness = outline->ThicknessEdit()->text();
        // Rows 1 and 2 now hold two whole points, (0, 0) and (6000, 0), so that the refusal is
        // about the thickness.
        grid->SetItemText(1, 1, "0");
        grid->SetItemText(1, 2, "0");
        grid->SetItemText(2, 1, "6000");
        grid->SetItemText(2, 2, "0");
        outline->ThicknessEdit()->setText("abc");
        outline->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        openAfterRefusal = outline->isVisible();
        // The refused OK left the dialog open, so it must be closed here or the click would not
        // return.
        outline->reject();
    });
    sheet.Page(0)->findChild<QPushButton*>("1218")->click();
    // This also fails if the dialog did not open, as both counts would still be 0.
    EXPECT_EQ(rowsAfter, rowsBefore + 1);
    EXPECT_EQ(thickness.toStdString(), "100");  // 0.1 m in a millimetre project
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_EQ(messages_.shown.back().text, "Chybná hodnota: Tloušťka stěn !");
    EXPECT_FALSE(sheet.HasOutline());
    sheet.Cancel();
}

TEST_F(RoomSheetGui, StandardTableFindsAndChoosesARow) {
    REQUIRE_QT_APP();
    CStandardTableDialog table(*doc_, Data(), orvia::model::kProjectInterior, messages_);
    ASSERT_TRUE(table.Load());
    table.show();
    EXPECT_EQ(table.Grid()->GetItemText(0, 4), "Em [lx]");
    // Enter before any cell is chosen leaves it open.
    table.Grid()->clearSelection();
    table.accept();
    EXPECT_TRUE(table.isVisible());

    table.OnFind();
    ASSERT_NE(table.FindDialog(), nullptr);
    // Typed in small letters, yet it finds "ABC": the search ignores case, and the message below
    // shows the text in capitals.
    table.FindDialog()->TextEdit()->setText("abc");
    table.OnFindNext();
    const CellRange hit = table.Grid()->GetSelectedRange();
    EXPECT_EQ(table.Grid()->GetItemText(hit.minRow, 0), "Ukázka – sklad ABC");
    // The search goes on below the last hit and does not start again from the top, so the single
    // match is not found twice.
    table.OnFindNext();  // no second one below
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Text <ABC> nenalezen !");

    // The selection covers columns 2 and 3 only; the choice is still read from the whole row, name
    // included.
    table.Grid()->SetSelectedRange(hit.minRow, 2, hit.minRow, 3);
    table.accept();
    EXPECT_EQ(table.result(), QDialog::Accepted);
    EXPECT_EQ(table.Choice().name, "Ukázka – sklad ABC");
    EXPECT_EQ(table.Choice().illuminance, 200);
    EXPECT_GT(doc_->Settings.lsxStandardDialog, 0);
}

TEST_F(RoomSheetGui, MissingStandardsWorkbookLeavesAnEmptyTable) {
    REQUIRE_QT_APP();
    CStandardTableDialog table(*doc_, "/nonexistent", orvia::model::kProjectOutdoor, messages_);
    EXPECT_FALSE(table.Load());
    // The outdoor project type decides which workbook is looked for, and the one message names it.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].text.find("KVX-N12464-2.xls"), std::string::npos);
    // With no rows there is nothing to choose, so accepting does not close the table as accepted.
    table.accept();
    EXPECT_NE(table.result(), QDialog::Accepted);
}

TEST_F(RoomSheetGui, OutdoorLabelsAndMaintenanceEnabling) {
    REQUIRE_QT_APP();
    // Set before the sheet is built, since the project type decides its labels.
    doc_->Header().ProjectType = orvia::model::kProjectOutdoor;
    CDialogRoom sheet(*doc_, 0, messages_, Data());
    sheet.show();
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.Page(1)->findChild<QLabel*>("1234")->text(), "Horní hranice");
    sheet.SetActivePage(2);
    QWidget* page = sheet.Page(2);
    EXPECT_FALSE(page->findChild<QLineEdit*>("1054")->isEnabled());
    // Choosing to enter the value by hand opens the edit and shuts the combo box 1231, so one of
    // the two sources is active at a time.
    page->findChild<QAbstractButton*>("1064")->click();  // "Zadat"
    EXPECT_TRUE(page->findChild<QLineEdit*>("1054")->isEnabled());
    EXPECT_FALSE(page->findChild<QComboBox*>("1231")->isEnabled());
    sheet.Cancel();
    // The click changed the sheet's choice, but after the cancel the room still has its method 1.
    EXPECT_EQ(Room().MaintenanceMethod, 1);
}

}  // namespace
