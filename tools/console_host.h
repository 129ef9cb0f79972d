#pragma once
// What the orvia-tool commands that run the program's calculation share:
// the log pane as text on standard output, messages on standard error, the
// stop flag raised by Ctrl+C, and the luminaire loader of a data folder.
#include <atomic>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/document_host.h"
#include "luminaires/luminaire_loader.h"
#include "platform/host.h"
#include "platform/settings_store.h"

namespace orvia::tool {

// Raised by Ctrl+C once InstallInterruptHandler has run.
std::atomic<bool>& InterruptFlag();
void InstallInterruptHandler();

class ConsoleHost : public LogHost, public ProgressHost, public BusyHost, public MessageHost {
public:
    using LogHost::AddLine;
    using LogHost::AddText;
    void AddLine(const std::string& text) override {
        std::cout << "\n" << text << std::flush;
        lastLine_ = text;
    }
    void AddText(const std::string& text) override {
        std::cout << text << std::flush;
        lastLine_ += text;
    }
    void Clear() override {}
    void ShowProgress(int, int) override {}
    void SetStatusText(const std::string&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PumpMessages() override {}
    // Ctrl+C raises the stop flag: the run ends as by the stop button.
    bool Aborted() const override { return aborted_ || InterruptFlag().load(); }
    void SetAborted(bool aborted) override {
        aborted_ = aborted;
        if (!aborted) InterruptFlag().store(false);
    }
    // Nobody can answer: questions are answered so that the calculation
    // goes on ("stop the calculation?" - no).
    // A message the log has just printed as its line (the window shows
    // both, in the log pane and in a box) is printed once, not twice.
    MsgAnswer ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) override {
        if (text != lastLine_) std::cerr << text << "\n";
        if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) return MsgAnswer::No;
        return FirstButtonAnswer(buttons);
    }
    Host host() { return Host{this, this, this, this}; }

private:
    bool aborted_ = false;
    std::string lastLine_;  // the log's last line as printed so far
};

// False, with the reason on stderr, when `folder` is not an existing
// folder: a data folder that is missing must fail the command, not give a
// project without luminaires.
bool DataFolderExists(const std::string& folder);

// The tool's message for a room number outside the project (exit 1):
// the tool counts rooms from 0.
int RoomOutOfRange(int room, std::size_t roomCount);

// The options of the commands that open a project on a data folder.
struct ProjectRunArgs {
    std::string file, data, ldt;
    int room = -1;
    int threads = 0;
};
// Takes args[k] when it is the project file or one of --data, --ldt,
// --room, --threads (k then stands on its value); false when it is none
// of them or its value is bad.
bool TakeProjectRunArg(const std::vector<std::string>& args, std::size_t& k, ProjectRunArgs& a);

// The document's window: no tree, the current room chosen by the tool.
class ToolWindow : public document::NullDocumentHost {
public:
    int CurrentRoomIndex() const override { return current; }
    int current = -1;
};

// A project opened as the program opens it, on the luminaires of the data
// folder, with the console as its host and a fixed clock (the saved
// editing time is the one the file had, so two runs give the same bytes).
class ToolProject {
public:
    // False (after the message) when the loader or the project fails.
    bool Open(const ProjectRunArgs& a);
    document::COrviaDoc& Doc() { return *doc_; }
    ConsoleHost console;
    ToolWindow window;

private:
    MemorySettingsStore store_;
    std::unique_ptr<luminaires::LuminaireLoader> loader_;
    std::unique_ptr<document::COrviaDoc> doc_;
};

// The program's luminaire loader over the verified workbooks of the data
// folder, or the photometric files of `ldtFolder` when it is given. Null
// (after the message) when a workbook failed its check, which ends the
// command too.
std::unique_ptr<luminaires::LuminaireLoader> MakeDataLoader(const std::string& dataFolder,
                                                            const std::string& ldtFolder,
                                                            const SettingsStore& store, MessageHost& messages);

}  // namespace orvia::tool
