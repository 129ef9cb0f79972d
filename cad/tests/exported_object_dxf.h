#pragma once
// The files the CAD programs of the tests write when told to: the paths
// they were typed, and the "Line.dxf" of "_dxfout" ("._dxfout") of the last
// object (a header section with coordinates of its own, which readers must
// pass over, then the object alone in ENTITIES).
#include <string>
#include <vector>

#include "model/geometry.h"
#include "platform/format.h"

namespace orvia::cad {

// kind: "LINE" (points: start, end), "LWPOLYLINE" (the vertices) or any
// other entity with an insertion point (the first point).
inline std::string ExportedObjectDxf(const std::string& kind, const std::string& layer,
                                     const std::vector<model::CVector>& points) {
    std::string dxf = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$INSBASE\r\n 10\r\n999.0\r\n 20\r\n999.0\r\n"
                      "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    dxf += "  0\r\n" + kind + "\r\n  8\r\n" + layer + "\r\n";
    if (kind == "LINE") {
        dxf += Format(" 10\r\n%f\r\n 20\r\n%f\r\n 30\r\n%f\r\n 11\r\n%f\r\n 21\r\n%f\r\n 31\r\n%f\r\n", points[0].x,
                      points[0].y, points[0].z, points[1].x, points[1].y, points[1].z);
    } else if (kind == "LWPOLYLINE") {
        dxf += Format(" 90\r\n%d\r\n", static_cast<int>(points.size()));
        for (const model::CVector& p : points) dxf += Format(" 10\r\n%f\r\n 20\r\n%f\r\n", p.x, p.y);
    } else {
        dxf += Format(" 10\r\n%f\r\n 20\r\n%f\r\n", points[0].x, points[0].y);
    }
    return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// A path typed at a file prompt, from `at`: in double quotes, or up to the
// line's end; `at` moves past the line.
inline std::string TypedPath(const std::string& s, std::size_t& at) {
    if (at < s.size() && s[at] == '"') {
        const std::size_t end = s.find('"', at + 1);
        const std::string path = s.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        const std::size_t next = end == std::string::npos ? std::string::npos : s.find('\n', end);
        at = next == std::string::npos ? s.size() : next + 1;
        return path;
    }
    const std::size_t next = at < s.size() ? s.find('\n', at) : std::string::npos;
    const std::string path = at < s.size() ? s.substr(at, next == std::string::npos ? std::string::npos : next - at) : "";
    at = next == std::string::npos ? s.size() : next + 1;
    return path;
}

}  // namespace orvia::cad
