// libFuzzer target: any bytes given to the reader of the attribute
// extraction's output give blocks or a refusal, never a crash, a hang or an
// outsized allocation; every block read has finite numbers and a text of at
// most 48 characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cad/extraction_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<orvia::cad::ExtractedBlock> blocks;
    if (!orvia::cad::ParseExtractionOutput(bytes, "OrviaExt.txt", blocks)) return 0;
    for (const auto& b : blocks) {
        if (b.text.size() > 48 || !std::isfinite(b.x + b.y + b.z + b.rotation)) std::abort();
    }
    return 0;
}
