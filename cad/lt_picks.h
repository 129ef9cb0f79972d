#pragma once
// Picks in a CAD program of the LT kind, through its command window: the
// user picks a point with "_ID" (the program keeps it as its last point),
// a short line from that point is drawn, exported to "Line.dxf" and erased,
// and the line's start is the point. A polyline is drawn by the user with
// "_pline", exported and erased the same way; when the user ends it
// without drawing, nothing of the drawing is read or erased.
//
// Each pick succeeds or fails as a whole: a wait that passes its limit or
// is cancelled, a text window that cannot be found, a "Line.dxf" that is
// missing or holds no LINE fail, and the points of an earlier pick are
// never handed out again. The file is read only once the program shows its
// idle prompt after the export, and is deleted before every export.
#include <string>
#include <vector>

#include "cad/lt_channel.h"
#include "cad/point2.h"
#include "platform/status.h"

namespace orvia::cad {

class LtPicker {
public:
    // `lineDxfPath`: where the program is told to export (LineDxfPath()).
    LtPicker(LtChannel& channel, WindowSystem& windows, WindowId mainWindow, std::string lineDxfPath)
        : channel_(channel), windows_(windows), main_(mainWindow), path_(std::move(lineDxfPath)) {}

    Status PickPoint(Point2& point);
    // Two points; the distance in the drawing's plane (heights ignored).
    Status PickDistance(double& distance);
    Status PickPolyline(std::vector<Point2>& vertices);

private:
    // Sends the command and waits for the idle prompt.
    Status Run(const std::string& command);
    // File dialogs off, the last object exported to `path_`, file dialogs
    // on, then the wait for the idle prompt.
    Status ExportLastObject();

    LtChannel& channel_;
    WindowSystem& windows_;
    WindowId main_;
    std::string path_;
};

}  // namespace orvia::cad
