/*
 * Turns whole-millimetre margins into page edges in 0.1 mm; a top margin of 15 gives y0 = -150.
 */
#include "report/core/page_geometry.h"

namespace orvia::report {

PageGeometry ComputePageGeometry(int width, int height, const Margins& m) {
    PageGeometry g;
    g.width = width;
    g.height = height;
    g.xL = 10 * m.left;
    g.xR = width - 10 * m.right;
    g.y0 = -10 * m.top;
    g.bottom = 10 * m.bottom - height;
    return g;
}

}  // namespace orvia::report
