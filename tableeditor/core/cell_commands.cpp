/*
 * Sums numeric columns and fills a range with one text. Both jobs walk rows and columns clipped to
 * the grid's data cells and skip columns of width 0. The sums read each cell as a number and hand
 * the total to FormatSum. The fill works in two passes: CheckCellEntry first turns the text into
 * what each column would keep, and only when no cell refuses it are the results written through
 * the view.
 */
#include "tableeditor/core/cell_commands.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/format.h"
#include "tableeditor/core/cell_entry.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {

namespace {

// Only a width of exactly 0 hides a column. A column beyond the end of the list counts as visible,
// so an empty list hides nothing.
bool Visible(const std::vector<int>& widths, int c) {
    return static_cast<std::size_t>(c) >= widths.size() || widths[static_cast<std::size_t>(c)] != 0;
}

// The value of a cell text in the locale; texts that are no number give 0.
double CellValue(const std::string& text, const NumberLocale& locale) {
    return ParseNumberText(text, locale).value_or(0);
}

}  // namespace

std::string FormatSum(double s, int decimals, const NumberLocale& locale) {
    // Within 32 bits only: a larger whole number is never cut to decide.
    const bool in32 = s >= std::numeric_limits<int>::min() && s <= std::numeric_limits<int>::max();
    // The range test has to come first, as converting a double outside the int range is undefined.
    // 3.0 gives "3" whatever the decimals.
    if (in32 && s == static_cast<double>(static_cast<int>(s))) return orvia::Format("%d", static_cast<int>(s));
    std::string text;
    if (s > 1e12 || s < -1e12 || (s > 0 && s < 1e-12) || (s < 0 && s > -1e-12)) {
        text = orvia::Format("%.*e", decimals, s);
    } else {
        text = orvia::Format("%.*f", decimals, s);
    }
    for (char& ch : text) {
        // With a decimal comma and two decimals, 2.5 goes from "2.50" to "2,50".
        if (ch == '.') ch = locale.decimalPoint;
    }
    return text;
}

CellRange SumRange(const GridModel& grid, const CellRange& selection) {
    // A single selected cell still sums the whole table.
    if (selection.Valid() && selection.Cells() > 1) return selection;
    return {GridModel::kFirstDataRow, GridModel::kFirstDataColumn, grid.RowCount() - 1, grid.ColumnCount() - 1};
}

std::vector<ColumnSum> ColumnSums(const GridModel& grid, const CellRange& selection, const std::vector<int>& widths,
                                  int decimals, const NumberLocale& locale) {
    std::vector<ColumnSum> sums;
    const CellRange range = SumRange(grid, selection);
    if (!range.Valid()) return sums;
    for (int c = std::max(range.c1, GridModel::kFirstDataColumn); c <= range.c2 && c < grid.ColumnCount(); ++c) {
        const auto info = grid.Descriptor(c);
        if (!Visible(widths, c) || !info || !info->IsNumeric()) continue;
        double sum = 0;
        for (int r = std::max(range.r1, GridModel::kFirstDataRow); r <= range.r2 && r < grid.RowCount(); ++r) {
            sum += CellValue(grid.Text(r, c), locale);
        }
        // Row 0 holds the headings.
        sums.push_back({grid.Text(0, c), FormatSum(sum, decimals, locale)});
    }
    return sums;
}

std::string FillProposal(const GridModel& grid, const CellRange& range, const CellFormatContext& context) {
    if (!range.Valid()) return {};
    for (int r = range.r1; r <= range.r2; ++r) {
        for (int c = range.c1; c <= range.c2; ++c) {
            const std::string& text = grid.Text(r, c);
            if (text.empty()) continue;
            // Heading cells get no descriptor, so their text is proposed as it stands and not
            // formatted as a value of the column.
            const auto info = r >= GridModel::kFirstDataRow ? grid.Descriptor(c) : nullptr;
            return info ? FormatValueText(text, info->type, info->decimals, context) : text;
        }
    }
    return {};
}

bool FillEnabled(bool readOnly, const CellRange& range) { return !readOnly && range.Valid(); }

int FillSelection(TableView& view, const CellRange& range, const std::string& text, const std::vector<int>& widths,
                  const NumberLocale& locale, std::string* refusal) {
    if (!range.Valid()) return 0;
    const GridModel& grid = view.Grid();
    // Every cell's text is checked before the first one changes.
    struct Target {
        int row, column;
        std::string text;
    };
    std::vector<Target> cells;
    for (int r = std::max(range.r1, GridModel::kFirstDataRow); r <= range.r2 && r < grid.RowCount(); ++r) {
        for (int c = std::max(range.c1, GridModel::kFirstDataColumn); c <= range.c2 && c < grid.ColumnCount(); ++c) {
            if (!Visible(widths, c)) continue;
            const auto info = grid.Descriptor(c);
            if (!info) {
                // Without a descriptor there is no type to check against, so the text goes in
                // unchanged.
                cells.push_back({r, c, text});
                continue;
            }
            CellEntry entry = CheckCellEntry(text, *info, grid.Text(0, c), r, locale);
            if (!entry.accepted) {
                if (refusal) *refusal = entry.refusal;
                // Nothing has been written yet, so one refusal leaves the whole table as it was. 0
                // also comes back when the range has no visible data cell, but then `refusal` is
                // untouched.
                return 0;
            }
            cells.push_back({r, c, std::move(entry.text)});
        }
    }
    const bool group = cells.size() > 1;
    // BeginGroup and EndGroup must stay paired, so nothing may return between them.
    if (group) view.BeginGroup(Text(1198, {text}));
    for (const Target& t : cells) view.SetCellText(t.row, t.column, t.text);
    if (group) view.EndGroup();
    return static_cast<int>(cells.size());
}

}  // namespace tabulo
