/*
 * Carries out the program's message and busy requests with Qt. A message has its icon and button
 * set translated to Qt's values, is shown modally, and the button pressed is translated back to
 * the program's own answer. The wait cursor and event pumping go straight to the application
 * object, so they affect all its windows.
 */
#include "app/qt_hosts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

namespace {

QMessageBox::Icon ToQtIcon(orvia::MsgIcon icon) {
    switch (icon) {
        case orvia::MsgIcon::None: return QMessageBox::NoIcon;
        case orvia::MsgIcon::Information: return QMessageBox::Information;
        case orvia::MsgIcon::Warning: return QMessageBox::Warning;
        case orvia::MsgIcon::Error: return QMessageBox::Critical;
        case orvia::MsgIcon::Question: return QMessageBox::Question;
    }
    // Reached only by a value outside the enumeration; the message is then shown without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(orvia::MsgButtons buttons) {
    switch (buttons) {
        case orvia::MsgButtons::Ok: return QMessageBox::Ok;
        case orvia::MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case orvia::MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case orvia::MsgButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case orvia::MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case orvia::MsgButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Translates the pressed button back. Ok has no case of its own: it shares the default with any
// button not listed.
orvia::MsgAnswer FromQt(int button) {
    switch (button) {
        case QMessageBox::Cancel: return orvia::MsgAnswer::Cancel;
        case QMessageBox::Yes: return orvia::MsgAnswer::Yes;
        case QMessageBox::No: return orvia::MsgAnswer::No;
        case QMessageBox::Retry: return orvia::MsgAnswer::Retry;
        case QMessageBox::Abort: return orvia::MsgAnswer::Abort;
        case QMessageBox::Ignore: return orvia::MsgAnswer::Ignore;
        default: return orvia::MsgAnswer::Ok;
    }
}

}  // namespace

orvia::MsgAnswer QtMessageHost::ShowMessage(const std::string& text, orvia::MsgIcon icon,
                                            orvia::MsgButtons buttons) {
    QMessageBox box(ToQtIcon(icon),
                    QString::fromStdString(orvia::LoadString(orvia::shell::kIdsAppTitle)),
                    QString::fromStdString(text), ToQtButtons(buttons), parent_);
    // Closing the box with Escape or its frame counts as the cancelling answer.
    if (buttons == orvia::MsgButtons::YesNo) box.setEscapeButton(QMessageBox::No);
    // exec() blocks the caller but runs its own event loop, so timers and repaints go on
    // meanwhile. Closing a Yes/No box gives No.
    return FromQt(box.exec());
}

// Qt keeps override cursors on a stack, so each call needs its own EndWaitCursor: after two begins
// and one end the wait cursor still shows.
void QtBusyHost::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtBusyHost::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

// User input is handled too, so slots and event handlers can run inside this call; the caller must
// be ready for its state to change meanwhile.
void QtBusyHost::PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
