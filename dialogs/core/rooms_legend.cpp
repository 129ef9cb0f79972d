/*
 * Turns the document's rooms and task areas into a seven-column table of texts, then takes edits
 * back or writes the table out as clipboard text or CAD commands. BuildLegendRows stores in each
 * row the indices of its room and area, and ApplyLegendEdit uses them to find the object to
 * rename, so rows must be rebuilt once rooms or areas are added, removed or reordered. The two
 * outputs work from the rows alone and share the column order of LegendHeaders.
 */
#include "dialogs/core/rooms_legend.h"

#include <algorithm>
#include <cmath>

#include "cad/cad_string_ids.h"
#include "calc/engine/statistics.h"
#include "dialogs/core/cad_link.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::dialogs {

namespace {

// Quantity codes whose result goes into the last column instead of the illuminance column.
constexpr int kUgr = 89;
constexpr int kGr = 161;
// Text origins and box widths of the columns, in units of the scale.
constexpr int kColumnX[kLegendColumns] = {0, 17, 34, 76, 98, 122, 137};
// Column k spans kColumnX[k] to kColumnX[k] + kColumnWidth[k]: column 2 runs from 34 to 74.
constexpr int kColumnWidth[kLegendColumns] = {15, 15, 40, 20, 20, 15, 15};
// The frame starts 2 units left of column 0, so its right edge lies at 155, just past the end of
// the last column at 152.
constexpr int kTableWidth = 157;

// (x, y) is the lower left corner of the text box; the second corner is relative to it, 8 * scale
// higher. Coordinates are printed without decimals, so positions round to whole drawing units.
std::string MText(double x, double y, int scale, int column, const std::string& text) {
    return Format("_-mtext %1.0lf,%1.0lf _h %d @%d,%d %s\r\r", x, y, 2 * scale, kColumnWidth[column] * scale,
                  8 * scale, CadText(text).c_str());
}

}  // namespace

const std::array<const char*, kLegendColumns>& LegendHeaders() {
    static const std::array<const char*, kLegendColumns> headers = {
        "M.č.", "Norma", "Název", "Em [lx]", "Rovnoměrnost", "Z", "UGR/GR"};
    return headers;
}

std::vector<LegendRow> BuildLegendRows(const document::COrviaDoc& doc) {
    std::vector<LegendRow> rows;
    const auto& rooms = doc.Rooms();
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        // Skipped rooms still count in r, because a row's room must remain a position in
        // doc.Rooms().
        if (rooms[static_cast<std::size_t>(r)].Excluded == 1) continue;
        // The statistics are computed on a copy: a legend only shows, and
        // recomputing a room without results would rewrite its task areas.
        model::CRoom room = rooms[static_cast<std::size_t>(r)];
        LegendRow roomRow;
        roomRow.room = r;
        roomRow.cells[0] = room.RoomNumber;
        roomRow.cells[1] = room.RoomNumberSuffix;
        roomRow.cells[2] = room.Name;
        rows.push_back(roomRow);
        // The room's own row is already added, so a room without results still appears and can be
        // renamed.
        if (room.ResultsValid == 0) continue;
        (void)calc::CalcStatistics(room, doc.Header().ProjectType);
        for (int a = 0; a < static_cast<int>(room.WorkSystems.size()); ++a) {
            const model::CWorkSystem& area = room.WorkSystems[static_cast<std::size_t>(a)];
            if (area.Excluded == 1) continue;
            LegendRow row;
            row.room = r;
            row.area = a;
            row.cells[2] = area.Name;
            const std::string value = document::COrviaDoc::FormatResultValue(area);
            if (area.QuantityCode == kUgr || area.QuantityCode == kGr) {
                row.cells[6] = value;
            } else {
                row.cells[3] = value;
                // The divisor is read back from the printed text and so carries its rounding. A
                // value within 0.0001 of zero leaves the cell empty instead of being divided by.
                const double shown = StrToDouble(value);
                if (std::fabs(shown) > 0.0001)
                    row.cells[4] = document::COrviaDoc::FormatNumberAuto(document::COrviaDoc::GetResultValue(area) / shown);
                const double z = area.MeanValues[kZStatisticSlot];
                if (z > 0.0001) row.cells[5] = document::COrviaDoc::FormatNumberAuto(z);
            }
            rows.push_back(row);
        }
    }
    return rows;
}

bool ApplyLegendEdit(document::COrviaDoc& doc, const LegendRow& row, int column, const std::string& text) {
    auto& rooms = doc.Rooms();
    if (row.room < 0 || row.room >= static_cast<int>(rooms.size())) return false;
    model::CRoom& room = rooms[static_cast<std::size_t>(row.room)];
    std::string* target = nullptr;
    if (row.area < 0) {
        if (column == 0) target = &room.RoomNumber;
        if (column == 1) target = &room.RoomNumberSuffix;
        if (column == 2) target = &room.Name;
    } else if (column == 2 && row.area < static_cast<int>(room.WorkSystems.size())) {
        target = &room.WorkSystems[static_cast<std::size_t>(row.area)].Name;
    }
    // Cells that cannot be edited have no target and end here. So does an unchanged text, which
    // keeps the document from being marked modified for nothing.
    if (target == nullptr || *target == text) return false;
    *target = text;
    doc.SetModifiedFlag();
    return true;
}

std::string LegendClipboardText(const std::vector<LegendRow>& rows) {
    std::string text;
    for (int k = 0; k < kLegendColumns; ++k) text += std::string(k > 0 ? "\t" : "") + LegendHeaders()[static_cast<std::size_t>(k)];
    text += "\n";
    for (const LegendRow& row : rows) {
        for (int k = 0; k < kLegendColumns; ++k) {
            std::string cell = row.cells[static_cast<std::size_t>(k)];
            // This includes the names in column 2: "Hall 1.2" is copied as "Hall 1,2". Columns 0
            // and 1 keep their points.
            if (k >= 2) std::replace(cell.begin(), cell.end(), '.', ',');
            text += cell + "\t";
        }
        text += "\n";
    }
    return text;
}

std::vector<std::string> LegendCadCommands(const std::vector<LegendRow>& rows, int scale, double x, double y,
                                           bool intelliCad) {
    const std::string layer = LoadString(cad::kIdsLayerLuminaires);
    std::vector<std::string> commands;
    // Must come first: it creates the layer and makes it current, so the lines and texts that
    // follow land on it.
    commands.push_back(Format(intelliCad ? "_layer _n %s\n_s %s\n\n" : "_-layer _n %s\n_s %s\n\n", layer.c_str(),
                              layer.c_str()));
    const double s = scale;
    for (int k = 0; k < kLegendColumns; ++k)
        commands.push_back(MText(x + kColumnX[k] * s, y - 2 * s - 3, scale, k, LegendHeaders()[static_cast<std::size_t>(k)]));
    // Rows step down by 9 * s. With y = 0, s = 100 and two rows, rowY is -900 and -1800, and the
    // separators lie 10 * s higher, at 100 and -800.
    double rowY = y - 9 * s;
    for (const LegendRow& row : rows) {
        commands.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,%1.0lf\n\n", x - 2 * s, rowY + 10 * s, kTableWidth * s, 0.0));
        for (int k = 0; k < kLegendColumns; ++k) {
            const std::string& cell = row.cells[static_cast<std::size_t>(k)];
            if (!cell.empty()) commands.push_back(MText(x + kColumnX[k] * s, rowY - 3, scale, k, cell));
        }
        rowY -= 9 * s;
    }
    // Negative, because rowY has moved one step past the last row. In the example above it is
    // -2700, so the frame runs from 900 down to -1800; without rows it encloses the headers alone.
    const double depth = rowY - y;
    commands.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,%1.0lf @%1.0lf,%1.0lf @%1.0lf,%1.0lf _c\n", x - 2 * s,
                              y + 9 * s, kTableWidth * s, 0.0, 0.0, depth, -kTableWidth * s, 0.0));
    // Starts at 1 because the frame already draws the left edge. Each rule stands 2 units left of
    // its column's text.
    for (int k = 1; k < kLegendColumns; ++k)
        commands.push_back(Format("_line %1.0lf,%1.0lf @%1.0lf,%1.0lf\n\n", x + (kColumnX[k] - 2) * s, y + 9 * s, 0.0, depth));
    return commands;
}

}  // namespace orvia::dialogs
