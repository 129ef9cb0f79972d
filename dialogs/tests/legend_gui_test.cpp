// The used-luminaires legend under a real (offscreen or Xvfb) display.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "cad/tests/fake_cad.h"
#include "cad/tests/fake_cad_drawing.h"
#include "dialogs/core/cad_link_fakes.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/luminaires_legend_dialog.h"
#include "document/fake_document.h"
#include "platform/qt/tests/qt_app.h"

namespace {

// Checks the legend dialog against a document whose list holds one luminaire type that a lighting
// system uses and one that no system uses. Each test opens the dialog on that document and then
// reads the grid, the project's list, the clipboard or the commands sent to a fake CAD program.
// The used and the unused type tell apart the actions that take the whole list from those that
// take the types in use. The CAD link and platform are shared by the whole process, so a test that
// installs them puts back null at its end.
class LegendGui : public ::testing::Test, protected orvia::document::FakeDocument {
protected:
    LegendGui() {
        // Two types in the list; only the first is used by a system.
        loader_.AddLuminaire(1, 7).Name = "Mřížka";
        loader_.AddLamp(2, 3, 3000);
        loader_.AddLuminaire(1, 8);
        loader_.AddLamp(2, 4, 2000);
        orvia::model::CRoom& room = doc_->Rooms().emplace_back();
        room.LampSystems.clear();
        orvia::model::CLampSystem& s = room.LampSystems.emplace_back();
        s.LuminaireDatabase = 1;
        s.LuminaireRecord = 7;
        s.LampDatabase = 2;
        s.LampRecord = 3;
        s.Luminaires.resize(4);  // four switched on
        doc_->RebuildLuminaireLampList();
        // A copy, not a reference: push_back may move the list's storage, and the first entry must
        // keep its own records.
        orvia::model::CLuminaireLamp unused = doc_->LuminaireLamps()[0];
        unused.LuminaireRecord = 8;
        unused.LampRecord = 4;
        unused.Type = "T8";
        unused.Marking = "B";
        doc_->LuminaireLamps().push_back(unused);
        doc_->LuminaireLamps()[0].Marking = "A";
        // Starts from a clean flag, so that a 1 seen later comes from what the dialog did.
        doc_->SetModifiedFlag(0);
    }
};

TEST_F(LegendGui, ShowsTheTypesCopiesTheUsedOnesAndKeepsDesignations) {
    REQUIRE_QT_APP();
    LuminairesLegendDialog dialog(*doc_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_FALSE(dialog.DrawButton()->isVisible()) << "no CAD program can be driven here";
    GridCtrl& grid = *dialog.Grid();
    // Row 0 holds the headers, so two types make three rows and grid row n shows list entry n - 1.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.GetItemText(1, 0), "T7");
    EXPECT_EQ(grid.GetItemText(1, 6), "4");
    EXPECT_EQ(grid.GetItemText(2, 5), "B");

    dialog.OnCopy();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              "Typ\tNázev\tVýrobce\tKrytí\tZdroj\tOznačení\tPočet svítidel\t\n"
              "T7\tMřížka\t" + grid.GetItemText(1, 2) + "\t" + grid.GetItemText(1, 3) + "\t" +
                  grid.GetItemText(1, 4) + "\tA\t4\t\n")
        << "only the type in use follows the headers";

    // Setting the text alone is no edit; calling onEndEdit plays the end of typing, which carries
    // the cell into the list and marks the document.
    grid.SetItemText(1, 5, "C1");
    grid.onEndEdit(1, 5);
    EXPECT_EQ(doc_->LuminaireLamps()[0].Marking, "C1");
    EXPECT_EQ(doc_->IsModified(), 1);

    dialog.OnOK();
    EXPECT_TRUE(dialog.isVisible()) << "OK without a chosen row does nothing";
    grid.SetSelectedRange(1, 0, 1, 0);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    EXPECT_EQ(doc_->Settings.lsxLuminairesLegendDialog, dialog.width()) << "the rectangle is kept";
}

TEST_F(LegendGui, SortAndClearChangeTheProjectsList) {
    REQUIRE_QT_APP();
    doc_->LuminaireLamps()[0].Marking = "B1";
    doc_->LuminaireLamps()[1].Marking = "A";
    LuminairesLegendDialog dialog(*doc_);
    dialog.OnSort();
    EXPECT_EQ(doc_->LuminaireLamps()[0].Marking, "A");
    EXPECT_EQ(dialog.Grid()->GetItemText(1, 5), "A");
    // After the sort the unused type, marked A, stands first, so clearing has to pick it by use
    // and not by its place at the end.
    dialog.OnClear();
    ASSERT_EQ(doc_->LuminaireLamps().size(), 1u) << "the unused type is gone";
    EXPECT_EQ(dialog.Grid()->RowCount(), 2);
    EXPECT_EQ(doc_->IsModified(), 1);
}

TEST_F(LegendGui, DrawButtonShowsWhileACadProgramAnswers) {
    REQUIRE_QT_APP();
    // The link is set before the dialog is built; without one the button stays hidden, as the
    // first test expects.
    orvia::dialogs::SetCurrentCadLink(std::make_shared<orvia::dialogs::RecordingCadLink>());
    LuminairesLegendDialog dialog(*doc_);
    dialog.show();
    EXPECT_TRUE(dialog.DrawButton()->isVisible());
    orvia::dialogs::SetCurrentCadLink(nullptr);
}

// A program of the second family beside the program: the legend of the
// used type goes to it by automation from the two picked points.
TEST_F(LegendGui, DrawsTheUsedTypesIntoTheCadProgram) {
    REQUIRE_QT_APP();
    auto link = std::make_shared<orvia::dialogs::RecordingCadLink>();
    orvia::dialogs::SetCurrentCadLink(link);
    auto windows = std::make_shared<orvia::cad::FakeWindowSystem>();
    windows->AddTopLevel("BricsCad V8 - [Hala.dwg]");
    auto automation = std::make_shared<orvia::cad::FakeAutomation>();
    orvia::cad::FakeDrawing drawing;
    automation->registered["BricscadApp.AcadApplication"] = true;
    automation->running["BricscadApp.AcadApplication"] = drawing.Application(orvia::cad::CadFamily::AutoCad, true);
    orvia::cad::SetCadPlatform(windows, automation);
    doc_->Header().DxfScale = 50;
    {
        // The inner block destroys the dialog before the platform and the link are taken away
        // below.
        LuminairesLegendDialog dialog(*doc_);
        dialog.show();
        // The answers are used in order: the first point is given, and the empty monostate stands
        // for a cancelled second pick.
        link->answers = {orvia::model::CVector{1000, 4000, 0}, std::monostate{}};
        dialog.OnDrawInCad();
        EXPECT_TRUE(drawing.commands.empty()) << "the second pick was cancelled";
        link->answers = {orvia::model::CVector{1200, 4000, 0}, orvia::model::CVector{1000, 5000, 0}};
        QTest::mouseClick(dialog.DrawButton(), Qt::LeftButton);
    }
    // The total is 23: after one opening command come seven for the headers and seven for the row,
    // so the texts start at 1 and 8 and the frame at 15. A second row would add to this.
    ASSERT_EQ(drawing.commands.size(), 1u + 7u + 7u + 1u + 1u + 6u) << "one used type of the two";
    // The text starts at x 1000 and just below y 5000, both from the second pick. The next row is
    // 350 lower: 4897 - 350 = 4547.
    EXPECT_EQ(drawing.commands[1], "_-mtext 1000,4897 _h 100 @750,400 Označení\r\r");
    EXPECT_EQ(drawing.commands[8], "_-mtext 1000,4547 _h 100 @750,400 A\r\r");
    EXPECT_EQ(drawing.commands[15], "_line 900,5450 @11350,0 @0,-900 @-11350,0 _c\n");
    orvia::cad::SetCadPlatform(nullptr, nullptr);
    orvia::dialogs::SetCurrentCadLink(nullptr);
}

}  // namespace
