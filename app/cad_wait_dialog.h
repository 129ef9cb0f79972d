#pragma once
// The wait on a CAD program as the window shows it: after a short moment a
// small dialog "Čekám na grafický editor…" with Storno, and the program's
// window keeps answering while the request polls the CAD program. Storno
// ends the wait; the request then gives nothing, silently.
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include "dialogs/core/program_cad_link.h"

class CadWaitDialog : public orvia::dialogs::CadWaitHost {
public:
    explicit CadWaitDialog(QWidget* parent) : parent_(parent) {}
    ~CadWaitDialog() override { End(); }

    void Begin() override;
    bool Cancelled() override;
    void End() override;

private:
    QPointer<QWidget> parent_;
    QPointer<QProgressDialog> dialog_;
    QElapsedTimer since_;
};
