#pragma once
// Picks in a CAD program driven by automation (the AutoCAD type, both
// type-library families, and the IntelliCAD type): the program's utility
// object asks the user for a point or a distance with Orvia's prompt.
// The user's cancel (a failure the program reports during the request)
// gives a failure without message; a failure of the call itself gives its
// text; a program that cannot be reached gives 61856, 61857 or 61858.
//
// A polyline is drawn by the user with the program's "_pline" command sent
// by automation, and read back in the program's way for its kind: the
// IntelliCAD type exports it to "Line.dxf", which is read, and erases it;
// the AutoCAD type exports it (the file shows that a new polyline was
// drawn), then reads its vertices through a selection set "ss1" of the
// last object and erases it. The last object is exported before "_pline"
// too: when the user ends the command without drawing, the export shows
// the same object and nothing of the drawing is taken or erased. Each wait
// on CMDACTIVE is bounded and can be cancelled (a failure without message);
// a failure of a call is told, the selection set never stays behind.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cad/automation_session.h"
#include "cad/cad_session.h"

namespace orvia::cad {

class AutomationCadSession : public CadSession {
public:
    AutomationCadSession(const CadConnection& state, WindowSystem& windows, Automation& automation)
        : state_(state), windows_(windows), automation_(automation) {}

    // A point asked with "Určete první bod:"; the height goes.
    Status PickPoint(Point2& point) override;
    // The first point ("Určete první bod:"), then the opposite corner from
    // it ("Určete pravý bod:"), in one connection; heights kept.
    Status PickTwoPoints(model::CVector& first, model::CVector& second) override;
    // AutoCAD type: the program asks for both points and measures; the
    // IntelliCAD type: a point, then the distance from it.
    Status PickDistance(double& distance) override;
    // By kind: the IntelliCAD-type way, else the command way then the
    // selection way of the AutoCAD type.
    Status PickPolyline(std::vector<Point2>& vertices) override;
    Status SendCommand(const std::string& text) override;
    Status WaitUntilIdle() override { return Status::Ok(); }
    int Kind() const override { return state_.kind; }

    // The polyline drawn, exported, read from the file and erased.
    Status PickPolylineIcad(std::vector<Point2>& vertices);
    // The polyline drawn and exported; it stays for the selection way.
    Status PickPolylineAcadCommand();
    // The vertices of the drawing's last object, a lightweight polyline, as
    // texts with two decimals ("%1.2lf"); the polyline is erased. Nothing
    // is erased when it has no vertex (63976).
    Status PickPolylineAcadSelection(std::vector<std::string>& vertexX, std::vector<std::string>& vertexY);

    // The name of the drawing the last pick was made in: every pick reads it.
    const std::string& DocumentName() const { return documentName_; }
    std::string DrawingName() const override { return documentName_; }

    struct Limits {
        std::chrono::milliseconds command{600000};  // a command's end: CMDACTIVE polled every 100 ms
        std::chrono::milliseconds file{2000};       // the exported file after the export's end
    };
    Limits limits;
    // Asked during every wait: the user's wish to stop waiting.
    std::function<bool()> cancelled = [] { return false; };
    // Where the program is told to export; empty: LineDxfPath().
    std::string lineDxfPath;

private:
    bool IntelliCadType() const { return state_.kind == kCadIntelliCad; }
    // Connects (a new IntelliCAD-type instance when none runs, and for
    // distances) and brings the program's window up.
    Status Connect(bool startNew, AutomationSession& session);
    // The open drawing's name into DocumentName(); a failed read is told.
    Status ReadDocumentName(const AutomationSession& session);
    // Polls CMDACTIVE until no command runs.
    Status WaitForCommandEnd(const AutomationSession& session);
    // The last object exported to the file, deleted first; its bytes, none
    // when the program wrote no file (an empty drawing).
    Status ExportLastObject(const AutomationSession& session, std::optional<std::string>& bytes);
    // "_pline" between two exports; the exported new polyline's file.
    Status DrawPolyline(const AutomationSession& session, std::string& exported);
    std::string ExportPath() const;
    // Connects (a new instance only for the IntelliCAD type), reads the
    // drawing's name and runs the calls, whose failures are told.
    template <class Calls>
    Status OnDrawing(Calls calls);

    CadConnection state_;
    std::string documentName_;
    WindowSystem& windows_;
    Automation& automation_;
};

}  // namespace orvia::cad
