#include "app/command_run.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/core/command_ids.h"
#include "app/core/command_rules.h"
#include "app/core/command_table.h"
#include "app/main_frame.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/property_sheet.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace {

struct RunState {
    CommandRun run;
    bool shot = false;
    bool failed = false;
};

void Say(const std::string& text) {
    std::fprintf(stdout, "orvia: %s\n", text.c_str());
    std::fflush(stdout);
}

bool Save(QWidget* window, RunState& state) {
    if (state.run.screenshotFile.empty()) return true;
    state.shot = true;
    if (window->grab().save(QString::fromStdString(state.run.screenshotFile))) return true;
    std::fprintf(stderr, "orvia: cannot write %s\n", state.run.screenshotFile.c_str());
    state.failed = true;
    return false;
}

// A dialog that our commands opened and that is still on screen.
QWidget* OpenDialog(const CMainFrame& frame) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &frame && window->isVisible() && qobject_cast<QDialog*>(window) != nullptr) return window;
    return nullptr;
}

void RunOne(CMainFrame& frame, const std::shared_ptr<RunState>& state, const std::string& text, bool last) {
    const int id = static_cast<int>(orvia::dialogs::AtolPrefix(text));
    const orvia::shell::CommandInfo* command = orvia::shell::FindCommand(id);
    if (command == nullptr) {
        Say(orvia::Format(orvia::LoadString(orvia::dialogs::kIdsUnknownCommand).c_str(), text.c_str()));
        return;
    }
    frame.UpdateCommandStates();
    if (orvia::shell::EvaluateCommand(*command, frame.CurrentState()).enable == orvia::shell::Enable::Disabled) {
        Say(orvia::Format(orvia::LoadString(orvia::dialogs::kIdsCommandDisabled).c_str(), id));
        return;
    }
    // A modal dialog runs its own loop inside RunCommand: a timer inside
    // that loop takes its picture (for the last command) and cancels it.
    auto* watcher = new QTimer(&frame);
    watcher->setInterval(150);
    QObject::connect(watcher, &QTimer::timeout, &frame, [state, last] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (last && !state->shot) Save(modal, *state);
        CancelCommandWindow(modal);
    });
    watcher->start();
    frame.RunCommand(id);
    watcher->stop();
    watcher->deleteLater();
}

void Finish(CMainFrame& frame, const std::shared_ptr<RunState>& state) {
    QWidget* dialog = OpenDialog(frame);
    if (!state->shot) Save(dialog ? dialog : static_cast<QWidget*>(&frame), *state);
    while ((dialog = OpenDialog(frame)) != nullptr) {
        CancelCommandWindow(dialog);
        QApplication::processEvents();
        if (dialog == OpenDialog(frame)) dialog->hide();  // a dialog that refuses to go
    }
    QApplication::exit(state->failed ? 1 : 0);
}

}  // namespace

void CancelCommandWindow(QWidget* window) {
    if (auto* sheet = qobject_cast<PropertySheet*>(window))
        sheet->Cancel();
    else if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

void ScheduleCommandRun(CMainFrame& frame, CommandRun run) {
    auto state = std::make_shared<RunState>();
    state->run = std::move(run);
    QTimer::singleShot(400, &frame, [&frame, state] {
        // Not through RunOne: the calculation's own windows are not to be
        // cancelled.
        if (state->run.calculate) frame.RunCommand(orvia::shell::cmd::kStartCalc);
        const auto& commands = state->run.commands;
        // Nothing to run or photograph: the window stays open for the user.
        if (commands.empty() && state->run.screenshotFile.empty()) return;
        for (std::size_t i = 0; i < commands.size(); ++i) RunOne(frame, state, commands[i], i + 1 == commands.size());
        // Let a modeless dialog lay itself out before its picture.
        QTimer::singleShot(500, &frame, [&frame, state] { Finish(frame, state); });
    });
}
