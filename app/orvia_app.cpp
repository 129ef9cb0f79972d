#include "app/orvia_app.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/core/help_locator.h"
#include "app/core/message_text.h"
#include "app/core/shell_string_ids.h"
#include "app/main_frame.h"
#include "app/splash_window.h"
#include "platform/paths.h"
#include "platform/string_table.h"

namespace {

void Warn(const std::string& text) { std::fprintf(stderr, "orvia: %s\n", text.c_str()); }

// A tool run has nobody to answer a box: messages go to standard error.
// Questions are answered No, so that a tool run never writes the project
// ("save changes?") and a calculation goes on ("stop the calculation?").
class StderrMessageHost : public orvia::MessageHost {
public:
    orvia::MsgAnswer ShowMessage(const std::string& text, orvia::MsgIcon, orvia::MsgButtons buttons) override {
        Warn(text);
        if (buttons == orvia::MsgButtons::YesNo || buttons == orvia::MsgButtons::YesNoCancel)
            return orvia::MsgAnswer::No;
        return orvia::FirstButtonAnswer(buttons);
    }
};

}  // namespace

COrviaApp::COrviaApp() = default;

COrviaApp::~COrviaApp() = default;

bool COrviaApp::InitInstance(const std::vector<std::string>& args) {
    // 1. The title names the settings' key and every window.
    const std::string title = orvia::LoadString(orvia::shell::kIdsAppTitle);
    QApplication::setApplicationDisplayName(QString::fromStdString(title));

    // 2. The command line.
    commandLine_ = orvia::shell::ParseCommandLine(args, orvia::shell::PathExistsOnDisk);
    // The project keeps its full name: a relative one would be another
    // entry in the recent files, and another file once the folder changes.
    if (!commandLine_.fileToOpen.empty()) {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(commandLine_.fileToOpen, ec);
        if (!ec) commandLine_.fileToOpen = full.lexically_normal().string();
    }
    if (commandLine_.registerAutomation) Warn(orvia::LoadString(orvia::shell::kIdsNoAutomation));
    for (const auto& arg : commandLine_.ignored)
        Warn(orvia::shell::MessageText(orvia::shell::kIdsIgnoredArgument, arg));
    // The "/i" ProgID is given to the document by its factory (step 10).
    const bool toolRun = ToolRun();

    // 3.-5. The settings store stands in for the registry key of the maker
    // and the title. A tool run reads the user's settings as every run does
    // (folders, footer, names), but into memory only: it never writes them.
    const std::string settingsPath = orvia::IniSettingsStore::PathFor(orvia::kMakerKey, title);
    if (toolRun) {
        const orvia::IniSettingsStore user(settingsPath);
        store_ = std::make_unique<orvia::MemorySettingsStore>(static_cast<const orvia::MemorySettingsStore&>(user));
    } else {
        store_ = std::make_unique<orvia::IniSettingsStore>(settingsPath);
    }

    // 6. The folders.
    settings_ = orvia::shell::LoadAppSettings(*store_, orvia::GetDefaultFolders());

    // 8. The splash is for people, not for the tools.
    CSplashWindow::Enable(!toolRun);

    // 10. The frame (its creation shows the splash and reads the recent
    // files) and the document.
    FrameServices services;
    services.settings = store_.get();
    services.helpCandidates = orvia::shell::HelpCandidates(orvia::ProgramFolder(), settings_.PathData);
    services.documentsFolder = settings_.PathDoc;
    services.document = document_;
    if (toolRun) {
        toolMessages_ = std::make_unique<StderrMessageHost>();
        services.messages = toolMessages_.get();
    }
    frame_ = std::make_unique<CMainFrame>(std::move(services));
    if (documentFactory_) {
        document_ = documentFactory_(*frame_, *store_, settings_);
        if (document_ == nullptr) return false;
        frame_->SetDocumentPort(document_);
    }

    if (document_ != nullptr && document_->Wired()) {
        // A project that cannot be read ends the start-up (the document has
        // said why), as it always did.
        if (!commandLine_.fileToOpen.empty()) {
            if (!document_->OpenDocument(commandLine_.fileToOpen)) return false;
            frame_->AddRecentFile(commandLine_.fileToOpen);
        } else if (!document_->NewDocument()) {
            return false;
        }
    } else if (!commandLine_.fileToOpen.empty()) {
        Warn(orvia::shell::MessageText(orvia::shell::kIdsCannotOpenProject, commandLine_.fileToOpen));
    }

    // 12. The window, with the bar layout of the last run.
    if (!toolRun) frame_->RestoreBarLayout();
    // A report printed to PDF needs no window on the screen.
    if (!commandLine_.printPdf) frame_->show();

    // 13. Start-up has finished: the splash goes.
    CSplashWindow::Hide();

    // 14. The footer is given to the document by the program (it owns it).
    return true;
}

void COrviaApp::ExitInstance() {
    if (store_) store_->Flush();
}
