// The modeless task-area and obstacle editors and the rooms legend under a
// real (offscreen or Xvfb) display.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/area_editors.h"
#include "dialogs/core/cad_link_fakes.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/rooms_legend_dialog.h"
#include "document/fake_document.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"

namespace {

// The fixture is itself the host the editors call back. It counts redraws, records how each editor
// closed and under what name, and collects messages instead of showing them. Its document has one
// room of 10 by 10 with one task area and one obstacle system.
class EditorsGui : public ::testing::Test, protected orvia::document::FakeDocument, public AreaEditorHost {
protected:
    EditorsGui() {
        doc_->Settings.Unitmm = 0;
        doc_->Rooms().emplace_back();
        Room().Length = 10;
        Room().Width = 10;
        Room().WorkSystems.resize(1);
        Room().XSystems.resize(1);
        // Both result flags start as valid, so a test can see which of them an edit clears.
        Room().ResultsValid = 1;
        Room().SurfaceResultsValid = 1;
    }
    // Looks the room up on each call instead of keeping a reference, which would dangle if the
    // room list were reallocated.
    orvia::model::CRoom& Room() { return doc_->Rooms()[0]; }

    // AreaEditorHost.
    orvia::document::COrviaDoc& Doc() override { return *doc_; }
    orvia::MessageHost& Messages() override { return messages_; }
    void RedrawView(int, int) override { ++redraws_; }
    void EditorClosed(bool accepted, const std::string& name) override {
        closes_.push_back(accepted);
        closedName_ = name;
    }

    orvia::RecordingMessageHost messages_;
    int redraws_ = 0;
    std::vector<bool> closes_;
    std::string closedName_;
};

TEST_F(EditorsGui, NewTaskAreaGetsItsGridAndCancelKeepsIt) {
    REQUIRE_QT_APP();
    Room().WorkSystems[0].Edge1 = {1.5, 0, 0};
    Room().WorkSystems[0].Edge2 = {0, 1.5, 0};
    CWorkSystemDialog editor(*this, 0, 0);
    editor.show();
    // 1.5 m across 10 m: 6 points from 1.25 m, written into the room at once.
    EXPECT_EQ(Room().WorkSystems[0].Count1, 6);
    // Six points span 5 x 1.5 = 7.5 m; the remaining 2.5 m is halved between the two ends.
    EXPECT_DOUBLE_EQ(Room().WorkSystems[0].Origin.x, 1.25);
    editor.findChild<QCheckBox*>("1207")->setChecked(true);
    editor.OnBySpacing();
    // With the box checked the spacing itself changes: 5 x 1.6 = 8 m leaves 1.0 m at each end.
    EXPECT_DOUBLE_EQ(editor.WorkingArea().Edge1.x, 1.6);
    EXPECT_DOUBLE_EQ(editor.WorkingArea().Origin.x, 1.0);
    editor.reject();
    EXPECT_EQ(closes_, std::vector<bool>{false});
    // Opening the editor already wrote the first grid into the room, so cancelling returns to that
    // grid and not to the empty area.
    EXPECT_EQ(Room().WorkSystems[0].Count1, 6);
    EXPECT_DOUBLE_EQ(Room().WorkSystems[0].Origin.x, 1.25);  // the copy's later edits are dropped
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(EditorsGui, TaskAreaCountsAreCheckedAndOkNormalisesThePlane) {
    REQUIRE_QT_APP();
    orvia::model::CWorkSystem& area = Room().WorkSystems[0];
    area.Count1 = 3;
    area.Count2 = 3;
    // Gives the area its 3 x 3 = 9 points, the number the refused count below must leave alone.
    orvia::dialogs::RebuildPoints(area);
    area.PlaneCode = 113;
    CWorkSystemDialog editor(*this, 0, 0);
    editor.show();
    // One above the largest count allowed, 1023.
    editor.Field("10020")->setText("1024");
    EXPECT_EQ(editor.WorkingArea().Points.size(), 9u);  // no list of 1024 rows
    editor.accept();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Chybná hodnota: Počet 1 ! Zadejte celé číslo od 1 do 1023.");
    // A refused OK leaves everything as it was: the editor stays open, the host hears of no
    // closing and the document is not marked as modified.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(closes_.empty());
    EXPECT_EQ(doc_->IsModified(), 0);

    editor.Field("10020")->setText("4");
    editor.Field("1041")->setText(QString::fromUtf8("Stůl"));
    editor.accept();
    EXPECT_EQ(closes_, std::vector<bool>{true});
    EXPECT_EQ(closedName_, "Stůl");
    EXPECT_EQ(Room().WorkSystems[0].PlaneCode, 112);
    // The new count of 4 along the first edge and the old 3 along the second give 12 points.
    EXPECT_EQ(Room().WorkSystems[0].Points.size(), 12u);
    EXPECT_EQ(Room().ResultsValid, 0);
    // A changed task area makes only the room's results stale; the surface results stay valid. An
    // obstacle change, tested further down, clears both.
    EXPECT_EQ(Room().SurfaceResultsValid, 1);
    EXPECT_EQ(doc_->IsModified(), 1);
}

TEST_F(EditorsGui, VerticalPlaneZeroesTheOtherComponents) {
    REQUIRE_QT_APP();
    orvia::model::CWorkSystem& area = Room().WorkSystems[0];
    area.Count1 = 2;
    area.Count2 = 2;
    // Both edges start slanted, with every component nonzero, so each zero checked below must come
    // from the switch of plane. In the YZ plane the first edge may keep only its y and the second
    // only its z.
    area.Edge1 = {1, 0.5, 0.2};
    area.Edge2 = {0.3, 1, 0.4};
    CWorkSystemDialog editor(*this, 0, 0);
    editor.show();
    // click() emits the clicked signal as a user's press would; setChecked() would not.
    editor.findChild<QRadioButton*>("1093")->click();  // "Vertikální YZ"
    EXPECT_EQ(editor.WorkingArea().Edge1.x, 0);
    EXPECT_EQ(editor.WorkingArea().Edge1.z, 0);
    EXPECT_EQ(editor.WorkingArea().Edge2.x, 0);
    EXPECT_EQ(editor.WorkingArea().Edge2.y, 0);
    EXPECT_FALSE(editor.Field("10007")->isEnabled());
    // UGR checks and locks the reflected component.
    auto* quantity = editor.findChild<QComboBox*>("1179");
    // The entry is found by its item data, so the test does not depend on the order of the list.
    quantity->setCurrentIndex(quantity->findData(89));
    EXPECT_TRUE(editor.findChild<QCheckBox*>("1219")->isChecked());
    EXPECT_FALSE(editor.findChild<QCheckBox*>("1219")->isEnabled());
    editor.reject();
}

// Each block destroys its editor before the next one opens, so every editor starts from the room
// as the previous one left it.
TEST_F(EditorsGui, ObstacleEditorMarksOnlyRealChanges) {
    REQUIRE_QT_APP();
    {
        CXSystemDialog editor(*this, 0, 0);
        editor.show();
        EXPECT_FALSE(editor.Changed());
        editor.Field("10004")->setText("2.5");
        EXPECT_DOUBLE_EQ(editor.WorkingSystem().Origin.x, 2.5);
        editor.reject();  // the typed value is not kept; the flags are as they were
        EXPECT_EQ(Room().XSystems[0].Origin.x, 0);
        // The sum covers both flags at once: 2 means both are still valid, 0 further down that
        // both were cleared.
        EXPECT_EQ(Room().ResultsValid + Room().SurfaceResultsValid, 2);
    }
    {
        CXSystemDialog editor(*this, 0, 0);
        editor.show();
        editor.accept();  // nothing edited: nothing stale, not modified
        EXPECT_EQ(Room().ResultsValid + Room().SurfaceResultsValid, 2);
        EXPECT_EQ(doc_->IsModified(), 0);
    }
    {
        CXSystemDialog editor(*this, 0, 0);
        editor.show();
        // With rectangular boxes the off-axis components are locked but kept.
        EXPECT_FALSE(editor.Field("1200")->isEnabled());
        editor.Field("1198")->setText("3");
        editor.accept();
        EXPECT_EQ(Room().XSystems[0].LengthVector.x, 3);
        EXPECT_EQ(Room().ResultsValid + Room().SurfaceResultsValid, 0);
        EXPECT_EQ(doc_->IsModified(), 1);
    }
    // OK without an edit still reports an accepted closing; only the stale flags and the modified
    // mark depend on a real change.
    EXPECT_EQ(closes_, (std::vector<bool>{false, true, true}));
}

TEST_F(EditorsGui, RasterCountsBySpacing) {
    REQUIRE_QT_APP();
    Room().Length = 20;
    Room().XSystems[0].Raster = 1;
    Room().XSystems[0].Spacing1 = {3, 0, 0};
    Room().XSystems[0].Spacing2 = {0, 2, 0};
    CXSystemDialog editor(*this, 0, 0);
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Rastr");
    EXPECT_FALSE(editor.Field("1198")->isEnabled());
    editor.findChild<QPushButton*>("1202")->click();
    // Six spacings of 3 m fit into the 20 m length (18 m); a seventh would need 21 m.
    EXPECT_EQ(editor.Field("10020")->text(), "6");
    EXPECT_EQ(editor.WorkingSystem().Count1, 6);
    editor.reject();
}

TEST_F(EditorsGui, RoomsLegendCopiesAndDrawsThroughTheCadLink) {
    REQUIRE_QT_APP();
    Room().RoomNumber = "1.05";
    Room().Name = "Kancelář";
    doc_->Header().DxfScale = 50;
    auto fake = std::make_shared<orvia::dialogs::RecordingCadLink>();
    // The answers to the two point prompts. They are opposite corners, so the legend hangs from
    // the left x and the upper y, (1000, 2000).
    fake->answers = {orvia::model::CVector{1000, 1000, 0}, orvia::model::CVector{3000, 2000, 0}};
    // The link must be in place before the dialog is built, because the constructor decides there
    // whether the CAD button shows.
    orvia::dialogs::SetCurrentCadLink(fake);
    CRoomsLegendDialog legend(*doc_);
    legend.show();
    EXPECT_TRUE(legend.CadButton()->isVisible());
    legend.OnCopy();
    // The room has no standard, so its second column is empty and two tabs follow the number.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        QString::fromUtf8("M.č.\tNorma\tNázev\tEm [lx]\tRovnoměrnost\tZ\tUGR/GR\n1.05\t\tKancelář\t")));
    legend.OnDrawInCad();
    // Stops the test here if calls are missing, since the checks below index up to calls[3].
    ASSERT_GE(fake->calls.size(), 4u);
    EXPECT_EQ(fake->calls[0], "point:Určete první bod:");
    EXPECT_EQ(fake->calls[3], "command:_-mtext 1000,1897 _h 100 @750,400 M.č.\r\r");
    // The current link is shared by the whole program; without this reset later tests would still
    // find the fake.
    orvia::dialogs::SetCurrentCadLink(nullptr);
    // Cancelling stores the window size too.
    legend.reject();
    EXPECT_GT(doc_->Settings.lsxRoomsLegendDialog, 0);
}

}  // namespace
