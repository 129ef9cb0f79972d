/*
 * Asks the user of the CAD program for points and distances, and sends it commands. Each request
 * opens its own session through Connect, which chooses the program and the start rule by its kind.
 * The picks then store the drawing's name and run their prompts inside Interactive, which turns
 * exceptions into a Status. Results are gathered in locals and reach the caller's arguments only
 * on success, so a cancelled pick leaves these unchanged.
 */
#include "cad/automation_picks.h"

#include <cmath>

#include "cad/cad_string_ids.h"
#include "cad/dispatch_ids.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

// The interactive request: the program's failure is the user's cancel,
// a failure of the call itself is told.
template <class Request>
Status Interactive(Request request) {
    // A DispatchError from anywhere in the request counts as a cancel, not just one from the
    // prompt itself. Calls whose failure the user must be told of belong before it, as with
    // ReadDocumentName.
    try {
        request();
    } catch (const DispatchError&) {
        return Status::Error(0);
    } catch (const ComError& e) {
        return Status::Error(e.what());
    }
    return Status::Ok();
}

}  // namespace

Status AutomationCadSession::Connect(bool startNew, AutomationSession& session) {
    const bool icadType = IntelliCadType();
    // The IntelliCAD type is started when needed whatever startNew says; for the AutoCAD type
    // startNew decides.
    const WhenNotRunning notRunning = icadType || startNew ? WhenNotRunning::StartNew : WhenNotRunning::Fail;
    if (Status s = ConnectCad(automation_, icadType ? state_.icadProgId : state_.cadProgId,
                              icadType ? CadFamily::IntelliCad : CadFamily::AutoCad, notRunning, session);
        !s)
        return s;
    // The user answers the prompts in the program's window, so it must be in front before a
    // request starts.
    windows_.BringToForeground(state_.mainWindow);
    return Status::Ok();
}

Status AutomationCadSession::ReadDocumentName(const AutomationSession& session) {
    try {
        // Assigned only when the read succeeds; after a failure the name of the earlier drawing
        // remains. A DispatchError is told with its text here, where Interactive would take it for
        // a cancel.
        documentName_ = session.DrawingName();
    } catch (const DispatchError& e) {
        return Status::Error(e.what());
    } catch (const ComError&) {
        return Status::Error(kIdsTypeMismatch);
    }
    return Status::Ok();
}

Status AutomationCadSession::PickPoint(Point2& point) {
    AutomationSession session;
    if (Status s = Connect(false, session); !s) return s;
    // Read before the prompt, so the stored name changes even when the user then cancels.
    if (Status s = ReadDocumentName(session); !s) return s;
    const std::string prompt = LoadString(kIdsFirstPoint);
    Point2 picked;
    const Status done = Interactive([&] {
        if (IntelliCadType()) {
            const std::shared_ptr<Dispatch> utility = AsObject(Get(*session.doc, icad::kUtility));
            // Missing{} leaves out the optional base point and keeps the prompt in second place.
            const std::shared_ptr<Dispatch> p = AsObject(Call(*utility, icad::kGetPoint, {Missing{}, prompt}));
            picked = {AsDouble(Get(*p, icad::kX)), AsDouble(Get(*p, icad::kY))};
            return;
        }
        const std::shared_ptr<Dispatch> utility = AsObject(Get(*session.doc, acad::kUtility));
        double xyz[3] = {0, 0, 0};
        // An answer that is no array of three numbers is thrown as ComError, so that Interactive
        // reports it instead of treating it as a cancel.
        if (!ReadVariantPoint3(Call(*utility, acad::kGetPoint, {Missing{}, prompt}), xyz))
            throw ComError(LoadString(kIdsTypeMismatch));
        picked = {xyz[0], xyz[1]};
    });
    if (!done) return done;
    point = picked;
    return Status::Ok();
}

Status AutomationCadSession::PickTwoPoints(model::CVector& first, model::CVector& second) {
    AutomationSession session;
    if (Status s = Connect(false, session); !s) return s;
    if (Status s = ReadDocumentName(session); !s) return s;
    const std::string firstPrompt = LoadString(kIdsFirstPoint), cornerPrompt = LoadString(kIdsRightPoint);
    model::CVector a, b;
    const Status done = Interactive([&] {
        if (IntelliCadType()) {
            const std::shared_ptr<Dispatch> utility = AsObject(Get(*session.doc, icad::kUtility));
            const std::shared_ptr<Dispatch> p = AsObject(Call(*utility, icad::kGetPoint, {Missing{}, firstPrompt}));
            a = {AsDouble(Get(*p, icad::kX)), AsDouble(Get(*p, icad::kY)), AsDouble(Get(*p, icad::kZ))};
            // The first point goes back as the very object the program returned; the AutoCAD type
            // below has only numbers and builds a new variant from them.
            const std::shared_ptr<Dispatch> q = AsObject(Call(*utility, icad::kGetCorner, {p, cornerPrompt}));
            b = {AsDouble(Get(*q, icad::kX)), AsDouble(Get(*q, icad::kY)), AsDouble(Get(*q, icad::kZ))};
            return;
        }
        const std::shared_ptr<Dispatch> utility = AsObject(Get(*session.doc, acad::kUtility));
        double p[3] = {0, 0, 0}, q[3] = {0, 0, 0};
        if (!ReadVariantPoint3(Call(*utility, acad::kGetPoint, {Missing{}, firstPrompt}), p))
            throw ComError(LoadString(kIdsTypeMismatch));
        if (!ReadVariantPoint3(Call(*utility, acad::kGetCorner, {PointVariant(p[0], p[1], p[2]), cornerPrompt}), q))
            throw ComError(LoadString(kIdsTypeMismatch));
        // The corners are kept in the order picked, not sorted: (8, 7, 0) followed by (2, 3, 0)
        // gives a first point with the larger coordinates.
        a = {p[0], p[1], p[2]};
        b = {q[0], q[1], q[2]};
    });
    if (!done) return done;
    first = a;
    second = b;
    return Status::Ok();
}

Status AutomationCadSession::PickDistance(double& distance) {
    AutomationSession session;
    // With true, an AutoCAD-type program is started when none runs, which the point picks do not
    // do.
    if (Status s = Connect(true, session); !s) return s;
    if (Status s = ReadDocumentName(session); !s) return s;
    const std::string prompt = LoadString(kIdsFirstPoint);
    double measured = 0;
    const Status done = Interactive([&] {
        if (IntelliCadType()) {
            const std::shared_ptr<Dispatch> utility = AsObject(Get(*session.doc, icad::kUtility));
            const std::shared_ptr<Dispatch> first = AsObject(Call(*utility, icad::kGetPoint, {Missing{}, prompt}));
            // The first point is already known, so the program asks only for the second; the same
            // prompt text serves both requests.
            measured = AsDouble(Call(*utility, icad::kGetDistance, {first, prompt}));
            return;
        }
        const std::shared_ptr<Dispatch> utility = AsObject(Get(*session.doc, acad::kUtility));
        measured = AsDouble(Call(*utility, acad::kGetDistance, {Missing{}, prompt}));
    });
    if (!done) return done;
    distance = measured;
    return Status::Ok();
}

Status AutomationCadSession::SendCommand(const std::string& text) {
    AutomationSession session;
    // The AutoCAD type passes false and so must be running already. The stored drawing name is
    // left alone, as no pick is made.
    if (Status s = Connect(IntelliCadType(), session); !s) return s;
    return Guarded([&] { session.SendCommand(text); });
}

}  // namespace orvia::cad
