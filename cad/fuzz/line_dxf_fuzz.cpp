// libFuzzer target: any bytes given to the reader of a CAD program's
// exported line or polyline give its points or a refusal, never a crash,
// a hang or an outsized allocation; a polyline read has at least one vertex.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cad/line_dxf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<orvia::cad::Point2> vertices;
    if (orvia::cad::ParseDxfPolyline(bytes, "Line.dxf", vertices) && vertices.empty()) std::abort();
    orvia::cad::Point2 start, end;
    (void)orvia::cad::ParseDxfLine(bytes, "Line.dxf", start, end);
    return 0;
}
