#pragma once
// One operation's reach into the CAD program the detection found: picks of
// points, distances and polylines, and commands typed into it. Nothing is
// kept between operations: every one opens a session from a fresh
// detection.
//
// A failure whose Message() is empty is the user's cancel and is shown to
// nobody; every other failure carries the message to show.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/cad_detection.h"
#include "cad/command_channel.h"
#include "cad/lt_channel.h"
#include "cad/lt_picks.h"
#include "cad/point2.h"
#include "model/geometry.h"
#include "platform/status.h"

namespace orvia::cad {

class CadSession : public CommandChannel {
public:
    virtual Status PickPoint(Point2& point) = 0;
    // Two corners in one pick, heights kept where the channel gives them:
    // the automation kinds ask for the first point and then for the
    // opposite corner from it ("Určete pravý bod:"); the command window
    // takes two points at height 0. A cancel of either leaves both as they
    // were.
    virtual Status PickTwoPoints(model::CVector& first, model::CVector& second);
    virtual Status PickDistance(double& distance) = 0;
    virtual Status PickPolyline(std::vector<Point2>& vertices) = 0;
    // The CAD program's kind (cad_detection.h) and whether its commands
    // take the hyphen forms ("_-layer") or not (IntelliCAD-type).
    virtual int Kind() const = 0;
    bool DashForms() const { return Kind() != kCadIntelliCad; }
    // The name of the drawing the last successful pick was made in; empty
    // where the channel cannot tell it (the LT command window).
    virtual std::string DrawingName() const { return {}; }
};

// The command window of the LT kind: picks as lt_picks.h says, commands
// typed into the main window, the wait on the prompt window's idle prompt.
class LtSession : public CadSession {
public:
    // `lineDxfPath`: where picks export (LineDxfPath()).
    LtSession(WindowSystem& windows, WindowId mainWindow, bool unicode, std::string lineDxfPath)
        : channel_(windows, mainWindow, unicode), picker_(channel_, windows, mainWindow, std::move(lineDxfPath)) {}

    // Finds the text window (the LT one, or full AutoCAD's).
    Status Open(bool lt) { return channel_.FindTextWindow(lt); }
    LtChannel& Channel() { return channel_; }

    Status PickPoint(Point2& point) override { return picker_.PickPoint(point); }
    Status PickDistance(double& distance) override { return picker_.PickDistance(distance); }
    Status PickPolyline(std::vector<Point2>& vertices) override { return picker_.PickPolyline(vertices); }
    Status SendCommand(const std::string& text) override { return channel_.SendCommand(text); }
    Status WaitUntilIdle() override { return channel_.WaitForPrompt(channel_.IdlePrompt()); }
    int Kind() const override { return kCadLt; }

private:
    LtChannel channel_;
    LtPicker picker_;
};

// What opens sessions; the automation families add theirs. `cancelled`
// is asked during every wait.
struct CadSessionRequest {
    WindowSystem& windows;
    Automation& automation;
    bool unicode = false;  // commands typed as UTF-16
    std::function<bool()> cancelled = [] { return false; };
};

// A session on the program the detection found (the state it leaves in
// `state`); nullptr with `why` set when its kind has no channel here or its
// window does not answer, and with a `why` without message when no program
// is found, which is always so on this system.
std::unique_ptr<CadSession> OpenCadSession(const CadSessionRequest& request, CadConnection& state, Status& why);

// Tables (a title block, a legend) typed into the command window of the
// program the detection finds: the LT kind's text window, or for every
// other kind full AutoCAD's ("AutoCAD Text"), whose command line takes the
// same typed commands. The first command, the layer, is waited for, the
// rest follow at once. 63943 when no program or text window answers.
Status TypeIntoTextWindow(const CadSessionRequest& request, const std::vector<std::string>& commands);

}  // namespace orvia::cad
