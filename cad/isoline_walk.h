#pragma once
// The isolines of one task area as the drawing exchange writes them:
// chained segments between the crossings of the view's isoline engine and
// a level label beside every fifth segment. One walk for the DXF and
// script files and every drawing channel; each emits segments and labels
// its own way.
#include <string>

#include "cad/point2.h"
#include "model/work_system.h"
#include "view/core/isoline_engine.h"

namespace orvia::cad {

class IsolineSink {
public:
    virtual ~IsolineSink() = default;
    virtual void Segment(Point2 p, Point2 q) = 0;
    // A label centred on `at`, its baseline turned by `degrees` (-90..90).
    virtual void Label(Point2 at, double degrees, const std::string& text) = 0;
};

// Walks the levels of the area's own list (by its quantity) over the grid
// the engine holds for the area. Points are in the area's plane relative to
// the room, times unitFactor; labels lie dxfScale drawing units to the left
// of the segment's midpoint. Grid values equal to a level are moved off it
// first, as the view does, so that every export shows the view's isolines.
void ExportIsolineWalk(view::IsolineEngine& engine, const model::CWorkSystem& area, double unitFactor,
                       int dxfScale, IsolineSink& sink);

}  // namespace orvia::cad
