/*
 * Turns a CAD request into one short-lived session: the wait host begins, Open connects, the
 * operation runs, and on return the session is destroyed before the wait host ends, because locals
 * die in reverse order. The picks pass their status through Succeeded, which shows a failure and
 * records the drawing name; SendCommand and WaitUntilIdle hand theirs back to the caller. The
 * typed sender stands apart from the link and its wait host.
 */
#include "dialogs/core/program_cad_link.h"

#include "dialogs/core/dialog_string_ids.h"
#include "document/doc_globals.h"

namespace orvia::dialogs {
namespace {

model::CVector Flat(cad::Point2 p) { return {p.x, p.y, 0}; }

}  // namespace

bool ProgramCadLink::Available() const {
    // The details found here are dropped, so a later request detects anew.
    cad::CadConnection state;
    return cad::DetectCadProgram(cad::CurrentWindowSystem(), cad::CurrentAutomation(), state) == 1;
}

std::unique_ptr<cad::CadSession> ProgramCadLink::Open(Status& why) {
    cad::CadSessionRequest request{cad::CurrentWindowSystem(), cad::CurrentAutomation()};
    request.unicode = document::g_bAcadUnicode == 1;
    // The callback holds `this`, so the session must not outlive the link; `cancelled` must hold a
    // callable, since calling an empty std::function throws.
    request.cancelled = [this] { return cancelled() || (wait_ && wait_->Cancelled()); };
    cad::CadConnection state;
    return cad::OpenCadSession(request, state, why);
}

bool ProgramCadLink::Succeeded(const Status& s, const cad::CadSession* session) {
    // Cleared before the status is looked at, so a failed pick leaves no name of an earlier
    // drawing behind.
    drawingName_.clear();
    if (s) {
        if (session != nullptr) drawingName_ = session->DrawingName();
        return true;
    }
    // An empty message marks the silent case.
    const std::string text = s.Message();
    if (!text.empty() && messages_ != nullptr) messages_->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

std::optional<model::CVector> ProgramCadLink::PickPoint(const std::string&) {
    const Waiting waiting(wait_.get());
    Status why;
    const auto session = Open(why);
    cad::Point2 p;
    // Without a session the reason from Open takes the place of the pick's status, so both
    // failures go one way.
    if (!Succeeded(session ? session->PickPoint(p) : why, session.get())) return std::nullopt;
    return Flat(p);
}

std::optional<std::pair<model::CVector, model::CVector>> ProgramCadLink::PickTwoPoints() {
    const Waiting waiting(wait_.get());
    Status why;
    const auto session = Open(why);
    model::CVector a, b;
    if (!Succeeded(session ? session->PickTwoPoints(a, b) : why, session.get())) return std::nullopt;
    return std::make_pair(a, b);
}

std::optional<double> ProgramCadLink::PickDistance(const std::string&) {
    const Waiting waiting(wait_.get());
    Status why;
    const auto session = Open(why);
    double d = 0;
    if (!Succeeded(session ? session->PickDistance(d) : why, session.get())) return std::nullopt;
    return d;
}

std::optional<std::vector<model::CVector>> ProgramCadLink::PickPolyline(const std::string&) {
    const Waiting waiting(wait_.get());
    Status why;
    const auto session = Open(why);
    std::vector<cad::Point2> vertices;
    if (!Succeeded(session ? session->PickPolyline(vertices) : why, session.get())) return std::nullopt;
    std::vector<model::CVector> out;
    for (const cad::Point2& v : vertices) out.push_back(Flat(v));
    return out;
}

Status ProgramCadLink::SendCommand(const std::string& text) {
    const Waiting waiting(wait_.get());
    Status why;
    const auto session = Open(why);
    // The reason in `why` is replaced by one fixed error, and no message is shown from here.
    if (!session) return Status::Error(kIdsNoCadProgram);
    return session->SendCommand(text);
}

Status ProgramCadLink::WaitUntilIdle() {
    const Waiting waiting(wait_.get());
    Status why;
    const auto session = Open(why);
    if (!session) return Status::Error(kIdsNoCadProgram);
    return session->WaitUntilIdle();
}

cad::TypedSender TypedIntoTextWindow() {
    return [](const std::vector<std::string>& commands) {
        // Built on each call, so a change of window system or Unicode setting after the sender was
        // made still counts.
        cad::CadSessionRequest request{cad::CurrentWindowSystem(), cad::CurrentAutomation()};
        request.unicode = document::g_bAcadUnicode == 1;
        return cad::TypeIntoTextWindow(request, commands);
    };
}

}  // namespace orvia::dialogs
