// Editing as a designer does it, in the main window under Xvfb: a new
// project keeps its building and reopens without a message, its first
// calculation says why it asks for a file name, the luminaire sheet reopens
// on the page it was confirmed on and keeps the camera, and F1 opens the
// shipped help.
#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/help_locator.h"
#include "app/tests/orvia_gui_fixture.h"
#include "dialogs/lamp_design_page.h"
#include "dialogs/link_definition_dialog.h"
#include "dialogs/project_dialog.h"
#include "dialogs/rooms_legend_dialog.h"
#include "dialogs/small_dialogs.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia_gui_test::OrviaGuiTest;

using EditingGuiTest = OrviaGuiTest;

TEST_F(EditingGuiTest, ANewProjectKeepsItsBuildingAndReopensWithoutAMessage) {
    MakeWindow();
    document_->Doc().Settings.ViewProjectDialog = 1;
    WhenModal<CProjectDialog>(frame_.get(), [](CProjectDialog* dialog) {
        dialog->findChild<QLineEdit*>("building")->setText(QString::fromUtf8("Administrativní budova B"));
        dialog->findChild<QLineEdit*>("dwg")->setText("budova-b.dwg");
        dialog->accept();
    });
    ASSERT_TRUE(document_->Port().NewDocument());
    EXPECT_EQ(document_->Doc().Header().BuildingName, "Administrativní budova B");
    const std::string path = (folder_ / "novy.orv").string();
    ASSERT_EQ(document_->Doc().OnSaveDocument(path), 1);
    messages_.shown.clear();
    ASSERT_TRUE(document_->Port().OpenDocument(path));
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
    EXPECT_EQ(document_->Doc().Header().BuildingName, "Administrativní budova B");
    EXPECT_EQ(document_->Doc().Header().DwgFile, "budova-b.dwg");
}

// The save before the calculation opens "Uložit jako" with a caption that
// says why; the calculation then names the system that has no luminaire.
TEST_F(EditingGuiTest, TheFirstCalculationOfANewProjectSaysWhyItSaves) {
    MakeWindow();
    document_->Doc().Settings.ViewProjectDialog = 0;
    ASSERT_TRUE(document_->Port().NewDocument());
    document_->Doc().Settings.SaveBeforeCalc = 1;
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0));
    QString caption;
    WhenModal<QFileDialog>(frame_.get(), [&caption](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        dialog->reject();
    });
    messages_.shown.clear();
    frame_->Action(cmd::kStartCalc)->trigger();
    EXPECT_TRUE(caption.contains(QString::fromUtf8("před výpočtem"))) << caption.toStdString();
    const auto& room = document_->Doc().Rooms().at(0);
    ASSERT_FALSE(room.LampSystems.empty());
    ASSERT_FALSE(messages_.shown.empty());
    const std::string& said = messages_.shown.back().text;
    EXPECT_NE(said.find(room.Name), std::string::npos) << said;
    EXPECT_NE(said.find(room.LampSystems[0].Name), std::string::npos) << said;
    EXPECT_NE(said.find("není vybráno svítidlo"), std::string::npos) << said;
}

TEST_F(EditingGuiTest, TheLuminaireSheetReopensOnThePageItWasConfirmedOn) {
    LampSystemSheet* sheet = OpenExampleSystemSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->SetActivePage(1));
    sheet->Ok();
    QApplication::processEvents();
    ASSERT_EQ(document_->OpenLampSheet(), nullptr);
    frame_->RunCommand(cmd::kProperties);
    sheet = document_->OpenLampSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->ActiveIndex(), 1);
    sheet->Cancel();
    QApplication::processEvents();
}

// A window that is cancelled leaves the project byte for byte as it was and
// unmodified: the luminaire sheet (whose closing redraws the view) and the
// rooms legend (which computes the statistics it shows).
TEST_F(EditingGuiTest, CancelledWindowsLeaveTheProjectAsItWas) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    QApplication::processEvents();
    ASSERT_EQ(document_->Doc().IsModified(), 0);
    const auto bytes = [this] { return document_->Doc().Project.Store(document_->Doc().Project.OpenTime); };
    const std::vector<std::uint8_t> before = bytes();
    frame_->RunCommand(cmd::kProperties);
    LampSystemSheet* sheet = document_->OpenLampSheet();
    ASSERT_NE(sheet, nullptr);
    QApplication::processEvents();
    sheet->Cancel();
    QApplication::processEvents();
    EXPECT_TRUE(bytes() == before) << "the cancelled luminaire sheet changed the project";
    WhenModal<CRoomsLegendDialog>(frame_.get(), [](CRoomsLegendDialog* legend) { legend->reject(); });
    frame_->RunCommand(cmd::kRoomLegend);
    QApplication::processEvents();
    EXPECT_TRUE(bytes() == before) << "the cancelled rooms legend changed the project";
    EXPECT_EQ(document_->Doc().IsModified(), 0);
}

// OK on the luminaire sheet keeps the camera the designer left (eye,
// target, view code, perspective: every stored view setting), also after a
// change of the layout; with no change the project is not marked modified.
// Only a camera that looks nowhere (the eye on the target) is framed, after
// an edit.
TEST_F(EditingGuiTest, OkOnTheLuminaireSheetKeepsTheStoredCamera) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    const struct {
        const char* what;
        const char* count;  // typed into the first count, nullptr: nothing typed
        bool looksNowhere;
        bool framed;
    } cases[] = {
        {"nothing changed", nullptr, false, false},
        {"a row more", "5", false, false},
        {"a camera on its target, nothing changed", nullptr, true, false},
        {"a camera on its target, a row less", "3", true, true},
    };
    for (const auto& c : cases) {
        tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
        QApplication::processEvents();
        orvia::model::CViewSettings& camera = document_->Doc().Rooms()[0].CurrentViewSettings();
        camera.Eye = {-3.5, -4.25, 7.5};  // where no framing puts it: off the room's axes
        camera.Target = c.looksNowhere ? camera.Eye : orvia::model::CVector{4.5, 2.75, 0.85};
        const orvia::model::CViewSettings stored = camera;
        document_->Doc().SetModifiedFlag(0);  // as if just saved
        frame_->RunCommand(cmd::kProperties);
        LampSystemSheet* sheet = document_->OpenLampSheet();
        ASSERT_NE(sheet, nullptr) << c.what;
        QApplication::processEvents();
        if (c.count != nullptr) {
            ASSERT_TRUE(sheet->SetActivePage(1));
            PropertyPage::SetText(sheet->DesignPage()->Edit(10020), c.count);
        }
        sheet->Ok();
        QApplication::processEvents();
        const orvia::model::CRoom& room = document_->Doc().Rooms()[0];
        const orvia::model::CViewSettings& after = room.CurrentViewSettings();
        if (c.framed) {
            // Framed for the floor view: above the room's middle, looking down.
            EXPECT_GT(after.Eye.z, room.Height) << c.what;
            EXPECT_DOUBLE_EQ(after.Eye.x, room.Length / 2) << c.what;
            EXPECT_LT(after.Target.z, after.Eye.z) << c.what;
        } else {
            EXPECT_TRUE(after == stored) << c.what;
        }
        EXPECT_EQ(document_->Doc().IsModified(), c.count == nullptr ? 0 : 1) << c.what;
        if (c.count != nullptr) {
            EXPECT_EQ(room.LampSystems[0].Count1, std::atoi(c.count)) << c.what;
        }
    }
}

// "Posun souřadnic" with a shift that is no length: the link dialog stays
// open with the axis named, and no system is added.
TEST_F(EditingGuiTest, ADerivedShiftThatIsNoLengthIsRefused) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    const std::size_t systems = document_->Doc().Rooms()[0].LampSystems.size();
    bool stayedOpen = false;
    WhenModal<LinkDefinitionDialog>(frame_.get(), [&stayedOpen](LinkDefinitionDialog* dialog) {
        dialog->Edit(0)->setText("abc");
        QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) button->click();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    messages_.shown.clear();
    frame_->RunCommand(cmd::kDeriveShift);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Chybná hodnota: X !");
    EXPECT_EQ(document_->Doc().Rooms()[0].LampSystems.size(), systems);
}

// "Nové okolí úkolu" with a width that cannot be: the dialog stays open with
// the field named, and no task area is added.
TEST_F(EditingGuiTest, ASurroundingsWidthThatCannotBeIsRefused) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(1)->child(0));
    const std::size_t areas = document_->Doc().Rooms()[0].WorkSystems.size();
    std::vector<bool> stayedOpen;
    WhenModal<CTextInputDialog>(frame_.get(), [&stayedOpen](CTextInputDialog* dialog) {
        for (const char* text : {"-500", "abc", "0"}) {
            dialog->findChild<QLineEdit*>()->setText(text);
            dialog->accept();
            stayedOpen.push_back(dialog->isVisible());
        }
        dialog->reject();
    });
    messages_.shown.clear();
    frame_->RunCommand(cmd::kNewSurroundings);
    EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(messages_.shown.size(), 3u);
    EXPECT_EQ(messages_.shown[0].text, "Chybná hodnota: Šířka okolí místa úkolu !");
    EXPECT_EQ(document_->Doc().Rooms()[0].WorkSystems.size(), areas);
}

// F1 finds the help beside the program, as the build and the installation
// put it, and shows its start page.
TEST_F(EditingGuiTest, F1OpensTheShippedHelp) {
    std::vector<std::string> shown;
    MakeWindow([&shown](FrameServices& services) {
        services.helpCandidates = orvia::shell::HelpCandidates(ORVIA_PROGRAM_DIR, "");
        services.showFile = [&shown](const std::string& path) { shown.push_back(path); };
    });
    QAction* help = frame_->Action(cmd::kHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    help->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(fs::path(shown[0]).filename(), "index.html");
    std::ifstream in(shown[0]);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(page.find("Nápověda programu Orvia"), std::string::npos);
    // Every page the start page links to is shipped with it.
    for (const char* linked : {"soubor.html", "upravy.html", "vypocet.html", "zobrazeni.html", "nastroje.html",
                               "tabulo.html"}) {
        EXPECT_NE(page.find(linked), std::string::npos) << linked;
        EXPECT_TRUE(fs::exists(fs::path(shown[0]).parent_path() / linked)) << linked;
    }
}

}  // namespace
