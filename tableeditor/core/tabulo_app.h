#pragma once
// What the table editor holds for the whole program, without windows:
// the language pack, the options, the command line, the single-instance
// channel, the list of files open for writing and the open documents; and
// the start-up and shut-down steps that need no window.
#include <memory>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/command_line.h"
#include "tableeditor/core/edit_lock.h"
#include "tableeditor/core/instance_channel.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/start_scripts.h"
#include "tableeditor/core/style_workbook.h"
#include "tableeditor/core/table_document.h"

namespace tabulo {

struct AppPlaces {
    std::string programPath;   // the program file; packs and scripts lie beside it
    std::string instanceBase;  // parent of the instance folder (empty: the runtime folder)
    std::string writingList;   // the list of files open for writing (empty: the default)
    std::string userFolder;    // the user's copy of the style workbook (empty: the default)
};

enum class StartStep { Run, HandedOver, NoLanguage };

class TabuloApp {
public:
    TabuloApp(AppPlaces places, orvia::SettingsStore& store, OptionDefaults defaults = {});

    // Language pack, options, command line and the instance check. A later
    // start with "oneInstance" on hands its file to the first instance and
    // ends (HandedOver); when nobody answers within 3 s it starts as a
    // normal instance. The first instance lifts stale locks right away,
    // before any file is opened.
    StartStep Start(const std::vector<std::string>& args);
    // The start scripts (a normal start only).
    void RunScripts(const StartScriptHost& host);
    // The named styles of the language (the program does not start without
    // its style workbook).
    orvia::Status LoadStyles();
    StyleTable& Styles() { return styles_; }
    // Options and changed styles, and the list of files open for writing
    // when this was the last instance. Nothing is saved after an early end;
    // a style save that fails is returned for the user to read.
    orvia::Status Exit();
    // The start ended early (its file did not open): Exit saves nothing.
    void EndEarly() { noSave_ = true; }

    const std::string& Language() const { return language_; }
    // The language packs beside the program.
    std::vector<FoundPack> Packs() const;
    // Switches to the pack of `code`: the options and changed styles of the
    // old language are saved, the new language's read. When its pack or
    // style workbook cannot be loaded, the old language stays and string
    // 1267 with the language's name is returned.
    orvia::Status SwitchLanguage(const std::string& code);
    orvia::SettingsStore& Store() { return store_; }
    COptions& Options() { return options_; }
    const CommandLine& Line() const { return line_; }
    // The table named on the command line or handed over; the next opened
    // document consumes it.
    std::string& PendingTable() { return pendingTable_; }
    InstanceChannel& Channel() { return channel_; }
    WritingFiles& Writing() { return writing_; }
    DocumentList& Documents() { return documents_; }
    bool IsFirstInstance() const { return first_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    const std::string& UserFolder() const { return places_.userFolder; }
    // Services for a new document of this program.
    DocumentServices Services();

private:
    bool LoadLanguage();
    bool UsePack(const std::string& code);

    AppPlaces places_;
    orvia::SettingsStore& store_;
    OptionDefaults defaults_;
    std::string programFolder_;
    std::string language_;
    COptions options_;
    StyleTable styles_;
    CommandLine line_;
    std::string pendingTable_;
    InstanceChannel channel_;
    WritingFiles writing_;
    DocumentList documents_;
    bool first_ = false;
    bool noSave_ = false;
};

}  // namespace tabulo
