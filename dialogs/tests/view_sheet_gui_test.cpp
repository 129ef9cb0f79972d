// The view-settings sheet under a real (offscreen or Xvfb) display: what
// its pages write, when, and what Cancel leaves.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/view_sheet.h"
#include "document/fake_document.h"
#include "platform/qt/tests/qt_app.h"

namespace {

using orvia::model::CViewSettings;

// Builds a document with one room and a context pointing at it, on top of the doc_ and store_
// inherited from FakeDocument. The repaint callback is left empty on purpose: the sheet has to
// cope with that.
class ViewSheetGui : public ::testing::Test, protected orvia::document::FakeDocument {
protected:
    ViewSheetGui() {
        doc_->Rooms().emplace_back();
        // One mode is needed because the calculation test looks at Modes[0] after OK.
        doc_->Rooms()[0].Modes.resize(1);
        doc_->Rooms()[0].ResultsValid = 1;
        doc_->Rooms()[0].SurfaceResultsValid = 1;
        context_.doc = doc_.get();
        context_.store = &store_;
        context_.roomIndex = 0;
        // Only the camera argument is kept, so redraws_ tells both how many redraws there were and
        // which of them reset the camera.
        context_.redraw = [this](int resetCamera, int) { redraws_.push_back(resetCamera); };
    }
    orvia::model::CRoom& Room() { return doc_->Rooms()[0]; }
    // Serialises the header and the rooms, so one comparison covers all their stored values. The
    // document's Settings are not part of it.
    std::vector<std::uint8_t> RoomBytes() {
        orvia::model::ProjectFile file;
        file.Header = doc_->Header();
        file.Rooms = doc_->Rooms();
        return file.Store(0);
    }
    // Looks the control up inside one page, because numbers repeat between pages: 1129 exists on
    // pages 0 and 1, and 1237 on pages 2 and 3.
    template <typename T>
    static T* Control(CViewSheet& sheet, int page, const char* id) {
        T* control = sheet.Page(page)->findChild<T*>(id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    ViewSheetContext context_;
    std::vector<int> redraws_;
};

TEST_F(ViewSheetGui, WithoutARoomShownOnlyThePrintCommandGetsEveryPage) {
    REQUIRE_QT_APP();
    context_.roomShown = false;
    // The command number decides the start page: 32837 opens the style page alone while no room is
    // shown, whereas 32839 below brings all four pages and starts on the last.
    CViewSheet style(context_, Room().ViewSettings, orvia::dialogs::ViewSheetStartPage(32837));
    EXPECT_EQ(style.PageCount(), 1);
    EXPECT_EQ(style.ActiveIndex(), 0);
    EXPECT_FALSE(Control<QCheckBox>(style, 0, "1131")->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(style, 0, "1203")->isEnabled());
    CViewSheet print(context_, Room().ViewSettings, orvia::dialogs::ViewSheetStartPage(32839));
    EXPECT_EQ(print.PageCount(), 4);
    EXPECT_EQ(print.ActiveIndex(), 3);
}

// A click on the groove of "Jas" moves the handle by a page: the copy takes
// it at once, as it takes a drag when the handle is let go.
TEST_F(ViewSheetGui, EveryMoveOfTheBrightnessSliderIsTaken) {
    REQUIRE_QT_APP();
    context_.roomShown = true;
    Room().ViewSettings.Brightness = 0.5;
    CViewSheet sheet(context_, Room().ViewSettings, 0);
    sheet.show();
    QSlider* brightness = Control<QSlider>(sheet, 0, "1125");
    ASSERT_TRUE(brightness->isEnabled());
    // Forgets redraws made while the sheet was opened, so the count below belongs to the page step
    // alone.
    redraws_.clear();
    brightness->triggerAction(QAbstractSlider::SliderPageStepAdd);  // what a groove click does
    // Brightness 0.5 is position 50; a page step of 10 makes it 60, stored as 0.6. The Left key
    // then takes one step of 10 back to 0.5.
    EXPECT_DOUBLE_EQ(sheet.Copy().Brightness, 0.6);
    EXPECT_EQ(redraws_.size(), 1u);
    brightness->setFocus();
    QTest::keyClick(brightness, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(sheet.Copy().Brightness, 0.5);
}

TEST_F(ViewSheetGui, CancelKeepsTheRoomButStyleSwitchesWentToTheCopy) {
    REQUIRE_QT_APP();
    Room().ViewSettings.ShowIsolines = 1;
    const auto before = RoomBytes();
    CViewSheet sheet(context_, Room().ViewSettings, 0);
    sheet.show();
    // Room settings: the task-area switch shows cleared and disabled, the copy keeps it.
    QCheckBox* isolines = Control<QCheckBox>(sheet, 0, "1116");
    EXPECT_FALSE(isolines->isEnabled());
    EXPECT_FALSE(isolines->isChecked());
    EXPECT_EQ(sheet.Copy().ShowIsolines, 1);
    Control<QCheckBox>(sheet, 0, "1131")->click();
    EXPECT_EQ(sheet.Copy().ShowLuminaires, 0);
    Control<QCheckBox>(sheet, 0, "11231")->click();  // 3D: a redraw without camera reset
    // A single entry also shows that the click on 1131 caused no redraw, only a repaint.
    EXPECT_EQ(redraws_, std::vector<int>{0});
    // A typed scale with a decimal comma.
    Control<QComboBox>(sheet, 0, "1168")->setEditText("0,02");
    EXPECT_DOUBLE_EQ(sheet.Copy().CharacteristicScale, 0.02);
    // Values typed on the calculation page are dropped by Cancel.
    sheet.SetActivePage(2);
    Control<QLineEdit>(sheet, 2, "1019")->setText("7.5");
    // The calculation page is still active here, so Cancel must close the sheet without letting
    // the page write its fields.
    sheet.Cancel();
    EXPECT_EQ(RoomBytes(), before);
    EXPECT_EQ(doc_->IsModified(), 0);
}

TEST_F(ViewSheetGui, OpeningAndOkKeepLimitsThatTheTextRounds) {
    REQUIRE_QT_APP();
    Room().CalcJ = 1;
    Room().ViewSettings.LimitL = 0.75;
    Room().ViewSettings.LimitE = 7.26;
    CViewSheet sheet(context_, Room().ViewSettings, 1);
    // The limit 0.75 is shown as "0.8"; reading that text back on OK would change the value, which
    // the checks after DoModal rule out.
    EXPECT_EQ(Control<QLineEdit>(sheet, 1, "10644")->text(), "0.8");
    // DoModal() blocks in its own event loop, so OK is queued beforehand and runs once that loop
    // starts.
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.Ok(); });
    EXPECT_EQ(sheet.DoModal(), QDialog::Accepted);
    // OK marks the document as modified although nothing was edited.
    EXPECT_EQ(doc_->IsModified(), 1);
    EXPECT_DOUBLE_EQ(sheet.Copy().LimitL, 0.75);
    EXPECT_DOUBLE_EQ(sheet.Copy().LimitE, 7.26);

    // Typed text is read, with a decimal comma; levels as typed.
    CViewSheet again(context_, Room().ViewSettings, 1);
    again.show();
    Control<QLineEdit>(again, 1, "10644")->setText("1,5");
    Control<QLineEdit>(again, 1, "1012")->setText("100  200 0");
    EXPECT_DOUBLE_EQ(again.Copy().LimitL, 1.5);
    // The double space gives no empty level, and the 0 is not taken as one.
    EXPECT_EQ(again.Copy().IzoE, (std::vector<std::string>{"100", "200"}));
}

TEST_F(ViewSheetGui, SurfaceLuminanceSwitchWritesTheRoomAndStaysAfterCancel) {
    REQUIRE_QT_APP();
    CViewSheet sheet(context_, Room().ViewSettings, 1);
    sheet.show();
    // This switch goes straight to the room instead of the copy, so Cancel has nothing to drop.
    Control<QCheckBox>(sheet, 1, "1162")->click();
    sheet.Cancel();
    EXPECT_EQ(Room().SurfaceLuminances, 1);
    EXPECT_EQ(doc_->IsModified(), 1);
}

TEST_F(ViewSheetGui, LeavingThePrintPageWritesTheDesignerEvenWhenCancelled) {
    REQUIRE_QT_APP();
    CViewSheet sheet(context_, Room().ViewSettings, 3);
    sheet.show();
    Control<QLineEdit>(sheet, 3, "1005")->setText(QString::fromUtf8("Nováková"));
    Control<QComboBox>(sheet, 3, "1237")->setEditText("12.5");
    // Changing the page is what writes the fields; the Cancel after it comes too late to undo
    // them.
    sheet.SetActivePage(0);
    sheet.Cancel();
    EXPECT_EQ(doc_->Settings.Projektant, "Nováková");
    // The margin is a whole number, so the typed 12.5 ends as 12.
    EXPECT_EQ(doc_->Header().TopMargin, 12);
    EXPECT_EQ(store_.GetString("Main", "Projektant", ""), "Nováková");
}

TEST_F(ViewSheetGui, CalcPageWritesWhenLeftAndOkMarksTheDocument) {
    REQUIRE_QT_APP();
    Room().IndirectCalculation = 1;
    Room().CalcO = 1;
    CViewSheet sheet(context_, Room().ViewSettings, 2);
    sheet.show();
    QCheckBox* ugr = Control<QCheckBox>(sheet, 2, "11222");
    // Turning the reflected component off must also clear and disable UGR, which was on at the
    // start.
    Control<QCheckBox>(sheet, 2, "11271")->click();
    EXPECT_FALSE(ugr->isEnabled());
    EXPECT_FALSE(ugr->isChecked());
    Control<QComboBox>(sheet, 2, "1233")->setEditText(QString::fromUtf8("<Nedělit>"));
    sheet.Ok();
    EXPECT_EQ(Room().CalcO, 0);
    EXPECT_EQ(Room().IndirectCalculation, 0);
    // The entry "<Nedělit>" is text, not a size, and is stored as 0.
    EXPECT_EQ(Room().Maxdel, 0.0);
    // The fixture set this flag to 1, so the change of parameters must have cleared it.
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_FALSE(Room().Modes[0].Surfaces.empty());
}

}  // namespace
