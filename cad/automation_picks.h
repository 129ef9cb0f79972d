#pragma once
// Picks in a CAD program driven by automation (the AutoCAD type, both
// type-library families, and the IntelliCAD type): the program's utility
// object asks the user for a point or a distance with Orvia's prompt.
// The user's cancel (a failure the program reports during the request)
// gives a failure without message; a failure of the call itself gives its
// text; a program that cannot be reached gives 61856, 61857 or 61858.
// Polylines are picked through the program's command window or not at all
// here: automation programs get message 63943.
#include <string>

#include "cad/automation_session.h"
#include "cad/cad_session.h"

namespace orvia::cad {

class AutomationCadSession : public CadSession {
public:
    AutomationCadSession(const CadConnection& state, WindowSystem& windows, Automation& automation)
        : state_(state), windows_(windows), automation_(automation) {}

    // A point asked with "Určete první bod:"; the height goes.
    Status PickPoint(Point2& point) override;
    // AutoCAD type: the program asks for both points and measures; the
    // IntelliCAD type: a point, then the distance from it.
    Status PickDistance(double& distance) override;
    Status PickPolyline(std::vector<Point2>& vertices) override;
    Status SendCommand(const std::string& text) override;
    Status WaitUntilIdle() override { return Status::Ok(); }
    int Kind() const override { return state_.kind; }

private:
    bool IntelliCadType() const { return state_.kind == kCadIntelliCad; }
    // Connects (a new IntelliCAD-type instance when none runs, and for
    // distances) and brings the program's window up.
    Status Connect(bool startNew, AutomationSession& session);

    CadConnection state_;
    WindowSystem& windows_;
    Automation& automation_;
};

}  // namespace orvia::cad
