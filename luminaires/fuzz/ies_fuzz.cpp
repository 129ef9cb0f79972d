// libFuzzer target: the IES reader with its angle regularisation, the
// import and load that follow it, and the photometry derived from the result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "luminaires/ies_reader.h"
#include "luminaires/fuzz/read_photometry.h"
#include "luminaires/import_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvia::luminaires;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CLuminaire working;
    PhotometryLists lists;
    if (!ReadIes(bytes, working, lists, nullptr).ok) return 0;
    CLuminaire lum;
    if (!LoadImportRecord(lum, BuildImportRecord(working, lists, 1, "fuzz.ies", false), 1, "fuzz").ok) return 0;
    ReadPhotometry(lum);
    return 0;
}
