// The program with its document under a real (virtual) display: start-up
// with and without a project, drag and drop in the project tree, and the
// calculation from the menu with its stop button and the refused close.
// Run with xvfb-run.
//
// Luminaires come from a fake loader that serves the records the example
// project names, so those tests do not depend on the sample workbooks; the
// start-up on the shipped data uses them. The program run as a process is
// program_run_gui_test.cpp's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTableWidget>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/command_table.h"
#include "app/core/shell_string_ids.h"
#include "app/core/tests/example_luminaires.h"
#include "app/database_dialog.h"
#include "app/database_tree_pane.h"
#include "app/main_frame.h"
#include "app/tests/orvia_gui_fixture.h"
#include "app/orvia_app.h"
#include "app/output_bar.h"
#include "app/program_document.h"
#include "app/project_tree.h"
#include "app/tests/isoline_pixels.h"
#include "app/shell_document.h"
#include "dialogs/core/program_cad_link.h"
#include "dialogs/generator_dialogs.h"
#include "dialogs/lamp_design_page.h"
#include "dialogs/lamp_select_page.h"
#include "dialogs/lamp_system_sheet.h"
#include "dialogs/link_definition_dialog.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/string_table.h"
#include "platform/tests/temp_folder.h"
#include "view/qt/orvia_view.h"

namespace {

namespace fs = std::filesystem;
namespace cmd = orvia::shell::cmd;
using orvia_gui_test::ExampleLoader;
using orvia_gui_test::OrviaGuiTest;

using orvia::shell::test::AddExampleLuminaires;
using orvia::shell::test::ExampleProjectPath;
using orvia::shell::test::CopyShippedData;
using orvia::shell::test::ShippedDataFolder;

constexpr int kNewLampSystem = cmd::kNewLampSystem;

// The texts of the items under `parent` (nullptr: the top level), in order.
using ItemTexts = std::vector<std::string>;
ItemTexts Texts(const QTreeWidget& tree, const QTreeWidgetItem* parent) {
    ItemTexts texts;
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i)
        texts.push_back((parent ? parent->child(i) : tree.topLevelItem(i))->text(0).toStdString());
    return texts;
}

// Start-up as the program runs it: the application object with the
// settings in a private configuration folder.
class StartUpTest : public OrviaGuiTest {
protected:
    void SetUp() override {
        OrviaGuiTest::SetUp();
        if (IsSkipped()) return;
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }

    bool Start(const std::vector<std::string>& args) {
        app_ = std::make_unique<COrviaApp>();
        app_->SetDocumentFactory([this](CMainFrame& frame, orvia::SettingsStore& store,
                                        const orvia::shell::AppSettings& settings) {
            ShellDocument::Options options;
            options.store = &store;
            options.settings = settings;
            options.loader = ExampleLoader();
            doc_ = std::make_unique<ShellDocument>(frame, std::move(options));
            return &doc_->Port();
        });
        return app_->InitInstance(args);
    }

    void TearDown() override {
        doc_.reset();
        app_.reset();
        ::unsetenv("XDG_CONFIG_HOME");
        OrviaGuiTest::TearDown();
    }

    std::unique_ptr<COrviaApp> app_;
    std::unique_ptr<ShellDocument> doc_;
};

TEST_F(StartUpTest, WithoutArgumentsTheProgramStartsIntoANewProject) {
    ASSERT_TRUE(Start({}));
    CMainFrame& frame = *app_->Frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.Document().Wired());
    EXPECT_TRUE(doc_->Doc().PathName().empty());
    EXPECT_FALSE(doc_->Doc().IsModified());
    ASSERT_EQ(doc_->Doc().Rooms().size(), 1u);
    // The tree shows the room with its two folders, the room current.
    CProjectTree& tree = *frame.ProjectTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_EQ(doc_->Doc().CurrentRoom(), &doc_->Doc().Rooms()[0]);
    EXPECT_TRUE(frame.windowTitle().startsWith("Nový - "));
}

TEST_F(StartUpTest, WithAProjectArgumentTheProgramOpensIt) {
    const std::string path = ExampleCopy();
    ASSERT_TRUE(Start({path}));
    CMainFrame& frame = *app_->Frame();
    EXPECT_EQ(doc_->Doc().PathName(), path);
    ASSERT_EQ(doc_->Doc().Rooms().size(), 2u);
    CProjectTree& tree = *frame.ProjectTree();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "1.01 : Kancelář");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "V.01 : Parkoviště");
    EXPECT_TRUE(frame.windowTitle().startsWith("office-and-outdoor.orv - "));
    ASSERT_FALSE(frame.RecentFiles().Files().empty());
    EXPECT_EQ(frame.RecentFiles().Files().front(), path);
    // The room is shown: the calculation can start at once.
    EXPECT_TRUE(frame.Action(cmd::kStartCalc)->isEnabled());
}

TEST_F(StartUpTest, AnUnreadableProjectEndsTheStart) {
    const fs::path damaged = folder_ / "poskozeny.orv";
    std::ofstream(damaged, std::ios::binary) << "not a project";
    // The document's message box would wait for an answer: close it.
    QObject owner;
    WhenModal(&owner, [](QWidget* box) { box->close(); });
    EXPECT_FALSE(Start({damaged.string()}));
}

TEST_F(OrviaGuiTest, TreeItemsShowTheModelsCheckBoxesAndImages) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    QTreeWidgetItem* systems = tree.topLevelItem(0)->child(0);
    ASSERT_NE(systems, nullptr);
    QTreeWidgetItem* system = systems->child(0);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CProjectTree::ImageOf(system), 2);
    EXPECT_EQ(system->checkState(0), Qt::Checked);
    // Clearing the box switches the system off and makes its results stale.
    document_->Doc().Rooms()[0].ResultsValid = 1;
    system->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(document_->Doc().Rooms()[0].LampSystems[0].Excluded, 1);
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 0);
    EXPECT_EQ(system->checkState(0), Qt::Unchecked);
    // A folder cannot be switched off.
    systems->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(systems->checkState(0), Qt::Checked);
    // The current room follows the tree's current item.
    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_EQ(document_->Doc().CurrentRoom(), &document_->Doc().Rooms()[1]);
}

TEST_F(OrviaGuiTest, DragAndDropReordersRoomsAndObjectsUnderTheirOwnParent) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    orvia::document::COrviaDoc& doc = document_->Doc();
    orvia::shell::ProjectTreeModel& model = document_->Tree();
    CProjectTree& tree = *frame_->ProjectTree();
    tree.topLevelItem(1)->setExpanded(true);
    const std::string officeSystem = doc.Rooms()[0].LampSystems[0].Name;
    const std::string carParkSystem = doc.Rooms()[1].LampSystems[0].Name;

    // An object is dropped only among its siblings: neither on a room nor
    // into another room's folder.
    for (QTreeWidgetItem* target : {tree.topLevelItem(1), tree.topLevelItem(1)->child(0)->child(0)}) {
        Drag(tree, tree.topLevelItem(0)->child(0)->child(0), target);
        EXPECT_FALSE(tree.Dragging());
        EXPECT_EQ(doc.Rooms()[0].LampSystems.size(), 1u);
        EXPECT_EQ(doc.Rooms()[1].LampSystems.size(), 1u);
        EXPECT_EQ(doc.Rooms()[1].LampSystems[0].Name, carParkSystem);
        EXPECT_EQ(tree.topLevelItem(1)->child(0)->childCount(), 1);
        EXPECT_FALSE(doc.IsModified());
    }

    // A room dropped on the other room goes after it, in the tree and the
    // document alike, and the project is changed.
    Drag(tree, tree.topLevelItem(0), tree.topLevelItem(1));
    EXPECT_EQ(Texts(tree, nullptr), ItemTexts({"V.01 : Parkoviště", "1.01 : Kancelář"}));
    ASSERT_EQ(doc.Rooms().size(), 2u);
    EXPECT_EQ(doc.Rooms()[0].Name, "Parkoviště");
    EXPECT_EQ(doc.Rooms()[1].Name, "Kancelář");
    for (int r = 0; r < 2; ++r) EXPECT_EQ(model.DataOf(tree.IdOf(tree.topLevelItem(r))), r);
    EXPECT_TRUE(doc.IsModified());
    // The dragged room stays current, and the document's current room with it.
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
    EXPECT_EQ(doc.CurrentRoom(), &doc.Rooms()[1]);

    // Two luminaire systems in the office (the second a copy of the first):
    // the first dropped on the second goes after it.
    QTreeWidgetItem* systems = tree.topLevelItem(1)->child(0);
    tree.setCurrentItem(systems->child(0));
    frame_->RunCommand(kNewLampSystem);
    systems = tree.topLevelItem(1)->child(0);
    ASSERT_EQ(systems->childCount(), 2);
    doc.SetModifiedFlag(0);
    Drag(tree, systems->child(0), systems->child(1));
    systems = tree.topLevelItem(1)->child(0);
    const auto& lampSystems = doc.Rooms()[1].LampSystems;
    ASSERT_EQ(lampSystems.size(), 2u);
    EXPECT_EQ(lampSystems[0].Name, officeSystem + "a");
    EXPECT_EQ(lampSystems[1].Name, officeSystem);
    EXPECT_EQ(Texts(tree, systems), ItemTexts({officeSystem + "a", officeSystem}));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(model.DataOf(tree.IdOf(systems->child(i))), i);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(tree.currentItem(), systems->child(1));
    EXPECT_TRUE(messages_.shown.empty());
}

// The luminaire-system sheet from the tree's Properties: the panes lock, a
// drag in the view moves the working copy and shows it on the design page,
// and closing the sheet unlocks the panes.
TEST_F(OrviaGuiTest, TheLampSheetFollowsADragInTheView) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    frame_->RunCommand(cmd::kProperties);  // "Vlastnosti"
    LampSystemSheet* sheet = document_->OpenLampSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(frame_->WorkspacePane()->isEnabled());
    EXPECT_FALSE(frame_->menuBar()->isEnabled());
    ASSERT_TRUE(sheet->SetActivePage(1));
    QLineEdit* originX = sheet->DesignPage()->Edit(10004);
    const QString before = originX->text();
    const double x0 = sheet->Working().Origin.x;

    COrviaView& view = document_->View();
    QApplication::processEvents();
    const QPoint start = view.viewport()->rect().center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(20 * step, 0)), view.viewport()->mapToGlobal(QPointF(start + QPoint(20 * step, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    EXPECT_GT(sheet->Working().Origin.x, x0);
    EXPECT_NE(originX->text(), before);
    EXPECT_EQ(originX->text().toStdString(), document_->Doc().FormatLength(sheet->Working().Origin.x));
    view.viewport()->releaseMouse();

    sheet->Ok();
    QApplication::processEvents();
    EXPECT_EQ(document_->OpenLampSheet(), nullptr);
    EXPECT_TRUE(frame_->WorkspacePane()->isEnabled());
    EXPECT_TRUE(frame_->menuBar()->isEnabled());
    EXPECT_GT(document_->Doc().Rooms()[0].LampSystems[0].Origin.x, x0);
}

// "Použitá" on the selection page opens the legend of the project's
// luminaire types; closing it without a choice changes nothing.
TEST_F(OrviaGuiTest, UsedOnTheSelectionPageOpensTheLegendOfUsedTypes) {
    LampSystemSheet* sheet = OpenExampleSystemSheet();
    ASSERT_NE(sheet, nullptr);
    const orvia::model::CLampSystem before = sheet->Working();
    QString title;
    QTimer::singleShot(0, [&title] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog != nullptr && dialog->isVisible() && dialog->inherits("LuminairesLegendDialog")) {
                title = dialog->windowTitle();
                dialog->reject();
            }
        }
    });
    sheet->SelectPage()->OnUsed();
    EXPECT_EQ(title, QString::fromUtf8("Použitá svítidla"));
    EXPECT_EQ(sheet->Working(), before);
    sheet->Cancel();
    QApplication::processEvents();
}

// "Se zrcadlením podle osy Y": the link dialog offers half the room's
// length; the kept link makes a derived system at the mirrored place.
TEST_F(OrviaGuiTest, ADerivedSystemComesFromTheLinkDialog) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    auto& room = document_->Doc().Rooms()[0];
    const auto source = room.LampSystems[0];
    QString offered;
    WhenModal<LinkDefinitionDialog>(frame_.get(), [&offered](LinkDefinitionDialog* dialog) {
        offered = dialog->XText();
        dialog->SetKeepLink(true);
        dialog->accept();
    });
    frame_->RunCommand(cmd::kDeriveMirrorY);
    EXPECT_EQ(offered.toStdString(), document_->Doc().FormatLength(room.Length / 2));
    ASSERT_EQ(room.LampSystems.size(), 2u);
    const auto& derived = room.LampSystems[1];
    EXPECT_EQ(derived.Name, source.Name + " sy");
    EXPECT_EQ(derived.LinkSource, 0);
    EXPECT_EQ(derived.LinkKind, 1);
    ASSERT_FALSE(derived.Luminaires.empty());
    EXPECT_NEAR(derived.Luminaires[0].Position.x, room.Length - source.Luminaires[0].Position.x, 1e-9);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->childCount(), 2);
}

// "Překážka rohu místnosti tvaru L3": the corner dialog opens with its
// switch set; OK appends the corner obstacle with its tree item.
TEST_F(OrviaGuiTest, ACornerComesFromTheCornerDialog) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0));
    auto& room = document_->Doc().Rooms()[0];
    const std::size_t before = room.XSystems.size();
    bool switchedOn = false;
    WhenModal<CLCornerDialog>(frame_.get(), [&switchedOn](CLCornerDialog* dialog) {
        switchedOn = dialog->SwitchOffInside();
        dialog->findChild<QLineEdit*>("length")->setText("2000");
        dialog->findChild<QLineEdit*>("width")->setText("1500");
        dialog->accept();
    });
    frame_->RunCommand(cmd::kCornerObstacleL3);
    EXPECT_TRUE(switchedOn);
    ASSERT_EQ(room.XSystems.size(), before + 1);
    const auto& corner = room.XSystems.back();
    EXPECT_EQ(corner.Name, "Roh místnosti tvaru L");
    EXPECT_NEAR(corner.Origin.x, room.Length - 2, 1e-9);
    EXPECT_NEAR(corner.Origin.y, room.Width - 1.5, 1e-9);
    EXPECT_EQ(document_->Doc().IsModified(), 1);
    EXPECT_TRUE(messages_.shown.empty());
}

// The layout optimisation holds the editing lock while it rates layouts,
// asks, and "No" puts the system back as it was.
TEST_F(OrviaGuiTest, LayoutOptimisationAnsweredNoRestoresTheSystem) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0));
    const auto before = document_->Doc().Rooms()[0].LampSystems[0];
    bool lockedWhileRating = false;
    QObject::connect(frame_->OutputBar()->Log()->document(), &QTextDocument::contentsChanged, frame_.get(),
                     [&] { lockedWhileRating = lockedWhileRating || frame_->Lock().Locked(); });
    messages_.answers.push_back(orvia::MsgAnswer::No);
    frame_->RunCommand(cmd::kOptimiseLayout);
    EXPECT_TRUE(lockedWhileRating);
    EXPECT_FALSE(frame_->Lock().Locked());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].text.find("Aktualizovat soustavu ?"), std::string::npos);
    EXPECT_TRUE(document_->Doc().Rooms()[0].LampSystems[0] == before);
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 0);
    EXPECT_NE(LogText().indexOf(QString::fromUtf8("Výpočet přímé složky")), -1);
}

// The stop command ends the search: no question, the system as it was.
TEST_F(OrviaGuiTest, StopEndsTheLayoutOptimisation) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    tree.setCurrentItem(tree.topLevelItem(0));
    const auto before = document_->Doc().Rooms()[0].LampSystems[0];
    // Stopped once the search has rated its first layout (its log line).
    QObject::connect(
        frame_->OutputBar()->Log()->document(), &QTextDocument::contentsChanged, frame_.get(),
        [this] { QTimer::singleShot(0, frame_.get(), [this] { frame_->RunCommand(cmd::kStopCalc); }); },
        Qt::SingleShotConnection);
    frame_->RunCommand(cmd::kOptimiseLayout);
    // The whole search rates 2058 layouts of the example office.
    EXPECT_LT(LogText().count(QString::fromUtf8("Výpočet přímé složky")), 2058);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_TRUE(document_->Doc().Rooms()[0].LampSystems[0] == before);
    EXPECT_FALSE(frame_->Lock().Locked());
}

TEST_F(OrviaGuiTest, NothingIsDraggedWhileTheEditingLockHolds) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *frame_->ProjectTree();
    const ItemTexts rooms = Texts(tree, nullptr);

    // A modeless editor is open.
    frame_->EnableToolbars(1);
    Drag(tree, tree.topLevelItem(0), tree.topLevelItem(1));
    frame_->EnableToolbars(0);
    EXPECT_EQ(Texts(tree, nullptr), rooms);

    // The lock takes hold during a drag: the drag ends without a drop.
    BeginDrag(tree, tree.topLevelItem(0), tree.topLevelItem(1));
    ASSERT_TRUE(tree.Dragging());
    frame_->EnableToolbars(1);
    EXPECT_FALSE(tree.Dragging());
    frame_->EnableToolbars(0);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(1)).center());
    EXPECT_EQ(Texts(tree, nullptr), rooms);
    EXPECT_EQ(document_->Doc().Rooms()[0].Name, "Kancelář");
    EXPECT_FALSE(document_->Doc().IsModified());
}

TEST_F(OrviaGuiTest, CalculationOfTheExampleOfficeFillsTheLogAndEndsWithOk) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    bool lockedDuringRun = false;
    bool stopUsable = false;
    CalculateWith([&] {
        lockedDuringRun = !frame_->menuBar()->isEnabled() && !frame_->WorkspacePane()->isEnabled() &&
                          !frame_->Action(cmd::kStartCalc)->isEnabled() &&
                          !frame_->Action(cmd::kFileNew)->isEnabled();
        stopUsable = frame_->Action(cmd::kStopCalc)->isEnabled();
    });
    ASSERT_TRUE(ranDuring_) << "the calculation never pumped events";
    EXPECT_TRUE(lockedDuringRun);
    EXPECT_TRUE(stopUsable);
    const QStringList lines = LogText().split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines.front(), "Výpočet ... ");
    EXPECT_TRUE(lines.contains("Režim 1... "));
    EXPECT_TRUE(lines.contains("Výpočet místa úkolu 0 - Pracovní rovina ..."));
    EXPECT_EQ(lines.back(), "O.K.");
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 1);
    EXPECT_EQ(document_->Doc().Busy, 0);
    // Everything is usable again.
    EXPECT_TRUE(frame_->menuBar()->isEnabled());
    EXPECT_TRUE(frame_->Action(cmd::kStartCalc)->isEnabled());
    EXPECT_FALSE(frame_->Action(cmd::kStopCalc)->isEnabled());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(OrviaGuiTest, StopDuringARunEndsItWithTheStopText) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    CalculateWith([&] { frame_->Action(cmd::kStopCalc)->trigger(); });
    ASSERT_TRUE(ranDuring_);
    const QString log = LogText();
    EXPECT_TRUE(log.endsWith(" Výpočet se přerušuje ... Výpočet přerušen !")) << log.toStdString();
    EXPECT_FALSE(log.contains("O.K."));
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 0);
    EXPECT_EQ(document_->Doc().Busy, 0);
    EXPECT_TRUE(frame_->Action(cmd::kStartCalc)->isEnabled());
}

// What the screen shows of the view (not a fresh paint of it).
QImage ScreenOfView(ShellDocument& document) {
    QWidget* viewport = document.View().viewport();
    QApplication::processEvents();
    const QPoint at = viewport->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), viewport->width(), viewport->height())
        .toImage();
}

// The screen of the view once it shows what `done` asks for, or after two
// seconds (a busy machine paints late).
QImage ScreenOfViewWhen(ShellDocument& document, const std::function<bool(const QImage&)>& done) {
    QImage image;
    // The caller checks the picture itself; the wait only gives it the time.
    (void)QTest::qWaitFor([&] { return done(image = ScreenOfView(document)); }, 2000);
    return image;
}

void SaveShot(const QImage& picture, const char* name) {
    const char* folder = std::getenv("ORVIA_SHOTS_DIR");
    if (folder == nullptr || *folder == '\0') return;
    fs::create_directories(folder);
    picture.save(QString::fromUtf8(folder) + "/" + name);
}

TEST_F(OrviaGuiTest, TheExamplesIsolinesShowInColourAndAStoppedRunLeavesNoResults) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    frame_->ProjectTree()->setCurrentItem(frame_->ProjectTree()->topLevelItem(0));
    CalculateWith([] {});
    ASSERT_EQ(document_->Doc().Rooms()[0].ResultsValid, 1);
    const QImage computed = ScreenOfViewWhen(*document_, [](const QImage& i) { return IsolinePixels(i) > 200; });
    SaveShot(computed, "example-isolines.png");
    EXPECT_GT(IsolinePixels(computed), 200) << "isolines in the room's colours, not white";

    // A second run, stopped at once: the grids hold a mix of both runs, so
    // nothing of them may stay on the screen.
    CalculateWith([&] { frame_->Action(cmd::kStopCalc)->trigger(); });
    ASSERT_TRUE(ranDuring_);
    EXPECT_EQ(document_->Doc().Rooms()[0].ResultsValid, 0);
    const QImage stopped = ScreenOfViewWhen(*document_, [](const QImage& i) { return IsolinePixels(i) == 0; });
    SaveShot(stopped, "example-after-stop.png");
    EXPECT_EQ(IsolinePixels(stopped), 0);
}

TEST_F(OrviaGuiTest, UgrWithoutInterReflectionShowsNoValuesAndNoMarks) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    orvia::model::CRoom& office = document_->Doc().Rooms()[0];
    // Without inter-reflection there is no background luminance at the eye.
    office.IndirectCalculation = 0;
    office.SurfaceResultsValid = 0;
    office.ViewSettings.ShowPointValues = 1;
    office.ViewSettings.ShowGlareMarks = 1;
    office.ViewSettings.ShowIsolines = 0;
    office.WorkSystems[0].Excluded = 1;  // only the UGR area is computed and drawn
    frame_->ProjectTree()->setCurrentItem(frame_->ProjectTree()->topLevelItem(0));
    CalculateWith([] {});
    ASSERT_TRUE(LogText().endsWith("O.K.")) << LogText().toStdString();
    for (const auto& p : office.WorkSystems[1].Points) EXPECT_LT(p.UGR, 0);
    // No green "within limit" arrows anywhere.
    const QImage screen = ScreenOfViewWhen(*document_, [](const QImage&) { return false; });
    SaveShot(screen, "ugr-not-computed.png");
    int green = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            green += c.green() > 120 && c.red() < 60 && c.blue() < 80;
        }
    EXPECT_EQ(green, 0);
}

// Linux has no CAD program to drive: the commands that draw into one stay
// disabled and say why; the luminaire import reads a file instead, and the
// exports to files are there for the room shown.
TEST_F(OrviaGuiTest, CadCommandsNeedACadProgramExportsNeedARoom) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    frame_->ProjectTree()->setCurrentItem(frame_->ProjectTree()->topLevelItem(0));
    frame_->UpdateCommandStates();
    const QString why = QString::fromStdString(orvia::LoadString(orvia::shell::kIdsNeedsCadProgram));
    for (int id : {cmd::kDrawInCad, cmd::kTitleBlock}) {
        EXPECT_FALSE(frame_->Action(id)->isEnabled()) << id;
        EXPECT_EQ(frame_->Action(id)->toolTip(), why) << id;
        EXPECT_EQ(frame_->Action(id)->statusTip(), why) << id;
    }
    for (int id : {cmd::kImportCadLuminaires, cmd::kSaveExtractionTemplate, cmd::kExportDxf, cmd::kExportScript})
        EXPECT_TRUE(frame_->Action(id)->isEnabled()) << id;
    // The program's own CAD link is in place and finds nothing: the draw
    // button of the used-luminaires legend stays hidden.
    EXPECT_NE(dynamic_cast<orvia::dialogs::ProgramCadLink*>(&orvia::dialogs::CurrentCadLink()), nullptr);
    EXPECT_FALSE(orvia::dialogs::CurrentCadLink().Available());
    bool drawShown = true;
    QTimer::singleShot(0, [&drawShown] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible() || !dialog->inherits("LuminairesLegendDialog")) continue;
            if (auto* draw = dialog->findChild<QWidget*>("b1156")) drawShown = draw->isVisible();
            dialog->reject();
        }
    });
    frame_->RunCommand(cmd::kLuminaireLegend);
    EXPECT_FALSE(drawShown);
}

TEST_F(OrviaGuiTest, ViewKeysAndSwitches) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    frame_->ProjectTree()->setCurrentItem(frame_->ProjectTree()->topLevelItem(0));
    COrviaView& view = document_->View();
    // Keys reach the frame's shortcuts in the active window.
    frame_->activateWindow();
    QApplication::setActiveWindow(frame_.get());
    QApplication::processEvents();
    frame_->UpdateCommandStates();
    const QSize before = view.ScrollSizes().isEmpty() ? view.viewport()->size() : view.ScrollSizes();
    // Keypad plus and minus zoom.
    EXPECT_EQ(frame_->Action(cmd::kZoomIn)->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    EXPECT_TRUE(frame_->Action(cmd::kZoomIn)->isEnabled());
    view.setFocus();
    QTest::keyClick(frame_.get(), Qt::Key_Plus, Qt::KeypadModifier);
    const QSize zoomed = view.ScrollSizes();
    SaveShot(ScreenOfView(*document_), "example-keypad-zoom.png");
    EXPECT_GT(zoomed.width(), before.width());
    EXPECT_GT(zoomed.height(), before.height());
    QTest::keyClick(frame_.get(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_LT(view.ScrollSizes().width(), zoomed.width());

    // F6 from the project tree reaches the view.
    frame_->ProjectTree()->setFocus();
    QTest::keyClick(frame_.get(), Qt::Key_F6);
    EXPECT_TRUE(view.hasFocus() || view.isAncestorOf(QApplication::focusWidget()));

    // "3D" switches the depth perspective of the drawing.
    const int draw3D = document_->Doc().Rooms()[0].ViewSettings.Draw3D;
    frame_->Action(cmd::kDraw3D)->trigger();
    EXPECT_NE(view.CurrentViewSettings()->Draw3D, draw3D);
    EXPECT_TRUE(messages_.shown.empty());
    // "GL" switches to the 3D picture and back, without a message.
    frame_->UpdateCommandStates();
    if (frame_->Action(cmd::kToggleOpenGL)->isEnabled()) {
        frame_->Action(cmd::kToggleOpenGL)->trigger();
        EXPECT_EQ(view.CurrentViewSettings()->DrawOgl, 1);
        frame_->Action(cmd::kToggleOpenGL)->trigger();
        EXPECT_EQ(view.CurrentViewSettings()->DrawOgl, 0);
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(OrviaGuiTest, CloseDuringARunIsRefused) {
    MakeWindow();
    ASSERT_TRUE(document_->Port().OpenDocument(ExampleCopy()));
    bool closed = true;
    CalculateWith([&] {
        closed = frame_->close();
        frame_->Action(cmd::kStopCalc)->trigger();
    });
    ASSERT_TRUE(ranDuring_);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(frame_->isVisible());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, orvia::LoadString(orvia::shell::kIdsCloseWhileBusy));
    // After the run the window closes (the project is unchanged by a stopped run).
    EXPECT_TRUE(frame_->close());
}

// Start-up as the program makes its document: the workbooks of a copy of
// the shipped data verified and the database tree filled from them.
class ProgramStartTest : public StartUpTest {
protected:
    void SetUp() override {
        StartUpTest::SetUp();
        if (IsSkipped()) return;
        if (!CopyShippedData(folder_ / "data")) GTEST_SKIP() << "no sample workbooks in data/";
        ::setenv("ORVIA_DATA_DIR", (folder_ / "data").c_str(), 1);
    }
    void TearDown() override {
        program_.reset();
        ::unsetenv("ORVIA_DATA_DIR");
        StartUpTest::TearDown();
    }

    bool StartProgram() {
        app_ = std::make_unique<COrviaApp>();
        app_->SetDocumentFactory([this](CMainFrame& frame, orvia::SettingsStore& store,
                                        const orvia::shell::AppSettings& settings) -> orvia::shell::DocumentPort* {
            program_ = MakeProgramDocument(*app_, frame, store, settings);
            return program_ ? &program_->Port() : nullptr;
        });
        // A message box would wait for an answer: close it, and remember it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++boxes_;
                box->close();
            }
        });
        closer.start(100);
        return app_->InitInstance({});
    }

    std::unique_ptr<ShellDocument> program_;
    int boxes_ = 0;
};

TEST_F(ProgramStartTest, TheDatabaseTreeListsTheSampleManufacturers) {
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(boxes_, 0);
    EXPECT_EQ(app_->Settings().PathData, (folder_ / "data").string() + "/");
    const QTreeWidget& tree = *app_->Frame()->DatabaseTree();
    EXPECT_EQ(Texts(tree, nullptr), ItemTexts({"Svítidla", "Světelné zdroje"}));
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    // Each sample manufacturer has luminaires and light sources.
    const ItemTexts manufacturers = {"Paprsek Světlo a.s.", "Nokturno Exteriér s.r.o.", "Zářecký a spol. v.o.s."};
    EXPECT_EQ(Texts(tree, tree.topLevelItem(0)), manufacturers);
    EXPECT_EQ(Texts(tree, tree.topLevelItem(1)), manufacturers);
}

// The document as the program makes it names manufacturers from the
// manufacturers' workbook and marks luminaires from the sample legend file
// of the data folder.
TEST_F(ProgramStartTest, LuminaireTypesCarryTheManufacturerAndTheLegendMark) {
    ASSERT_TRUE(StartProgram());
    orvia::document::COrviaDoc& doc = program_->Doc();
    EXPECT_EQ(doc.GetDatabaseName(12), "Paprsek Světlo a.s.");
    ASSERT_TRUE(program_->Port().OpenDocument(ExampleCopy()));
    CProjectTree& tree = *app_->Frame()->ProjectTree();
    tree.topLevelItem(0)->setExpanded(true);
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    app_->Frame()->RunCommand(kNewLampSystem);
    ASSERT_EQ(doc.Rooms()[0].LampSystems.size(), 2u);
    doc.RebuildLuminaireLampList();
    const auto& entries = doc.LuminaireLamps();
    const auto grid = std::find_if(entries.begin(), entries.end(),
                                   [](const auto& e) { return e.Type == "MŘÍŽKA 600 LED"; });
    ASSERT_NE(grid, entries.end());
    EXPECT_EQ(grid->Manufacturer, "Paprsek Světlo a.s.");
    EXPECT_EQ(grid->Marking, "M600");  // "M600;12-12007" of data/PKN/MVKD0037Xpkn.ini
    EXPECT_EQ(doc.LuminaireCache.at(0).LegendMark, "M600");
    EXPECT_EQ(boxes_, 0);
}

}  // namespace
