#pragma once
// The drawing of a fake CAD program and its automation objects in both
// families (AutoCAD-type ids and IntelliCAD-type ids, dispatch_ids.h):
// layers, block references with attributes, lines, texts, polylines,
// named selection sets, the commands it was sent (as the bytes of their
// texts), the variables it answers (CMDACTIVE from a script), and scripted
// answers to interactive point and distance requests. Failures come as the
// two exception kinds: DispatchError for what the program refuses (an
// unknown block, no open drawing, a cancelled request), ComError for a
// call it cannot take (an unknown member, a wrong argument type).
//
// Of the command lines it is sent it acts on those of the polyline picks:
// "_plinetype", "_pline" (the next scripted polyline), "_filedia",
// "_dxfout"/"._dxfout" of the last object (the file written as the
// command-window program writes it) and "_erase" of the last object.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/automation_session.h"
#include "cad/cad_detection.h"
#include "cad/cad_platform.h"
#include "cad/tests/fake_cad.h"

namespace orvia::cad {

using Point3 = std::array<double, 3>;

struct FakeAttribute {
    std::string tag;
    std::string text;
};

struct FakeEntity {
    enum class Kind { BlockReference, Line, Text, Polyline };
    Kind kind = Kind::Line;
    std::string layer;
    std::string block;       // block references
    Point3 point{};          // insertion point, start of a line
    Point3 end{};            // end of a line
    Point3 normal{0, 0, 1};  // block references, turned by Rotate3D
    double scale = 1;
    double rotation = 0;  // radians
    double height = 0;    // texts
    std::string text;
    std::vector<FakeAttribute> attributes;
    std::vector<double> vertices;  // polylines: x0, y0, x1, y1, ...
    bool unreadable = false;       // its insertion point cannot be read (a damaged entity)
};

class FakeDrawing {
public:
    std::string name = "Hala.dwg";
    bool open = true;  // false: the program has no drawing open
    bool visible = false;
    std::vector<std::string> layers{"0"};
    std::string currentLayer = "0";
    // Block definitions: the attribute tags with their default texts.
    std::map<std::string, std::vector<FakeAttribute>> blocks;
    std::vector<FakeEntity> entities;
    std::map<std::string, std::vector<std::size_t>> selectionSets;
    std::vector<std::size_t> activeSelection;
    std::vector<std::string> commands;         // every command line as sent
    std::vector<std::string> calls;            // "<object>.<operation>" of every call, in order
    std::vector<std::string> refusedCalls;     // calls named as in `calls` that fail with a ComError
    std::deque<std::int32_t> cmdActive;        // answers to CMDACTIVE, then 0
    bool busy = false;                         // CMDACTIVE stays 1: a command the user never ends
    // The user's answers to "_pline", in order: the vertices drawn (none:
    // the user ended the command without drawing).
    std::deque<std::vector<Point3>> polylines;
    int plineType = 0;  // "_plinetype"
    int fileDialogs = 1;  // "_filedia": "_dxfout" writes its file only with 0
    std::deque<std::optional<Point3>> points;  // answers to point requests; nullopt: the user cancels
    std::vector<std::string> pointRequests;    // "<prompt>[ from x,y,z]" of every point request
    std::deque<std::optional<double>> distances;
    // Called with every command after it is recorded: a test's stand-in for
    // what the program does with it (an attribute extraction writing its file).
    std::function<void(const std::string&)> onCommand;

    // An AutoCAD-type application (secondFamily: its selection sets are
    // added under the other id) or an IntelliCAD-type one, on this drawing.
    std::shared_ptr<Dispatch> Application(CadFamily family, bool secondFamily = false);

    std::size_t Count(FakeEntity::Kind kind) const;
    // A block reference as the user would have inserted it.
    std::size_t AddBlock(const std::string& block, Point3 at, double rotation, std::vector<std::string> texts);
};

// The program of the kind running on the drawing as a detection leaves it:
// `state`'s kind and family flag set, its ProgID (the IntelliCAD-type one
// for kCadIntelliCad) registered and answering with the drawing.
inline void RunProgram(FakeDrawing& drawing, FakeAutomation& automation, CadConnection& state, int kind,
                       int secondFamily = 0) {
    state.kind = kind;
    state.secondFamily = secondFamily;
    const bool icadType = kind == kCadIntelliCad;
    const std::string progId = icadType ? state.icadProgId : state.cadProgId;
    automation.registered[progId] = true;
    automation.running[progId] =
        drawing.Application(icadType ? CadFamily::IntelliCad : CadFamily::AutoCad, secondFamily == 1);
}

}  // namespace orvia::cad
