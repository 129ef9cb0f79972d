#pragma once
// The Qt side of the host interfaces that the core uses: message boxes and
// the wait cursor, the event pump and the stop flag.
#include <QString>
#include <atomic>

#include "platform/host.h"

class QWidget;

// Message boxes with the program's title, parented to the main window.
class QtMessageHost : public orvia::MessageHost {
public:
    explicit QtMessageHost(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    orvia::MsgAnswer ShowMessage(const std::string& text, orvia::MsgIcon icon,
                                 orvia::MsgButtons buttons) override;

private:
    QWidget* parent_;
};

// Wait cursor, event pump and the stop flag. The flag is atomic so that a
// calculation on a worker thread may poll it too.
class QtBusyHost : public orvia::BusyHost {
public:
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PumpMessages() override;
    bool Aborted() const override { return aborted_.load(); }
    void SetAborted(bool aborted) override { aborted_.store(aborted); }

private:
    std::atomic<bool> aborted_{false};
};
