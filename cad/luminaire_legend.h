#pragma once
// The table of the used-luminaires legend: one row per luminaire type of
// the project, seven columns, the copy as text and the rows a CAD legend
// draws. The dialog edits the cells; only the designation (column 5) goes
// back into the project, and only types in use are copied and drawn.
#include <array>
#include <string>
#include <vector>

#include "cad/cad_tables.h"

namespace orvia::document {
class COrviaDoc;
}

namespace orvia::cad {

inline constexpr int kLegendColumnCount = 7;
inline constexpr int kLegendDesignationColumn = 5;

struct LegendGridRow {
    std::array<std::string, kLegendColumnCount> cells;  // type, name, manufacturer, protection, light source, designation, count
    int entry = -1;                                     // index in the document's list of luminaire types
};

// The seven column headers of the grid.
std::array<std::string, kLegendColumnCount> LegendHeaders();
// Rows of the document's list as it stands (the caller rebuilds it first).
std::vector<LegendGridRow> LegendGrid(const document::COrviaDoc& doc);
// Whether the row's entry is a type in use by the last rebuild.
bool IsUsedEntry(const document::COrviaDoc& doc, int entry);

// The headers and the rows of used types, each cell followed by a tab,
// each line by a line feed.
std::string LegendClipboardText(const document::COrviaDoc& doc, const std::vector<LegendGridRow>& grid);
// The rows of used types in the CAD legend's column order.
std::vector<LegendRow> LegendCadRows(const document::COrviaDoc& doc, const std::vector<LegendGridRow>& grid);

// A designation typed into column 5 goes into the project (marked modified).
void SetLegendDesignation(document::COrviaDoc& doc, int entry, const std::string& text);

}  // namespace orvia::cad
