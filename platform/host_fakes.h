#pragma once
// Recording fakes of the host interfaces, for tests.
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"

namespace orvia {

class RecordingMessageHost : public MessageHost {
public:
    struct Shown { std::string text; MsgIcon icon; MsgButtons buttons; };
    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    std::vector<Shown> shown;
    // Answers given in order; when empty, the first button's answer.
    std::deque<MsgAnswer> answers;
};

class RecordingLogHost : public LogHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string& text) override { log += "\r\n" + text; lines.push_back(text); }
    void AddText(const std::string& text) override { log += text; }
    void Clear() override { log.clear(); lines.clear(); }
    std::string log;                 // the pane's text as it would show
    std::vector<std::string> lines;  // texts given to AddLine
};

class RecordingProgressHost : public ProgressHost {
public:
    void ShowProgress(int elapsedSeconds, int percent) override { percents.push_back(percent); lastElapsed = elapsedSeconds; }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    std::vector<int> percents;
    std::vector<std::string> statusTexts;
    int lastElapsed = 0;
};

class RecordingBusyHost : public BusyHost {
public:
    void BeginWaitCursor() override { ++waitDepth; ++waitCount; }
    void EndWaitCursor() override { --waitDepth; }
    void PumpMessages() override;
    bool Aborted() const override { return aborted; }
    void SetAborted(bool value) override { aborted = value; }
    int waitDepth = 0;
    int waitCount = 0;
    int pumps = 0;
    // When positive, the flag is set at that pump call (simulates the stop button).
    int abortAtPump = 0;
    bool aborted = false;
};

struct RecordingHost {
    RecordingMessageHost messages;
    RecordingLogHost log;
    RecordingProgressHost progress;
    RecordingBusyHost busy;
    Host host() { return Host{&messages, &log, &progress, &busy}; }
};

}  // namespace orvia
