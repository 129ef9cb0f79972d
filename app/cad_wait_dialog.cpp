#include "app/cad_wait_dialog.h"

#include <QCoreApplication>

#include "app/core/shell_string_ids.h"
#include "dialogs/core/dialog_string_ids.h"
#include "platform/string_table.h"

namespace {

// A request that ends sooner shows no dialog at all.
constexpr qint64 kShowAfterMs = 300;

}  // namespace

void CadWaitDialog::Begin() {
    End();
    dialog_ = new QProgressDialog(QString::fromStdString(orvia::LoadString(orvia::shell::kIdsWaitingForCad)),
                                  QString::fromStdString(orvia::LoadString(orvia::dialogs::kIdsStorno)), 0, 0,
                                  parent_);
    dialog_->setObjectName("CadWaitDialog");
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->hide();  // shown only when the wait lasts
    since_.start();
}

bool CadWaitDialog::Cancelled() {
    if (!dialog_) return false;
    if (dialog_->isHidden() && since_.elapsed() >= kShowAfterMs) dialog_->show();
    QCoreApplication::processEvents();
    return dialog_ && dialog_->wasCanceled();
}

void CadWaitDialog::End() {
    if (dialog_) dialog_->deleteLater();
    dialog_ = nullptr;
}
