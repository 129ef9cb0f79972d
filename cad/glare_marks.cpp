/*
 * Builds the command texts that draw an area's calculated results in a CAD program, either as
 * rating marks per viewing direction or as written values. Both builders set a layer and a colour
 * first, then walk the area's grid through one shared loop and place each item with the same
 * scaled position. Nothing is sent from here. The returned strings must be run in order, because a
 * colour command applies to the lines that follow it.
 */
#include "cad/glare_marks.h"

#include "cad/cad_tables.h"
#include "calc/not_computed.h"
#include "platform/format.h"
#include "view/core/quantity.h"

namespace orvia::cad {
namespace {

constexpr int kUgrCode = 89;

// "_-name" or "_name".
std::string Command(const char* name, bool dash) { return std::string(dash ? "_-" : "_") + name; }

// Room origin + area origin + i e1 + j e2, in drawing units.
model::CVector PointOf(const model::CRoom& room, const model::CWorkSystem& a, int i, int j, double k) {
    // Edge1 and Edge2 count as the step between neighbouring points, not as whole sides. The sum
    // is formed in model units and scaled once at the end.
    const model::CVector p{room.Origin.x + a.Origin.x + i * a.Edge1.x + j * a.Edge2.x,
                           room.Origin.y + a.Origin.y + i * a.Edge1.y + j * a.Edge2.y,
                           room.Origin.z + a.Origin.z + i * a.Edge1.z + j * a.Edge2.z};
    return model::VectorScale(k, p);
}

template <class Each>
void ForEachPoint(const model::CWorkSystem& a, Each each) {
    for (int i = 0; i < a.Count1; ++i)
        for (int j = 0; j < a.Count2; ++j) {
            // Points are stored with j running fastest: with Count2 = 4, i = 2 and j = 1 give
            // index 9. The size test must stay ahead of the access, since Points may be shorter
            // than the grid.
            const int index = i * a.Count2 + j;
            if (index >= static_cast<int>(a.Points.size()) || a.Points[static_cast<std::size_t>(index)].Excluded == 1)
                continue;
            each(i, j, index);
        }
}

}  // namespace

std::vector<std::string> GlareMarkCommands(const model::CRoom& room, const model::CWorkSystem& area,
                                           const CadSettings& settings, bool dashForm) {
    const double k = settings.UnitFactor();
    const int s = settings.dxfScale;
    const bool ugr = area.QuantityCode == kUgrCode;
    std::vector<std::string> out{LayerCommand(GlareMarksLayer(), dashForm), Command("color", dashForm) + " _bylayer\n"};
    const double limit = ugr ? area.ViewSettings.LimitUGR : area.ViewSettings.LimitGR;
    const double tx = (room.Origin.x + area.Origin.x) * k;
    // The shift is applied after the unit conversion, so it is in drawing units: a scale of 100
    // puts the limit text 500 units below the area's origin, 300 high.
    const double ty = (room.Origin.y + area.Origin.y) * k - 5.0 * s;
    out.push_back(Format(ugr ? "%s _tl %f,%f,%f %d %d UGRL=%1.1lf\r" : "%s _tl %f,%f,%f %d %d GRL=%1.1lf\r",
                         Command("text", dashForm).c_str(), tx, ty, area.Origin.z * k, 3 * s, 0, limit));
    const double length = static_cast<double>(s) * area.ViewSettings.MarkSize;
    const double barb = 1.5 * s;
    ForEachPoint(area, [&](int i, int j, int index) {
        const model::CPointCalc& p = area.Points[static_cast<std::size_t>(index)];
        const std::vector<double>& values = ugr ? p.UGRByDirection : p.GRByDirection;
        const model::CVector at = PointOf(room, area, i, j, k);
        for (int n = 0; n < area.ViewCount; ++n) {
            // A direction without a rating gets no mark.
            if (static_cast<std::size_t>(n) >= values.size() || calc::IsNotComputed(values[static_cast<std::size_t>(n)]))
                continue;
            const int d = area.ViewAzimuth + n * area.ViewStep;
            // A value equal to the limit still counts as within it.
            const bool above = values[static_cast<std::size_t>(n)] > limit;
            out.push_back(Command("color", dashForm) + (above ? " _r\n" : " _g\n"));
            // Both strokes start at the line's tip. Above the limit they stand square to it;
            // within it they point back, 20 degrees off the line for UGR and 45 otherwise. With d
            // = 30 that is 120 and -60, or 190 and 230 for UGR.
            const int a2 = above ? d + 90 : ugr ? d + 160 : d + 135;
            const int a1 = above ? d - 90 : ugr ? d + 200 : d + 225;
            // The second barb stroke runs back to the tip so that the third can start there. Only
            // this branch draws barbs, with lengths rounded to whole units.
            if (settings.unitmm == 1) {
                out.push_back(Format("_line %f,%f,%f @%1.0lf<%d ", at.x, at.y, at.z, length, d) +
                              Format("@%1.0lf<%d ", barb, a2) +
                              Format("@%1.0lf<%d @%1.0lf<%d  ", barb, a2 + 180, barb, a1));
            } else {
                out.push_back(Format("_line %f,%f,%f\n@%f<%d\n\n", at.x, at.y, at.z, length, d));
            }
        }
    });
    return out;
}

std::vector<std::string> ValueLabelCommands(const model::CRoom& room, const model::CWorkSystem& area,
                                            const CadSettings& settings, bool dashForm) {
    const double k = settings.UnitFactor();
    const int s = settings.dxfScale;
    std::vector<std::string> out{LayerCommand(TextsLayer(area.QuantityCode), dashForm),
                                 Command("color", dashForm) + " _bylayer\n"};
    ForEachPoint(area, [&](int i, int j, int index) {
        const model::CVector at = PointOf(room, area, i, j, k);
        // The value comes from the view code by point index, so the label follows what the program
        // displays.
        const std::string value = view::FormatValue(view::GetDisplayedPointValue(area, index));
        out.push_back(Format("%s _m %f,%f,%f %d %d %s\r", Command("text", dashForm).c_str(), at.x, at.y, at.z, 2 * s,
                             0, value.c_str()));
    });
    return out;
}

}  // namespace orvia::cad
