#pragma once
// Reaching a CAD program's automation object for one operation: the ProgID
// must be registered, its object running (or, for the operations that may,
// a new instance started), made visible, and a drawing open. Also the
// typed reading of the variants the objects answer with; a value of the
// wrong type is a failure of the call (ComError), as a type mismatch is.
#include <memory>
#include <string>
#include <vector>

#include "cad/cad_platform.h"
#include "platform/status.h"

namespace orvia::cad {

enum class CadFamily { AutoCad, IntelliCad };
enum class WhenNotRunning { Fail, StartNew };

struct AutomationSession {
    CadFamily family = CadFamily::AutoCad;
    std::shared_ptr<Dispatch> app;
    std::shared_ptr<Dispatch> doc;

    // A command line: the document's SendCommand (AutoCAD type) or the
    // application's command method (IntelliCAD type).
    void SendCommand(const std::string& text) const;
    // The name of the open drawing.
    std::string DrawingName() const;
};

// 61856 when the ProgID is not registered, 61857 when no object runs (and
// none may be started, or starting failed), 61858 when no drawing is open.
Status ConnectCad(Automation& automation, const std::string& progId, CadFamily family, WhenNotRunning notRunning,
                  AutomationSession& out);

// A point as the AutoCAD-type objects take it: an array of three doubles.
Variant PointVariant(double x, double y, double z);
// The three (two) doubles of an array variant of exactly that length;
// false and `out` untouched otherwise.
bool ReadVariantPoint3(const Variant& v, double out[3]);
bool ReadVariantPoint2(const Variant& v, double out[2]);

// One call by dispatch id.
Variant Get(Dispatch& object, std::int32_t id, const std::vector<Variant>& args = {});
void Put(Dispatch& object, std::int32_t id, const Variant& value);
Variant Call(Dispatch& object, std::int32_t id, const std::vector<Variant>& args = {});

// The answer as the type the caller needs; ComError when it is another.
std::shared_ptr<Dispatch> AsObject(const Variant& v);
std::string AsText(const Variant& v);
double AsDouble(const Variant& v);
std::int32_t AsInt(const Variant& v);
bool AsBool(const Variant& v);
std::vector<std::shared_ptr<Dispatch>> AsObjects(const Variant& v);

// Runs the calls; a failure the program reports or a failed call ends them
// and becomes a status with its text.
template <class Calls>
Status Guarded(Calls calls) {
    try {
        calls();
    } catch (const DispatchError& e) {
        return Status::Error(e.what());
    } catch (const ComError& e) {
        return Status::Error(e.what());
    }
    return Status::Ok();
}

}  // namespace orvia::cad
