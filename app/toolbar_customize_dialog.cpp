/*
 * Runs a modal dialog with one check box per toolbar and changes the bars only after OK, so Cancel
 * leaves them untouched.
 */
#include "app/toolbar_customize_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

bool RunToolbarCustomizeDialog(QWidget* parent, const std::vector<QToolBar*>& bars) {
    QDialog dialog(parent);
    dialog.setObjectName("ToolbarCustomizeDialog");
    dialog.setWindowTitle(QString::fromStdString(orvia::LoadString(orvia::shell::kIdsToolbarsTitle)));
    auto* layout = new QVBoxLayout(&dialog);
    std::vector<std::pair<QCheckBox*, QToolBar*>> boxes;
    for (QToolBar* bar : bars) {
        auto* box = new QCheckBox(bar->windowTitle(), &dialog);
        // isHidden() is the bar's own setting; isVisible() would be false for every bar while the
        // window is not shown.
        box->setChecked(!bar->isHidden());
        layout->addWidget(box);
        boxes.emplace_back(box, bar);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    // "Checked" equal to "hidden" means the box was changed, so only those bars are touched.
    for (auto& [box, bar] : boxes)
        if (box->isChecked() == bar->isHidden()) bar->setVisible(box->isChecked());
    return true;
}
