#pragma once
// Interfaces through which core code reaches the user interface without
// linking it: message boxes, the calculation log, progress, the wait
// cursor, the event pump and the stop flag. The Qt programs implement them;
// tests use the recording fakes in host_fakes.h.
#include <atomic>
#include <string>

namespace orvia {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// The answer of a box's first button (what Enter picks without a user):
// Ok, Ok, Yes, Yes, Retry, Abort.
MsgAnswer FirstButtonAnswer(MsgButtons buttons);

class MessageHost {
public:
    virtual ~MessageHost() = default;
    virtual MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
    // Shows a string-table text.
    MsgAnswer ShowMessageId(int id, MsgIcon icon, MsgButtons buttons);
};

// The calculation log pane.
class LogHost {
public:
    virtual ~LogHost() = default;
    // Starts a new line: a line break, then the text.
    virtual void AddLine(const std::string& text) = 0;
    // Continues the current line.
    virtual void AddText(const std::string& text) = 0;
    virtual void Clear() = 0;
    void AddLine(int id);
    void AddText(int id);
};

class ProgressHost {
public:
    virtual ~ProgressHost() = default;
    // Elapsed seconds and the share done in percent (0..100); a negative
    // percent hides the progress display.
    virtual void ShowProgress(int elapsedSeconds, int percent) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
};

class BusyHost {
public:
    virtual ~BusyHost() = default;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Dispatches the user-interface events waiting for the program's thread.
    virtual void PumpMessages() = 0;
    // The stop flag that the stop command sets.
    virtual bool Aborted() const = 0;
    virtual void SetAborted(bool aborted) = 0;
};

// Keeps the wait cursor up for the life of a scope.
class WaitCursor {
public:
    explicit WaitCursor(BusyHost& host) : host_(host) { host_.BeginWaitCursor(); }
    ~WaitCursor() { host_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    BusyHost& host_;
};

// All host services together, as handed to the document and the engines.
struct Host {
    MessageHost* messages = nullptr;
    LogHost* log = nullptr;
    ProgressHost* progress = nullptr;
    BusyHost* busy = nullptr;
};

// Services that do nothing and answer every message box with its first
// button. Each instance keeps its own stop flag: a tool may set it (on an
// interrupt, say), and an engine that raises it itself must see it to end
// its loops.
class SilentServices final : public MessageHost, public LogHost, public ProgressHost, public BusyHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    MsgAnswer ShowMessage(const std::string&, MsgIcon, MsgButtons buttons) override {
        return FirstButtonAnswer(buttons);
    }
    void AddLine(const std::string&) override {}
    void AddText(const std::string&) override {}
    void Clear() override {}
    void ShowProgress(int, int) override {}
    void SetStatusText(const std::string&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PumpMessages() override {}
    bool Aborted() const override { return aborted_.load(); }
    void SetAborted(bool aborted) override { aborted_.store(aborted); }

    // `host` with each service it lacks taken from this one, so that the
    // user of the result never tests for a missing service.
    Host Complete(const Host& host);

private:
    std::atomic<bool> aborted_{false};
};

// One shared silent host, for command-line tools.
Host SilentHost();

}  // namespace orvia
