#pragma once
// Where things go on a report page. Coordinates are 0.1 mm with y growing
// upwards and the origin at the top-left corner of the printable area, so
// every position on the page is at a negative y. All divisions truncate
// toward zero, as the layout always did.
namespace orvia::report {

// Margins in whole millimetres (the document's LeftMargin ... settings).
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PageGeometry {
    int width = 0;   // W: printable width
    int height = 0;  // F: printable height
    int xL = 0;      // left edge
    int xR = 0;      // right edge
    int y0 = 0;      // top of the text
    int bottom = 0;  // lowest y a line may reach

    int Centre() const { return xL + (xR - xL) / 2; }
    int HeaderCentre() const { return (xL + xR - 40) / 2; }
    int LabelX() const { return xL + 460; }
    // Value column k = 0, 1, 2.
    int ValueX(int k) const { return xL + 500 + k * ValueSpan() / 3; }
    int ValueSpan() const { return xR - xL - 650; }  // D
    int UnitX() const { return xR - 150; }
};

// W and F in 0.1 mm.
PageGeometry ComputePageGeometry(int width, int height, const Margins& margins);

}  // namespace orvia::report
