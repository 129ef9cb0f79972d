// The polyline picks of automation programs (automation_picks.h).
#include <filesystem>
#include <optional>

#include "cad/automation_picks.h"
#include "cad/cad_string_ids.h"
#include "cad/command_text.h"
#include "cad/dispatch_ids.h"
#include "cad/line_dxf.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

// Has the user draw a polyline in the connected CAD program and hands back its vertices.
// DrawPolyline exports the last object to a DXF file, starts the polyline command, exports again
// and takes a difference between the two files as the sign of a new object. For IntelliCAD-type
// programs the vertices are parsed from that second export; for the others the export is only
// checked, and a selection set then reads the vertices. Both routes erase the polyline after
// reading it. The calls run inside OnDrawing, which connects first and turns their exceptions into
// statuses.
constexpr std::chrono::milliseconds kPollStep{100};
constexpr int kIdsVertexFormat = 61462;  // "%1.2lf"
constexpr std::int32_t kMaxVertexIndex = 1000;
const char* const kSelectionSetName = "ss1";

// The command texts of an export in each family's form.
struct ExportForms {
    const char* dialogsOff;
    const char* dxfout;
    const char* dialogsOn;
};
// FILEDIA 0 makes the export ask for its file name on the command line instead of in a dialog,
// which the typed path depends on. The underscore calls a command by its language-independent
// name.
constexpr ExportForms kIcadExport{"_filedia 0\n", "_dxfout ", "_filedia 1\n"};
constexpr ExportForms kAcadExport{"_filedia\r0\n", "._dxfout ", "_filedia\r1\n"};

// The calls' failures told: the program's own text for what it refused,
// 61859 for a call it could not take.
template <class Calls>
Status Told(Calls calls) {
    try {
        return calls();
    } catch (const DispatchError& e) {
        return Status::Error(e.what());
    } catch (const ComError&) {
        return Status::Error(kIdsTypeMismatch);
    }
}

Status CannotOpen(const std::string& path) {
    return Status::Error(kIdsCannotOpen, Format(LoadString(kIdsCannotOpen).c_str(), path.c_str()));
}

// The error_code overload does not throw; a path that cannot be examined counts as not there, so
// the waiting loop simply tries again.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// The set of an earlier pick that failed half-way is removed first, so
// that adding it again does not fail.
void RemoveStaleSelectionSet(Dispatch& sets) {
    // Only a refusal by the program is taken to mean that no such set exists. A ComError still
    // leaves this function and ends the pick.
    try {
        (void)Call(*AsObject(Call(sets, acad::kItem, {std::string(kSelectionSetName)})), acad::kSelectionDelete);
    } catch (const DispatchError&) {
        // none there
    }
}

// The last object's vertices, at most 1001; the first read that fails
// ends them.
void ReadVertices(Dispatch& selection, std::vector<std::string>& xs, std::vector<std::string>& ys) {
    (void)Call(selection, acad::kSelect, {acad::kSelectModeLast, Variant{}, Variant{}, Missing{}, Missing{}});
    const std::shared_ptr<Dispatch> polyline = AsObject(Call(selection, acad::kItem, {std::int32_t{0}}));
    const std::string format = LoadString(kIdsVertexFormat);
    // A read past the last vertex is refused, and that is how the end is found: a polyline of four
    // vertices gives indices 0 to 3 and stops at 4. An answer that is not exactly two doubles also
    // stops the loop, so an unsuitable object leaves both lists empty. Both texts are pushed
    // together, which keeps the lists equally long.
    for (std::int32_t i = 0; i <= kMaxVertexIndex; ++i) {
        double xy[2];
        try {
            if (!ReadVariantPoint2(Get(*polyline, acad::kPolylineCoordinate, {i}), xy)) break;
        } catch (const DispatchError&) {
            break;
        } catch (const ComError&) {
            break;
        }
        xs.push_back(Format(format.c_str(), xy[0]));
        ys.push_back(Format(format.c_str(), xy[1]));
    }
}

}  // namespace

std::string AutomationCadSession::ExportPath() const { return lineDxfPath.empty() ? LineDxfPath() : lineDxfPath; }

// CMDACTIVE is nonzero while a command runs. The same wait serves the exports, the erase and the
// time the user spends placing points, so limits.command has to cover the drawing by hand as well.
// After the last sleep the variable is read once more before the wait gives up, and a cancel ends
// it with code 0 instead of a message id.
Status AutomationCadSession::WaitForCommandEnd(const AutomationSession& session) {
    const std::int32_t id = IntelliCadType() ? icad::kGetVariable : acad::kGetVariable;
    const auto deadline = windows_.Now() + limits.command;
    while (static_cast<std::int16_t>(AsInt(Call(*session.doc, id, {std::string("CMDACTIVE")}))) != 0) {
        if (cancelled()) return Status::Error(0);
        if (windows_.Now() >= deadline) return Status::Error(kIdsCadNotAnswering);
        windows_.Sleep(kPollStep);
    }
    return Status::Ok();
}

// Leaves bytes empty (nullopt) with an Ok status when no file appears in time, so callers must
// test the optional as well as the status.
Status AutomationCadSession::ExportLastObject(const AutomationSession& session, std::optional<std::string>& bytes) {
    bytes.reset();
    const std::string path = ExportPath();
    if (path.empty()) return CannotOpen("Line.dxf");
    std::error_code ec;
    std::filesystem::remove(path, ec);  // a failed export must not leave an earlier pick's file
    const ExportForms& forms = IntelliCadType() ? kIcadExport : kAcadExport;
    session.SendCommand(forms.dialogsOff);
    // A space works as Enter at the command line: _o chooses export by objects, _l the last one,
    // and the trailing spaces close the selection and accept the remaining default.
    session.SendCommand(std::string(forms.dxfout) + QuotedCadPath(path) + "\n_o _l   ");
    session.SendCommand(forms.dialogsOn);
    if (Status s = WaitForCommandEnd(session); !s) return s;
    // The program has ended the export; its file may still be on its way.
    const auto deadline = windows_.Now() + limits.file;
    while (!FileExists(path)) {
        if (cancelled()) return Status::Error(0);
        if (windows_.Now() >= deadline) return Status::Ok();  // an empty drawing exports nothing
        windows_.Sleep(kPollStep);
    }
    bytes.emplace();
    return ReadCadOutputFile(path, *bytes);
}

// The two exports are compared as whole files. No file before and one after means the first object
// was drawn; the same bytes twice mean the user ended the command without drawing. A file before
// but none after is reported as an export that cannot be opened, since the drawing was not empty.
Status AutomationCadSession::DrawPolyline(const AutomationSession& session, std::string& exported) {
    std::optional<std::string> before, after;
    if (Status s = ExportLastObject(session, before); !s) return s;
    session.SendCommand("_plinetype 1\n");  // new polylines are lightweight ones
    session.SendCommand("_pline\n");
    if (Status s = WaitForCommandEnd(session); !s) return s;
    if (Status s = ExportLastObject(session, after); !s) return s;
    if (!after && before) return CannotOpen(ExportPath());
    if (!after || after == before) return Status::Error(kIdsNoPolylineDrawn);
    exported = std::move(*after);
    return Status::Ok();
}

// Calls get a connected session and return a Status. A failed connection or document name returns
// before they run, and Told covers only the calls themselves.
template <class Calls>
Status AutomationCadSession::OnDrawing(Calls calls) {
    AutomationSession session;
    if (Status s = Connect(false, session); !s) return s;
    if (Status s = ReadDocumentName(session); !s) return s;
    return Told([&] { return calls(session); });
}

// The result goes to the caller only after the erase has ended, so any failure leaves vertices as
// it was.
Status AutomationCadSession::PickPolylineIcad(std::vector<Point2>& vertices) {
    return OnDrawing([&](const AutomationSession& session) {
        std::string exported;
        if (Status s = DrawPolyline(session, exported); !s) return s;
        std::vector<Point2> picked;
        if (Status s = ParseDxfPolyline(exported, "Line.dxf", picked); !s) return s;
        // Erased only once it is known to be the new polyline.
        session.SendCommand("_erase\n_l\n\n");
        if (Status s = WaitForCommandEnd(session); !s) return s;
        vertices = std::move(picked);
        return Status::Ok();
    });
}

// Leaves the new polyline in the drawing as its last object, because PickPolylineAcadSelection
// finds it by that position. The parsed points are dropped; only the parser's verdict on the
// export counts.
Status AutomationCadSession::PickPolylineAcadCommand() {
    return OnDrawing([&](const AutomationSession& session) {
        std::string exported;
        if (Status s = DrawPolyline(session, exported); !s) return s;
        std::vector<Point2> check;
        return ParseDxfPolyline(exported, "Line.dxf", check);
    });
}

Status AutomationCadSession::PickPolylineAcadSelection(std::vector<std::string>& vertexX,
                                                       std::vector<std::string>& vertexY) {
    return OnDrawing([&](const AutomationSession& session) {
        const std::shared_ptr<Dispatch> sets = AsObject(Get(*session.doc, acad::kSelectionSets));
        RemoveStaleSelectionSet(*sets);
        const std::int32_t add = state_.secondFamily == 1 ? acad::kSelectionSetsAddSecondFamily : acad::kSelectionSetsAdd;
        const std::shared_ptr<Dispatch> selection = AsObject(Call(*sets, add, {std::string(kSelectionSetName)}));
        std::vector<std::string> xs, ys;
        // The named set has to be deleted on failure too. The inner catch keeps a second failure
        // from replacing the first, which is then rethrown for Told to turn into a status.
        try {
            ReadVertices(*selection, xs, ys);
            // With no vertex read, the last object may be something else in the user's drawing, so
            // it is not erased.
            if (!xs.empty()) (void)Call(*selection, acad::kSelectionErase);
        } catch (...) {
            try {
                (void)Call(*selection, acad::kSelectionDelete);
            } catch (...) {
                // the first failure is the one to tell
            }
            throw;
        }
        (void)Call(*selection, acad::kSelectionDelete);
        if (xs.empty()) return Status::Error(kIdsNoPolylineDrawn);
        vertexX = std::move(xs);
        vertexY = std::move(ys);
        return Status::Ok();
    });
}

// On the AutoCAD-type route the command step must come first, as the selection step reads whatever
// object is last. Its coordinates pass through text with two decimals, so 1234.5678 comes back as
// 1234.57. The caller's list is cleared only once both steps have succeeded.
Status AutomationCadSession::PickPolyline(std::vector<Point2>& vertices) {
    if (IntelliCadType()) return PickPolylineIcad(vertices);
    if (Status s = PickPolylineAcadCommand(); !s) return s;
    std::vector<std::string> xs, ys;
    if (Status s = PickPolylineAcadSelection(xs, ys); !s) return s;
    vertices.clear();
    for (std::size_t i = 0; i < xs.size(); ++i) vertices.push_back({StrToDouble(xs[i]), StrToDouble(ys[i])});
    return Status::Ok();
}

}  // namespace orvia::cad
