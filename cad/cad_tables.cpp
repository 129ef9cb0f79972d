/*
 * Builds the title block and the legend as lists of command texts, sending nothing itself. Both
 * lists begin with the layer command, because TypeCommands waits only after the first entry and
 * the later ones must draw on that layer. Positions and sizes are multiples of the scale, counted
 * from the anchor with y falling row by row.
 */
#include "cad/cad_tables.h"

#include <algorithm>

#include "cad/command_text.h"
#include "cad/luminaire_block.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

// The box's second corner is typed relative to the first. The first return ends the text line and
// the second, an empty line, ends the command. Coordinates are rounded to whole units, so 12.6 is
// typed as 13.
std::string MText(double x, double y, int height, int width, int boxHeight, const std::string& text) {
    return Format("_-mtext %1.0lf,%1.0lf _h %d @%d,%d %s\r\r", x, y, height, width, boxHeight,
                  BlankControls(text).c_str());
}

// Legend columns: header string, offset and box width in multiples of h.
struct LegendColumn {
    int headerId;
    int offset;
    int width;
};
// A column's separator stands 2h left of its offset, so offset plus width must not exceed the next
// offset minus 2: 54 + 40 = 94 = 96 - 2.
constexpr LegendColumn kLegendColumns[] = {
    {61891, 0, 15}, {61689, 17, 25}, {61690, 54, 40}, {61683, 96, 30},
    {61697, 128, 10}, {61694, 140, 60}, {61880, 202, 20},
};
// Counted from 2h left of the corner, so the right edge is at 225h, 3h past the last box's end at
// 222h.
constexpr int kLegendWidth = 227;

}  // namespace

std::string LayerCommand(const std::string& layer, bool dashForm) {
    const std::string name = BlankControls(layer);
    return Format(dashForm ? "_-layer _n %s\n_s %s\n\n" : "_layer _n %s\n_s %s\n\n", name.c_str(), name.c_str());
}

// The upper left corner, whichever way the two were picked: (10, 5) and (4, 20) give (4, 20).
Point2 TableAnchor(Point2 a, Point2 b) { return {std::min(a.x, b.x), std::max(a.y, b.y)}; }

std::vector<std::string> TitleBlockCommands(Point2 anchor, int s, const TitleBlockTexts& texts, bool dashLayer,
                                            bool keepEmptyValues) {
    const double x = anchor.x, y = anchor.y;
    const struct {
        int labelId;
        int step;  // the row's text stands at y - step * s - 3
        const std::string& value;
    } rows[] = {
        {62018, 2, texts.program}, {61739, 6, texts.file},    {62017, 14, texts.building},
        {61932, 22, texts.project}, {61737, 30, texts.company}, {61738, 38, texts.designer},
    };
    std::vector<std::string> out{LayerCommand(LuminairesLayer(), dashLayer)};
    for (const auto& row : rows) {
        // With y = 1000 and s = 10 the first row stands at 977 and the last at 617. The 3 does not
        // scale.
        const double rowY = y - row.step * s - 3;
        out.push_back(MText(x, rowY, 2 * s, 35 * s, 4 * s, LoadString(row.labelId)));
        // A skipped value still leaves its label, so the length of the list depends on the texts.
        if (!row.value.empty() || keepEmptyValues) out.push_back(MText(x + 35 * s, rowY, 2 * s, 85 * s, 4 * s, row.value));
    }
    const double height = 42.0 * s;
    out.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,0 @0,-%1.0lf @-%1.0lf,0 @0,%1.0lf\r\r", x - s, y + 3.0 * s,
                         120.0 * s, height, 120.0 * s, height));
    out.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,0\r\r", x - s, y - s, 120.0 * s));
    out.push_back(Format("_line %1.0lf,%1.0lf @0,-%1.0lf\r\r", x + 33.0 * s, y + 3.0 * s, height));
    return out;
}

std::vector<std::string> LegendCommands(Point2 corner, int h, const std::vector<LegendRow>& rows, bool dashLayer) {
    const double x0 = corner.x, y0 = corner.y;
    std::vector<std::string> out{LayerCommand(LuminairesLayer(), dashLayer)};
    for (const LegendColumn& c : kLegendColumns)
        out.push_back(MText(x0 + c.offset * h, y0 - 2 * h - 3, 2 * h, c.width * h, 8 * h, LoadString(c.headerId)));
    double rowY = y0 - 9 * h - 3;
    for (const LegendRow& row : rows) {
        for (std::size_t k = 0; k < std::size(kLegendColumns); ++k) {
            const LegendColumn& c = kLegendColumns[k];
            // Cells missing from a short row are treated as empty ones, and cells past the last
            // column are ignored.
            const std::string text = k < row.size() && !row[k].empty() ? row[k] : " ";
            out.push_back(MText(x0 + c.offset * h, rowY, 2 * h, c.width * h, 8 * h, text));
        }
        rowY -= 9 * h;
    }
    // One band of 9h for the header and one for each row: three rows at h = 10 give 360. Without
    // rows the header band remains.
    const double n = static_cast<double>(rows.size());
    const double frameHeight = 9.0 * h * (n + 1);
    // Three sides are typed and _c closes the fourth.
    out.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,%1.0lf @%1.0lf,%1.0lf @%1.0lf,%1.0lf _c\n", x0 - 2 * h,
                         y0 + 9 * h, kLegendWidth * 1.0 * h, 0.0, 0.0, -frameHeight, -kLegendWidth * 1.0 * h, 0.0));
    out.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,%1.0lf\n\n", x0 - 2 * h, y0 + 2 * h, kLegendWidth * 1.0 * h, 0.0));
    for (const LegendColumn& c : kLegendColumns) {
        // The first column's left edge is already the frame's side.
        if (c.offset == 0) continue;
        out.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,%1.0lf\n\n", x0 + c.offset * h - 2 * h, y0 + 9 * h, 0.0,
                             -frameHeight));
    }
    return out;
}

}  // namespace orvia::cad
