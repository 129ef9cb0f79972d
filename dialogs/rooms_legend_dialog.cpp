/*
 * Shows the legend rows in an editable grid and hands the grid's current texts to the clipboard or
 * the CAD link. The constructor builds rows_ once and puts rows_[i] into grid row i + 1, below the
 * header; OnEndEdit and Rows both depend on that offset. An edit goes to the document when it
 * ends, so closing the window by either button takes nothing back. Copying and drawing both start
 * from Rows, which reads the grid again. On closing, done stores the geometry that the next
 * constructor restores.
 */
#include "dialogs/rooms_legend_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/cad_pick_buttons.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/grid_ctrl.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CRoomsLegendDialog::CRoomsLegendDialog(orvia::document::COrviaDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc) {
    setObjectName("RoomsLegend");
    setWindowTitle(Q(orvia::LoadString(dlg::kIdsRoomsLegendCaption)));
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridCtrl(this);
    grid_->setObjectName("1211");
    grid_->SetColumnCount(dlg::kLegendColumns);
    grid_->SetFixedColumnCount(0);
    grid_->SetEditable(true);
    grid_->SetRowCount(1);
    for (int k = 0; k < dlg::kLegendColumns; ++k)
        grid_->SetItemText(0, k, dlg::LegendHeaders()[static_cast<std::size_t>(k)]);
    rows_ = dlg::BuildLegendRows(doc_);
    for (const dlg::LegendRow& row : rows_) {
        const int r = grid_->InsertRow(row.cells[0]);
        for (int k = 1; k < dlg::kLegendColumns; ++k) grid_->SetItemText(r, k, row.cells[static_cast<std::size_t>(k)]);
    }
    grid_->AutoSizeColumns();
    // Hooked up only after the grid is filled, so the filling above cannot reach the document as
    // edits.
    grid_->onEndEdit = [this](int row, int column) { OnEndEdit(row, column); };
    layout->addWidget(grid_);

    auto* buttons = new QDialogButtonBox(this);
    auto* copy = buttons->addButton(QString::fromUtf8("Kopírovat"), QDialogButtonBox::ActionRole);
    copy->setObjectName("1157");
    cad_ = buttons->addButton(QString::fromUtf8("Kreslit v CAD"), QDialogButtonBox::ActionRole);
    cad_->setObjectName("1156");
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(Q(orvia::LoadString(dlg::kIdsStorno)), QDialogButtonBox::RejectRole);
    // Push buttons in a QDialog are auto-default unless told otherwise; Enter could then copy or
    // draw instead of pressing OK.
    for (QPushButton* b : {copy, cad_}) b->setAutoDefault(false);
    ShowPickButtons(dlg::CurrentCadLink(), {cad_});
    layout->addWidget(buttons);
    connect(copy, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(cad_, &QPushButton::clicked, this, [this] { OnDrawInCad(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(720, 320);
    const auto& s = doc_.Settings;
    // The stored place counts only when both coordinates are above 0; otherwise the 720 by 320
    // default stands. A stored size is raised to the minimum: 150 by 90 opens as 200 by 120.
    if (s.lxRoomsLegendDialog > 0 && s.lyRoomsLegendDialog > 0)
        setGeometry(s.lxRoomsLegendDialog, s.lyRoomsLegendDialog, std::max(200, s.lsxRoomsLegendDialog),
                    std::max(120, s.lsyRoomsLegendDialog));
}

std::vector<dlg::LegendRow> CRoomsLegendDialog::Rows() const {
    // Starting from a copy of rows_ keeps whatever a row holds besides its cells; only the cell
    // texts are replaced.
    std::vector<dlg::LegendRow> rows = rows_;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int k = 0; k < dlg::kLegendColumns; ++k)
            rows[i].cells[static_cast<std::size_t>(k)] = grid_->GetItemText(static_cast<int>(i) + 1, k);
    return rows;
}

// Names reach the document at once; the shown values are only drawn and copied.
void CRoomsLegendDialog::OnEndEdit(int row, int column) {
    // Row 0 is the header and has no entry in rows_; grid row 1 belongs to rows_[0].
    if (row < 1 || row > static_cast<int>(rows_.size())) return;
    dlg::ApplyLegendEdit(doc_, rows_[static_cast<std::size_t>(row - 1)], column, grid_->GetItemText(row, column));
}

void CRoomsLegendDialog::OnCopy() { QApplication::clipboard()->setText(Q(dlg::LegendClipboardText(Rows()))); }

// The corner: the left of the two points and the upper.
void CRoomsLegendDialog::OnDrawInCad() {
    dlg::CadLink& link = dlg::CurrentCadLink();
    const auto corners = link.PickTwoPoints();
    if (!corners) return;
    const auto& [first, second] = *corners;
    // Y grows upwards in the drawing, so the upper point has the larger y: picks (1000, 1000) and
    // (3000, 2000) give the corner (1000, 2000).
    const double x = std::min(first.x, second.x);
    const double y = std::max(first.y, second.y);
    for (const std::string& command :
         dlg::LegendCadCommands(Rows(), doc_.Header().DxfScale, x, y, doc_.CadKind == 3))
        if (!link.SendCommand(command).ok()) return;
}

// QDialog's accept and reject both end in done, so the geometry is stored however the window is
// closed. It must be read before the base call hides the window.
void CRoomsLegendDialog::done(int result) {
    const QRect r = geometry();
    doc_.Settings.lxRoomsLegendDialog = r.x();
    doc_.Settings.lyRoomsLegendDialog = r.y();
    doc_.Settings.lsxRoomsLegendDialog = r.width();
    doc_.Settings.lsyRoomsLegendDialog = r.height();
    QDialog::done(result);
}
