/*
 * Turns the grid options, the column descriptor and the row's style text into the look of one
 * cell, and that look into inline CSS. LookOfCell starts from the grid font and the option colours
 * and lays the row's style over them. CellCssStyle then writes the parts its bit mask asks for,
 * with the line settings that GridLinesOf takes from the options. Nothing is kept between calls.
 */
#include "tableeditor/core/cell_look.h"

#include "platform/format.h"
#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/row_style.h"

namespace tabulo {

GridLines GridLinesOf(const COptions& options) {
    return {options.gridLineHorizontal != 0, options.gridLineVertical != 0, options.colorGridLine};
}

CellLook LookOfCell(const GridModel& grid, int row, int column, const COptions& options, const GridFontDesc& font) {
    CellLook look;
    look.face = font.face;
    look.points = font.points;
    // Fixed cells return before the descriptor and the row style are read, so they are neither
    // bold nor right-aligned.
    if (row == 0 || column == 0) {
        look.text = options.colorFixedText;
        look.back = options.colorFixedBack;
        return look;
    }
    look.text = options.colorText;
    look.back = options.colorBack;
    const auto info = grid.Descriptor(column);
    look.rightAligned = info && info->IsNumeric();
    // Fewer than three "|": the style sets nothing.
    CellStyle style;
    if (!ParseCellStyle(RowStyle(grid, row), style)) return look;
    // A negative colour leaves the option's colour in place; 0 is black and does count.
    if (style.textColor >= 0) look.text = style.textColor;
    if (style.backColor >= 0) look.back = style.backColor;
    look.bold = style.bold;
    look.italic = style.italic;
    look.underline = style.underline;
    // The style holds a difference, not a size: 9 points and a delta of 2 give 11.
    look.points = font.points + style.sizeDelta;
    look.ownStyle = true;
    return look;
}

std::string CssColour(int colour) {
    // The masks hold each part to two digits: 0x0A14FF gives "#0A14FF".
    return orvia::Format("#%02X%02X%02X", (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

std::string CellCssStyle(const CellLook& look, const GridLines& lines, int parts) {
    std::string css;
    if (parts & kCssFont) {
        css += "font:";
        if (look.bold) css += "bold ";
        if (look.italic) css += "italic ";
        css += orvia::Format("%dpt ", look.points) + "'" + look.face + "';";
        if (look.underline) css += "text-decoration:underline;";
        css += "color:" + CssColour(look.text) + ";";
    }
    // The background is written always, also when it is the default.
    if (parts & kCssBackground) css += "background:" + CssColour(look.back) + ";";
    if (parts & kCssAlignment) css += std::string("text-align:") + (look.rightAligned ? "right" : "") + ";";
    // With neither line switched on nothing is written. The border text has no closing semicolon,
    // so it has to stay the last part.
    if (parts & kCssBorder) {
        const std::string c = CssColour(lines.colour);
        if (lines.horizontal && lines.vertical) {
            css += "border:1 solid " + c;
        } else if (lines.horizontal) {
            css += "border-top:1 solid " + c + ";border-bottom:1 solid " + c + ";border-left:0;border-right:0";
        } else if (lines.vertical) {
            css += "border-left:1 solid " + c + ";border-right:1 solid " + c + ";border-top:0;border-bottom:0";
        }
    }
    return css;
}

}  // namespace tabulo
