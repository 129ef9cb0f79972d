#include "platform/host.h"

#include <atomic>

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

namespace {

class SilentMessageHost : public MessageHost {
public:
    MsgAnswer ShowMessage(const std::string&, MsgIcon, MsgButtons buttons) override {
        return FirstButtonAnswer(buttons);
    }
};

class SilentLogHost : public LogHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string&) override {}
    void AddText(const std::string&) override {}
    void Clear() override {}
};

class SilentProgressHost : public ProgressHost {
public:
    void ShowProgress(int, int) override {}
    void SetStatusText(const std::string&) override {}
};

// The stop flag is kept even here: a tool may set it (on an interrupt, say)
// and an engine that raises it itself must see it to end its loops.
class SilentBusyHost : public BusyHost {
public:
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PumpMessages() override {}
    bool Aborted() const override { return aborted_.load(); }
    void SetAborted(bool aborted) override { aborted_.store(aborted); }

private:
    std::atomic<bool> aborted_{false};
};

}  // namespace

Host SilentHost() {
    static SilentMessageHost messages;
    static SilentLogHost log;
    static SilentProgressHost progress;
    static SilentBusyHost busy;
    return Host{&messages, &log, &progress, &busy};
}

// ---------------------------------------------------------------- recording fakes

MsgAnswer RecordingMessageHost::ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    shown.push_back({text, icon, buttons});
    if (answers.empty()) return FirstButtonAnswer(buttons);
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingBusyHost::PumpMessages() {
    ++pumps;
    if (abortAtPump > 0 && pumps == abortAtPump) aborted = true;
}

}  // namespace orvia
