#pragma once
// The project document as the program makes it at start-up: the manufacturer
// workbooks verified, the luminaire loader over those that passed, and the
// database tree pane installed and filled.
#include <memory>

#include "app/core/app_settings.h"
#include "app/shell_document.h"
#include "platform/settings_store.h"

class CMainFrame;
class COrviaApp;

// nullptr when a changed workbook must end the program (the message has
// been shown through the frame's host).
std::unique_ptr<ShellDocument> MakeProgramDocument(const COrviaApp& app, CMainFrame& frame,
                                                   orvia::SettingsStore& store,
                                                   const orvia::shell::AppSettings& settings);
