/*
 * Shows the document's luminaire types as a table and lets the user pick one, rename it, tidy the
 * list, copy it or draw it in a CAD program. The document holds the list and the grid is a view of
 * it: the constructor rebuilds the list and fills the grid, and clearing or sorting changes the
 * document first and then refills. Hidden data in column 0 ties a grid row to its entry in the
 * document. Copying and drawing read the grid back, so they use what the user sees.
 */
#include "dialogs/luminaires_legend_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "cad/automation_tables.h"
#include "cad/cad_string_ids.h"
#include "dialogs/cad_pick_buttons.h"
#include "dialogs/core/cad_link.h"
#include "dialogs/core/program_cad_link.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/grid_ctrl.h"
#include "platform/string_table.h"

namespace {

QString Text(int id) { return QString::fromStdString(orvia::LoadString(id)); }

}  // namespace

LuminairesLegendDialog::LuminairesLegendDialog(orvia::document::COrviaDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setWindowTitle(Text(orvia::cad::kIdsLegendCaption));
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridCtrl(this);
    grid_->setObjectName("g1051");
    grid_->SetColumnCount(orvia::cad::kLegendColumnCount);
    // Row 0 holds the headers and the data starts at row 1, which is why the code below treats a
    // row number under 1 as no data row.
    grid_->SetRowCount(1);
    const auto headers = orvia::cad::LegendHeaders();
    for (int c = 0; c < orvia::cad::kLegendColumnCount; ++c) grid_->SetItemText(0, c, headers[static_cast<std::size_t>(c)]);
    grid_->SetEditable(true);
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    auto* sort = new QPushButton(Text(orvia::cad::kIdsLegendSort), this);
    auto* clear = new QPushButton(Text(orvia::cad::kIdsLegendClear), this);
    auto* copy = new QPushButton(Text(orvia::cad::kIdsLegendCopy), this);
    draw_ = new QPushButton(Text(orvia::cad::kIdsLegendDraw), this);
    auto* cancel = new QPushButton(Text(orvia::dialogs::kIdsStorno), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    sort->setObjectName("b1229");
    clear->setObjectName("b1228");
    copy->setObjectName("b1157");
    draw_->setObjectName("b1156");
    ok->setDefault(true);
    buttons->addWidget(sort);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    for (QPushButton* b : {copy, draw_, cancel, ok}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // Drawing needs a CAD program; none can be driven here.
    ShowPickButtons(orvia::dialogs::CurrentCadLink(), {draw_});

    connect(ok, &QPushButton::clicked, this, &LuminairesLegendDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(copy, &QPushButton::clicked, this, &LuminairesLegendDialog::OnCopy);
    connect(clear, &QPushButton::clicked, this, &LuminairesLegendDialog::OnClear);
    connect(sort, &QPushButton::clicked, this, &LuminairesLegendDialog::OnSort);
    connect(draw_, &QPushButton::clicked, this, &LuminairesLegendDialog::OnDrawInCad);
    grid_->onDblClick = [this](int, int) { OnOK(); };
    // Only the designation column is written to the document. Text typed into another column lives
    // in the grid alone and is lost at the next FillGrid.
    grid_->onEndEdit = [this](int row, int column) {
        if (column != orvia::cad::kLegendDesignationColumn || row < 1) return;
        orvia::cad::SetLegendDesignation(doc_, grid_->GetItemData(row, 0), grid_->GetItemText(row, column));
    };

    // The rebuild comes before FillGrid, which reads the document's list; the other way round the
    // grid would show the list as it was before.
    doc_.RebuildLuminaireLampList();
    FillGrid();
    const auto& s = doc_.Settings;
    // Both coordinates must be above 0 for the stored geometry to apply. With x = 0 and y = 50 the
    // dialog takes the default size and its position is left to the platform.
    if (s.lxLuminairesLegendDialog > 0 && s.lyLuminairesLegendDialog > 0)
        setGeometry(s.lxLuminairesLegendDialog, s.lyLuminairesLegendDialog, s.lsxLuminairesLegendDialog,
                    s.lsyLuminairesLegendDialog);
    else
        resize(760, 320);
}

void LuminairesLegendDialog::FillGrid() {
    grid_->DeleteNonFixedRows();
    for (const orvia::cad::LegendGridRow& row : orvia::cad::LegendGrid(doc_)) {
        const int r = grid_->InsertRow(row.cells[0]);
        for (int c = 1; c < orvia::cad::kLegendColumnCount; ++c) grid_->SetItemText(r, c, row.cells[static_cast<std::size_t>(c)]);
        // The entry number travels with the row, so OnOK and the designation edit find the
        // document's entry without relying on the row number.
        grid_->SetItemData(r, 0, row.entry);
    }
    grid_->AutoSizeColumns();
}

// The cells as the grid shows them, edits of other columns included.
std::vector<orvia::cad::LegendGridRow> LuminairesLegendDialog::GridRows() const {
    std::vector<orvia::cad::LegendGridRow> rows;
    for (int r = 1; r < grid_->RowCount(); ++r) {
        orvia::cad::LegendGridRow row;
        for (int c = 0; c < orvia::cad::kLegendColumnCount; ++c) row.cells[static_cast<std::size_t>(c)] = grid_->GetItemText(r, c);
        row.entry = grid_->GetItemData(r, 0);
        rows.push_back(std::move(row));
    }
    return rows;
}

void LuminairesLegendDialog::OnOK() {
    const CellRange range = grid_->GetSelectedRange();
    // With several rows selected the topmost one counts: a selection of rows 3 to 5 returns the
    // entry of row 3.
    if (range.minRow < 1) return;  // no data row chosen: the dialog stays
    const int index = grid_->GetItemData(range.minRow, 0);
    if (index < 0) return;
    selectedIndex_ = index;
    selectedLampText_ = grid_->GetItemText(range.minRow, 4);
    accept();
}

void LuminairesLegendDialog::OnCopy() {
    QApplication::clipboard()->setText(QString::fromStdString(orvia::cad::LegendClipboardText(doc_, GridRows())));
}

// The list is saved with the project: a change marks it modified.
void LuminairesLegendDialog::OnClear() {
    // Comparing the sizes is enough here, since removal can only shorten the list.
    const std::size_t before = doc_.LuminaireLamps().size();
    doc_.RemoveUnusedLuminaireLamps();
    if (doc_.LuminaireLamps().size() != before) doc_.SetModifiedFlag();
    FillGrid();
}

void LuminairesLegendDialog::OnSort() {
    // Sorting keeps the length, so a copy of the whole list is needed to see whether the order
    // changed. A list already in order leaves the modified flag alone.
    const std::vector<orvia::model::CLuminaireLamp> before = doc_.LuminaireLamps();
    doc_.SortLuminaireLamps();
    if (doc_.LuminaireLamps() != before) doc_.SetModifiedFlag();
    FillGrid();
}

void LuminairesLegendDialog::done(int result) {
    // Accepting and rejecting both pass through done, so the geometry is kept after Cancel as well
    // as after OK. geometry() leaves out the window frame, as setGeometry in the constructor
    // expects.
    const QRect r = geometry();
    auto& s = doc_.Settings;
    s.lxLuminairesLegendDialog = r.x();
    s.lyLuminairesLegendDialog = r.y();
    s.lsxLuminairesLegendDialog = r.width();
    s.lsyLuminairesLegendDialog = r.height();
    QDialog::done(result);
}

void LuminairesLegendDialog::OnDrawInCad() {
    namespace cad = orvia::cad;
    orvia::dialogs::CadLink& link = orvia::dialogs::CurrentCadLink();
    // The points are picked before the program is detected, so a cancelled pick ends here without
    // a message. A detection result other than 1 also returns silently; only a failed drawing is
    // reported, and only if the host supplies a message service.
    const auto corners = link.PickTwoPoints();
    if (!corners) return;
    const auto& [first, second] = *corners;
    cad::CadConnection state;
    if (cad::DetectCadProgram(cad::CurrentWindowSystem(), cad::CurrentAutomation(), state) != 1) return;
    // The LT kind and full AutoCAD of the first family get the commands
    // typed into their command window.
    const cad::TypedSender typed = orvia::dialogs::TypedIntoTextWindow();
    const orvia::Status drawn = cad::DrawLegend(state, cad::CurrentWindowSystem(), cad::CurrentAutomation(),
                                                {first.x, first.y}, {second.x, second.y}, doc_.Header().DxfScale,
                                                cad::LegendCadRows(doc_, GridRows()), typed);
    if (!drawn && doc_.HostServices().messages)
        doc_.HostServices().messages->ShowMessage(drawn.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
}
