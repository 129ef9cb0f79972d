// The manufacturer-database tree, the database dialog and the picture
// window under a real (virtual) display: run with xvfb-run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDockWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/core/database_ui_ids.h"
#include "app/core/message_text.h"
#include "app/database_dialog.h"
#include "app/database_tree_pane.h"
#include "app/main_frame.h"
#include "app/output_bar.h"
#include "app/picture_window.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/tests/ldt_builder.h"
#include "luminaires/tests/test_jpeg.h"
#include "luminaires/verification.h"
#include "platform/gui_environment.h"
#include "platform/host_fakes.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/string_table.h"

namespace {

namespace fs = std::filesystem;
namespace lum = orvia::luminaires;
using lum::testing::DataFolder;

// Decodes the loaded text as UTF-8, so it can be compared directly with window titles and tool
// tips that hold Czech letters.
QString Q(int id) { return QString::fromStdString(orvia::LoadString(id)); }

// Keeps a picture of the widget when ORVIA_SHOT_DIR names a folder (for
// reviews of what the user sees); does nothing otherwise.
void SaveShot(QWidget& widget, const char* name) {
    const char* folder = std::getenv("ORVIA_SHOT_DIR");
    if (!folder || !*folder) return;
    // Shown first so the shot has the laid-out size; the widget stays visible afterwards, and
    // closing it is left to the caller.
    widget.show();
    (void)QTest::qWaitForWindowExposed(&widget);
    widget.grab().save(QString::fromStdString((fs::path(folder) / name).string()));
}

// Thresholds instead of exact values, because JPEG compression and scaling shift the colours a
// little. Green is not looked at, so a strong yellow would count as reddish too.
bool Reddish(QColor c) { return c.red() > 200 && c.blue() < 60; }
bool Bluish(QColor c) { return c.blue() > 200 && c.red() < 60; }

// Each test gets its own data folder, a shown main frame and a pane that fills the frame's tree
// from that folder. Program starts and message boxes end up in lists the tests read, so neither a
// real editor nor a modal box can hold up a run.
class DatabaseGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApp(); }

    // Manufacturer 12 with luminaires and lamps, 30 with lamps only; the
    // workbooks verified under the test key.
    void SetUp() override {
        // The skip leaves SetUp here, but TearDown still runs, so it has to cope with a frame that
        // was not made.
        if (!orvia::HasUsableDisplay()) GTEST_SKIP() << "no display; run under xvfb-run -a";
        folder_.WriteManufacturer("KVX-0012.xls");
        folder_.WriteManufacturer("KVX-30.xls");
        // The workbooks are written first because the manufacturer list records the serial of each
        // one, asked from the file itself.
        folder_.WriteManufacturers({{"12", "Svítidla Morava", folder_.SerialOf("KVX-0012.xls")},
                                    {"30", "Zdroje Labe", folder_.SerialOf("KVX-30.xls")}});
        // The first list fills the luminaire root, the second the light-source root; 12 stands in
        // both and so gets a leaf under each.
        folder_.WriteIndex({12}, {12, 30});
        // Verification has to follow all the writing above. A workbook written later, as number 44
        // is in the import test, is not among the verified ones.
        const lum::VerificationResult result = lum::VerifyManufacturerWorkbooks(folder_.Location(), lum::testing::TestKey());
        ASSERT_TRUE(result.Ok()) << result.message;
        verified_ = result.verified;

        FrameServices services;
        services.settings = &store_;
        services.messages = &messages_;
        frame_ = std::make_unique<CMainFrame>(std::move(services));
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
        // The pane is given the address of verified_, so that member must be filled by now and
        // must outlive the pane.
        pane_ = CDatabaseTreePane::Install(*frame_, folder_.Location(), "/opt/orvia/bin", &verified_);
        ASSERT_NE(pane_, nullptr);
    }

    void TearDown() override {
        // Dialogs go before the frame, hidden ones included, as a test that stops at a failed
        // assertion leaves its dialog behind. topLevelWidgets() returns a list of its own, so
        // deleting a widget does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CLampDatabaseDialog*>(w)) delete w;
        frame_.reset();
    }

    // A pane whose program starts are recorded instead of run.
    CDatabaseTreePane* RecordingPane(bool startsSucceed) {
        // Copied before the old pane is deleted; the new pane then differs from it just in how
        // programs are started.
        DatabaseServices services = pane_->Services();
        // The start is recorded in both cases; startsSucceed decides only what the pane is told,
        // which lets a test play a program that cannot be started.
        services.startProgram = [this, startsSucceed](const orvia::shell::TabuloStart& start) {
            starts_.push_back(start);
            return startsSucceed;
        };
        // The old pane goes before the new one takes over the same tree, so that a double click is
        // answered once.
        delete pane_;
        pane_ = new CDatabaseTreePane(frame_->DatabaseTree(), std::move(services));
        pane_->Fill();
        return pane_;
    }

    // Both indexes must exist: topLevelItem() gives null for a missing root. Fetch the leaf anew
    // after a Fill() instead of keeping the pointer.
    QTreeWidgetItem* Leaf(int root, int child) { return frame_->DatabaseTree()->topLevelItem(root)->child(child); }

    void DoubleClick(QTreeWidgetItem* item, Qt::MouseButton button) {
        QTreeWidget* tree = frame_->DatabaseTree();
        // An item inside a collapsed branch has no valid rectangle, so there would be no place to
        // click.
        tree->expandAll();
        const QRect rect = tree->visualItemRect(item);
        // A failure here leaves just this helper; the test that called it runs on.
        ASSERT_TRUE(rect.isValid());
        // visualItemRect() answers in viewport coordinates, hence the click goes to the viewport
        // and not to the tree.
        QTest::mouseDClick(tree->viewport(), button, {}, rect.center());
    }

    static std::vector<CLampDatabaseDialog*> OpenDialogs() {
        std::vector<CLampDatabaseDialog*> dialogs;
        // Visibility is asked as well, since a closed dialog may still exist until its deletion is
        // processed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<CLampDatabaseDialog*>(w); d && d->isVisible()) dialogs.push_back(d);
        return dialogs;
    }

    static QStringList Column(QTableWidget* grid, int column) {
        QStringList texts;
        // A cell without an item gives an empty text, so the list keeps one entry per row and its
        // indexes match the grid's.
        for (int r = 0; r < grid->rowCount(); ++r) texts << (grid->item(r, column) ? grid->item(r, column)->text() : "");
        return texts;
    }

    // The folder, the verified set, the store and the message host are declared before frame_, so
    // they are destroyed after it; the frame and the pane hold plain pointers to some of them.
    DataFolder folder_;
    lum::VerifiedWorkbooks verified_;
    orvia::MemorySettingsStore store_;
    orvia::RecordingMessageHost messages_;
    std::unique_ptr<CMainFrame> frame_;
    // Points to the pane in use; RecordingPane() replaces it, so a pointer taken earlier is stale
    // after that call.
    CDatabaseTreePane* pane_ = nullptr;
    // Grows over the whole test in the order of the starts, so the expected counts are running
    // totals.
    std::vector<orvia::shell::TabuloStart> starts_;
};

TEST_F(DatabaseGuiTest, TreeListsTheManufacturersUnderTheirRoots) {
    // Fill() returns its warning text; empty means the index was read.
    EXPECT_TRUE(pane_->Fill().empty());
    QTreeWidget* tree = frame_->DatabaseTree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Svítidla");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Světelné zdroje");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(Leaf(0, 0)->text(0), "Svítidla Morava");
    // The leaf carries the manufacturer's number beside the shown name.
    EXPECT_EQ(Leaf(0, 0)->data(0, Qt::UserRole).toInt(), 12);
    ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(Leaf(1, 1)->text(0), "Zdroje Labe");
    EXPECT_EQ(Leaf(1, 1)->data(0, Qt::UserRole).toInt(), 30);
    // Three leaves but two names: manufacturer 12 stands under both roots and is listed once.
    EXPECT_EQ(pane_->ManufacturerNames(), (std::vector<std::string>{"Svítidla Morava", "Zdroje Labe"}));
    EXPECT_TRUE(messages_.shown.empty());

    // Filled again, it shows the same, once.
    pane_->Fill();
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 2);
}

TEST_F(DatabaseGuiTest, UnreadableIndexWarnsAndLeavesOnlyTheFirstRoot) {
    fs::remove(folder_.PathOf("KVX-Odkazy.mdb"));
    const std::string warning = pane_->Fill();
    EXPECT_EQ(warning, "Nelze otevřít soubor " + folder_.PathOf("KVX-Odkazy.mdb") + " ! (existuje ?)");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].icon, orvia::MsgIcon::Warning);
    EXPECT_EQ(frame_->DatabaseTree()->topLevelItemCount(), 1);
    messages_.shown.clear();
    // With false the warning box is left out, although the index is still missing.
    pane_->Fill(false);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(DatabaseGuiTest, DoubleClicksStartTheTableEditorOnTheWorkbook) {
    RecordingPane(true);
    DoubleClick(Leaf(1, 1), Qt::LeftButton);  // a light-source manufacturer
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, "/opt/orvia/bin/tabulo");
    // The left button on a light source adds the sheet to open as a second argument; the right
    // button below passes the path alone.
    EXPECT_EQ(starts_[0].arguments, (std::vector<std::string>{folder_.PathOf("KVX-30.xls"), "-tabulka:Lamps$"}));

    DoubleClick(Leaf(0, 0), Qt::RightButton);  // any manufacturer, right button
    ASSERT_EQ(starts_.size(), 2u);
    EXPECT_EQ(starts_[1].arguments, std::vector<std::string>{folder_.PathOf("KVX-0012.xls")});
    EXPECT_TRUE(OpenDialogs().empty());

    // The roots do nothing.
    DoubleClick(frame_->DatabaseTree()->topLevelItem(0), Qt::LeftButton);
    DoubleClick(frame_->DatabaseTree()->topLevelItem(1), Qt::RightButton);
    EXPECT_EQ(starts_.size(), 2u);
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(DatabaseGuiTest, AFailedStartNamesProgramAndParameter) {
    RecordingPane(false);
    DoubleClick(Leaf(0, 0), Qt::RightButton);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Program /opt/orvia/bin/tabulo nelze spustit s parametrem \"" +
                                           folder_.PathOf("KVX-0012.xls") + "\" !");
}

TEST_F(DatabaseGuiTest, DialogShowsTheCatalogueDataAndHoldsTheLock) {
    RecordingPane(true);
    DoubleClick(Leaf(0, 0), Qt::LeftButton);
    const auto dialogs = OpenDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    CLampDatabaseDialog* dialog = dialogs[0];
    EXPECT_EQ(dialog->windowTitle(), "Databáze svítidel " + QString::fromStdString(folder_.PathOf("KVX-0012.xls")));
    // While the dialog is open the frame counts as being edited, and the workspace pane cannot be
    // used.
    EXPECT_TRUE(frame_->Lock().EditorOpen());
    EXPECT_FALSE(frame_->WorkspacePane()->isEnabled());

    QTableWidget* grid = dialog->Grid();
    ASSERT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Typ");
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), "RozmCelkové");
    EXPECT_EQ(Column(grid, 0), (QStringList{"DL-1", "RMP-2"}));
    EXPECT_EQ(Column(grid, 1), (QStringList{"Downlight", "Rampa"}));
    EXPECT_EQ(Column(grid, 2), (QStringList{"IP44", "IP20"}));
    EXPECT_EQ(Column(grid, 3), (QStringList{"2x26W", "1x36W"}));
    EXPECT_EQ(Column(grid, 4), (QStringList{"80%", "70%"}));
    EXPECT_EQ(Column(grid, 5), (QStringList{"Fi200x100", "600x200x80"}));
    // Row index 1 holds record 2: the record number is stored with the row's first cell and is not
    // the row index.
    EXPECT_EQ(grid->item(1, 0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_TRUE(dialog->NumberingBox()->isChecked());

    // The filter ignores case and accepts part of a word: "ramp" does not occur in the type
    // "RMP-2" but does in its name "Rampa". It is applied on Return.
    QTest::keyClicks(dialog->FilterBox(), "ramp");
    QTest::keyClick(dialog->FilterBox(), Qt::Key_Return);
    EXPECT_EQ(Column(grid, 0), QStringList{"RMP-2"});

    // "Editovat" names the plain path.
    dialog->OnEdit();
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].arguments, std::vector<std::string>{folder_.PathOf("KVX-0012.xls")});

    dialog->close();
    // Lets the work that closing puts off run before the lock is looked at; dialog and grid should
    // not be used after this.
    QApplication::processEvents();
    EXPECT_FALSE(frame_->Lock().EditorOpen());
    EXPECT_TRUE(frame_->WorkspacePane()->isEnabled());
}

TEST_F(DatabaseGuiTest, CatalogueSheetNeedsASelectedLuminaire) {
    long workbook = 0, record = 0;
    DatabaseServices services = pane_->Services();
    auto* dialog = new CLampDatabaseDialog(services, 12, "Svítidla Morava", frame_.get());
    dialog->show();
    dialog->OnCatalogueSheet();  // nothing selected: nothing happens
    EXPECT_TRUE(messages_.shown.empty());
    // The column does not matter; the sheet is chosen by the row, here the one with record 2.
    dialog->Grid()->setCurrentCell(1, 3);
    dialog->OnCatalogueSheet();  // no catalogue sheet in the view yet: says so
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].text.find("Katalogový list"), std::string::npos);
    dialog->close();

    // Set after the first dialog was made, so a second one is built with it. The function writes
    // to locals of this test and must not be called once the test has ended.
    services.catalogueSheet = [&](long w, long r) { workbook = w, record = r; };
    dialog = new CLampDatabaseDialog(services, 12, "Svítidla Morava", frame_.get());
    dialog->show();
    dialog->Grid()->setCurrentCell(1, 3);
    dialog->OnCatalogueSheet();
    EXPECT_EQ(workbook, 12);
    EXPECT_EQ(record, 2);
    dialog->close();
}

TEST_F(DatabaseGuiTest, ExportAndImportGoThroughTheWorkbook) {
    auto* dialog = pane_->OpenDatabaseDialog(12, "Svítidla Morava");
    const fs::path out = folder_.PathOf("out");
    fs::create_directories(out);
    // Two rows by two columns select four cells, yet SelectedRows() must name each row once.
    dialog->Grid()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    const auto rows = dialog->SelectedRows();
    ASSERT_EQ(rows.size(), 2u);
    // One path is given for two rows: the second luminaire gets a name built from its type, in the
    // same folder.
    const auto report = dialog->ExportRows(rows, (out / "first.ldt").string());
    ASSERT_EQ(report.written.size(), 2u);
    EXPECT_TRUE(fs::exists(out / "RMP-2_ldt_2.ldt"));

    dialog->close();
}

// The start-up verified workbook 12: an import would make the next start
// refuse it, so the dialog does not offer one. Workbook 44, which no
// verification covers, takes imports.
TEST_F(DatabaseGuiTest, ImportsOnlyIntoWorkbooksNoVerificationCovers) {
    auto* verifiedDialog = pane_->OpenDatabaseDialog(12, "Svítidla Morava");
    for (const char* name : {"ImportLdtButton", "ImportIesButton"}) {
        auto* button = verifiedDialog->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_EQ(button->toolTip(), Q(orvia::shell::kIdsImportIsMaintainersStep)) << name;
    }
    SaveShot(*verifiedDialog, "database-dialog-verified.png");
    lum::test::LdtDesc desc;
    desc.type = "IMP-9";
    desc.name = "Importované";
    const std::string ldt = folder_.PathOf("import.ldt");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the import reads it.
    std::ofstream(ldt, std::ios::binary) << lum::test::MakeLdt(desc);
    const auto before = fs::last_write_time(folder_.PathOf("KVX-0012.xls"));
    // Called directly, past the disabled buttons: the dialog itself has to refuse, and the
    // unchanged write time shows that the workbook was not touched.
    EXPECT_FALSE(verifiedDialog->ImportPaths({ldt}));
    EXPECT_EQ(fs::last_write_time(folder_.PathOf("KVX-0012.xls")), before);
    verifiedDialog->close();

    // Written after SetUp verified the folder, and absent from the manufacturer list and the
    // index, so the dialog is opened by number with a name given here.
    folder_.WriteManufacturer("KVX-0044.xls");
    auto* dialog = pane_->OpenDatabaseDialog(44, "44");
    for (const char* name : {"ImportLdtButton", "ImportIesButton"}) {
        auto* button = dialog->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
        EXPECT_TRUE(button->toolTip().isEmpty()) << name;
    }
    EXPECT_TRUE(dialog->ImportPaths({ldt}));
    EXPECT_EQ(Column(dialog->Grid(), 0), (QStringList{"DL-1", "RMP-2", "IMP-9"}));
    // This workbook had no "ImportLamp" column: it got one, holding the
    // file's lamp set, without a word to the user.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown.front().text;
    // Reads the workbook through a connection of its own, which proves the row reached the file
    // and not just the grid.
    CData book;
    std::string lamps;
    ASSERT_EQ(book.Open(folder_.PathOf("KVX-0044.xls"), "Excel 8.0", 0, 1), 1);
    ASSERT_EQ(book.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(book.Find(20, "[Typ]='IMP-9'"), 1);
    ASSERT_EQ(book.GetStringValue(std::string("ImportLamp"), lamps, -1), 1);
    // The fields are separated by tabs; "1", tab, "LED", tab make the six characters compared.
    EXPECT_EQ(lamps.substr(0, 6), "1\tLED\t");
    dialog->close();
}

TEST_F(DatabaseGuiTest, IndexRebuildLogsItsStepsInTheLogPane) {
    ASSERT_TRUE(pane_->RebuildIndex());
    const QString log = frame_->OutputBar()->Log()->toPlainText();
    EXPECT_TRUE(log.contains("Příprava databáze odkazů ...")) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromStdString(folder_.PathOf("KVX-0012.xls")))) << log.toStdString();
    EXPECT_TRUE(log.endsWith("O.K.")) << log.toStdString();
    EXPECT_TRUE(messages_.shown.empty());
    // The rebuilt index still lists the same manufacturers.
    pane_->Fill();
    EXPECT_EQ(Leaf(0, 0)->text(0), "Svítidla Morava");
}

TEST_F(DatabaseGuiTest, PictureWindowDrawsAJpegScaledIntoTheWindow) {
    // The mixed-case extension is deliberate: the file must be accepted whatever the case of its
    // letters.
    const std::string jpeg = folder_.PathOf("picture.JpG");
    ASSERT_TRUE(orvia::luminaires::test::WriteTestJpeg(jpeg, 40, 20));
    // Lives on the stack with the frame as parent, so it is destroyed at the end of the test,
    // before TearDown deletes the frame.
    CLampPictureDialog window(frame_.get());
    EXPECT_EQ(window.windowTitle(), Q(orvia::shell::kIdsPictureWindow));
    window.SetPicturePath(jpeg);
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The numbers below hold for exactly this size, so a window manager that resized the window
    // has to stop the test here.
    ASSERT_EQ(window.size(), QSize(300, 300));
    // The smaller of 300/40 = 7.5 and 300/20 = 15 is the scale, giving 300 x 150; the remaining
    // height is halved, (300 - 150) / 2 = 75.
    const lum::PictureRect at = window.TargetRect(40, 20);
    EXPECT_EQ(at.top, 75);
    EXPECT_EQ(at.width, 300);
    EXPECT_EQ(at.height, 150);
    const QImage shot = window.grab().toImage();
    // The picture covers rows 75 to 224, so row 150 is inside it, with column 60 in its red left
    // half and column 240 in its blue right half; row 40 lies above it.
    EXPECT_TRUE(Reddish(shot.pixelColor(60, 150)));
    EXPECT_TRUE(Bluish(shot.pixelColor(240, 150)));
    EXPECT_FALSE(Reddish(shot.pixelColor(60, 40))) << "above the picture the window stays empty";

    // A bitmap is drawn too; a ".jpeg" path and a damaged file draw nothing.
    EXPECT_FALSE(CLampPictureDialog::LoadPicture(folder_.PathOf("picture.JpG")).isNull());
    const std::string bmp = folder_.PathOf("picture.bmp");
    ASSERT_TRUE(CLampPictureDialog::LoadPicture(jpeg).save(QString::fromStdString(bmp), "BMP"));
    EXPECT_EQ(CLampPictureDialog::LoadPicture(bmp).size(), QSize(40, 20));
    fs::copy_file(jpeg, folder_.PathOf("picture.jpeg"));
    EXPECT_TRUE(CLampPictureDialog::LoadPicture(folder_.PathOf("picture.jpeg")).isNull());
    // The first bytes are those of a real JPEG, so the extension and the opening bytes look right
    // and it is the decoding that has to fail.
    std::ofstream(folder_.PathOf("broken.jpg"), std::ios::binary) << "\xFF\xD8\xFF\xE0 not a picture";
    EXPECT_TRUE(CLampPictureDialog::LoadPicture(folder_.PathOf("broken.jpg")).isNull());
}

}  // namespace
