/*
 * Takes a command from its arguments to an open document: the options fill ProjectRunArgs,
 * MakeDataLoader turns the folder they name into a luminaire loader, and ToolProject::Open builds
 * the document on that loader. A null loader stops the opening before a document exists. The
 * interrupt flag is shared by the whole process: the signal handler raises it, and ConsoleHost
 * polls and clears it.
 */
#include "tools/console_host.h"

#include <filesystem>
#include <system_error>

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

bool DataFolderExists(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::cerr << "the data folder " << folder << " does not exist\n";
    return false;
}

int RoomOutOfRange(int room, std::size_t roomCount) {
    std::cerr << "room " << room << " does not exist: the project has " << roomCount
              << (roomCount == 1 ? " room" : " rooms") << ", numbered from 0\n";
    return 1;
}

bool TakeProjectRunArg(const std::vector<std::string>& args, std::size_t& k, ProjectRunArgs& a) {
    const std::string& s = args[k];
    // An option in last place has no value, matches no branch and is refused; the "--" test below
    // keeps it from becoming the file name.
    const bool hasValue = k + 1 < args.size();
    if ((s == "--data" || s == "--ldt") && hasValue) {
        (s == "--data" ? a.data : a.ldt) = args[++k];
    } else if ((s == "--room" || s == "--threads") && hasValue) {
        double v = 0;
        // The upper bound keeps the cast within int; a fraction is cut, so 2.7 selects room 2.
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
    // The document is given the loader by reference; loader_ is declared before doc_, so it is
    // destroyed after it.
    doc_ = std::make_unique<document::COrviaDoc>(store_, *loader_, console.host(), window, [now] { return now; });
    return doc_->OnOpenDocument(a.file);
}

std::unique_ptr<luminaires::LuminaireLoader> MakeDataLoader(const std::string& dataFolder,
                                                            const std::string& ldtFolder,
                                                            const SettingsStore& store, MessageHost& messages) {
    // A photometric folder takes precedence: the data folder is then neither looked for nor
    // verified.
    if (!ldtFolder.empty()) return DataFolderExists(ldtFolder) ? std::make_unique<LdtFolderLoader>(ldtFolder, &messages) : nullptr;
    if (!DataFolderExists(dataFolder)) return nullptr;
    shell::AppSettings settings;
    settings.PathData = shell::WithTrailingSeparator(dataFolder);
    shell::LuminaireStartup startup = shell::VerifyWorkbooksAndMakeLoader(settings, store, &messages);
    for (const std::string& note : startup.notes) std::cout << note << "\n";
    // A message alone does not end the command; only the fatal flag does.
    if (!startup.message.empty()) std::cerr << startup.message << "\n";
    if (startup.fatal) return nullptr;
    return std::move(startup.loader);
}

}  // namespace orvia::tool
