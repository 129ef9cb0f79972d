/*
 * Turns the result of a fresh detection into a way to reach the CAD program. Opening a session
 * branches on the detected kind: the LT kind gets its command window, every other kind an
 * automation session. Typing a table skips that branch and goes through a text window for every
 * kind.
 */
#include "cad/cad_session.h"

#include "cad/automation_picks.h"
#include "cad/cad_string_ids.h"
#include "cad/line_dxf.h"

namespace orvia::cad {
namespace {

// The command window of the detected program, the LT kind's or full
// AutoCAD's; `lineDxfPath` for the picks through it.
std::unique_ptr<LtSession> OpenTextWindow(const CadSessionRequest& request, const CadConnection& state,
                                          std::string lineDxfPath, Status& why) {
    auto session = std::make_unique<LtSession>(request.windows, state.mainWindow, request.unicode, std::move(lineDxfPath));
    // Set before Open, so that the channel has the caller's cancel check from its first call.
    session->Channel().cancelled = request.cancelled;
    why = session->Open(state.kind == kCadLt);
    if (!why) return nullptr;
    return session;
}

}  // namespace

// Both picks go into locals and the outputs are written only after the second succeeds, so a
// failed second pick does not leave a new first corner beside an old second one.
Status CadSession::PickTwoPoints(model::CVector& first, model::CVector& second) {
    Point2 a, b;
    if (Status s = PickPoint(a); !s) return s;
    if (Status s = PickPoint(b); !s) return s;
    first = {a.x, a.y, 0};
    second = {b.x, b.y, 0};
    return Status::Ok();
}

std::unique_ptr<CadSession> OpenCadSession(const CadSessionRequest& request, CadConnection& state, Status& why) {
    why = Status::Ok();
    if (DetectCadProgram(request.windows, request.automation, state) != 1) {
        why = Status::Error(0);  // nothing to tell: the commands and buttons are off then
        return nullptr;
    }
    if (state.kind != kCadLt) {
        auto session = std::make_unique<AutomationCadSession>(state, request.windows, request.automation);
        session->cancelled = request.cancelled;
        return session;
    }
    return OpenTextWindow(request, state, LineDxfPath(), why);
}

// The session lives only for this call. It makes no picks, hence the empty export path. A failure
// part way leaves the commands already sent in the program.
Status TypeIntoTextWindow(const CadSessionRequest& request, const std::vector<std::string>& commands) {
    CadConnection state;
    if (DetectCadProgram(request.windows, request.automation, state) != 1) return Status::Error(kIdsCadNotAnswering);
    Status why;
    const std::unique_ptr<LtSession> session = OpenTextWindow(request, state, std::string(), why);
    if (!session) return why;
    return TypeCommands(*session, commands);
}

}  // namespace orvia::cad
