// A save that has to ask asks in a message box, whichever way its table
// came into the window (opened, another table of the same file, imported),
// and long after the open: Ano writes, Ne leaves the file as it was and
// says why nothing was written.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTableView>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "dbaccess/cdata.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/tests/tabulo_window_fixture.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The dialogs a command is expected to show, answered in order as each
// comes up; the texts of the message boxes among them are noted. The
// answering timers share the script's state, so they may outlive it (not
// its test).
class DialogScript {
public:
    using Step = std::function<void(QDialog*, std::vector<std::string>& shown)>;

    // The next message box: its text noted, `button` pressed.
    DialogScript& Press(QMessageBox::StandardButton button) {
        return Then([button](QDialog* d, std::vector<std::string>& shown) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_TRUE(box) << "expected a message box, got " << d->metaObject()->className();
            shown.push_back(box->text().toStdString());
            KeepShot(box, "i48-save-" + std::to_string(shown.size()));
            ASSERT_TRUE(box->button(button)) << box->text().toStdString();
            box->button(button)->click();
        });
    }
    // The next file dialog takes `path`.
    DialogScript& File(const std::string& path) {
        return Then([path](QDialog* d, std::vector<std::string>&) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name) << "expected a file dialog, got " << d->metaObject()->className();
            name->setText(QString::fromStdString(path));
            d->accept();
        });
    }
    DialogScript& Then(Step step) {
        state_->steps.push_back(std::move(step));
        return *this;
    }
    // Starts answering the dialogs that come from now on.
    void Start() const { Poll(state_, 200, DialogAnswerRound()); }
    bool Done() const { return state_->steps.empty(); }
    const std::vector<std::string>& Shown() const { return state_->shown; }

private:
    struct State {
        std::deque<Step> steps;
        std::vector<std::string> shown;
    };
    static void Poll(std::shared_ptr<State> state, int tries, int round) {
        QTimer::singleShot(25, [state, tries, round] {
            // Done, or gone with its test.
            if (state->steps.empty() || round != DialogAnswerRound()) return;
            // The next look first: a step may open the next dialog and wait in it.
            if (tries > 0) Poll(state, tries - 1, round);
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->isVisible() && !dialog->property("answered").toBool()) {
                dialog->setProperty("answered", true);
                Step step = std::move(state->steps.front());
                state->steps.pop_front();
                step(dialog, state->shown);
            }
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class TabuloSaveQuestionsTest : public TabuloWindowTest {
protected:
    void Edit(int row, int column, const QString& text) {
        QAbstractItemModel* model = frame_->ActiveTable()->model();
        ASSERT_TRUE(model->setData(model->index(row, column), text, Qt::EditRole));
        // What follows an edit (a row added after the last one) comes first.
        QApplication::processEvents();
        ASSERT_TRUE(frame_->ActiveDocument()->Modified());
    }
    // Runs `command` while `script` answers its dialogs; every dialog of
    // the script must have come.
    void Run(int command, DialogScript& script) {
        script.Start();
        frame_->RunCommand(command);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "a dialog the command should have shown did not come";
    }
    QMdiSubWindow* WindowOf(const std::string& table) {
        for (QMdiSubWindow* w : frame_->findChild<QMdiArea*>()->subWindowList()) {
            frame_->findChild<QMdiArea*>()->setActiveSubWindow(w);
            if (frame_->ActiveDocument()->TableName() == table) return w;
        }
        return nullptr;
    }
};

constexpr QMessageBox::StandardButton kNe = QMessageBox::No;
constexpr QMessageBox::StandardButton kAno = QMessageBox::Yes;
const std::string kChanged = "Soubor byl mezitím změněn jiným programem. Přepsat?";

// Two tables of one workbook in two windows, each edited and saved: the
// second save finds the file changed by the first and asks.
TEST_F(TabuloSaveQuestionsTest, TwoWindowsOfOneWorkbookAskBeforeOverwritingEachOther) {
    const std::string book = dir_ / "book.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name", "Power"}, {10, 7}, {-2, -2}, {{"A", "36"}, {"B", "58"}}},
                                         {"Other", {"Code"}, {10}, {-2}, {{"K1"}, {"K9"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    DialogScript choose;
    choose.Then([](QDialog* d, std::vector<std::string>&) {
        auto* list = d->findChild<QListWidget*>();
        ASSERT_TRUE(list);
        const auto found = list->findItems(QStringLiteral("Other"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.front());
        d->accept();
    });
    Run(49094, choose);
    ASSERT_EQ(frame_->ActiveDocument()->TableName(), "Other$");
    Edit(0, 0, QStringLiteral("K2"));
    DialogScript none;
    Run(57603, none);
    ASSERT_FALSE(frame_->ActiveDocument()->Modified());
    const std::string afterOther = Bytes(book);

    ASSERT_TRUE(WindowOf("Lamps$"));
    Edit(0, 0, QStringLiteral("Zářivka"));
    DialogScript no;
    no.Press(kNe).Press(QMessageBox::Ok);
    Run(57603, no);
    ASSERT_EQ(no.Shown().size(), 2u);
    EXPECT_EQ(no.Shown()[0], kChanged);
    EXPECT_EQ(no.Shown()[1], "Tabulka nebyla uložena: soubor " + book +
                                 " mezitím změnil jiný program a nebyl přepsán. Soubor zůstal beze změny.");
    EXPECT_EQ(Bytes(book), afterOther);
    EXPECT_TRUE(frame_->ActiveDocument()->Modified());

    DialogScript yes;
    yes.Press(kAno);
    Run(57603, yes);
    EXPECT_EQ(yes.Shown(), std::vector<std::string>{kChanged});
    EXPECT_FALSE(frame_->ActiveDocument()->Modified());
    // Both windows' edits are in the file, read back by the database layer.
    const auto lamps = tabulo::testing::ReadSheet(book, "Lamps$");
    ASSERT_EQ(lamps.size(), 3u);
    EXPECT_EQ(lamps[1][0], "Zářivka");
    EXPECT_EQ(lamps[2][0], "B");
    EXPECT_EQ(tabulo::testing::ReadSheet(book, "Other$"),
              (std::vector<std::vector<std::string>>{{"Code"}, {"K2"}, {"K9"}}));
}

// Save As of an opened table onto a workbook that holds a sheet of its
// name asks before replacing it.
TEST_F(TabuloSaveQuestionsTest, SaveAsOntoAnExistingSheetAsksAndFollowsTheAnswer) {
    const std::string book = dir_ / "book.xls";
    const std::string target = dir_ / "target.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}}}});
    tabulo::testing::MakeWorkbook(target, {{"Lamps", {"Name"}, {10}, {-2}, {{"theirs"}}},
                                           {"Keep", {"Code"}, {10}, {-2}, {{"K1"}}}});
    const std::string before = Bytes(target);
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    Edit(0, 0, QStringLiteral("mine"));
    const std::string exists = "Soubor už obsahuje tabulku Lamps$.\nNahradit ji?";
    // The file dialog asks on its own whether to replace the file; then the sheet question.
    DialogScript no;
    no.File(target).Press(kAno).Press(kNe).Press(QMessageBox::Ok);
    Run(57604, no);
    ASSERT_EQ(no.Shown().size(), 3u);
    EXPECT_EQ(no.Shown()[1], exists);
    EXPECT_EQ(no.Shown()[2], "Tabulka nebyla uložena: soubor " + target +
                                 " už obsahuje tabulku Lamps$, která nebyla nahrazena. Soubor zůstal beze změny.");
    EXPECT_EQ(Bytes(target), before);
    EXPECT_EQ(frame_->ActiveDocument()->Path(), book);
    EXPECT_TRUE(frame_->ActiveDocument()->Modified());

    DialogScript yes;
    yes.File(target).Press(kAno).Press(kAno);
    Run(57604, yes);
    ASSERT_EQ(yes.Shown().size(), 2u);
    EXPECT_EQ(yes.Shown()[1], exists);
    EXPECT_EQ(frame_->ActiveDocument()->Path(), target);
    EXPECT_EQ(tabulo::testing::ReadSheet(target, "Lamps$"), (std::vector<std::vector<std::string>>{{"Name"}, {"mine"}}));
    EXPECT_EQ(tabulo::testing::ReadSheet(target, "Keep$"), (std::vector<std::vector<std::string>>{{"Code"}, {"K1"}}));
}

// An imported table, once saved, is asked like an opened one when another
// program changes its workbook.
TEST_F(TabuloSaveQuestionsTest, AnImportedTableAsksWhenAnotherProgramChangedItsWorkbook) {
    const std::string book = dir_ / "book.xls";
    tabulo::testing::MakeWorkbook(book, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}}}});
    ASSERT_NO_FATAL_FAILURE(OpenLamps(book));
    const std::string text = dir_ / "lamps.txt";
    std::ofstream(text) << "Name\tPower\nKruh\t36\n";
    DialogScript import;
    import.File(text).Then([](QDialog* d, std::vector<std::string>&) {
        auto* combo = d->findChild<QComboBox*>();
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(2);  // the tab
        d->accept();
    });
    Run(49093, import);
    ASSERT_EQ(frame_->ActiveDocument()->TableName(), "lamps$");
    const std::string saved = dir_ / "imported.xls";
    DialogScript saveAs;
    saveAs.File(saved);
    Run(57604, saveAs);
    ASSERT_EQ(frame_->ActiveDocument()->Path(), saved);

    {
        // Another program, which takes no notice of the window's lock, adds a row meanwhile.
        std::filesystem::permissions(saved, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        CData other;
        ASSERT_EQ(other.Open(saved, "Excel 8.0", 0, 0), 1);
        ASSERT_EQ(other.OpenTable("lamps$"), 1);
        ASSERT_EQ(other.AddRow(), 1);
        ASSERT_EQ(other.SetStringValue(0, "Cizí", -1), 1);
        ASSERT_EQ(other.Close(), 1);
    }
    const std::string before = Bytes(saved);
    Edit(0, 1, QStringLiteral("58"));
    DialogScript no;
    no.Press(kNe).Press(QMessageBox::Ok);
    Run(57603, no);
    ASSERT_EQ(no.Shown().size(), 2u);
    EXPECT_EQ(no.Shown()[0], kChanged);
    EXPECT_EQ(Bytes(saved), before);

    DialogScript yes;
    yes.Press(kAno);
    Run(57603, yes);
    EXPECT_EQ(yes.Shown(), std::vector<std::string>{kChanged});
    const auto sheet = tabulo::testing::ReadSheet(saved, "lamps$");
    ASSERT_EQ(sheet.size(), 2u) << "the window's table replaces the other program's";
    EXPECT_EQ(sheet[1][0], "Kruh");
    EXPECT_EQ(sheet[1][1], "58");
}

}  // namespace
