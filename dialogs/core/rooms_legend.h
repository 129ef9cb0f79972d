#pragma once
// Rules of the rooms legend ("Legenda místností"): the table of rooms and
// their task areas with result, uniformity, Z and glare rating, the write-
// back of corrected names, the clipboard text, and the commands that draw
// the table into a CAD program.
#include <array>
#include <string>
#include <vector>

#include "document/document.h"

namespace orvia::dialogs {

inline constexpr int kIdsRoomsLegendCaption = 63894;  // "Legenda místností"
inline constexpr int kLegendColumns = 7;
// The statistics slot that holds a task area's Z.
inline constexpr std::size_t kZStatisticSlot = 14;

struct LegendRow {
    int room = -1;
    int area = -1;  // -1: the room's own row
    std::array<std::string, kLegendColumns> cells;
};

// "M.č.", "Norma", "Název", "Em [lx]", "Rovnoměrnost", "Z", "UGR/GR".
const std::array<const char*, kLegendColumns>& LegendHeaders();

// The rows of every room that is not excluded, with a row per included
// task area when the room has results (its statistics computed afresh on a
// copy). The document is not changed.
std::vector<LegendRow> BuildLegendRows(const document::COrviaDoc& doc);

// An edited cell goes back into the document (room number, standard, name;
// a task area's name) and marks it modified; other cells are only shown.
// Returns whether the document changed.
bool ApplyLegendEdit(document::COrviaDoc& doc, const LegendRow& row, int column, const std::string& text);

// Tab-separated text: the headers, then every row with its cells each
// followed by a tab, "." as "," in columns 2 to 6; lines end in "\n".
std::string LegendClipboardText(const std::vector<LegendRow>& rows);

// The commands that draw the table with its corner at (x, y) in drawing
// units at scale `scale` (DxfScale): the layer, the headers, each row with
// its separator, the frame and the column rules. `intelliCad` chooses the
// layer command of that channel. Control characters in the texts become
// blanks so that a cell cannot end a command early.
std::vector<std::string> LegendCadCommands(const std::vector<LegendRow>& rows, int scale, double x, double y,
                                           bool intelliCad);

}  // namespace orvia::dialogs
