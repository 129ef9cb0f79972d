// The DXF file of a room: luminaire outlines (a box, or a cylinder for a
// round luminaire) and the isolines of the task areas the view shows.
#include <algorithm>
#include <cmath>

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

void WriteLuminaire(const RoomExport& in, std::string& out, const model::CLampSystem& stored,
                    const model::COneLampSystem& luminaire) {
    model::CLampSystem system = stored;
    if (in.doc.GetSystemLuminaire(system, 1) == 0) return;
    (void)in.doc.GetSystemLamp(system, 1);
    const luminaires::CLuminaire& cached = in.doc.LuminaireCache[static_cast<std::size_t>(system.LuminaireIndex)];
    const CadSettings settings = CadSettingsOf(in.doc);
    const double k = settings.UnitFactor();
    const CVector p = VectorScale(k, luminaire.Position);
    const double l = cached.Length * k, w = cached.Width * k, h = cached.Height * k;
    const CVector a = model::UnitVector(luminaire.OpticalAxis);
    const CVector b = model::UnitVector(luminaire.C0Axis);
    const CVector c = model::UnitVector(model::CrossProduct(a, b));
    DxfOutline dxf(out);
    if (cached.ShapeFlag == 1) {
        WriteCylinder(dxf, p, w, h, a, b, c, settings.cylIncrement);
    } else {
        WriteBox(dxf, p, l, w, h, a, b, c);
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
    std::string out;
    DxfWriteSectionStart(out);
    if (in.view.ShowLuminaires == 1) {
        for (const model::CLampSystem& system : in.room.LampSystems) {
            if (system.Excluded == 1) continue;
            for (const model::COneLampSystem& luminaire : system.Luminaires) {
                if (luminaire.Off == 1) continue;
                WriteLuminaire(in, out, system, luminaire);
            }
        }
    }
    if (in.view.ShowIsolines == 1) {
        const CadSettings settings = CadSettingsOf(in.doc);
        view::IsolineEngine engine;
        DxfIsolines sink(out, settings.dxfScale);
        for (const model::CWorkSystem& area : in.room.WorkSystems) {
            if (area.Excluded == 1 || !view::IsObjectVisible(view::kDrawScreen, in.view, area)) continue;
            // An area too large for the engine has no isolines on screen either.
            if (engine.Load(area)) continue;
            ExportIsolineWalk(engine, area, settings.UnitFactor(), settings.dxfScale, sink);
        }
    }
    DxfWriteSectionEnd(out);
    return out;
}

}  // namespace orvia::cad
