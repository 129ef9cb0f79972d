// libFuzzer target: any bytes given to the reader of a drawing's luminaire
// blocks give the blocks or a refusal, never a crash or a hang; every block
// read has a unit normal and finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cad/drawing_blocks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    orvia::cad::DrawingBlocks drawing;
    if (!orvia::cad::ParseDrawingBlocks(bytes, "drawing.dxf", drawing)) return 0;
    for (const orvia::cad::DrawingBlock& b : drawing.blocks) {
        const double length = std::sqrt(b.nx * b.nx + b.ny * b.ny + b.nz * b.nz);
        if (std::fabs(length - 1) > 1e-9 || !std::isfinite(b.x + b.y + b.z + b.rotation)) std::abort();
    }
    return 0;
}
