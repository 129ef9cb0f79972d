// libFuzzer target: the INI settings store must load any bytes as settings
// (or as none) without a crash, and what it loaded must read back the same
// after a store and a load.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings_store.h"

namespace {

// Every store writes the file as a save does: a temporary synced to disk, a
// rename and a sync of the folder, after a look through the folder for what a
// killed save left. On a disk that is most of an input's time, so the file
// lives in a folder of its own in memory (/dev/shm) where the machine has one,
// and the target runs the same code many times more often.
struct ScratchFolder {
    std::filesystem::path folder;
    std::filesystem::path file;
    bool own = false;
    ScratchFolder() {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        folder = base / ("ini-fuzz-" + std::to_string(::getpid()));
        own = std::filesystem::create_directories(folder, ec);
        file = own ? folder / "settings.ini" : base / ("ini-fuzz-" + std::to_string(::getpid()) + ".ini");
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (own) std::filesystem::remove(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    static const std::string path = scratch.file.string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string first;
    {
        orvia::IniSettingsStore store(path);
        first = store.GetString("Settings", "PathData", "-");
        // A change makes the store write the file again on destruction.
        store.SetString("Fuzz", "Key", "hodnota; [x] = y");
    }
    orvia::IniSettingsStore again(path);
    if (again.GetString("Fuzz", "Key", "") != "hodnota; [x] = y") std::abort();
    if (again.GetString("Settings", "PathData", "-") != first) std::abort();
    return 0;
}
