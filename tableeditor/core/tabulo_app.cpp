/*
 * Takes the program through start, language change and exit, with the settings store and the style
 * workbook as lasting memory. Start must come before LoadStyles and RunScripts, since it picks the
 * language that decides which files they use. The language also decides which options are read,
 * and noSave_ carries the news of an early end to Exit.
 */
#include "tableeditor/core/tabulo_app.h"

#include <filesystem>

#include "tableeditor/core/file_path.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

TabuloApp::TabuloApp(AppPlaces places, orvia::SettingsStore& store, OptionDefaults defaults)
    : places_(std::move(places)),
      store_(store),
      defaults_(std::move(defaults)),
      channel_(places_.instanceBase),
      writing_(places_.writingList.empty() ? WritingFiles::DefaultPath() : places_.writingList) {
    programFolder_ = std::filesystem::path(places_.programPath).parent_path().string() + "/";
}

std::vector<FoundPack> TabuloApp::Packs() const { return FindLanguagePacks(places_.programPath); }

bool TabuloApp::UsePack(const std::string& code) {
    for (const FoundPack& p : Packs()) {
        // Nothing is changed until a pack has loaded and its code fits, so a false result leaves
        // the language in use untouched.
        LanguagePack pack;
        // A pack whose own code differs from its file name is not used.
        if (p.code == code && LanguagePack::Load(p.path, pack).ok() && pack.code == p.code) {
            language_ = code;
            store_.SetString(kOptionsSection, "lang", language_);
            SetCurrentPack(std::move(pack));
            return true;
        }
    }
    return false;
}

bool TabuloApp::LoadLanguage() {
    return UsePack(ChooseLanguage(Packs(), store_.GetString(kOptionsSection, "lang", "")));
}

orvia::Status TabuloApp::SwitchLanguage(const std::string& code) {
    if (code == language_) return {};
    const std::string old = language_;
    // The copies are taken before anything is saved or loaded, for the way back below.
    const LanguagePack oldPack = CurrentPack();
    const StyleTable oldStyles = styles_;
    options_.Save(store_, language_);
    // A style save that fails loses this run's style edits, as at exit.
    (void)SaveStyleTable(StyleWorkbookPaths::For(programFolder_, language_, places_.userFolder), styles_);
    std::string name = code;
    if (UsePack(code)) {
        name = CurrentPack().Text(1268);
        // The default footer is a string of the pack, so it is set after the pack changes and
        // before the options are read with it.
        defaults_.footerText = Text(1161);
        options_.Load(store_, language_, defaults_);
        styles_ = StyleTable();
        if (LoadStyles().ok()) return {};
    }
    // Back to the language that worked.
    language_ = old;
    store_.SetString(kOptionsSection, "lang", old);
    SetCurrentPack(oldPack);
    defaults_.footerText = Text(1161);
    options_.Load(store_, old, defaults_);
    // Restored from the copy rather than the workbook, so style edits survive here even if the
    // save above failed.
    styles_ = oldStyles;
    return Failure(1267, {name});
}

StartStep TabuloApp::Start(const std::vector<std::string>& args) {
    if (!LoadLanguage()) {
        noSave_ = true;
        return StartStep::NoLanguage;
    }
    line_ = ParseCommandLine(args);
    pendingTable_ = line_.table;
    defaults_.footerText = Text(1161);
    options_.Load(store_, language_, defaults_);
    first_ = channel_.BecomeFirst();
    if (!first_ && options_.oneInstance) {
        std::string text;
        if (!line_.file.empty()) {
            // The first instance has its own working folder.
            text = FormatHandOver({CanonicalPath(line_.file), line_.table, ""});
        }
        // An empty text is sent when no file was named. If sending fails, the start goes on as a
        // normal instance.
        if (channel_.Send(text)) {
            noSave_ = true;
            return StartStep::HandedOver;
        }
    }
    if (first_) {
        writing_.Repair();
        channel_.Listen();
    }
    return StartStep::Run;
}

void TabuloApp::RunScripts(const StartScriptHost& host) { RunStartScripts(programFolder_, language_, host); }

orvia::Status TabuloApp::LoadStyles() {
    return LoadStyleTable(StyleWorkbookPaths::For(programFolder_, language_, places_.userFolder), styles_);
}

orvia::Status TabuloApp::Exit() {
    orvia::Status styles;
    if (!noSave_) {
        options_.Save(store_, language_);
        store_.Flush();
        styles = SaveStyleTable(StyleWorkbookPaths::For(programFolder_, language_, places_.userFolder), styles_);
    }
    // The channel is released after an early end too, but the list is cleared only by a last
    // instance that ended normally.
    const bool others = channel_.ReleaseAndCheckOthers();
    if (!others && !noSave_) writing_.Clear();
    return styles;
}

DocumentServices TabuloApp::Services() {
    DocumentServices services;
    // The pointers lead into this object, so it must outlive the documents that use them.
    services.options = &options_;
    services.writingFiles = &writing_;
    services.documents = &documents_;
    return services;
}

}  // namespace tabulo
