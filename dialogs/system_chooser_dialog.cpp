/*
 * Lists the candidate systems in a one-column grid under a header row and gives back the index of
 * the one picked. Each row carries its system's index as item data, so the row number is never
 * taken for the index. A double click runs OnOK, which stores the index and accepts; Choose wraps
 * the whole run and turns any other ending into -1.
 */
#include "dialogs/system_chooser_dialog.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/irregular_system.h"
#include "dialogs/grid_ctrl.h"
#include "platform/common_string_ids.h"
#include "platform/string_table.h"

SystemChooserDialog::SystemChooserDialog(const orvia::model::CRoom& room, int currentSystem, QWidget* parent)
    : QDialog(parent) {
    const QString caption = QString::fromStdString(orvia::LoadString(orvia::kIdsLampSystemsFolder));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid_ = new GridCtrl(this);
    grid_->setObjectName("g1051");
    grid_->SetColumnCount(1);
    grid_->SetRowCount(1);
    grid_->SetItemText(0, 0, caption.toStdString());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const auto& entry : orvia::dialogs::ChooserEntries(room, currentSystem)) {
        const int row = grid_->InsertRow(entry.name);
        grid_->SetItemData(row, 0, entry.index);
    }
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_);
    // The clicked cell's position is ignored; OnOK goes by the selected row.
    grid_->onDblClick = [this](int, int) { OnOK(); };
    resize(220, 260);
}

void SystemChooserDialog::OnOK() {
    const CellRange range = grid_->GetSelectedRange();
    if (range.minRow < 1) return;  // no data row selected
    const int index = grid_->GetItemData(range.minRow, 0);
    // A row with a negative index cannot be chosen: the dialog stays open and chosen_ keeps its
    // value.
    if (index < 0) return;
    chosen_ = index;
    accept();
}

int SystemChooserDialog::Choose(const orvia::model::CRoom& room, int currentSystem, QWidget* parent) {
    SystemChooserDialog dialog(room, currentSystem, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.ChosenSystem() : -1;
}
