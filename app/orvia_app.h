#pragma once
// Orvia's application object: the program-wide settings and folders, and
// the start-up sequence that ends with the main window shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app_settings.h"
#include "app/core/command_line.h"
#include "app/core/document_port.h"
#include "platform/host.h"
#include "platform/settings_store.h"

class CMainFrame;

class COrviaApp {
public:
    COrviaApp();
    ~COrviaApp();
    COrviaApp(const COrviaApp&) = delete;
    COrviaApp& operator=(const COrviaApp&) = delete;

    // The project document, reached through its port; set before
    // InitInstance. Without one the program starts with no project and says
    // so for the commands that need it.
    void SetDocumentPort(orvia::shell::DocumentPort* document) { document_ = document; }
    // Makes the document once the frame exists (the document writes to the
    // frame's log and status bar); returns its port, or nullptr when the
    // program must end (the factory has said why).
    using DocumentFactory = std::function<orvia::shell::DocumentPort*(
        CMainFrame& frame, orvia::SettingsStore& store, const orvia::shell::AppSettings& settings)>;
    void SetDocumentFactory(DocumentFactory factory) { documentFactory_ = std::move(factory); }
    // Whether this start is one of the tools' (smoke test, screenshot):
    // such a run leaves the user's settings alone and shows no boxes.
    bool ToolRun() const {
        return commandLine_.smokeTest || !commandLine_.screenshotFile.empty() || !commandLine_.commands.empty() ||
               commandLine_.render3d || commandLine_.printPdf;
    }

    // Runs start-up with the program's arguments (without the program
    // name); false when the program must end.
    bool InitInstance(const std::vector<std::string>& args);
    // Saves what outlives the run.
    void ExitInstance();

    const orvia::shell::AppSettings& Settings() const { return settings_; }
    const orvia::shell::CommandLine& Arguments() const { return commandLine_; }
    // The CAD ProgID given with "/i", until a project's setting replaces it.
    const std::optional<std::string>& IcadKeyDefault() const { return commandLine_.icadKey; }
    CMainFrame* Frame() const { return frame_.get(); }
    orvia::SettingsStore& Store() { return *store_; }

private:
    orvia::shell::CommandLine commandLine_;
    orvia::shell::AppSettings settings_;
    std::unique_ptr<orvia::SettingsStore> store_;
    std::unique_ptr<CMainFrame> frame_;
    orvia::shell::DocumentPort* document_ = nullptr;
    DocumentFactory documentFactory_;
    std::unique_ptr<orvia::MessageHost> toolMessages_;
};
