/*
 * Builds the legend table from the project's luminaire types and derives the clipboard text and
 * the CAD rows from it. The cells are copies, but each row keeps its type's index in the
 * document's list, and that index is used to look up whether the type is in use when the rows are
 * put out. A grid is therefore good only as long as the list keeps its order, and has to be built
 * again after a rebuild that changes it.
 */
#include "cad/luminaire_legend.h"

#include "document/document.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

// Grid columns in the CAD legend's order.
constexpr int kCadOrder[kLegendColumnCount] = {5, 0, 1, 2, 3, 4, 6};

}  // namespace

std::array<std::string, kLegendColumnCount> LegendHeaders() {
    return {LoadString(61922), LoadString(61923), LoadString(4493), LoadString(61928),
            LoadString(61929), LoadString(61891), LoadString(61880)};
}

std::vector<LegendGridRow> LegendGrid(const document::COrviaDoc& doc) {
    std::vector<LegendGridRow> grid;
    const auto& list = doc.Project.LuminaireLamps;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const model::CLuminaireLamp& e = list[i];
        // Types not in use get a row too; they are dropped only when the table is copied or drawn.
        LegendGridRow row;
        row.cells = {e.Type, e.Name, e.Manufacturer, e.Protection, e.LampText, e.Marking,
                     Format(LoadString(61464).c_str(), static_cast<long>(e.LuminaireTotal))};
        row.entry = static_cast<int>(i);
        grid.push_back(std::move(row));
    }
    return grid;
}

bool IsUsedEntry(const document::COrviaDoc& doc, int entry) {
    const auto& list = doc.Project.LuminaireLamps;
    // The range test comes before the access, so a row still holding the default entry -1 counts
    // as unused.
    return entry >= 0 && static_cast<std::size_t>(entry) < list.size() &&
           list[static_cast<std::size_t>(entry)].Used == 1;
}

std::string LegendClipboardText(const document::COrviaDoc& doc, const std::vector<LegendGridRow>& grid) {
    std::string text;
    for (const std::string& h : LegendHeaders()) text += h + "\t";
    text += "\n";
    for (const LegendGridRow& row : grid) {
        if (!IsUsedEntry(doc, row.entry)) continue;
        for (const std::string& cell : row.cells) text += cell + "\t";
        text += "\n";
    }
    return text;
}

std::vector<LegendRow> LegendCadRows(const document::COrviaDoc& doc, const std::vector<LegendGridRow>& grid) {
    std::vector<LegendRow> rows;
    for (const LegendGridRow& row : grid) {
        if (!IsUsedEntry(doc, row.entry)) continue;
        LegendRow out;
        // The order starts with 5, so the designation leads the CAD row, ahead of type and name.
        for (int column : kCadOrder) out.push_back(row.cells[static_cast<std::size_t>(column)]);
        rows.push_back(std::move(out));
    }
    return rows;
}

void SetLegendDesignation(document::COrviaDoc& doc, int entry, const std::string& text) {
    auto& list = doc.Project.LuminaireLamps;
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size()) return;
    model::CLuminaireLamp& e = list[static_cast<std::size_t>(entry)];
    // Entering the same text again does not mark the document as modified.
    if (e.Marking == text) return;
    e.Marking = text;
    doc.SetModifiedFlag();
}

}  // namespace orvia::cad
