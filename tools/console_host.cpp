#include "tools/console_host.h"

#include "app/core/app_settings.h"
#include "app/core/luminaire_startup.h"
#include "model/project_file.h"
#include "platform/format.h"
#include "tools/ldt_folder_loader.h"

namespace orvia::tool {

namespace {
extern "C" void OnInterrupt(int) { InterruptFlag().store(true); }
}  // namespace

std::atomic<bool>& InterruptFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

void InstallInterruptHandler() { std::signal(SIGINT, OnInterrupt); }

bool TakeProjectRunArg(const std::vector<std::string>& args, std::size_t& k, ProjectRunArgs& a) {
    const std::string& s = args[k];
    const bool hasValue = k + 1 < args.size();
    if ((s == "--data" || s == "--ldt") && hasValue) {
        (s == "--data" ? a.data : a.ldt) = args[++k];
    } else if ((s == "--room" || s == "--threads") && hasValue) {
        double v = 0;
        if (!ParseDouble(args[++k], v) || v < 0 || v > 1e6) return false;
        (s == "--room" ? a.room : a.threads) = static_cast<int>(v);
    } else if (!s.starts_with("--") && a.file.empty()) {
        a.file = s;
    } else {
        return false;
    }
    return true;
}

bool ToolProject::Open(const ProjectRunArgs& a) {
    loader_ = MakeDataLoader(a.data, a.ldt, store_, console);
    if (!loader_) return false;
    const std::int64_t now = model::CurrentTime();
    doc_ = std::make_unique<document::COrviaDoc>(store_, *loader_, console.host(), window, [now] { return now; });
    return doc_->OnOpenDocument(a.file);
}

std::unique_ptr<luminaires::LuminaireLoader> MakeDataLoader(const std::string& dataFolder,
                                                            const std::string& ldtFolder,
                                                            const SettingsStore& store, MessageHost& messages) {
    if (!ldtFolder.empty()) return std::make_unique<LdtFolderLoader>(ldtFolder, &messages);
    shell::AppSettings settings;
    settings.PathData = shell::WithTrailingSeparator(dataFolder);
    shell::LuminaireStartup startup = shell::VerifyWorkbooksAndMakeLoader(settings, store, &messages);
    for (const std::string& note : startup.notes) std::cout << note << "\n";
    if (!startup.message.empty()) std::cerr << startup.message << "\n";
    if (startup.fatal) return nullptr;
    return std::move(startup.loader);
}

}  // namespace orvia::tool
