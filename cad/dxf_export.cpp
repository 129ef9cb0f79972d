// The DXF file of a room: each luminaire an insertion of its type's block
// (the outline inside the block, a box or a cylinder for a round
// luminaire, with the "SVITIDLO" identification attribute that the
// luminaire import reads back), and the isolines of the task areas the
// view shows. A HEADER names the drawing's unit.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "cad/command_text.h"
#include "cad/dxf_writer.h"
#include "cad/isoline_walk.h"
#include "cad/room_export.h"
#include "document/document.h"
#include "view/core/area_filter.h"
#include "view/core/draw_context.h"

namespace orvia::cad {
namespace {

using model::CVector;
using model::VectorDifference;
using model::VectorScale;
using model::VectorSum;

constexpr int kLuminaireColour = 4;
constexpr int kIsolineColour = 3;
// Pi as earlier files drew their circles with.
constexpr double kPi = 3.141592;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

class DxfOutline {
public:
    DxfOutline(std::string& out) : out_(out), layer_(LuminairesLayer()) {}
    void Line(const CVector& a, const CVector& b) {
        DxfWriteLine3D(out_, a.x, a.y, a.z, b.x, b.y, b.z, kLuminaireColour, layer_);
    }

private:
    std::string& out_;
    std::string layer_;
};

void WriteBox(DxfOutline& dxf, const CVector& p, double l, double w, double h, const CVector& a,
              const CVector& b, const CVector& c) {
    CVector top[4];
    top[0] = VectorDifference(p, VectorScale(0.5, VectorSum(VectorScale(l, c), VectorScale(w, b))));
    top[1] = VectorSum(top[0], VectorScale(l, c));
    top[2] = VectorSum(top[1], VectorScale(w, b));
    top[3] = VectorDifference(top[2], VectorScale(l, c));
    CVector low[4];
    for (int i = 0; i < 4; ++i) low[i] = VectorDifference(top[i], VectorScale(h, a));
    // Round the top rectangle, each edge followed by its end's vertical.
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        dxf.Line(top[i], top[next]);
        dxf.Line(top[next], low[next]);
    }
    for (int i = 0; i < 4; ++i) dxf.Line(low[i], low[(i + 1) % 4]);
}

// A step that does not divide 360 leaves the circle open, as the files of
// earlier versions had it; a step below one degree could not advance.
void WriteCylinder(DxfOutline& dxf, const CVector& p, double w, double h, const CVector& a, const CVector& b,
                   const CVector& c, double increment) {
    const int step = std::max(1, static_cast<int>(increment + 1e-12));
    const CVector down = VectorScale(h, a);
    auto q = [&](int degrees) {
        const double r = degrees * kPi / 180;
        return VectorSum(p, VectorScale(w / 2, model::LocalToWorld({std::cos(r), std::sin(r), 0}, b, c, a)));
    };
    CVector prev = q(0);
    for (int angle = 0; angle <= 360; angle += step) {
        const CVector here = q(angle);
        dxf.Line(prev, here);
        dxf.Line(here, VectorDifference(here, down));
        dxf.Line(VectorDifference(here, down), VectorDifference(prev, down));
        prev = here;
    }
}

// The block's own frame is that of a luminaire aimed straight down and not
// turned: optical axis (0, 0, -1), C0 axis (0, 1, 0), so C = A x B = (1, 0, 0)
// and the block's rotation is the luminaire's turn in the plan.
const CVector kBlockAxis{0, 0, -1}, kBlockC0{0, 1, 0}, kBlockC{1, 0, 0};

// A luminaire type of the room as a block: its name in the file and its
// outline, in drawing units, around the block's origin.
std::string BlockOutline(const luminaires::CLuminaire& cached, const CadSettings& settings) {
    const double k = settings.UnitFactor();
    std::string out;
    DxfOutline dxf(out);
    if (cached.ShapeFlag == 1) {
        WriteCylinder(dxf, {0, 0, 0}, cached.Width * k, cached.Height * k, kBlockAxis, kBlockC0, kBlockC,
                      settings.cylIncrement);
    } else {
        WriteBox(dxf, {0, 0, 0}, cached.Length * k, cached.Width * k, cached.Height * k, kBlockAxis, kBlockC0,
                 kBlockC);
    }
    return out;
}

// A name the DXF format takes: no blanks or the characters it reserves.
std::string SafeBlockName(const std::string& name) {
    std::string safe = BlankControls(name);
    for (char& ch : safe)
        if (std::string(" <>/\\\":;?*|,=`'").find(ch) != std::string::npos) ch = '_';
    return safe;
}

// The blocks the luminaire types of the room need, one per luminaire
// (workbook, record), named by the database's block name, else by the
// luminaire's numbers; a name that two types would share is made unique.
class BlockTable {
public:
    const std::string& NameFor(const luminaires::CLuminaire& cached, const CadSettings& settings) {
        const auto key = std::make_pair(cached.WorkbookNo, cached.RecordNo);
        const auto found = names_.find(key);
        if (found != names_.end()) return found->second;
        std::string base = SafeBlockName(LuminaireBlockName(cached));
        if (base.empty()) base = "KVX_" + std::to_string(cached.WorkbookNo) + "_" + std::to_string(cached.RecordNo);
        std::string name = base;
        for (int n = 2; used_.count(name) != 0; ++n) name = base + "_" + std::to_string(n);
        used_.insert(name);
        definitions_ += Definition(name, cached, settings);
        return names_[key] = name;
    }
    const std::string& Definitions() const { return definitions_; }

private:
    static std::string Definition(const std::string& name, const luminaires::CLuminaire& cached,
                                  const CadSettings& settings) {
        std::string out;
        DxfWriteBlockStart(out, name);
        out += BlockOutline(cached, settings);
        // The identification first: the import recognises a luminaire by it.
        DxfWriteAttributeDefinition(out, kIdAttributeTag, AttributeHeight(settings), false, LuminairesLayer());
        DxfWriteAttributeDefinition(out, kLabelAttributeTag, AttributeHeight(settings), true, LuminairesLayer());
        DxfWriteBlockEnd(out);
        return out;
    }

public:
    // The texts of the attributes: as high as the other marks of the drawing.
    static double AttributeHeight(const CadSettings& settings) {
        return settings.dxfScale > 0 ? settings.dxfScale : 1.0;
    }

private:
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> names_;
    std::set<std::string> used_;
    std::string definitions_;
};

// Where a luminaire's block goes: the plane whose normal is against the
// optical axis, the point in that plane's coordinates (the DXF arbitrary
// axis rule), and the turn that brings the block's x axis onto C.
DxfPlacement LuminairePlacement(const CVector& position, const CVector& axis, const CVector& c0) {
    const CVector a = model::UnitVector(axis);
    const CVector c = model::UnitVector(model::CrossProduct(a, model::UnitVector(c0)));
    const CVector n = VectorScale(-1, a);
    const double limit = 1.0 / 64;
    const CVector ax = model::UnitVector(std::fabs(n.x) < limit && std::fabs(n.y) < limit
                                             ? model::CrossProduct({0, 1, 0}, n)
                                             : model::CrossProduct({0, 0, 1}, n));
    const CVector ay = model::UnitVector(model::CrossProduct(n, ax));
    // "+ 0.0" turns a negative zero into zero, which the file shows as "0.000000".
    DxfPlacement at;
    at.x = model::DotProduct(position, ax) + 0.0;
    at.y = model::DotProduct(position, ay) + 0.0;
    at.z = model::DotProduct(position, n) + 0.0;
    double r = std::atan2(model::DotProduct(c, ay), model::DotProduct(c, ax)) * kRadToDeg;
    if (r < 0) r += 360;
    if (r >= 360) r -= 360;
    at.rotation = r;
    // Exactly the z axis for a luminaire aimed straight down: no normal written.
    if (std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z > 0) {
        at.nx = at.ny = 0;
        at.nz = 1;
    } else {
        at.nx = n.x + 0.0;
        at.ny = n.y + 0.0;
        at.nz = n.z + 0.0;
    }
    return at;
}

// The inserts of one system; its luminaire and light source are fetched
// once, so that a missing one is reported once for the system.
void WriteSystem(const RoomExport& in, const model::CLampSystem& stored, BlockTable& blocks, std::string& out) {
    const bool anyOn = std::any_of(stored.Luminaires.begin(), stored.Luminaires.end(),
                                   [](const model::COneLampSystem& one) { return one.Off != 1; });
    if (!anyOn) return;
    model::CLampSystem system = stored;
    if (in.doc.GetSystemLuminaire(system, 1) == 0) return;
    // Without its light source the luminaire is still drawn; the import
    // then gives it its standard one.
    long lampWorkbook = system.LampDatabase, lampRecord = system.LampRecord;
    if (in.doc.GetSystemLamp(system, 1) != 0) {
        const luminaires::CLamp& lamp = in.doc.LampCache[static_cast<std::size_t>(system.LampIndex)];
        lampWorkbook = lamp.LampWorkbookNo;
        lampRecord = lamp.LampRecordNo;
    }
    const luminaires::CLuminaire& cached = in.doc.LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)];
    const CadSettings settings = CadSettingsOf(in.doc);
    const std::string& block = blocks.NameFor(cached, settings);
    const std::string label = BlankControls(in.doc.GetLuminaireLampLabel(system));
    const std::string idText = FormatLuminaireIdText(label, cached.WorkbookNo, cached.RecordNo, lampWorkbook, lampRecord);
    const std::string layer = LuminairesLayer();
    const double height = BlockTable::AttributeHeight(settings);
    for (const model::COneLampSystem& luminaire : system.Luminaires) {
        if (luminaire.Off == 1) continue;
        const DxfPlacement at = LuminairePlacement(VectorScale(settings.UnitFactor(), luminaire.Position),
                                                   luminaire.OpticalAxis, luminaire.C0Axis);
        DxfWriteInsert(out, block, at, layer);
        DxfWriteAttribute(out, kIdAttributeTag, idText, height, false, at, layer);
        DxfWriteAttribute(out, kLabelAttributeTag, label, height, true, at, layer);
        DxfWriteSequenceEnd(out, layer);
    }
}

class DxfIsolines : public IsolineSink {
public:
    DxfIsolines(std::string& out, int dxfScale) : out_(out), layer_(IsolinesLayer()), height_(2.0 * dxfScale) {}
    void Segment(Point2 p, Point2 q) override { DxfWriteLine(out_, p.x, p.y, q.x, q.y, kIsolineColour, layer_); }
    void Label(Point2 at, double degrees, const std::string& text) override {
        DxfWriteText(out_, kDxfCentre, at.x, at.y, height_, degrees, text, layer_);
    }

private:
    std::string& out_;
    std::string layer_;
    double height_;
};

}  // namespace

std::string ExportDxfText(const RoomExport& in) {
    const CadSettings settings = CadSettingsOf(in.doc);
    BlockTable blocks;
    std::string entities;
    if (in.view.ShowLuminaires == 1) {
        for (const model::CLampSystem& system : in.room.LampSystems) {
            if (system.Excluded == 1) continue;
            WriteSystem(in, system, blocks, entities);
        }
    }
    if (in.view.ShowIsolines == 1) {
        view::IsolineEngine engine;
        DxfIsolines sink(entities, settings.dxfScale);
        for (const model::CWorkSystem& area : in.room.WorkSystems) {
            if (area.Excluded == 1 || !view::IsObjectVisible(view::kDrawScreen, in.view, area)) continue;
            // An area too large for the engine has no isolines on screen either.
            if (engine.Load(area)) continue;
            ExportIsolineWalk(engine, area, settings.UnitFactor(), settings.dxfScale, sink);
        }
    }
    std::string out;
    DxfWriteHeader(out, settings.unitmm == 1 ? kDxfMillimetres : kDxfMetres);
    DxfWriteSectionStart(out, "BLOCKS");
    out += blocks.Definitions();
    DxfWriteSectionEnd(out);
    DxfWriteSectionStart(out, "ENTITIES");
    out += entities;
    DxfWriteSectionEnd(out);
    DxfWriteEndOfFile(out);
    return out;
}

}  // namespace orvia::cad
