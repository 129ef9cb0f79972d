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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("ini-fuzz-" + std::to_string(::getpid()) + ".ini")).string();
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
