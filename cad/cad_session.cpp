#include "cad/cad_session.h"

#include "cad/automation_picks.h"
#include "cad/cad_string_ids.h"
#include "cad/line_dxf.h"

namespace orvia::cad {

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
    auto session = std::make_unique<LtSession>(request.windows, state.mainWindow, request.unicode, LineDxfPath());
    session->Channel().cancelled = request.cancelled;
    if (Status s = session->Open(true); !s) {
        why = s;
        return nullptr;
    }
    return session;
}

}  // namespace orvia::cad
