/*
 * Shows one luminaire workbook in a table and lets the user filter it, export rows from it and
 * import files into it. FillGrid reads the workbook and stores each row's record number on its
 * first cell; SelectedRows reads those numbers back for the export and the catalogue sheet.
 * Choosing files is kept apart from the work: Export takes a callback that supplies the file, and
 * ImportPaths takes ready paths, so both also run without a file dialog. From construction until
 * closing the window holds a toolbar lock, which is given back exactly once.
 */
#include "app/database_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "app/core/command_table.h"
#include "app/core/database_ui_ids.h"
#include "app/core/file_filter.h"
#include "app/core/message_text.h"
#include "app/core/shell_string_ids.h"
#include "luminaires/workbook_import.h"
#include "platform/string_table.h"

namespace lum = orvia::luminaires;
using orvia::shell::ExportRow;
using orvia::shell::LdtExportReport;

namespace {

// Data slot on a row's first cell that holds its record number. A cell without it reads back as 0,
// which the handlers take as no record.
constexpr int kRecordRole = Qt::UserRole;
constexpr int kColumns = 7;

QString Text(int id) { return QString::fromStdString(orvia::LoadString(id)); }

QPushButton* Button(int textId, const char* name, QWidget* parent) {
    auto* button = new QPushButton(Text(textId), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);  // Enter in the filter box filters, it presses no button
    return button;
}

// The item has no owner until setItem hands it to the table.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// The path is worked out from services_.location, not from the parameter, which has been moved
// from by then. Members are initialised in the order of their declaration, so services_ must stay
// declared before workbookPath_.
CLampDatabaseDialog::CLampDatabaseDialog(DatabaseServices services, long workbookNumber, const QString& manufacturer,
                                         QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      workbookNumber_(workbookNumber),
      manufacturer_(manufacturer.toStdString()),
      workbookPath_(orvia::shell::WorkbookPathOf(services_.location, workbookNumber)) {
    setObjectName("LampDatabaseDialog");
    // The window deletes itself when closed, so it has to be created with new, and a pointer kept
    // to it is dangling afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);

    auto* filterButton = Button(orvia::shell::kIdsFilterButton, "FilterButton", this);
    filterBox_ = new QLineEdit(this);
    filterBox_->setObjectName("FilterBox");
    auto* editButton = Button(orvia::shell::kIdsEditButton, "EditButton", this);
    auto* catalogueButton = Button(orvia::shell::kIdsCatalogueButton, "CatalogueButton", this);
    auto* exportButton = Button(orvia::shell::kIdsExportLdtButton, "ExportLdtButton", this);
    numbering_ = new QCheckBox(Text(orvia::shell::kIdsNumberingBox), this);
    numbering_->setObjectName("NumberingBox");
    numbering_->setChecked(true);
    // The imports are offered only for a workbook that no verification
    // covers: importing into a verified one would lock the next start out.
    auto* importLdtButton = Button(orvia::shell::kIdsImportLdtButton, "ImportLdtButton", this);
    auto* importIesButton = Button(orvia::shell::kIdsImportIesButton, "ImportIesButton", this);
    // One offer decides both buttons; ImportPaths asks for it again, because it can be called
    // without them.
    const orvia::shell::ImportOffer offer = orvia::shell::ImportOfferFor(workbookNumber, services_.verified);
    for (QPushButton* button : {importLdtButton, importIesButton}) {
        button->setEnabled(offer.enabled);
        button->setToolTip(QString::fromStdString(offer.tooltip));
    }

    grid_ = new QTableWidget(this);
    grid_->setObjectName("LuminaireGrid");
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Single cells can be selected, so one row may appear several times in the selection;
    // SelectedRows reduces that to rows.
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* top = new QHBoxLayout;
    top->addWidget(filterButton);
    top->addWidget(filterBox_);
    top->addWidget(editButton);
    top->addWidget(catalogueButton);
    top->addWidget(exportButton);
    top->addWidget(numbering_);
    top->addWidget(importLdtButton);
    top->addWidget(importIesButton);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    connect(filterButton, &QPushButton::clicked, this, &CLampDatabaseDialog::OnFilter);
    connect(filterBox_, &QLineEdit::returnPressed, this, &CLampDatabaseDialog::OnFilter);
    connect(editButton, &QPushButton::clicked, this, &CLampDatabaseDialog::OnEdit);
    connect(catalogueButton, &QPushButton::clicked, this, &CLampDatabaseDialog::OnCatalogueSheet);
    connect(exportButton, &QPushButton::clicked, this, &CLampDatabaseDialog::OnExportLdt);
    connect(importLdtButton, &QPushButton::clicked, this, &CLampDatabaseDialog::OnImportLdt);
    connect(importIesButton, &QPushButton::clicked, this, &CLampDatabaseDialog::OnImportIes);

    // The flag is set only when the call was really made, so that ReleaseLock pairs each 1 with
    // one 0.
    if (services_.enableToolbars) {
        services_.enableToolbars(1);
        lockHeld_ = true;
    }
    setWindowTitle(Text(orvia::shell::kIdsDatabaseDialog) + QLatin1Char(' ') + QString::fromStdString(workbookPath_));
    resize(860, 400);
    // Comes last because it needs the filter box, the grid and the workbook path, and may already
    // show a message.
    FillGrid();
}

// Covers a window destroyed without passing through done(), for example together with its parent.
CLampDatabaseDialog::~CLampDatabaseDialog() { ReleaseLock(); }

// Accepting, rejecting and closing a visible dialog all arrive here, so the toolbars are released
// at once and do not wait for the deletion.
void CLampDatabaseDialog::done(int result) {
    ReleaseLock();
    QDialog::done(result);
}

// Clearing the flag before the call makes a second release do nothing: after done() the destructor
// finds it false.
void CLampDatabaseDialog::ReleaseLock() {
    if (!lockHeld_) return;
    lockHeld_ = false;
    if (services_.enableToolbars) services_.enableToolbars(0);
}

void CLampDatabaseDialog::ShowText(const std::string& text, orvia::MsgIcon icon) const {
    if (services_.host.messages) services_.host.messages->ShowMessage(text, icon, orvia::MsgButtons::Ok);
}

// ---------------------------------------------------------------- grid

void CLampDatabaseDialog::FillGrid() {
    // clear() drops the header texts too, so they are set anew on every fill, after the column
    // count, since labels only reach columns that exist.
    grid_->clear();
    grid_->setRowCount(0);
    grid_->setColumnCount(kColumns);
    QStringList headers;
    for (const auto& header : orvia::shell::LuminaireGridHeaders()) headers << QString::fromStdString(header);
    grid_->setHorizontalHeaderLabels(headers);
    // The filter is taken over here; text typed later has no effect until the next fill.
    filterInForce_ = filterBox_->text().toStdString();

    orvia::shell::LuminaireGrid content;
    {
        // The inner block ends the wait cursor before a failure message can open. Without a busy
        // service there is simply no cursor.
        std::unique_ptr<orvia::WaitCursor> wait;
        if (services_.host.busy) wait = std::make_unique<orvia::WaitCursor>(*services_.host.busy);
        content = orvia::shell::ReadLuminaireGrid(workbookPath_, filterInForce_);
    }
    // The rows were already removed above, so a failed read leaves an empty grid with its headers
    // and not the previous content.
    if (!content.ok) {
        grid_->resizeColumnsToContents();
        ShowText(content.message, orvia::MsgIcon::Warning);
        return;
    }
    grid_->setRowCount(static_cast<int>(content.rows.size()));
    int r = 0;
    for (const auto& row : content.rows) {
        QTableWidgetItem* type = Cell(row.type);
        // A row without a positive record number gets no data, and SelectedRows then reports it
        // with record 0.
        if (row.record > 0) type->setData(kRecordRole, static_cast<qlonglong>(row.record));
        grid_->setItem(r, 0, type);
        grid_->setItem(r, 1, Cell(row.name));
        grid_->setItem(r, 2, Cell(row.protection));
        grid_->setItem(r, 3, Cell(row.source));
        grid_->setItem(r, 4, Cell(row.efficiency));
        grid_->setItem(r, 5, Cell(row.size));
        ++r;
    }
    grid_->resizeColumnsToContents();
    // Brings the last row into view.
    if (r > 0) grid_->scrollToItem(grid_->item(r - 1, 0));
}

// Gives whole rows from a selection of cells, including unselected rows in between: cells in grid
// rows 2 and 5 yield rows 2 to 5, numbered 3 to 6 because ExportRow counts from 1. No selection
// gives an empty list.
std::vector<ExportRow> CLampDatabaseDialog::SelectedRows() const {
    std::vector<ExportRow> rows;
    const auto selected = grid_->selectedItems();
    if (selected.isEmpty()) return rows;
    // The selection is taken as the range from its first to its last row.
    int first = grid_->rowCount(), last = -1;
    // The starting values lie outside the grid on opposite sides, so the first item sets both
    // ends.
    for (const QTableWidgetItem* item : selected) {
        first = std::min(first, item->row());
        last = std::max(last, item->row());
    }
    for (int r = first; r <= last; ++r) {
        const QTableWidgetItem* type = grid_->item(r, 0);
        rows.push_back({r + 1, type ? static_cast<long>(type->data(kRecordRole).toLongLong()) : 0});
    }
    return rows;
}

// ---------------------------------------------------------------- buttons

void CLampDatabaseDialog::OnEdit() {
    StartTabulo(services_, orvia::shell::TabuloFor(orvia::shell::TabuloCaller::DialogEdit, services_.programFolder,
                                                   workbookPath_));
}

void CLampDatabaseDialog::OnCatalogueSheet() {
    const auto rows = SelectedRows();
    // Only the topmost row of the range counts; if it has no record, nothing happens, even when a
    // lower row has one.
    if (rows.empty() || rows.front().record <= 0) return;
    if (services_.catalogueSheet) {
        services_.catalogueSheet(workbookNumber_, rows.front().record);
        return;
    }
    // With no catalogue service, the message names the function by the button's own caption,
    // trimmed of surrounding spaces.
    const std::string caption = Text(orvia::shell::kIdsCatalogueButton).trimmed().toStdString();
    ShowText(orvia::shell::MessageText(orvia::shell::kIdsNotAvailable, caption), orvia::MsgIcon::Information);
}

// Shared by the button and ExportRows, which differ only in how the file is chosen. The numbering
// box is read at the moment of the export.
LdtExportReport CLampDatabaseDialog::Export(
    const std::vector<ExportRow>& rows, std::function<std::optional<std::string>(const std::string&)> choose) {
    orvia::shell::LdtExportJob job;
    job.access = {services_.location, services_.verified, services_.host.messages};
    job.workbook = workbookNumber_;
    job.manufacturer = manufacturer_;
    job.numbered = numbering_->isChecked();
    job.chooseFirstFile = std::move(choose);
    return orvia::shell::ExportLuminaires(rows, job);
}

void CLampDatabaseDialog::OnExportLdt() {
    const QString filter =
        QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(lum::kIdsLdtFilter)));
    Export(SelectedRows(), [this, filter](const std::string& proposed) -> std::optional<std::string> {
        // The save dialog asks before it lets the user replace a file.
        const QString path = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(proposed), filter);
        // An empty path means the user cancelled; nullopt passes that on to the export job.
        if (path.isEmpty()) return std::nullopt;
        return path.endsWith(QLatin1String(".ldt"), Qt::CaseInsensitive) ? path.toStdString()
                                                                           : (path + QLatin1String(".ldt")).toStdString();
    });
}

// Ignores the proposed name and answers with the given file, so no save dialog appears.
LdtExportReport CLampDatabaseDialog::ExportRows(const std::vector<ExportRow>& rows, const std::string& firstFile) {
    return Export(rows, [firstFile](const std::string&) -> std::optional<std::string> { return firstFile; });
}

// filterId only decides which files the dialog lists; the chosen paths go on without their kind.
void CLampDatabaseDialog::ImportFiles(int filterId) {
    const QString filter = QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(filterId)));
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QString(), QString(), filter);
    if (chosen.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& file : chosen) files.push_back(file.toStdString());
    ImportPaths(files);
}

bool CLampDatabaseDialog::ImportPaths(const std::vector<std::string>& files) {
    // A verified workbook never takes an import from here (see the buttons).
    if (!orvia::shell::ImportOfferFor(workbookNumber_, services_.verified).enabled) return false;
    // Scoped as in FillGrid, so the wait cursor is gone before the grid is refilled.
    std::vector<lum::WorkbookImportResult> results;
    {
        std::unique_ptr<orvia::WaitCursor> wait;
        if (services_.host.busy) wait = std::make_unique<orvia::WaitCursor>(*services_.host.busy);
        results = lum::ImportPhotometricFiles(workbookPath_, files, services_.host.messages);
    }
    const bool anyImported = std::any_of(results.begin(), results.end(), [](const auto& r) { return r.ok; });
    // The grid shows what the workbook now holds, also after a failure
    // that left the files before it imported.
    if (anyImported) FillGrid();
    // True only for a complete run: the last result must be good and there must be one per file.
    // With three files and results of good, then failed, the grid is refilled for the first file
    // but the answer is false. The empty check comes first because back() needs an element.
    return !results.empty() && results.back().ok && results.size() == files.size();
}
