/*
 * Gives the host interfaces their shared non-virtual parts and implements a silent and a recording
 * substitute for a user interface. Text ids are resolved by LoadString and go on to the virtual
 * overloads, so an implementer handles text only.
 */
#include "platform/host.h"

#include "platform/host_fakes.h"
#include "platform/string_table.h"

namespace orvia {

MsgAnswer FirstButtonAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
        case MsgButtons::RetryCancel: return MsgAnswer::Retry;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

MsgAnswer MessageHost::ShowMessageId(int id, MsgIcon icon, MsgButtons buttons) {
    return ShowMessage(LoadString(id), icon, buttons);
}

void LogHost::AddLine(int id) { AddLine(LoadString(id)); }

void LogHost::AddText(int id) { AddText(LoadString(id)); }

// ---------------------------------------------------------------- silent host

Host SilentServices::Complete(const Host& host) {
    // The result holds plain pointers, so this object must outlive it.
    return Host{host.messages ? host.messages : this, host.log ? host.log : this,
                host.progress ? host.progress : this, host.busy ? host.busy : this};
}

Host SilentHost() {
    // Static, so the returned pointers stay valid; all callers share one stop flag, which stays
    // raised until SetAborted(false).
    static SilentServices services;
    return services.Complete({});
}

// ---------------------------------------------------------------- recording fakes

MsgAnswer RecordingMessageHost::ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    shown.push_back({text, icon, buttons});
    // Queued answers are used front first, unchecked against the buttons shown.
    if (answers.empty()) return FirstButtonAnswer(buttons);
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingBusyHost::PumpMessages() {
    ++pumps;
    // With abortAtPump 3, the third pump raises the flag; 0 never does.
    if (abortAtPump > 0 && pumps == abortAtPump) aborted = true;
}

}  // namespace orvia
