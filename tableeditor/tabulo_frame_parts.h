#pragma once
// What the parts of the main window share: the child window of one table,
// the table chooser and message box the documents ask through, and the
// small conversions to Qt text.
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tableeditor/core/grid_search.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/toolbar_kit.h"
#include "tableeditor/grid_table_model.h"
#include "tableeditor/tabulo_dialogs.h"
#include "tableeditor/tabulo_frame.h"

namespace tabulo_ui {

using tabulo::GridModel;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString T(int id) { return Q(tabulo::Text(id)); }

// Where a run without anyone to answer ends instead of showing a dialog:
// true when the text was refused (the run ends), false to show it.
using Refusal = std::function<bool(const std::string&)>;

// The table choice of an opened file as the list dialog.
class ListChooser : public tabulo::TableChooser {
public:
    ListChooser(QWidget* parent, Refusal refused) : parent_(parent), refused_(std::move(refused)) {}
    int Choose(const std::vector<std::string>& tables, const std::string& prompt) override {
        std::string text = prompt;
        for (const std::string& t : tables) text += "\n  " + t;
        if (refused_(text + "\n" + tabulo::Text(tabulo::kMsgNameTheTable))) return -1;
        TableChoiceDlg dialog(parent_, tables, prompt, tabulo::Text(1148));
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
    }

private:
    QWidget* parent_;
    Refusal refused_;
};

class BoxHost : public orvia::MessageHost {
public:
    BoxHost(QWidget* parent, Refusal refused) : parent_(parent), refused_(std::move(refused)) {}
    orvia::MsgAnswer ShowMessage(const std::string& text, orvia::MsgIcon, orvia::MsgButtons buttons) override {
        if (refused_(text)) return buttons == orvia::MsgButtons::YesNo ? orvia::MsgAnswer::No : orvia::MsgAnswer::Ok;
        if (buttons == orvia::MsgButtons::YesNo) {
            return QMessageBox::question(parent_, QStringLiteral("Tabulo"), Q(text), QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes
                       ? orvia::MsgAnswer::Yes
                       : orvia::MsgAnswer::No;
        }
        QMessageBox::information(parent_, QStringLiteral("Tabulo"), Q(text));
        return orvia::MsgAnswer::Ok;
    }

private:
    QWidget* parent_;
    Refusal refused_;
};

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The text of a command in the document menu, as a dialog title.
inline QString CommandTitle(int id) {
    QString text = Q(tabulo::CommandText(tabulo::CurrentPack(), id));
    text.remove(QStringLiteral("…"));
    return text.trimmed();
}

}  // namespace tabulo_ui

struct CTabuloFrame::Child {
    using GridModel = tabulo::GridModel;
    std::unique_ptr<tabulo::TableDocument> doc;
    tabulo::TableView view;
    GridTableModel* model = nullptr;
    QTableView* table = nullptr;
    QMdiSubWindow* window = nullptr;
    std::string fileTitle;
    tabulo::SearchMarks marks;
    tabulo::SearchRequest search;
    bool foundCells = false;
    bool listMode = false;

    // The selected grid range; false when nothing is selected.
    bool Selection(int& r1, int& c1, int& r2, int& c2) const {
        r1 = c1 = 1 << 30;
        r2 = c2 = -1;
        for (const QModelIndex& i : table->selectionModel()->selectedIndexes()) {
            r1 = std::min(r1, i.row() + GridModel::kFirstDataRow);
            r2 = std::max(r2, i.row() + GridModel::kFirstDataRow);
            c1 = std::min(c1, i.column() + GridModel::kFirstDataColumn);
            c2 = std::max(c2, i.column() + GridModel::kFirstDataColumn);
        }
        if (r2 < 0) r1 = c1 = -1;
        return r2 >= 0;
    }
};
