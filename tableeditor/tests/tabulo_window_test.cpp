// Tabulo's window under a display: a sample workbook opened, edited,
// sorted, with rows and columns inserted and deleted, undone and saved; the
// saved workbook read back equals the grid. The language switch relabels
// the menus and Qt's standard buttons; the companion sheet gives its columns their decimals, lists
// and descriptions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "platform/gui_environment.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/settings_store.h"
#include "platform/tests/temp_folder.h"
#include "tableeditor/color_progress.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/options_sheet.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tabulo_app.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/view_commands.h"
#include "tableeditor/frozen_columns.h"
#include "tableeditor/tabulo_frame.h"

#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

// The steps build on one another: each count and index below is relative to the state the step
// before left, so moving or dropping one shifts those after it. The work is done on a copy in the
// test's own folder, because the save writes back to the opened path.
TEST_F(TabuloWindowTest, EditSortRowsColumnsUndoSaveAndReadBack) {
    const std::string book = dir_ / "KVX-0012.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/data/KVX-0012.xls", book);
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    CTabuloFrame& frame = *frame_;
    QTableView* table = frame.ActiveTable();
    tabulo::TableView* view = frame.ActiveView();
    ASSERT_TRUE(table && view);
    QAbstractItemModel* model = table->model();
    const int rows = model->rowCount();
    ASSERT_GT(rows, 3);
    // The grid and the model number columns differently: the model starts at the first data
    // column, so kFirstDataColumn is taken off here. The grid calls further down add it back as
    // name + 1, which relies on that offset being 1. A header that is not found has to fail the
    // check below before the value serves as an index.
    const int name = view->Grid().FindColumnByHeader("Název") - GridModel::kFirstDataColumn;
    ASSERT_GE(name, 0);

    // Edit a cell in place.
    ASSERT_TRUE(model->setData(model->index(0, name), QStringLiteral("Žárovka A"), Qt::EditRole));
    // Sort by the name: a header click sorts in list mode.
    frame.RunCommand(tabulo::kCmdListMode);
    // The signal is emitted by hand, so no mouse position or header geometry enters the test; only
    // what is connected to sectionClicked runs.
    emit table->horizontalHeader()->sectionClicked(name);
    const std::vector<std::string> sorted = view->Grid().ColumnTexts(name + 1);
    // The order is checked with the program's own cell comparison, not by bytes. The comparison is
    // strict, so equal neighbours count as sorted.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return tabulo::CompareCellTexts(a, b, nullptr) < 0;
    }));
    // The text went into the first row, so finding it at the end shows that the sort really moved
    // rows.
    EXPECT_EQ(sorted.back(), "Žárovka A");
    // Selected rows sort among themselves, the other way on the next click, and stay selected.
    table->selectionModel()->select(QItemSelection(model->index(1, 0), model->index(3, model->columnCount() - 1)),
                                    QItemSelectionModel::ClearAndSelect);
    // The column already stands ascending from the click above, so the first click on the selected
    // rows turns them descending and the second ascending again.
    for (bool ascending : {false, true}) {
        emit table->horizontalHeader()->sectionClicked(name);
        std::vector<std::string> now = view->Grid().ColumnTexts(name + 1);
        std::vector<std::string> expected = sorted;
        // Model rows 1 to 3 are entries 1 to 3 of the column, hence the half-open range from
        // begin() + 1 to begin() + 4; the rows outside it must keep their places. The factor -1
        // turns the comparison round: a result of 1 becomes -1, so the greater text comes first.
        std::sort(expected.begin() + 1, expected.begin() + 4, [&](const std::string& a, const std::string& b) {
            return tabulo::CompareCellTexts(a, b, nullptr) * (ascending ? 1 : -1) < 0;
        });
        EXPECT_EQ(now, expected) << ascending;
        // selectedRows counts a row only when all its columns are selected, which is why the
        // selection above reaches to the last column.
        EXPECT_EQ(table->selectionModel()->selectedRows().size(), 3);
    }
    // Undo and redo of a sort select its rows again.
    for (int command : {tabulo::kCmdUndo, tabulo::kCmdRedo}) {
        // The selection is cleared first, so the three rows found afterwards can only come from
        // the undo or redo itself.
        table->selectionModel()->clearSelection();
        frame.RunCommand(command);
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 3) << command;
        // selectedRows promises no order, so the smallest index is looked up; 1 is the top row of
        // the sorted block.
        EXPECT_EQ(std::min_element(selected.begin(), selected.end())->row(), 1) << command;
    }
    // The command is a toggle: the one that switched list mode on above switches it off here.
    frame.RunCommand(tabulo::kCmdListMode);
    // Outside list mode a heading click says where sorting is.
    emit table->horizontalHeader()->sectionClicked(name);
    EXPECT_EQ(view->Grid().ColumnTexts(name + 1).size(), sorted.size());
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(), tabulo::Text(1341));

    // A row in, two rows out.
    table->setCurrentIndex(model->index(1, 0));
    frame.RunCommand(tabulo::kCmdInsertRow);
    EXPECT_EQ(model->rowCount(), rows + 1);
    // One selected cell in a row is enough for the deletion to take the whole row. With the
    // inserted row there are rows + 1, and two fewer leave rows - 1.
    table->selectionModel()->select(QItemSelection(model->index(2, 0), model->index(3, 0)),
                                    QItemSelectionModel::ClearAndSelect);
    frame.RunCommand(tabulo::kCmdDeleteRows);
    EXPECT_EQ(model->rowCount(), rows - 1);

    // A column in through its dialog, another one out.
    const int columns = model->columnCount();
    // The new column takes the place of the current one, so with the focus in column 1 its header
    // is expected at 1 and the old column moves right.
    table->setCurrentIndex(model->index(0, 1));
    // The answer has to be armed before the command runs: the modal dialog holds RunCommand until
    // it closes, and the timer fires inside the dialog's event loop.
    AnswerNextDialog([](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        edit->setText(QStringLiteral("Poznámka"));
        // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal
        // is sent by hand for whatever in the dialog listens to it.
        emit edit->textEdited(edit->text());
        d->accept();
    });
    frame.RunCommand(tabulo::kCmdInsertColumn);
    ASSERT_EQ(model->columnCount(), columns + 1);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Poznámka"));
    model->setData(model->index(0, 1), QStringLiteral("nová"), Qt::EditRole);
    // With columns + 1 columns in the table, index columns is the last one, so the column just
    // inserted at 1 is not the one deleted.
    table->setCurrentIndex(model->index(0, columns));
    table->selectionModel()->select(model->index(0, columns), QItemSelectionModel::ClearAndSelect);
    frame.RunCommand(tabulo::kCmdDeleteColumns);
    EXPECT_EQ(model->columnCount(), columns);

    // Undo the column deletion, redo it, undo it again.
    frame.RunCommand(tabulo::kCmdUndo);
    EXPECT_EQ(model->columnCount(), columns + 1);
    // The sequence ends on an undo on purpose for what follows: the table is saved with the
    // deleted column back in it.
    frame.RunCommand(tabulo::kCmdRedo);
    frame.RunCommand(tabulo::kCmdUndo);
    EXPECT_EQ(model->columnCount(), columns + 1);

    frame.RunCommand(57603);  // save
    EXPECT_FALSE(view->Modified());
    // A second document, apart from the frame's, reads the file from disk, so the comparison
    // cannot be met by what the open view holds in memory.
    tabulo::DocumentServices services;
    tabulo::TableDocument again(services);
    std::string pending = "Lamps$";
    ASSERT_TRUE(again.Open(book, pending).ok());
    tabulo::TableView readBack;
    readBack.Fill(again.Table());
    // GridTexts starts at grid row 0, one above the first data row, so that row is compared along
    // with the data.
    EXPECT_EQ(GridTexts(readBack), GridTexts(*view));
}

// No workbook is needed, so the test makes its own app and frame and leaves the fixture's empty.
// The frame refers to the app and is declared after it, so it is destroyed first, the same order
// TearDown keeps.
TEST_F(TabuloWindowTest, LanguageSwitchRelabelsMenusAndPanes) {
    tabulo::TabuloApp app(places_, store_);
    ASSERT_EQ(app.Start({}), tabulo::StartStep::Run);
    ASSERT_TRUE(app.LoadStyles().ok());
    CTabuloFrame frame(app);
    frame.show();
    ASSERT_FALSE(frame.menuBar()->actions().isEmpty());
    EXPECT_EQ(frame.menuBar()->actions().front()->text(), QStringLiteral("&Soubor"));
    AnswerNextDialog([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>();
        combo->setCurrentIndex(combo->findText(QStringLiteral("English")));
        d->accept();
    });
    // Qt's standard buttons speak the program's language too.
    const auto buttons = [] {
        // The box is built only to read its buttons and is never shown. It therefore does not
        // become the active modal widget and cannot take the answer armed above for the language
        // dialog.
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QStringList texts;
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) texts << box.button(b)->text().remove('&');
        return texts;
    };
    // The Czech button texts come from a translation file that may not be installed. Without it
    // the Czech button checks are left out, while under CI its absence is a failure; the rest of
    // the test runs either way.
    const bool czechQt = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_cs.qm");
    if (!czechQt && std::getenv("CI")) ADD_FAILURE() << "Qt's Czech texts (qt6-translations-l10n) are missing";
    if (czechQt) {
        EXPECT_EQ(buttons(), (QStringList{"Ano", "Ne", "Zrušit"}));
    }
    frame.RunCommand(tabulo::kCmdLanguage);
    EXPECT_EQ(app.Language(), "en");
    EXPECT_EQ(frame.menuBar()->actions().front()->text(), QStringLiteral("&File"));
    // SetUp stored "cs", so the choice must also reach the settings and not just the running
    // program.
    EXPECT_EQ(store_.GetString("Options", "lang", ""), "en");
    // English is the language of Qt's source texts, so this check needs no translation file and
    // runs unconditionally.
    EXPECT_EQ(buttons(), (QStringList{"Yes", "No", "Cancel"}));

    // Qt's translators belong to the application and outlive this frame, and SetUpTestSuite
    // installs the Czech texts only once per process. Switching back leaves them Czech for the
    // tests that follow.
    AnswerNextDialog([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>();
        combo->setCurrentIndex(combo->findText(QStringLiteral("Čeština")));
        d->accept();
    });
    frame.RunCommand(tabulo::kCmdLanguage);
    EXPECT_EQ(app.Language(), "cs");
    if (czechQt) {
        EXPECT_EQ(buttons(), (QStringList{"Ano", "Ne", "Zrušit"}));
    }
}

// The status bar's texts, left to right after the message pane.
QStringList PaneTexts(CTabuloFrame& frame) {
    QStringList texts;
    // Only direct children count, so a label inside another widget of the status bar does not
    // shift the positions. Callers find the lock panes as the last two entries.
    for (QLabel* label : frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        texts << label->text();
    }
    return texts;
}

TEST_F(TabuloWindowTest, LockPanesShowTheKeyboardState) {
    tabulo::TabuloApp app(places_, store_);
    ASSERT_EQ(app.Start({}), tabulo::StartStep::Run);
    ASSERT_TRUE(app.LoadStyles().ok());
    CTabuloFrame frame(app);
    frame.show();
    QStringList panes = PaneTexts(frame);
    ASSERT_GE(panes.size(), 4);
    EXPECT_EQ(panes.mid(panes.size() - 2), (QStringList{"", ""}));

    // Setting a reader refreshes the panes at once: no key event is sent between this call and the
    // check. The first member of KeyLocks drives CAP, the second NUM.
    frame.SetKeyLockReader([] { return tabulo::KeyLocks{true, false}; });
    panes = PaneTexts(frame);
    EXPECT_EQ(panes.mid(panes.size() - 2), (QStringList{"CAP", ""}));
    frame.SetKeyLockReader([] { return tabulo::KeyLocks{false, true}; });
    panes = PaneTexts(frame);
    EXPECT_EQ(panes.mid(panes.size() - 2), (QStringList{"", "NUM"}));

    // Under X11 the default reader follows the state key events carry.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // A new frame is needed, because the first one has had its reader replaced and no longer uses
    // the default.
    CTabuloFrame defaults(app);
    // The sixth argument is the native modifier state. 0x12 is X11's LockMask (0x02) together with
    // Mod2Mask (0x10), the usual place of Num Lock, so both panes light up although Qt's own
    // modifiers say NoModifier.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38, 'a', 0x12, QStringLiteral("a"));
    QApplication::sendEvent(&defaults, &release);
    panes = PaneTexts(defaults);
    EXPECT_EQ(panes.mid(panes.size() - 2), (QStringList{"CAP", "NUM"}));
    // 0x01 is the Shift bit alone: it must clear both panes and not pass for a lock.
    QKeyEvent plain(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, 38, 'a', 0x01, QStringLiteral("a"));
    QApplication::sendEvent(&defaults, &plain);
    panes = PaneTexts(defaults);
    EXPECT_EQ(panes.mid(panes.size() - 2), (QStringList{"", ""}));
}

TEST_F(TabuloWindowTest, CompanionSheetGivesDecimalsListsAndDescriptions) {
    const std::string book = dir_ / "lamps.xls";
    // The companion sheet is matched by name, LampsInfo for Lamps, and its columns by header.
    // Under Power stand the description, then dbDouble;3 for three decimals, and, after an empty
    // cell, the values offered in the list, 10 and 20.
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Power", "Name"}, {7, 10}, {-2, -2}, {{"58.25", "A"}, {"36", "B"}}},
                                         {"LampsInfo", {"Power"}, {10}, {-2},
                                          {{"Power in W"}, {"dbDouble;3"}, {""}, {"10"}, {"20"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    CTabuloFrame& frame = *frame_;
    QTableView* table = frame.ActiveTable();
    QAbstractItemModel* model = table->model();
    // Three decimals in the user's locale.
    const char point = tabulo::NumberLocale::FromEnvironment().decimalPoint;
    EXPECT_EQ(model->data(model->index(0, 0)).toString().toStdString(), std::string("58") + point + "250");
    table->setCurrentIndex(model->index(1, 0));
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Power in W"));
    // Opening the editor is what creates the combo box. Its two entries show that the description,
    // the type and the empty cell above the values do not get into the list.
    table->edit(model->index(1, 0));
    auto* combo = table->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("10"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("20"));

    // The progress control over the message pane.
    frame.SetStatusProgress(50, 200, "Mažu řádky", true, false);
    // 50 of 200 gives the 25% in the text; the call with -1 for both numbers below takes the
    // control away again.
    EXPECT_TRUE(frame.Progress()->isVisible());
    EXPECT_EQ(frame.Progress()->Bar().ShownText(), "Mažu řádky : 25%");
    frame.SetStatusProgress(-1, -1, "", false, false);
    EXPECT_FALSE(frame.Progress()->isVisible());
}

// An edit of the last cell asks before a row is added: Yes adds one row that
// one undo takes away again, No adds nothing and moves one cell left.
TEST_F(TabuloWindowTest, AnEditOfTheLastCellAsksBeforeAddingARow) {
    // The fixture switches this question off for the other tests. It is switched on before
    // OpenLamps, which starts the program on this store.
    store_.SetInt("Options", "askOnAddRowOnEnd", 1);
    const std::string book = dir_ / "lamps.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2}, {{"A", "36"}, {"B", "58"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    QTableView* table = frame_->ActiveTable();
    tabulo::TableView* view = frame_->ActiveView();
    QAbstractItemModel* model = table->model();
    ASSERT_EQ(model->rowCount(), 2);
    QString asked;
    // The answer writes to asked by reference, so asked has to live until the box has come. If
    // none comes, the timer keeps trying until TearDown moves the round on, and then stops without
    // calling the answer.
    auto answer = [&asked](QMessageBox::StandardButton button) {
        AnswerNextDialog([&asked, button](QDialog* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            asked = box->windowTitle() + " / " + box->text();
            box->button(button)->click();
        });
    };

    answer(QMessageBox::No);
    // Row 1, column 1 is the last cell of this two by two table.
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("60"), Qt::EditRole));
    // Lets whatever the edit has queued run before the results are looked at.
    QApplication::processEvents();
    EXPECT_EQ(asked, QStringLiteral("Přidat řádek / Přidat na konec tabulky nový řádek?"));
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(table->currentIndex(), model->index(1, 0));

    // Emptied so that the text of the first question cannot pass for the second.
    asked.clear();
    answer(QMessageBox::Yes);
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("61"), Qt::EditRole));
    QApplication::processEvents();
    EXPECT_FALSE(asked.isEmpty());
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(view->Grid().ColumnTexts(1), (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(table->currentIndex(), model->index(1, 1));
    view->Undo();  // the added row, in one step; the edit stays
    // The grid counts one row more than the model, the one above the data: 3 here means the two
    // data rows are left. In the same way Text(2, 2) below is the model's cell (1, 1).
    EXPECT_EQ(view->Grid().RowCount(), 3);
    EXPECT_EQ(view->Grid().Text(2, 2), "61");

    // A cell that is not the last one asks nothing.
    asked.clear();
    ASSERT_TRUE(model->setData(model->index(0, 1), QStringLiteral("37"), Qt::EditRole));
    QApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(view->Grid().RowCount(), 3);
}

// A table without rows shows its headers and the corner "#" only.
TEST_F(TabuloWindowTest, AnEmptyTableShowsOnlyTheCorner) {
    const std::string book = dir_ / "empty.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2}, {}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    QTableView* table = frame_->ActiveTable();
    EXPECT_EQ(table->model()->rowCount(), 0);
    // The corner button is a direct child of the table view, so buttons deeper in the tree are not
    // picked up by mistake.
    auto* corner = table->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->text(), QStringLiteral("#"));
    EXPECT_TRUE(corner->isVisible());
    EXPECT_GT(corner->width(), corner->fontMetrics().horizontalAdvance(QStringLiteral("#")));
    EXPECT_GT(corner->height(), corner->fontMetrics().height() / 2);
    // The "#" is painted: the corner differs from the same corner without it.
    const QImage shown = corner->grab().toImage();
    // text() alone would be right even if nothing drew it, so the same button is grabbed with and
    // without its text and the pictures compared. The text is put back afterwards.
    corner->setText(QString());
    const QImage blank = corner->grab().toImage();
    corner->setText(QStringLiteral("#"));
    EXPECT_NE(shown, blank);
}

// A view whose last column was deleted shows the pack's picture in the
// middle of its empty area, in the picture's own size.
TEST_F(TabuloWindowTest, AViewWithoutColumnsShowsThePicture) {
    const std::string book = dir_ / "one.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    QTableView* table = frame_->ActiveTable();
    table->setCurrentIndex(table->model()->index(0, 0));
    table->selectionModel()->select(table->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    frame_->RunCommand(tabulo::kCmdDeleteColumns);
    ASSERT_EQ(table->model()->columnCount(), 0);
    // The picture's frame colour (#1F3A68) appears nowhere else.
    const QImage image = table->viewport()->grab().toImage();
    // The box starts inside out, so the first matching pixel sets all four edges. A right edge
    // still at -1 means that no pixel matched.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(0x1F, 0x3A, 0x68)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no picture";
    // Both edges are inclusive, hence the + 1.
    EXPECT_EQ(right - left + 1, 48);
    EXPECT_EQ(bottom - top + 1, 32);
    // Whole-number division puts an odd spare pixel on the right: in a width of 401 the picture
    // starts at (401 - 48) / 2 = 176 and leaves 177 after it.
    EXPECT_EQ(left, (image.width() - 48) / 2);
    EXPECT_EQ(top, (image.height() - 32) / 2);
}

TEST_F(TabuloWindowTest, LoadingShowsItsProgressAndAMovingSnake) {
    const std::string book = dir_ / "KVX-0012.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/data/KVX-0012.xls", book);
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    // One bar serves each kind of progress, and it keeps its text and style while hidden. That is
    // how the finished load can still be examined here, and why the later checks look for styles
    // left over.
    const tabulo::ProgressBar& bar = frame_->Progress()->Bar();
    // The rows were counted through to the end, and the bar is gone.
    EXPECT_EQ(bar.ShownText(), "Načítám tabulku Lamps ze souboru " + book + " : 100%");
    EXPECT_FALSE(bar.Style() & tabulo::ProgressBar::kSnake);
    EXPECT_FALSE(frame_->Progress()->isVisible());

    // Work without a known end runs on another thread while the snake moves.
    std::thread::id worker;
    // The call returns only after the work is done, so worker can be read straight after it. The
    // sleep gives the snake time to leave position 0, which is checked below.
    frame_->RunWithActivity("Načítám x.xls", [&] {
        worker = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(bar.Style() & tabulo::ProgressBar::kSnake);
    EXPECT_EQ(bar.ShownText(), "Načítám x.xls");
    EXPECT_GT(bar.Position(), 0);
    // The next bar with a known end grows from the left without a snake.
    frame_->SetStatusProgress(1, 4, "Načítám tabulku", true, false);
    // The snake style of the run before must be gone, or a bar with a known end would go on moving
    // instead of showing 1 of 4 as 25%.
    EXPECT_EQ(bar.Style() & (tabulo::ProgressBar::kSnake | tabulo::ProgressBar::kFromRight), 0);
    EXPECT_EQ(bar.ShownText(), "Načítám tabulku : 25%");
    frame_->SetStatusProgress(-1, -1, "", false, false);
}

// Column order moves the last column to the front with the focus and the
// selected rows; one undo puts it back. Fixed columns freeze the first two
// data columns and move the focus after them; again, they thaw.
TEST_F(TabuloWindowTest, ColumnOrderAndFixedColumns) {
    const std::string book = dir_ / "lamps.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"A", "B", "C"}, {10, 10, 10}, {-2, -2, -2},
                                          {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    CTabuloFrame& frame = *frame_;
    QTableView* table = frame.ActiveTable();
    QAbstractItemModel* model = table->model();
    const auto headers = [model] {
        QStringList h;
        for (int c = 0; c < model->columnCount(); ++c) h << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return h.join(QLatin1Char(','));
    };

    table->setCurrentIndex(model->index(1, 2));
    table->selectionModel()->select(QItemSelection(model->index(0, 2), model->index(1, 2)), QItemSelectionModel::ClearAndSelect);
    // Checked first, so a command that is not available shows up here and not as a wrong column
    // order later.
    ASSERT_TRUE(tabulo::ViewCommandState(tabulo::kCmdColumnOrder, frame.State()).enabled);
    AnswerNextDialog([](QDialog* d) {
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            // The button is found by its text from the language pack. The dialog opens on the
            // focused column C, and each click moves it one place: A,B,C becomes A,C,B and then
            // C,A,B.
            if (b->text() == QString::fromStdString(tabulo::Text(1946))) {
                b->click();
                b->click();
            }
        }
        d->accept();
    });
    frame.RunCommand(tabulo::kCmdColumnOrder);
    EXPECT_EQ(headers(), QStringLiteral("C,A,B"));
    EXPECT_EQ(model->data(model->index(2, 0)).toString(), QStringLiteral("c3"));
    EXPECT_EQ(table->currentIndex(), model->index(1, 0));
    QModelIndexList selected = table->selectionModel()->selectedIndexes();
    // selectedIndexes gives no fixed order, so the list is sorted before it is compared.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QModelIndexList{model->index(0, 0), model->index(1, 0)}));
    frame.RunCommand(tabulo::kCmdUndo);
    EXPECT_EQ(headers(), QStringLiteral("A,B,C"));
    // Two clicks in the dialog made one undo step, so nothing is left to undo.
    EXPECT_FALSE(frame.ActiveView()->CanUndo());

    table->setCurrentIndex(model->index(0, 0));
    // The selection decides how many columns freeze: it spans columns 0 and 1, so two are fixed
    // and the focus goes to column 2.
    table->selectionModel()->select(QItemSelection(model->index(0, 0), model->index(0, 1)), QItemSelectionModel::ClearAndSelect);
    frame.RunCommand(tabulo::kCmdFixedColumns);
    EXPECT_EQ(FrozenColumns::CountOf(table), 2);
    EXPECT_TRUE(FrozenColumns::Of(table)->Overlay()->isVisible());
    EXPECT_EQ(table->currentIndex(), model->index(0, 2));
    EXPECT_TRUE(frame.State().fixedColumns);
    frame.RunCommand(tabulo::kCmdFixedColumns);
    EXPECT_EQ(FrozenColumns::CountOf(table), 0);
    // Thawing hides the overlay but keeps the object, so it can still be asked for here.
    EXPECT_FALSE(FrozenColumns::Of(table)->Overlay()->isVisible());
    EXPECT_EQ(table->currentIndex(), model->index(0, 2));
}

// OK in the options: new decimals round the default-decimal numbers of
// every open table as one undo group each; the wrap width is shown in
// millimetres (a stored 5 as 10) and kept in pixels; Cancel changes nothing.
TEST_F(TabuloWindowTest, OptionsRoundEveryTableAndConvertTheWrapWidth) {
    const std::string first = dir_ / "first.xls";
    const std::string second = dir_ / "second.xls";
    for (const std::string& book : {first, second}) {
        tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Flux", "Name"}, {7, 10}, {-2, -2},
                                              {{"1.234567", "A"}, {"2.5", "B"}}}});
    }
    ASSERT_NO_FATAL_FAILURE(OpenLamps(first));
    CTabuloFrame& frame = *frame_;
    tabulo::TableView* firstView = frame.ActiveView();
    app_->PendingTable() = "Lamps$";
    ASSERT_TRUE(frame.OpenFile(second));
    tabulo::TableView* secondView = frame.ActiveView();
    ASSERT_NE(firstView, secondView);
    // A reference to the live options: what the dialog stores on OK is seen through it without
    // fetching them again.
    tabulo::COptions& o = app_->Options();
    o.breakTextWidth = 5;
    o.decimals = 2;

    // Stays at -1 if the dialog has no box with the suffix mm, and the check below then fails.
    int shownWidth = -1;
    AnswerNextDialog([&shownWidth](QDialog* d) {
        for (QSpinBox* spin : d->findChildren<QSpinBox*>()) {
            if (spin->suffix() == QStringLiteral(" mm")) shownWidth = spin->value();
        }
        d->reject();
    });
    frame.RunCommand(tabulo::kCmdOptions);
    EXPECT_EQ(shownWidth, 10);
    EXPECT_EQ(o.breakTextWidth, 5);  // Cancel: as it was

    AnswerNextDialog([](QDialog* d) {
        for (QSpinBox* spin : d->findChildren<QSpinBox*>()) {
            if (spin->maximum() == 9 && spin->value() == 2) {
                spin->setValue(3);  // "decimals", the first of the two
                break;
            }
        }
        d->accept();
    });
    frame.RunCommand(tabulo::kCmdOptions);
    EXPECT_EQ(o.decimals, 3);
    // The pixel count depends on the display, so the expected value is worked out with the frame's
    // own resolution.
    EXPECT_EQ(o.breakTextWidth, tabulo::PixelsFromMillimetres(10, frame.logicalDpiX()));
    const char point = tabulo::NumberLocale::FromEnvironment().decimalPoint;
    for (tabulo::TableView* view : {firstView, secondView}) {
        // At three decimals 1.234567 rounds to 1.235 and 2.5 is filled up to 2.500.
        EXPECT_EQ(view->Grid().ColumnTexts(1), (std::vector<std::string>{std::string("1") + point + "235",
                                                                         std::string("2") + point + "500"}));
        EXPECT_EQ(view->Grid().ColumnTexts(2), (std::vector<std::string>{"A", "B"}));
        ASSERT_FALSE(view->Actions().empty());
        EXPECT_EQ(view->Actions().front().oldText, tabulo::Text(1323));
    }
    EXPECT_TRUE(frame.ActiveTable()->styleSheet().contains(QStringLiteral("gridline-color")));
    frame.RunCommand(tabulo::kCmdUndo);  // the active (second) table at once
    // The undo brings back the texts the grid held before the rounding, where the file's 2.5 stood
    // with six decimals. Both cells return in one step, so nothing more can be undone.
    EXPECT_EQ(secondView->Grid().ColumnTexts(1), (std::vector<std::string>{"1.234567", "2.500000"}));
    EXPECT_FALSE(secondView->CanUndo());
}

// The editing toolbar hides for a read-only table and shows again for an
// editable one when its window becomes active.
TEST_F(TabuloWindowTest, EditingToolbarFollowsTheActiveTable) {
    const std::string editable = dir_ / "editable.xls";
    const std::string locked = dir_ / "locked.xls";
    for (const std::string& book : {editable, locked}) {
        tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}}}});
    }
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_NO_FATAL_FAILURE(OpenLamps(editable));
    CTabuloFrame& frame = *frame_;
    auto* bar = frame.findChild<QToolBar*>(QStringLiteral("table"));
    ASSERT_NE(bar, nullptr);
    QMdiArea* area = frame.findChild<QMdiArea*>();
    // Remembered now, because opening the second workbook makes another window the active one.
    QMdiSubWindow* editableWindow = area->activeSubWindow();
    EXPECT_TRUE(bar->isVisible());
    app_->PendingTable() = "Lamps$";
    ASSERT_TRUE(frame.OpenFile(locked));
    ASSERT_TRUE(frame.ActiveDocument()->ReadOnly());
    EXPECT_FALSE(bar->isVisible());

    // The grid's context menu offers only what the read-only table allows.
    std::map<QString, bool> offered;
    // A context menu is a popup and not a modal dialog, so AnswerNextDialog would not find it.
    // This timer looks once only; if no menu is up by then, offered stays empty and the check on
    // its entries fails.
    QTimer::singleShot(50, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) offered[a->text()] = a->isEnabled();
        }
        menu->close();
    });
    QTableView* lockedTable = frame.ActiveTable();
    // The position is in viewport coordinates, as visualRect gives them. The menu holds this call
    // until the timer closes it, so offered is filled when the next line reads it.
    emit lockedTable->customContextMenuRequested(lockedTable->visualRect(lockedTable->model()->index(0, 0)).center());
    // Both entries are looked for first, since at() throws on a key that is not there.
    ASSERT_TRUE(offered.count(QStringLiteral("&Kopírovat")) && offered.count(QStringLiteral("&Vložit řádek")));
    EXPECT_TRUE(offered.at(QStringLiteral("&Kopírovat")));
    EXPECT_FALSE(offered.at(QStringLiteral("&Vložit řádek")));
    area->setActiveSubWindow(editableWindow);
    EXPECT_TRUE(bar->isVisible());
}

}  // namespace
