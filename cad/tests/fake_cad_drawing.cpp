/*
 * Plays the object model of a CAD program on top of one FakeDrawing, answering calls by numeric id
 * as the AutoCAD or the IntelliCAD family does. Application hands out the root, and every further
 * object is a light handle: a role plus an index or a name that is looked up in the drawing at
 * each call. Invoke records the call, refuses it if the test asked for that, and passes it to Acad
 * or Icad, which first try the operations in Shared with their own table of ids. Typed commands
 * arrive through Command and have their effect in Act. The handles refer to the drawing, so it has
 * to outlive them, and removing entities shifts the indexes that other handles hold.
 */
#include "cad/tests/fake_cad_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "cad/dispatch_ids.h"
#include "cad/tests/exported_object_dxf.h"

namespace orvia::cad {
namespace {

// RoleName uses the value as an index into its names, so a new role needs a name at the same
// position there.
enum class Role {
    App,
    Doc,
    ModelSpace,
    Layers,
    Layer,
    SelectionSets,
    SelectionSet,
    Entity,
    Attributes,
    Attribute,
    Library,
    Point,
    Utility
};

// The names are part of the tests' vocabulary: they appear in the recorded calls and in the list
// of refused ones, as in "Doc.18".
const char* RoleName(Role r) {
    static const char* names[] = {"App",           "Doc",          "ModelSpace", "Layers",     "Layer",
                                  "SelectionSets", "SelectionSet", "Entity",     "Attributes", "Attribute",
                                  "Library",       "Point",        "Utility"};
    return names[static_cast<int>(r)];
}

// Returns argument i if it holds exactly the type T. Nothing is converted, so a channel that
// passes another type gets "Type mismatch", and a short argument list gives "Parameter not
// optional". The reference points into `args`.
template <class T>
const T& Arg(const std::vector<Variant>& args, std::size_t i) {
    if (i >= args.size()) throw ComError("Parameter not optional");
    if (const T* v = std::get_if<T>(&args[i])) return *v;
    throw ComError("Type mismatch");
}

// Accepts a whole number as well as a double, for arguments such as a scale that may come either
// way. A missing argument falls through to Arg, which throws.
double Number(const std::vector<Variant>& args, std::size_t i) {
    if (i < args.size())
        if (const auto* n = std::get_if<std::int32_t>(&args[i])) return *n;
    return Arg<double>(args, i);
}

// Turns v about an axis through the origin by an angle in radians, right-handed (Rodrigues'
// formula). Example: (0, 0, 1) about (0, 1, 0) by 30 degrees has the cross product (1, 0, 0) and
// the dot product 0, which gives (0.5, 0, 0.866).
Point3 Rotated(Point3 v, Point3 axis, double angle) {
    // The axis may have any length except zero, by which the next line would divide.
    const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    for (double& a : axis) a /= len;
    const double c = std::cos(angle), s = std::sin(angle);
    const double dot = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
    const Point3 cross{axis[1] * v[2] - axis[2] * v[1], axis[2] * v[0] - axis[0] * v[2],
                       axis[0] * v[1] - axis[1] * v[0]};
    Point3 out{};
    for (int i = 0; i < 3; ++i)
        out[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i)] * c +
                                           cross[static_cast<std::size_t>(i)] * s +
                                           axis[static_cast<std::size_t>(i)] * dot * (1 - c);
    return out;
}

// One class serves all roles; `role_` decides which ids an object understands and which of the
// other fields mean something.
class FakeObject : public Dispatch {
public:
    // What `index` counts depends on the role: an entity, or a layer. An attribute needs both
    // numbers, the entity in `index` and its own place in `sub`.
    FakeObject(FakeDrawing& d, bool icad, bool second, Role role, std::size_t index = 0, std::size_t sub = 0)
        : d_(d), icad_(icad), second_(second), role_(role), index_(index), sub_(sub) {}
    // Point objects exist in the IntelliCAD family alone, so the family is fixed here.
    FakeObject(FakeDrawing& d, Point3 p) : d_(d), icad_(true), second_(false), role_(Role::Point), point_(p) {}
    // A selection set is known by name, not by index; an empty name means the document's active
    // set.
    FakeObject(FakeDrawing& d, bool icad, std::string set)
        : d_(d), icad_(icad), second_(false), role_(Role::SelectionSet), set_(std::move(set)) {}

    Variant Invoke(std::int32_t id, InvokeKind kind, const std::vector<Variant>& args) override {
        char call[64];
        std::snprintf(call, sizeof call, "%s.%X", RoleName(role_), static_cast<unsigned>(id));
        // Recorded before the refusal is checked, so a refused call counts as well.
        d_.calls.push_back(call);
        if (std::find(d_.refusedCalls.begin(), d_.refusedCalls.end(), call) != d_.refusedCalls.end())
            throw ComError("Call refused");
        // The same number can mean different members in the two families, so the id is interpreted
        // only after the family is known.
        return icad_ ? Icad(id, kind, args) : Acad(id, kind, args);
    }

private:
    // Passes the family flags on, so that an object reached from the root keeps speaking its
    // dialect.
    std::shared_ptr<Dispatch> Make(Role role, std::size_t index = 0, std::size_t sub = 0) {
        return std::make_shared<FakeObject>(d_, icad_, second_, role, index, sub);
    }
    // Marked as not returning because the functions that end with it would otherwise lack a return
    // value.
    [[noreturn]] static void Unknown() { throw ComError("Unknown name"); }
    // Looks the entity up anew on each call. An index beyond the end throws std::out_of_range, not
    // a ComError.
    FakeEntity& Entity() { return d_.entities.at(index_); }

    // The IntelliCAD type takes a point object made by the library, the AutoCAD type an array of
    // exactly three doubles. A point in the other family's form is a type mismatch.
    Point3 PointArg(const std::vector<Variant>& args, std::size_t i) {
        if (icad_) {
            auto p = std::dynamic_pointer_cast<FakeObject>(Arg<std::shared_ptr<Dispatch>>(args, i));
            if (!p || p->role_ != Role::Point) throw ComError("Type mismatch");
            return p->point_;
        }
        const auto& v = Arg<std::vector<double>>(args, i);
        if (v.size() != 3) throw ComError("Type mismatch");
        return {v[0], v[1], v[2]};
    }
    // The counterpart of PointArg: an answer given here is accepted there as an argument in the
    // same family.
    Variant PointAnswer(Point3 p) {
        if (icad_) return std::shared_ptr<Dispatch>(std::make_shared<FakeObject>(d_, p));
        return std::vector<double>{p[0], p[1], p[2]};
    }

    // ---- Operations both families share, by role.
    Variant Command(const std::vector<Variant>& args) {
        // Recorded first, then carried out, and the test's hook comes last, so the hook already
        // sees the command's effect in the drawing.
        d_.commands.push_back(Arg<std::string>(args, 0));
        Act(d_.commands.back());
        if (d_.onCommand) d_.onCommand(d_.commands.back());
        return {};
    }
    static bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
    void Act(const std::string& c) {
        // Has to come before the "_pline" branch, whose prefix would match this command too.
        if (StartsWith(c, "_plinetype ")) {
            // 11 is the length of "_plinetype " with its space; the number starts there.
            d_.plineType = std::atoi(c.c_str() + 11);
        } else if (StartsWith(c, "_pline")) {
            // Each "_pline" uses up one scripted polyline. With none left nothing is drawn, and an
            // empty one is consumed without drawing, so a test can script a command that leaves no
            // object.
            if (d_.polylines.empty()) return;
            const std::vector<Point3> drawn = d_.polylines.front();
            d_.polylines.pop_front();
            if (drawn.empty()) return;
            FakeEntity e;
            e.kind = FakeEntity::Kind::Polyline;
            e.point = drawn.front();
            // Stored flat as x, y, x, y; the heights are dropped, as only the first point keeps
            // its z.
            for (const Point3& p : drawn) e.vertices.insert(e.vertices.end(), {p[0], p[1]});
            (void)Added(std::move(e));
        } else if (StartsWith(c, "_filedia")) {
            // A 0 anywhere in the command switches the dialogs off; without one they are on.
            d_.fileDialogs = c.find('0') == std::string::npos ? 1 : 0;
        } else if (StartsWith(c, "_dxfout ") || StartsWith(c, "._dxfout ")) {
            // With file dialogs on, the typed path is not read and no file appears, so a caller
            // has to send "_filedia" with 0 first.
            if (d_.fileDialogs != 0 || d_.entities.empty()) return;
            // Both prefixes contain a space, so the search always finds one and the path starts
            // right behind it.
            std::size_t at = c.find(' ') + 1;
            // Exports the newest entity alone, whatever the rest of the command selects.
            std::ofstream(TypedPath(c, at), std::ios::binary) << ExportedDxf(d_.entities.back());
        } else if (StartsWith(c, "_erase")) {
            // Removes the newest entity and ignores the rest of the command; on an empty drawing
            // it does nothing.
            if (!d_.entities.empty()) d_.entities.pop_back();
        }
    }
    static std::string ExportedDxf(const FakeEntity& e) {
        std::vector<model::CVector> points;
        if (e.kind == FakeEntity::Kind::Polyline) {
            // Takes the flat list back into pairs; the vertices get height 0.
            for (std::size_t i = 0; i + 1 < e.vertices.size(); i += 2) points.push_back({e.vertices[i], e.vertices[i + 1], 0});
            return ExportedObjectDxf("LWPOLYLINE", e.layer, points);
        }
        if (e.kind == FakeEntity::Kind::Line)
            return ExportedObjectDxf("LINE", e.layer, {{e.point[0], e.point[1], e.point[2]}, {e.end[0], e.end[1], e.end[2]}});
        // Texts and blocks are written with their insertion point alone.
        return ExportedObjectDxf(e.kind == FakeEntity::Kind::Text ? "TEXT" : "INSERT", e.layer,
                                 {{e.point[0], e.point[1], e.point[2]}});
    }
    Variant ActiveDocument() {
        // The document is asked for at each call, so a test can close it between two draws.
        if (!d_.open) throw DispatchError("Není otevřen žádný výkres.");
        return Make(Role::Doc);
    }
    Variant Variable(const std::vector<Variant>& args) {
        // Every variable except CMDACTIVE reads as 0.
        if (Arg<std::string>(args, 0) != "CMDACTIVE") return std::int32_t{0};
        // While `busy` is set the scripted values are not used up. Otherwise they are handed out
        // one per query and followed by 0: a script of 1, 0 reads as 1, 0, 0 and so on.
        if (d_.busy) return std::int32_t{1};
        if (d_.cmdActive.empty()) return std::int32_t{0};
        const std::int32_t v = d_.cmdActive.front();
        d_.cmdActive.pop_front();
        return v;
    }
    // The families differ on a name that exists: the AutoCAD type returns the layer that is there,
    // the IntelliCAD type throws and the caller has to fetch it by Item. Names are compared with
    // case.
    Variant AddLayer(const std::string& name) {
        const auto it = std::find(d_.layers.begin(), d_.layers.end(), name);
        if (it != d_.layers.end()) {
            if (icad_) throw DispatchError("Hladina již existuje.");
            return Make(Role::Layer, static_cast<std::size_t>(it - d_.layers.begin()));
        }
        d_.layers.push_back(name);
        return Make(Role::Layer, d_.layers.size() - 1);
    }
    void SetActiveLayer(const std::vector<Variant>& args) {
        auto layer = std::dynamic_pointer_cast<FakeObject>(Arg<std::shared_ptr<Dispatch>>(args, 0));
        if (!layer || layer->role_ != Role::Layer) throw ComError("Type mismatch");
        // The name is copied, so later changes to the list of layers do not affect what is
        // current.
        d_.currentLayer = d_.layers.at(layer->index_);
    }
    // The point is argument 0, the block's name 1, the scale 2 and the rotation 5; arguments 3 and
    // 4 are not looked at.
    Variant InsertBlock(const std::vector<Variant>& args) {
        FakeEntity e;
        e.kind = FakeEntity::Kind::BlockReference;
        e.point = PointArg(args, 0);
        e.block = Arg<std::string>(args, 1);
        e.scale = Number(args, 2);
        e.rotation = Number(args, 5);
        // Checked before anything is added, so an unknown block leaves the drawing as it was.
        const auto def = d_.blocks.find(e.block);
        if (def == d_.blocks.end()) throw DispatchError("Blok " + e.block + " nebyl nalezen.");
        // A copy, so that texts set on this insertion do not change the definition for the next
        // one.
        e.attributes = def->second;
        return Added(std::move(e));
    }
    // The entity on the current layer, and the object that stands for it.
    Variant Added(FakeEntity e) {
        e.layer = d_.currentLayer;
        d_.entities.push_back(std::move(e));
        // Right after the insertion the new entity is the last one, hence size - 1.
        return Make(Role::Entity, d_.entities.size() - 1);
    }
    Variant AddLine(const std::vector<Variant>& args) {
        // No kind is set, so this relies on a new FakeEntity being a line.
        FakeEntity e;
        e.point = PointArg(args, 0);
        e.end = PointArg(args, 1);
        return Added(std::move(e));
    }
    Variant AddText(const std::vector<Variant>& args) {
        FakeEntity e;
        e.kind = FakeEntity::Kind::Text;
        e.text = Arg<std::string>(args, 0);
        // Here the point is argument 1, behind the text, unlike in the other two insertions.
        e.point = PointArg(args, 1);
        e.height = Number(args, 2);
        return Added(std::move(e));
    }
    // Turns the block's normal about the direction from the first point to the second; exchanging
    // the points reverses the sense. The insertion point stays where it is, even if the axis does
    // not pass through it.
    void Rotate3D(const std::vector<Variant>& args) {
        const Point3 a = PointArg(args, 0), b = PointArg(args, 1);
        Entity().normal = Rotated(Entity().normal, {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, Number(args, 2));
    }
    // Adds to the set and does not clear it first, so selecting twice can list an entity twice.
    void Select(const std::vector<Variant>& args) {
        std::vector<std::size_t>& set = Selection();
        if (Arg<std::int32_t>(args, 0) == acad::kSelectModeLast) {
            // Two empty points; the filter left out.
            for (std::size_t i : {1u, 2u})
                if (!std::holds_alternative<std::monostate>(args.at(i))) throw ComError("Type mismatch");
            if (!d_.entities.empty()) set.push_back(d_.entities.size() - 1);
            return;
        }
        // The corners may come in either order and the limits belong to the box. An entity counts
        // by its `point` alone, so a line is judged by its start.
        const Point3 a = PointArg(args, 1), b = PointArg(args, 2);
        for (std::size_t i = 0; i < d_.entities.size(); ++i) {
            const Point3& p = d_.entities[i].point;
            bool inside = true;
            for (std::size_t k = 0; k < 3; ++k)
                inside = inside && p[k] >= std::min(a[k], b[k]) && p[k] <= std::max(a[k], b[k]);
            if (inside) set.push_back(i);
        }
    }
    // The selected objects leave the drawing; the set stays, empty.
    void EraseSelected() {
        std::vector<std::size_t>& set = Selection();
        // Highest index first, because each removal moves the later entities down: with 1 and 3
        // selected, erasing 1 first would leave the wanted entity at 2.
        std::sort(set.rbegin(), set.rend());
        for (std::size_t i : set) d_.entities.erase(d_.entities.begin() + static_cast<std::ptrdiff_t>(i));
        set.clear();
    }
    // Looks the set up by name at each use, so a handle kept after the set was deleted gets an
    // error instead of old contents.
    std::vector<std::size_t>& Selection() {
        if (set_.empty()) return d_.activeSelection;
        const auto it = d_.selectionSets.find(set_);
        if (it == d_.selectionSets.end()) throw DispatchError("Sada výběru byla odstraněna.");
        return it->second;
    }
    // The next scripted answer; none left or a cancel: the user's cancel.
    template <class T>
    static T Next(std::deque<std::optional<T>>& answers) {
        // Copied before the pop, which destroys the front element.
        const std::optional<T> answer = answers.empty() ? std::nullopt : answers.front();
        // A scripted cancel is consumed too, so the following request gets the next answer.
        if (!answers.empty()) answers.pop_front();
        if (!answer) throw DispatchError("Zrušeno uživatelem.");
        return *answer;
    }
    Variant Interactive(bool distance, const std::vector<Variant>& args) {
        // Distances come from a queue of their own, and their requests are not recorded.
        if (distance) return Next(d_.distances);
        // The request as the user sees it: the prompt, and the base point the
        // program draws the rubber band from.
        std::string request = args.size() > 1 && std::holds_alternative<std::string>(args[1])
                                  ? std::get<std::string>(args[1])
                                  : std::string();
        // A base point left out arrives as Missing; then the recorded request is the prompt alone.
        if (!args.empty() && !std::holds_alternative<Missing>(args[0])) {
            const Point3 base = PointArg(args, 0);
            request += " from " + std::to_string(base[0]) + "," + std::to_string(base[1]) + "," + std::to_string(base[2]);
        }
        // Recorded before the answer is taken, so a request that the user cancels is in the list
        // as well.
        d_.pointRequests.push_back(request);
        return PointAnswer(Next(d_.points));
    }
    Variant InsertionPoint() {
        // Lets a test place a damaged block among good ones; only reading its position fails.
        if (Entity().unreadable) throw DispatchError("Objekt je poškozen.");
        return PointAnswer(Entity().point);
    }
    Variant AddSelectionSet(const std::vector<Variant>& args) {
        const std::string name = Arg<std::string>(args, 0);
        // A leftover set of the same name makes Add fail, so a caller has to reuse or delete the
        // old one.
        if (d_.selectionSets.count(name)) throw DispatchError("Sada výběru " + name + " již existuje.");
        // The subscript alone creates the empty set.
        d_.selectionSets[name];
        return std::shared_ptr<Dispatch>(std::make_shared<FakeObject>(d_, icad_, name));
    }
    Variant SelectionSetByName(const std::vector<Variant>& args) {
        const std::string name = Arg<std::string>(args, 0);
        if (!d_.selectionSets.count(name)) throw DispatchError("Sada výběru " + name + " neexistuje.");
        return std::shared_ptr<Dispatch>(std::make_shared<FakeObject>(d_, icad_, name));
    }

    // The ids of the members both families have, and where their
    // collections start counting.
    struct Ids {
        // Filled by position in the two tables below, so a new id must go to the same place in
        // both.
        std::int32_t select, clear, count, item, erase, remove, insertBlock, addLine, addText, tag, text, update,
            getPoint, getCorner, getDistance;
        // 0 for the AutoCAD type, 1 for the IntelliCAD type; Index subtracts it.
        std::int32_t firstItem;
    };
    static constexpr Ids kAcadIds{
        acad::kSelect,         acad::kSelectionClear,  acad::kSelectionCount, acad::kItem,
        acad::kSelectionErase, acad::kSelectionDelete, acad::kInsertBlock,    acad::kAddLine,
        acad::kAddText,        acad::kTagString,       acad::kTextString,     acad::kUpdate,
        acad::kGetPoint,       acad::kGetCorner,       acad::kGetDistance,    0};
    // The two -1 entries are erase and delete, for which this family has no id here, so Shared
    // does not offer them under a real one.
    static constexpr Ids kIcadIds{icad::kSelect,
                                  icad::kSelectionClear,
                                  icad::kSelectionCount,
                                  icad::kItem,
                                  -1,
                                  -1,
                                  icad::kInsertBlock,
                                  icad::kAddLine,
                                  icad::kAddText,
                                  icad::kTagString,
                                  icad::kTextString,
                                  icad::kUpdate,
                                  icad::kGetPoint,
                                  icad::kGetCorner,
                                  icad::kGetDistance,
                                  1};

    // Element i of a collection of n that counts from `first`.
    static std::size_t Index(const std::vector<Variant>& args, std::size_t n, std::int32_t first) {
        // With two elements and a collection counting from 1, the arguments 1 and 2 give 0 and 1,
        // while 0 and 3 are out of range.
        const std::int32_t i = Arg<std::int32_t>(args, 0) - first;
        // The negative case comes first, since the cast would turn it into a huge number.
        if (i < 0 || static_cast<std::size_t>(i) >= n) throw DispatchError("Index mimo rozsah.");
        return static_cast<std::size_t>(i);
    }

    // Returns nullopt when the id is not one of the shared members of this role, and the caller
    // goes on with its own. An empty Variant is different: the call was handled and has no result.
    // The comma expressions do the work and then give that empty answer.
    std::optional<Variant> Shared(std::int32_t id, InvokeKind kind, const std::vector<Variant>& args,
                                  const Ids& ids) {
        switch (role_) {
            case Role::SelectionSet:
                if (id == ids.select) return Select(args), Variant{};
                if (id == ids.clear) return Selection().clear(), Variant{};
                if (id == ids.erase) return EraseSelected(), Variant{};
                if (id == ids.count) return static_cast<std::int32_t>(Selection().size());
                if (id == ids.remove) return d_.selectionSets.erase(set_), Variant{};
                // The set holds entity indexes, so the position in the set is translated into a
                // position in the drawing.
                if (id == ids.item)
                    return Make(Role::Entity, Selection()[Index(args, Selection().size(), ids.firstItem)]);
                break;
            case Role::ModelSpace:
                if (id == ids.insertBlock) return InsertBlock(args);
                if (id == ids.addLine) return AddLine(args);
                if (id == ids.addText) return AddText(args);
                break;
            case Role::Attribute: {
                FakeAttribute& a = Entity().attributes.at(sub_);
                if (id == ids.tag) return a.tag;
                // Writing and reading use the same id and differ by the kind of call, so the write
                // has to be tested first.
                if (id == ids.text && kind == InvokeKind::PropertyPut)
                    return a.text = Arg<std::string>(args, 0), Variant{};
                if (id == ids.text) return a.text;
                if (id == ids.update) return Variant{};
                break;
            }
            case Role::Utility:
                // A corner is answered from the same queue as a point.
                if (id == ids.getPoint || id == ids.getCorner) return Interactive(false, args);
                if (id == ids.getDistance) return Interactive(true, args);
                break;
            default: break;
        }
        return std::nullopt;
    }

    // ---- AutoCAD-type ids.
    Variant Acad(std::int32_t id, InvokeKind kind, const std::vector<Variant>& args) {
        using namespace acad;
        // Tried first; the switch below sees only what Shared did not answer.
        if (std::optional<Variant> v = Shared(id, kind, args, kAcadIds)) return *v;
        switch (role_) {
            case Role::App:
                if (id == kVisible && kind == InvokeKind::PropertyPut) return d_.visible = true, Variant{};
                if (id == kActiveDocument) return ActiveDocument();
                break;
            case Role::Doc:
                if (id == kModelSpace) return Make(Role::ModelSpace);
                if (id == kLayers) return Make(Role::Layers);
                if (id == kActiveLayer && kind == InvokeKind::PropertyPut) return SetActiveLayer(args), Variant{};
                if (id == kSelectionSets) return Make(Role::SelectionSets);
                // The empty name makes this handle work on the document's active selection.
                if (id == kActiveSelectionSet)
                    return std::shared_ptr<Dispatch>(std::make_shared<FakeObject>(d_, false, std::string()));
                if (id == kDocumentName) return d_.name;
                if (id == kUtility) return Make(Role::Utility);
                if (id == kGetVariable) return Variable(args);
                if (id == kSendCommand) return Command(args);
                break;
            case Role::Layers:
                if (id == kCount) return static_cast<std::int32_t>(d_.layers.size());
                // This family's layers are reached by a number from 0, so finding one by name
                // means walking the collection and comparing names.
                if (id == kItem) {
                    const std::int32_t i = Arg<std::int32_t>(args, 0);
                    if (i < 0 || static_cast<std::size_t>(i) >= d_.layers.size())
                        throw DispatchError("Index mimo rozsah.");
                    return Make(Role::Layer, static_cast<std::size_t>(i));
                }
                if (id == kLayersAdd) return AddLayer(Arg<std::string>(args, 0));
                break;
            case Role::Layer:
                if (id == kLayerName) return d_.layers.at(index_);
                break;
            case Role::SelectionSets:
                // The one place where the second family differs in this fake: Add has another id.
                // The wrong one for the family ends in "Unknown name".
                if (id == (second_ ? kSelectionSetsAddSecondFamily : kSelectionSetsAdd))
                    return AddSelectionSet(args);
                if (id == kItem) return SelectionSetByName(args);
                break;
            case Role::Entity: return AcadEntity(id, kind, args);
            default: break;
        }
        Unknown();
    }

    Variant AcadEntity(std::int32_t id, InvokeKind kind, const std::vector<Variant>& args) {
        using namespace acad;
        FakeEntity& e = Entity();
        // Indexed by the entity's kind, so the order must follow FakeEntity::Kind; the same holds
        // for the list in IcadEntity.
        static const char* names[] = {"AcDbBlockReference", "AcDbLine", "AcDbText", "AcDbPolyline"};
        if (id == kObjectName) return std::string(names[static_cast<int>(e.kind)]);
        // Adds to the present rotation and does not replace it. The angle is argument 1; argument
        // 0 is not looked at.
        if (id == kRotate) return e.rotation += Number(args, 1), Variant{};
        if (id == kUpdate) return {};
        if (e.kind == FakeEntity::Kind::Polyline && id == kPolylineCoordinate) {
            // Vertex i takes two places in the flat list. With 0, 0, 5, 0 stored, i = 1 gives (5,
            // 0) and i = 2 is out of range.
            const std::size_t i = static_cast<std::size_t>(Arg<std::int32_t>(args, 0));
            if (2 * i + 1 >= e.vertices.size()) throw DispatchError("Index mimo rozsah.");
            return std::vector<double>{e.vertices[2 * i], e.vertices[2 * i + 1]};
        }
        // From here on the members belong to blocks; another kind of entity does not know them.
        if (e.kind != FakeEntity::Kind::BlockReference) Unknown();
        if (id == kRotate3D) return Rotate3D(args), Variant{};
        // Reading only; an attempt to set the position ends in "Unknown name".
        if (id == kInsertionPoint && kind == InvokeKind::PropertyGet) return InsertionPoint();
        if (id == kNormal) return std::vector<double>{e.normal[0], e.normal[1], e.normal[2]};
        if (id == kRotation) return e.rotation;
        if (id == kHasAttributes) return !e.attributes.empty();
        // Answers with a list of attribute objects at once, where the IntelliCAD type answers with
        // a collection. Each object remembers the entity and its own place, so setting its text
        // changes the entity in the drawing.
        if (id == kGetAttributes) {
            std::vector<std::shared_ptr<Dispatch>> out;
            for (std::size_t i = 0; i < e.attributes.size(); ++i) out.push_back(Make(Role::Attribute, index_, i));
            return out;
        }
        Unknown();
    }

    // ---- IntelliCAD-type ids.
    Variant Icad(std::int32_t id, InvokeKind kind, const std::vector<Variant>& args) {
        using namespace icad;
        // As in Acad, but with this family's ids and collections that count from 1.
        if (std::optional<Variant> v = Shared(id, kind, args, kIcadIds)) return *v;
        switch (role_) {
            case Role::App:
                if (id == kVisible && kind == InvokeKind::PropertyPut) return d_.visible = true, Variant{};
                if (id == kActiveDocument) return ActiveDocument();
                if (id == kLibrary) return Make(Role::Library);
                // Commands are typed at the application here; the AutoCAD type takes them at the
                // document.
                if (id == kRunCommand) return Command(args);
                break;
            case Role::Library:
                // The channel has to make its points here before it can pass them on, since
                // PointArg accepts no other form in this family.
                if (id == kNewPoint)
                    return std::shared_ptr<Dispatch>(std::make_shared<FakeObject>(
                        d_, Point3{Number(args, 0), Number(args, 1), Number(args, 2)}));
                break;
            case Role::Point:
                if (id == kX) return point_[0];
                if (id == kY) return point_[1];
                if (id == kZ) return point_[2];
                break;
            case Role::Doc:
                if (id == kModelSpace) return Make(Role::ModelSpace);
                if (id == kLayers) return Make(Role::Layers);
                if (id == kActiveLayer && kind == InvokeKind::PropertyPut) return SetActiveLayer(args), Variant{};
                if (id == kSelectionSets) return Make(Role::SelectionSets);
                if (id == kDocumentName) return d_.name;
                if (id == kUtility) return Make(Role::Utility);
                if (id == kGetVariable) return Variable(args);
                break;
            case Role::Layers:
                if (id == kAdd) return AddLayer(Arg<std::string>(args, 0));
                if (id == kItem) {
                    // Layers are fetched by name here, not by number, and an unknown name throws.
                    const std::string name = Arg<std::string>(args, 0);
                    const auto it = std::find(d_.layers.begin(), d_.layers.end(), name);
                    if (it == d_.layers.end()) throw DispatchError("Hladina neexistuje.");
                    return Make(Role::Layer, static_cast<std::size_t>(it - d_.layers.begin()));
                }
                break;
            case Role::SelectionSets:
                if (id == kAdd) return AddSelectionSet(args);
                if (id == kItem) return SelectionSetByName(args);
                break;
            case Role::Entity: return IcadEntity(id, args);
            case Role::Attributes:
                // `index_` is still the entity's; the attribute's place, counted from 1 by the
                // caller, becomes the sub-index.
                if (id == kItem) return Make(Role::Attribute, index_, Index(args, Entity().attributes.size(), 1));
                break;
            default: break;
        }
        Unknown();
    }

    // Takes no kind of call, so an id is answered the same way whether it is read or called.
    Variant IcadEntity(std::int32_t id, const std::vector<Variant>& args) {
        using namespace icad;
        FakeEntity& e = Entity();
        static const char* names[] = {"BlockInsert", "Line", "Text", "LWPolyline"};
        if (id == kEntityName) return std::string(names[static_cast<int>(e.kind)]);
        if (id == kRotate) return e.rotation += Number(args, 1), Variant{};
        if (id == kUpdate) return {};
        if (e.kind != FakeEntity::Kind::BlockReference) Unknown();
        if (id == kRotate3D) return Rotate3D(args), Variant{};
        if (id == kInsertionPoint) return InsertionPoint();
        if (id == kRotation) return e.rotation;
        if (id == kHasAttributes) return !e.attributes.empty();
        // Carries the entity's index on to the collection, which has no data of its own.
        if (id == kAttributes) return Make(Role::Attributes, index_);
        Unknown();
    }

    // Not owned: the drawing must live longer than every object handed out, including those a
    // channel keeps.
    FakeDrawing& d_;
    bool icad_;
    bool second_;
    Role role_;
    std::size_t index_ = 0, sub_ = 0;
    std::string set_;  // a selection set's name; empty: the document's active set
    Point3 point_{};   // a point object's coordinates
};

}  // namespace

// Each call makes a new root, but all of them work on this drawing, so its contents survive a
// restart of the program. `secondFamily` has an effect only for the AutoCAD type.
std::shared_ptr<Dispatch> FakeDrawing::Application(CadFamily family, bool secondFamily) {
    return std::make_shared<FakeObject>(*this, family == CadFamily::IntelliCad, secondFamily, Role::App);
}

std::size_t FakeDrawing::Count(FakeEntity::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(entities.begin(), entities.end(), [&](const FakeEntity& e) { return e.kind == kind; }));
}

// Puts a block into the drawing as if it had been there before, without a recorded call. Unlike
// InsertBlock it accepts an unknown block, which then has no attributes. Returns the entity's
// index.
std::size_t FakeDrawing::AddBlock(const std::string& block, Point3 at, double rotation,
                                  std::vector<std::string> texts) {
    FakeEntity e;
    e.kind = FakeEntity::Kind::BlockReference;
    e.block = block;
    e.point = at;
    e.rotation = rotation;
    const auto def = blocks.find(block);
    if (def != blocks.end()) e.attributes = def->second;
    // Texts are assigned in the definition's order. Fewer texts leave the remaining defaults, and
    // surplus ones are ignored: one text for a block with two attributes changes the first alone.
    for (std::size_t i = 0; i < texts.size() && i < e.attributes.size(); ++i) e.attributes[i].text = texts[i];
    e.layer = currentLayer;
    entities.push_back(e);
    return entities.size() - 1;
}

}  // namespace orvia::cad
