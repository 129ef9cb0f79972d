// libFuzzer target: the Access reader must read or refuse any bytes without a
// crash, a hang or an outsized allocation. The input is the database file:
// every table it lists is read.
//
// The reader works through libmdb, the system's library, which this build
// does not instrument: the fuzzer sees the edges of our layer (signature,
// usage-map and page checks, the column conversions), and AddressSanitizer
// sees libmdb only through the C library calls and allocations it makes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbaccess/readers/mdb_reader.h"

namespace {

// libmdb opens a path: the input goes to one scratch file per process,
// removed when the run ends.
struct ScratchFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("mdb_fuzz_" + std::to_string(::getpid()) + ".mdb")).string();
    ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& ScratchPath() {
    static const ScratchFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> names;
    if (korvel::ListMdbTables(ScratchPath(), names)) {
        for (const std::string& name : names) {
            korvel::DbTable table;
            (void)korvel::ReadMdbTable(ScratchPath(), name, table);
        }
    }
    return 0;
}
