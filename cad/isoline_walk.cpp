/*
 * Turns the traced isolines of one area into drawing output: crossing numbers become scaled
 * points, neighbouring points become segments, and a running count decides which segments also get
 * a label. The engine holds the grid and is changed here, since its values are moved off the
 * levels before the first trace. What is written, and in which format, is left to the sink.
 */
#include "cad/isoline_walk.h"

#include <cmath>

#include "view/core/isoline_drawing.h"

namespace orvia::cad {
namespace {

// The factors earlier files were written with.
constexpr double kRadToDeg = 57.29579143313326;
constexpr double kDegToRad = 0.01745328888888889;
constexpr int kSegmentsPerLabel = 5;

void EmitLabel(IsolineSink& sink, Point2 p, Point2 q, int dxfScale, const std::string& text) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    // A vertical segment would divide by zero, so it gets about 90 degrees directly. Elsewhere
    // atan stays between -90 and 90, so the text never stands upside down, whichever end of the
    // segment comes first.
    const double a = std::abs(dx) < 1e-12 ? 1.570796 * kRadToDeg : std::atan(dy / dx) * kRadToDeg;
    // The normal lies between 0 and 180 degrees, so the label never falls below the midpoint. From
    // (0,0) to (10,0) with dxfScale 2 the label is at (5,2), turned by 0.
    const double normal = (a + 90) * kDegToRad;
    const Point2 at{(p.x + q.x) / 2 + dxfScale * std::cos(normal), (p.y + q.y) / 2 + dxfScale * std::sin(normal)};
    sink.Label(at, a, text);
}

}  // namespace

void ExportIsolineWalk(view::IsolineEngine& engine, const model::CWorkSystem& area, double unitFactor,
                       int dxfScale, IsolineSink& sink) {
    const std::vector<double> levels = view::LevelsOf(area).levels;
    engine.AvoidLevels(levels);
    auto point = [&](int c) { return Point2{engine.CrossingA(c) * unitFactor, engine.CrossingB(c) * unitFactor}; };
    int counter = 0;  // runs on across the chains and levels of the area
    for (double level : levels) {
        const std::string text = view::IsolineLabel(level);
        for (const std::vector<int>& chain : engine.TracePolylines(level)) {
            for (std::size_t s = 1; s < chain.size(); ++s) {
                const Point2 p = point(chain[s - 1]);
                const Point2 q = point(chain[s]);
                sink.Segment(p, q);
                // After a chain of 3 segments, the second segment of the next chain is labelled,
                // with that chain's own level.
                if (++counter == kSegmentsPerLabel) {
                    counter = 0;
                    EmitLabel(sink, p, q, dxfScale, text);
                }
            }
        }
    }
}

}  // namespace orvia::cad
