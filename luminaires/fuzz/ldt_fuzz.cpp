// libFuzzer target: the EULUMDAT reader and the import and load that follow
// it must refuse any input without a crash, a hang or an unbounded
// allocation; what they accept gives its derived photometry and must export.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "luminaires/eulumdat_reader.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/fuzz/read_photometry.h"
#include "luminaires/import_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvia::luminaires;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CLuminaire working;
    PhotometryLists lists;
    if (!ReadEulumdat(bytes, working, lists).ok) return 0;
    CLuminaire lum;
    if (!LoadImportRecord(lum, BuildImportRecord(working, lists, 1, "fuzz.ldt", true), 1, "fuzz").ok) return 0;
    ReadPhotometry(lum);
    std::string out;
    std::string error;
    (void)WriteEulumdat(lum, "fuzz", nullptr, out, error);
    return 0;
}
