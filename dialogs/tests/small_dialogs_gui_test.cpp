// The project, folder, road design, text input and value table dialogs
// under a real (offscreen or Xvfb) display.
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/core/cad_link_fakes.h"
#include "dialogs/core/road_design.h"
#include "dialogs/core/tests/value_table_area.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/project_dialog.h"
#include "dialogs/road_design_dialog.h"
#include "dialogs/small_dialogs.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"

namespace {

// Gives every field a value the round trip can check: the texts all differ, so two swapped edits
// would show, and the accented letters must survive the conversion to Qt strings and back. The
// drawing path holds a space on purpose, because the command sent to the CAD link has to quote it.
orvia::document::ProjectDialogData SampleProject() {
    orvia::document::ProjectDialogData d;
    d.BuildingName = "Budova";
    d.ProjectName = "Kanceláře";
    d.Company = "Světlo";
    d.Projektant = "Nováková";
    d.ProjectDate = "1.2.2020";
    d.DwgFile = "/tmp/a b.dwg";
    d.ProjectType = 1;
    d.bAcadPrefere = 1;
    d.bAcadUnicode = 0;
    d.Export0 = 1;
    d.IcadKey = "Icad.Application";
    return d;
}

// Compares field by field, so a member added to ProjectDialogData is only covered by the round
// trip once it is added here and given a value in SampleProject().
bool SameProject(const orvia::document::ProjectDialogData& a, const orvia::document::ProjectDialogData& b) {
    return a.BuildingName == b.BuildingName && a.ProjectName == b.ProjectName && a.Company == b.Company &&
           a.Projektant == b.Projektant && a.ProjectDate == b.ProjectDate && a.DwgFile == b.DwgFile &&
           a.ProjectType == b.ProjectType && a.bAcadPrefere == b.bAcadPrefere && a.bAcadUnicode == b.bAcadUnicode &&
           a.Export0 == b.Export0 && a.IcadKey == b.IcadKey;
}

TEST(ProjectDialogGui, ShowsAndReturnsEveryValue) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    CProjectDialog dialog(messages);
    dialog.SetValues(SampleProject());
    EXPECT_TRUE(SameProject(dialog.Values(), SampleProject()));
    // A type outside the three leaves every radio button clear.
    orvia::document::ProjectDialogData none = SampleProject();
    none.ProjectType = -1;
    dialog.SetValues(none);
    EXPECT_EQ(dialog.Values().ProjectType, -1);

    // Today's date cannot be written into the test, so it is checked by shape: it must differ from
    // the fixed 2020 date and contain two dots, as 1.2.2020 does.
    dialog.OnToday();
    const std::string date = dialog.Values().ProjectDate;
    EXPECT_NE(date, "1.2.2020");
    EXPECT_EQ(std::count(date.begin(), date.end(), '.'), 2);
}

TEST(ProjectDialogGui, OpenDrawingGoesThroughTheCadLink) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    CProjectDialog dialog(messages);
    dialog.SetValues(SampleProject());

    orvia::dialogs::SetCurrentCadLink(nullptr);
    // This first attempt goes through the real button, which also proves that it is connected; the
    // second one below calls OnOpenDwg() directly.
    dialog.findChild<QPushButton*>("openDwg")->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Grafický editor není na Vašem počítači registrován !");

    auto fake = std::make_shared<orvia::dialogs::RecordingCadLink>();
    orvia::dialogs::SetCurrentCadLink(fake);
    dialog.OnOpenDwg();
    // The whole command is compared: the path stands in quotes because of its space, and the
    // newline at the end is part of it.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"command:_open \"/tmp/a b.dwg\"\n"}));
    // The count is still the one message from the first attempt, so sending the command adds none.
    EXPECT_EQ(messages.shown.size(), 1u);
    // The current link is set through a free function and outlives the dialog, so it is cleared
    // here to keep the fake out of later tests.
    orvia::dialogs::SetCurrentCadLink(nullptr);
}

// Gives each road test a data folder of its own with tables for two surface classes, which is why
// the class list is expected to hold two entries.
class RoadDialogGui : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("orvia-roadgui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "KVX_JV1.dat") << "@\n@$R1\n";
        std::ofstream(folder / "KVX_JV3.dat") << "@\n@$R3\n";
    }
    // Runs after a failed ASSERT as well, so the folder does not stay behind.
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// Sets only the folder and the surface class; the rest keeps the defaults of RoadDialogSetup, so a
// test changes just what it is about.
RoadDialogSetup DialogSetup(const std::string& folder, int surfaceClass = 0) {
    RoadDialogSetup setup;
    setup.dataFolder = folder;
    setup.surfaceClass = surfaceClass;
    return setup;
}

TEST_F(RoadDialogGui, SurroundingsFollowTheLaneWidthPickedOrTyped) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    CRoadDesignDialog dialog(DialogSetup(folder.string()), messages);
    // Picking a list entry is the first way to change the width; typing, tested next, reaches the
    // dialog by another path.
    dialog.LaneWidth()->setCurrentIndex(dialog.LaneWidth()->findText("3500"));
    EXPECT_EQ(dialog.Surroundings()->currentText(), "3500");
    dialog.LaneWidth()->lineEdit()->clear();
    // The keys are sent one at a time and checked after each. Expecting exactly "3" and then "33"
    // also means that the combo must not complete the text to a list entry such as 3500.
    QTest::keyClicks(dialog.LaneWidth()->lineEdit(), "3");
    EXPECT_EQ(dialog.Surroundings()->currentText(), "3");
    QTest::keyClicks(dialog.LaneWidth()->lineEdit(), "3");
    EXPECT_EQ(dialog.Surroundings()->currentText(), "33");
    // Class 0 has no table: nothing is preselected.
    EXPECT_EQ(dialog.SurfaceClasses()->count(), 2);
    EXPECT_EQ(dialog.SurfaceClasses()->currentIndex(), -1);
}

TEST_F(RoadDialogGui, OkRefusesAZeroSpacingAndReturnsTheChosenClass) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    RoadDialogSetup setup = DialogSetup(folder.string());
    orvia::shell::RoadLuminaire remembered;
    remembered.luminaireDatabase = 27;
    remembered.luminaireRecord = 4;
    remembered.text = "SILNICE LED 6000";
    setup.luminaires = {remembered};
    CRoadDesignDialog dialog(setup, messages);
    dialog.show();
    dialog.LanesLeftToRight()->setEditText("2");
    dialog.LaneWidth()->setEditText("3500");
    dialog.MountingHeight()->setEditText("10000");
    // The number is above zero as typed, with a decimal comma, but so small that the dialog has to
    // refuse it like a zero. The other required fields are filled in first, so the message can
    // only be about the spacing.
    dialog.Spacing()->setEditText("0,000005");
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Chybná hodnota: Rozteč svítidel ! Zadejte číslo větší než 0 a nejvýše 1000000.");
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the result a dialog starts with, so it is the visibility check above that
    // shows the dialog stayed open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.Spacing()->setEditText("30000");
    dialog.SurfaceClasses()->setCurrentIndex(dialog.SurfaceClasses()->findText("R3"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The value returned is the class number 3 of "R3", not its position in a list of two entries.
    EXPECT_EQ(dialog.Values().surfaceClass, 3);
    EXPECT_EQ(dialog.Values().surfaceText, "R3");
    EXPECT_EQ(dialog.Values().texts.spacing, "30000");
    // The surroundings were not touched in this test; they followed the lane width when it was set
    // to 3500.
    EXPECT_EQ(dialog.Values().surroundings, "3500");
}

// Class 3 is asked for, but the folder does not exist, so there is no table to choose it from. All
// the lengths are valid, which leaves the missing class as the one reason for the refusal.
TEST(RoadDialogGuiEmpty, NoClassNoRoad) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    CRoadDesignDialog dialog(DialogSetup("/nonexistent-folder", 3), messages);
    dialog.show();
    dialog.LanesLeftToRight()->setEditText("1");
    dialog.LaneWidth()->setEditText("3000");
    dialog.MountingHeight()->setEditText("8000");
    dialog.Spacing()->setEditText("25000");
    dialog.accept();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Zvolte třídu povrchu vozovky !");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A metre project: the lists in metres, "m" beside every length; the
// road's class preselected, and the luminaire chosen comes back.
TEST_F(RoadDialogGui, MetreProjectOffersMetresAndTheLuminaireChosen) {
    REQUIRE_QT_APP();
    orvia::RecordingMessageHost messages;
    RoadDialogSetup setup = DialogSetup(folder.string(), 3);
    setup.millimetres = false;
    orvia::shell::RoadLuminaire a;
    a.luminaireDatabase = 12;
    a.luminaireRecord = 7;
    a.text = "A SV-1 Uliční";
    // The second luminaire is a copy that differs only in record and text, so the comparison at
    // the end fails if the dialog returns the first one.
    orvia::shell::RoadLuminaire b = a;
    b.luminaireRecord = 8;
    b.text = "B SV-2 Parková";
    setup.luminaires = {a, b};
    CRoadDesignDialog dialog(setup, messages);
    dialog.show();
    EXPECT_GE(dialog.Spacing()->findText("30.000"), 0);
    // The millimetre spelling must be gone, not merely joined by the metre one.
    EXPECT_EQ(dialog.Spacing()->findText("30000"), -1);
    EXPECT_GE(dialog.LaneWidth()->findText("3.500"), 0);
    int metreLabels = 0;
    // Only labels whose whole text is "m" count, so captions containing that letter do not disturb
    // the total. Another length field in the dialog would change the expected five.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) metreLabels += label->text() == "m" ? 1 : 0;
    EXPECT_EQ(metreLabels, 5);
    EXPECT_EQ(dialog.SurfaceClasses()->currentText(), "R3");
    ASSERT_EQ(dialog.Luminaires()->count(), 2);
    EXPECT_EQ(dialog.Luminaires()->currentText(), "A SV-1 Uliční");
    // Entry 0 is selected at the start, so choosing entry 1 shows that the user's choice is
    // returned and not the default.
    dialog.Luminaires()->setCurrentIndex(1);
    dialog.LanesLeftToRight()->setEditText("1");
    dialog.LaneWidth()->setCurrentIndex(dialog.LaneWidth()->findText("3.500"));
    dialog.MountingHeight()->setCurrentIndex(dialog.MountingHeight()->findText("10.000"));
    dialog.Spacing()->setCurrentIndex(dialog.Spacing()->findText("35.000"));
    dialog.accept();
    // If the dialog refuses the input, its message is printed with the failure; the test for an
    // empty list keeps shown[0] from being read when there is none.
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << (messages.shown.empty() ? "" : messages.shown[0].text);
    EXPECT_EQ(dialog.Values().surfaceClass, 3);
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(dialog.Values().luminaire.has_value());
    EXPECT_EQ(*dialog.Values().luminaire, b);
    EXPECT_EQ(dialog.Values().texts.spacing, "35.000");
}

TEST(TextInputGui, KeepsItsOwnTitleWithoutOne) {
    REQUIRE_QT_APP();
    CTextInputDialog dialog;
    // An empty title must leave the window's own title in place rather than blank it.
    dialog.SetTitle("");
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
    dialog.SetTitle("Šířka okolí místa úkolu");
    dialog.SetText("500");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Šířka okolí místa úkolu");
    EXPECT_EQ(dialog.Text(), "500");
}

using orvia::dialogs::test::Grid3x2;

TEST(ValueTableGui, ClosingAsksOnlyAfterAnEditAndYesWritesBack) {
    REQUIRE_QT_APP();
    // Each case names the user's steps and what must follow: how many questions are asked, what
    // point 1 holds afterwards and how the dialog ends. The value 10.0 is the one from the grid,
    // and 12.5 is the edit.
    struct Case {
        const char* what;
        bool edit;
        orvia::MsgAnswer answer;
        bool viaOk;  // Enter instead of the close box
        int questions;
        double stored;
        QDialog::DialogCode result;
    } cases[] = {
        {"no edit", false, orvia::MsgAnswer::Yes, false, 0, 10.0, QDialog::Rejected},
        {"edit, No", true, orvia::MsgAnswer::No, false, 1, 10.0, QDialog::Rejected},
        {"edit, Yes", true, orvia::MsgAnswer::Yes, false, 1, 12.5, QDialog::Accepted},
        {"edit, Enter, Yes", true, orvia::MsgAnswer::Yes, true, 1, 12.5, QDialog::Accepted},
    };
    for (const Case& c : cases) {
        // The area is built anew for every case, since a Yes writes into it and would change the
        // starting value of the next case.
        orvia::model::CWorkSystem area = Grid3x2();
        orvia::RecordingMessageHost messages;
        // The answer is queued even for the case without an edit, where nothing may ask for it.
        messages.answers.push_back(c.answer);
        CValueTableDialog dialog(area, messages);
        dialog.show();
        GridCtrl* table = dialog.Table();
        // GetItemText counts the heading row and column, so these cells are the x of the first
        // column and the y of the two rows, larger y on top. The item() call below counts rows
        // without the heading, so its row 0 is the row for y 2500.
        EXPECT_EQ(table->GetItemText(0, 1), "1000") << c.what;
        EXPECT_EQ(table->GetItemText(1, 0), "2500") << c.what;
        EXPECT_EQ(table->GetItemText(2, 0), "2000") << c.what;
        // Row 1, column 1 is point 1 (x 1000, y 2500); a user's edit.
        if (c.edit) table->item(0, 1)->setText("12,5");
        if (c.viaOk)
            dialog.accept();
        else
            dialog.close();
        EXPECT_EQ(static_cast<int>(messages.shown.size()), c.questions) << c.what;
        EXPECT_DOUBLE_EQ(area.Points[1].EnteredValue, c.stored) << c.what;
        EXPECT_EQ(dialog.result(), c.result) << c.what;
    }
}

TEST(FolderDialogGui, ShowsAndReturnsTheThreeFolders) {
    REQUIRE_QT_APP();
    CFolderSettingsDialog dialog;
    dialog.SetFolders("/d", "/p", "/c");
    // Only the middle folder is changed, and all three differ, so a mix-up between the fields
    // would show.
    dialog.findChild<QLineEdit*>("pictures")->setText("/obrázky");
    EXPECT_EQ(dialog.Data(), "/d");
    EXPECT_EQ(dialog.Pictures(), "/obrázky");
    EXPECT_EQ(dialog.Documents(), "/c");
}

}  // namespace
