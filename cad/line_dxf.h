#pragma once
// Reader of "Line.dxf", the drawing file a CAD program writes when the
// program asks it to export the object the user just drew (a polyline
// for an outline or a wall row, a line for a distance).
//
// Contract:
// - Input: the file's bytes, text of group-code and value lines (LF or
//   CR LF). A code line holds a whole number between blanks; a line holds
//   at most 510 characters. Anything else is refused with message 63940
//   and the line's number; nothing is read from a refused file.
// - Only the ENTITIES section counts; TABLES, BLOCKS and the rest are
//   passed over, whatever coordinates they hold.
// - Polyline: the vertices (groups 10 and 20) of the first LWPOLYLINE of
//   ENTITIES; the next entity ends it, so objects after the polyline add
//   nothing. X and y values pair up to the shorter list. No polyline (or
//   one without a vertex): message 63942.
// - Line: the end points (groups 10, 20 and 11, 21) of the first LINE of
//   ENTITIES. No LINE, or one that lacks a coordinate: message 63941 -
//   never the points of an earlier read.
// - A coordinate that is not a number is refused (63940); elevations,
//   bulges and widths are ignored.
// - Files: a missing or unreadable file gives message 61446 with its path;
//   a file above 16 MB, a FIFO or a device is refused the same way.
#include <string>
#include <vector>

#include "cad/dxf_groups.h"
#include "cad/point2.h"
#include "platform/status.h"

namespace orvia::cad {

inline constexpr std::size_t kMaxLineDxfBytes = 16u << 20;

// `name` is the file's name in messages.
Status ParseDxfPolyline(const std::string& bytes, const std::string& name, std::vector<Point2>& vertices);
Status ParseDxfLine(const std::string& bytes, const std::string& name, Point2& start, Point2& end);

// The bytes of a file a CAD program wrote for us: a regular file of at most
// `maxBytes`; otherwise (or when it cannot be read) message 61446 with its path.
Status ReadCadOutputFile(const std::string& path, std::string& bytes, std::size_t maxBytes = kMaxLineDxfBytes);

Status ReadDxfPolylineFile(const std::string& path, std::vector<Point2>& vertices);
Status ReadDxfLineFile(const std::string& path, Point2& start, Point2& end);

// A folder of this process that only its user can enter, made at the first
// call (below $TMPDIR, else /tmp) and removed when the program ends; empty
// when it cannot be made. The CAD program writes "Line.dxf" there.
std::string PrivateTempFolder();
// The full path of "Line.dxf" in that folder; empty without the folder.
std::string LineDxfPath();

}  // namespace orvia::cad
