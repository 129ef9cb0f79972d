/*
 * Connects to a CAD program's automation object and wraps the calls made on it. ConnectCad fills a
 * session with the application and its open drawing, and the session's family then selects the
 * dispatch ids and the object that receives a command. Get, Put and Call pass one request to
 * Invoke, and the As functions unpack the answer or throw ComError. Apart from the request for the
 * open drawing, exceptions are not caught here, so callers wrap their work, for example in
 * Guarded.
 */
#include "cad/automation_session.h"

#include "cad/dispatch_ids.h"

namespace orvia::cad {
namespace {

constexpr int kIdsNotRegistered = 61856;
constexpr int kIdsNotRunning = 61857;
constexpr int kIdsNoDrawing = 61858;

// The reference points into the variant, so it is valid only as long as that variant lives.
template <class T>
const T& As(const Variant& v) {
    if (const T* value = std::get_if<T>(&v)) return *value;
    throw ComError("Type mismatch");
}

bool ReadPoint(const Variant& v, double* out, std::size_t n) {
    const auto* values = std::get_if<std::vector<double>>(&v);
    if (values == nullptr || values->size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) out[i] = (*values)[i];
    return true;
}

}  // namespace

void AutomationSession::SendCommand(const std::string& text) const {
    if (family == CadFamily::IntelliCad) {
        Call(*app, icad::kRunCommand, {text});
    } else {
        Call(*doc, acad::kSendCommand, {text});
    }
}

std::string AutomationSession::DrawingName() const {
    return AsText(Get(*doc, family == CadFamily::IntelliCad ? icad::kDocumentName : acad::kDocumentName));
}

Status ConnectCad(Automation& automation, const std::string& progId, CadFamily family, WhenNotRunning notRunning,
                  AutomationSession& out) {
    // Clearing the session first means that an early failure cannot leave objects of a previous
    // connection in it.
    out = AutomationSession{};
    out.family = family;
    if (!automation.IsRegistered(progId)) return Status::Error(kIdsNotRegistered);
    out.app = automation.ActiveObject(progId);
    if (!out.app && notRunning == WhenNotRunning::StartNew) out.app = automation.Create(progId);
    if (!out.app) return Status::Error(kIdsNotRunning);
    const bool icadType = family == CadFamily::IntelliCad;
    Put(*out.app, icadType ? icad::kVisible : acad::kVisible, true);
    // The request for the drawing is the one guarded step: a program
    // without an open drawing answers it with a failure.
    try {
        out.doc = AsObject(Get(*out.app, icadType ? icad::kActiveDocument : acad::kActiveDocument));
    } catch (const DispatchError&) {
        out.doc = nullptr;
    } catch (const ComError&) {
        out.doc = nullptr;
    }
    // The application is released as well, so a session returned with an error status holds
    // neither object.
    if (!out.doc) {
        out.app = nullptr;
        return Status::Error(kIdsNoDrawing);
    }
    return Status::Ok();
}

Variant PointVariant(double x, double y, double z) { return std::vector<double>{x, y, z}; }
bool ReadVariantPoint3(const Variant& v, double out[3]) { return ReadPoint(v, out, 3); }
bool ReadVariantPoint2(const Variant& v, double out[2]) { return ReadPoint(v, out, 2); }

Variant Get(Dispatch& object, std::int32_t id, const std::vector<Variant>& args) {
    return object.Invoke(id, InvokeKind::PropertyGet, args);
}
void Put(Dispatch& object, std::int32_t id, const Variant& value) {
    (void)object.Invoke(id, InvokeKind::PropertyPut, {value});
}
Variant Call(Dispatch& object, std::int32_t id, const std::vector<Variant>& args) {
    return object.Invoke(id, InvokeKind::Method, args);
}

// A null object counts as a type mismatch, so callers can dereference the result without a test.
// ConnectCad relies on this: a null active document ends up as "no drawing open".
std::shared_ptr<Dispatch> AsObject(const Variant& v) {
    std::shared_ptr<Dispatch> object = As<std::shared_ptr<Dispatch>>(v);
    if (!object) throw ComError("Type mismatch");
    return object;
}
std::string AsText(const Variant& v) { return As<std::string>(v); }
// Whole numbers may arrive as integers, so both 3 and 3.0 are accepted. AsInt is strict and
// rejects a double.
double AsDouble(const Variant& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return As<double>(v);
}
std::int32_t AsInt(const Variant& v) { return As<std::int32_t>(v); }
// Any nonzero integer is true, so -1 counts as true just as 1 does.
bool AsBool(const Variant& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) return *i != 0;
    return As<bool>(v);
}
std::vector<std::shared_ptr<Dispatch>> AsObjects(const Variant& v) {
    return As<std::vector<std::shared_ptr<Dispatch>>>(v);
}

}  // namespace orvia::cad
