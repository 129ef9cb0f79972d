#pragma once
// How a cell looks in print and in exports: colours, font and alignment
// from the grid's defaults and the row's style, and the inline CSS text
// the HTML page gives a cell.
#include <string>

#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/options.h"

namespace tabulo {

// The grid font: face and size in points.
struct GridFontDesc {
    std::string face = "DejaVu Sans";
    int points = 9;
};

// Colours are 0xRRGGBB.
struct CellLook {
    int text = 0;
    int back = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int points = 9;
    std::string face;
    bool rightAligned = false;
    bool ownStyle = false;  // the row's style set colours or font
};

struct GridLines {
    bool horizontal = true;
    bool vertical = true;
    int colour = 0xC0C0C0;
};

GridLines GridLinesOf(const COptions& options);

// The header row and column 0 take the fixed cells' colours; data cells
// the data colours, then their row's style; numeric columns align right.
CellLook LookOfCell(const GridModel& grid, int row, int column, const COptions& options, const GridFontDesc& font);

enum CssParts : int {
    kCssFont = 1,
    kCssBackground = 2,
    kCssAlignment = 4,
    kCssBorder = 8,
};

// "font:bold 9pt 'Face';color:#000000;background:#FFFFFF;text-align:right;border:1 solid #C0C0C0"
// in that order, for the parts asked.
std::string CellCssStyle(const CellLook& look, const GridLines& lines, int parts);

// "#RRGGBB".
std::string CssColour(int colour);

}  // namespace tabulo
