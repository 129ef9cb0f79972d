/*
 * Three independent dialogs that exchange plain values with their caller. The folder dialog only
 * carries three texts in and out, with a folder picker beside each. The text input lets a callback
 * of the caller refuse the text before the dialog may end. The value table keeps edits in its grid
 * and writes them to the task area together, after one confirming question, whether it is ended by
 * OK or by the close box.
 */
#include "dialogs/small_dialogs.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/core/value_table.h"
#include "dialogs/grid_ctrl.h"

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// ---------------------------------------------------------------- folders

CFolderSettingsDialog::CFolderSettingsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FolderSettingsDialog");
    setWindowTitle(QString::fromUtf8("Nastavení složek"));
    auto* form = new QFormLayout;
    // Builds one labelled row and returns its edit for the member that keeps it. The button's
    // object name comes from the edit's: "data" gives "dataBrowse".
    auto addRow = [this, form](const char* label, const char* name, const QString& browseTitle) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        auto* browse = new QPushButton("...", this);
        browse->setObjectName(QString(name) + "Browse");
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(browse);
        form->addRow(QString::fromUtf8(label), row);
        // The edit pointer is captured by value, so each button fills the field of its own row
        // even after addRow has returned.
        connect(browse, &QPushButton::clicked, this, [this, edit, browseTitle] { OnBrowseFolder(edit, browseTitle); });
        return edit;
    };
    data_ = addRow("Data", "data", "Data");
    pictures_ = addRow("Obrázky", "pictures", "Pictures");
    documents_ = addRow("Výpočty", "documents", "Documents");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QString::fromUtf8("Storno"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

void CFolderSettingsDialog::SetFolders(const std::string& data, const std::string& pictures,
                                       const std::string& documents) {
    data_->setText(Q(data));
    pictures_->setText(Q(pictures));
    documents_->setText(Q(documents));
}

std::string CFolderSettingsDialog::Data() const { return data_->text().toStdString(); }
std::string CFolderSettingsDialog::Pictures() const { return pictures_->text().toStdString(); }
std::string CFolderSettingsDialog::Documents() const { return documents_->text().toStdString(); }

void CFolderSettingsDialog::OnBrowseFolder(QLineEdit* edit, const QString& title) {
    const QString folder = QFileDialog::getExistingDirectory(this, title, edit->text());
    // The picker returns an empty string when it is cancelled; the field then keeps its text.
    if (!folder.isEmpty()) edit->setText(folder);
}

// ---------------------------------------------------------------- text input

CTextInputDialog::CTextInputDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("TextInputDialog");
    setWindowTitle("Dialog");
    edit_ = new QLineEdit(this);
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(ok);
    resize(360, sizeHint().height());
}

void CTextInputDialog::SetTitle(const std::string& title) {
    if (!title.empty()) setWindowTitle(Q(title));
}

void CTextInputDialog::SetText(const std::string& text) { edit_->setText(Q(text)); }

std::string CTextInputDialog::Text() const { return edit_->text().toStdString(); }

void CTextInputDialog::accept() {
    // A refused text stays in the field, selected so that typing replaces it. Returning before
    // QDialog::accept is what keeps the dialog open.
    if (onOk && !onOk(Text())) {
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- value table

CValueTableDialog::CValueTableDialog(orvia::model::CWorkSystem& area, orvia::MessageHost& messages, QWidget* parent)
    : QDialog(parent), area_(area), messages_(messages) {
    setObjectName("ValueTableDialog");
    setWindowTitle(QString::fromUtf8("Tabulka hodnot"));
    setSizeGripEnabled(true);
    table_ = new GridCtrl(this);
    table_->setObjectName("valueTable");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
    const orvia::dialogs::TextTable cells = orvia::dialogs::ValueTableCells(area_);
    // The column count comes from the first row, so an empty table must not get this far; the grid
    // then stays unfilled and is not made editable.
    if (!cells.empty()) {
        table_->SetColumnCount(static_cast<int>(cells[0].size()));
        table_->SetRowCount(static_cast<int>(cells.size()));
        table_->SetFixedColumnCount(1);
        for (std::size_t r = 0; r < cells.size(); ++r)
            for (std::size_t c = 0; c < cells[r].size(); ++c)
                table_->SetItemText(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
        table_->SetEditable(true);
        table_->AutoSizeColumns();
    }
    // Set after the filling, so only the user's edits count. Nothing resets modified_, so a
    // question answered with No would be asked again by a later attempt.
    table_->onEndEdit = [this](int, int) { modified_ = true; };
    resize(732, 298);
}

// Without an edit it returns false and asks nothing. False therefore means "nothing written", be
// it for lack of changes or because the user did not say Yes.
bool CValueTableDialog::ConfirmAndWrite() {
    if (!modified_) return false;
    if (messages_.ShowMessageId(orvia::dialogs::kIdsKeepChanges, orvia::MsgIcon::Information,
                                orvia::MsgButtons::YesNo) != orvia::MsgAnswer::Yes)
        return false;
    // The cells are built again from the area to get the table's shape and its headings. Only row
    // 1 and column 1 onwards are then replaced from the grid: a table of 4 rows and 5 columns
    // takes back 3 x 4 = 12 values.
    orvia::dialogs::TextTable cells = orvia::dialogs::ValueTableCells(area_);
    for (std::size_t r = 1; r < cells.size(); ++r)
        for (std::size_t c = 1; c < cells[r].size(); ++c)
            cells[r][c] = table_->GetItemText(static_cast<int>(r), static_cast<int>(c));
    orvia::dialogs::WriteValueTable(cells, area_);
    return true;
}

// Accepted tells the caller that the area was written. OK on an unedited table, or with the
// question answered No, ends as Rejected.
void CValueTableDialog::accept() {
    if (ConfirmAndWrite())
        QDialog::accept();
    else
        QDialog::reject();
}

void CValueTableDialog::closeEvent(QCloseEvent* event) {
    if (ConfirmAndWrite()) {
        event->accept();
        // The base class is called directly: this class's own accept would ask the question a
        // second time, since modified_ is still true.
        QDialog::accept();
        return;
    }
    // Nothing was written, so the base class closes the dialog as rejected.
    QDialog::closeEvent(event);
}
