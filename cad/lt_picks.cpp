#include "cad/lt_picks.h"

#include <cmath>
#include <filesystem>

#include "cad/cad_string_ids.h"
#include "cad/command_text.h"
#include "cad/line_dxf.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {

Status LtPicker::Run(const std::string& command) {
    if (Status s = channel_.SendCommand(command); !s) return s;
    return channel_.WaitForPrompt(channel_.IdlePrompt());
}

Status LtPicker::ExportLastObject() {
    if (path_.empty()) return Status::Error(kIdsCannotOpen, Format(LoadString(kIdsCannotOpen).c_str(), "Line.dxf"));
    std::error_code ec;
    std::filesystem::remove(path_, ec);  // a failed export must not leave an earlier pick's file
    for (const std::string& command :
         {std::string("_filedia 0\n"), "_dxfout " + QuotedCadPath(path_) + "\n_o _l   ", std::string("_filedia 1\n")}) {
        if (Status s = channel_.SendCommand(command); !s) return s;
    }
    return channel_.WaitForPrompt(channel_.IdlePrompt());
}

// The helper line runs 10 units to the right of the picked point; a last
// object of another shape is not ours (the program refused the line) and
// is neither used nor erased.
Status LtPicker::PickPoint(Point2& point) {
    windows_.BringToForeground(main_);
    if (Status s = Run("_ID\n"); !s) return s;
    if (Status s = Run("_line @0,0 @10,0 \n"); !s) return s;
    if (Status s = ExportLastObject(); !s) return s;
    Point2 start, end;
    if (Status s = ReadDxfLineFile(path_, start, end); !s) return s;
    if (std::fabs(end.x - start.x - 10) > 1e-6 || std::fabs(end.y - start.y) > 1e-6)
        return Status::Error(kIdsDxfNoLine, Format(LoadString(kIdsDxfNoLine).c_str(), "Line.dxf"));
    if (Status s = channel_.SendCommand("_ERASE _l\n\n"); !s) return s;
    point = start;
    return Status::Ok();
}

Status LtPicker::PickDistance(double& distance) {
    Point2 a, b;
    if (Status s = PickPoint(a); !s) return s;
    if (Status s = PickPoint(b); !s) return s;
    distance = std::hypot(b.x - a.x, b.y - a.y);
    return Status::Ok();
}

// A polyline the user ended without drawing anything leaves an object of
// the user's as the drawing's last: the last object is exported before and
// after "_pline", and only a new one is read and erased.
Status LtPicker::PickPolyline(std::vector<Point2>& vertices) {
    windows_.BringToForeground(main_);
    if (Status s = ExportLastObject(); !s) return s;
    std::string before;
    (void)ReadCadOutputFile(path_, before);  // an empty drawing exports nothing
    if (Status s = Run("_pline\n"); !s) return s;
    if (Status s = ExportLastObject(); !s) return s;
    std::string after;
    if (Status s = ReadCadOutputFile(path_, after); !s) return s;
    if (after == before) return Status::Error(kIdsNoPolylineDrawn);
    std::vector<Point2> picked;
    if (Status s = ParseDxfPolyline(after, "Line.dxf", picked); !s) return s;
    if (Status s = channel_.SendCommand("_ERASE _l\n\n"); !s) return s;
    vertices = std::move(picked);
    return Status::Ok();
}

}  // namespace orvia::cad
