/*
 * Picks rows by looking at their texts, without measuring anything. RowsOfOwnHeight tests the
 * row's style first and then its cells until one of them settles it, and SampleRows chooses by
 * position alone.
 */
#include "tableeditor/core/row_heights.h"

#include <algorithm>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/row_style.h"

namespace tabulo {

namespace {

// Characters (not bytes) of a UTF-8 text, stopping once past `most`.
std::size_t CharactersUpTo(const std::string& text, std::size_t most) {
    // A UTF-8 text never has more characters than bytes, so a short one needs no counting; the
    // byte count returned is still not past `most`.
    if (text.size() <= most) return text.size();
    std::size_t characters = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are not counted.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > most) break;
    }
    return characters;
}

bool StyleChangesFont(const std::string& styleText) {
    CellStyle style;
    return ParseCellStyle(styleText, style) && (style.bold || style.sizeDelta != 0);
}

}  // namespace

std::vector<int> RowsOfOwnHeight(const GridModel& grid, const std::vector<std::size_t>& wrapCharacters) {
    std::vector<int> rows;
    const int styleColumn = StyleColumn(grid);
    const int columns = grid.ColumnCount();
    for (int r = GridModel::kFirstDataRow; r < grid.RowCount(); ++r) {
        bool own = styleColumn > 0 && StyleChangesFont(grid.Text(r, styleColumn));
        for (int c = GridModel::kFirstDataColumn; !own && c < columns; ++c) {
            if (c == styleColumn) continue;
            const std::string& text = grid.Text(r, c);
            // A column beyond the end of the vector counts as not wrapping.
            const std::size_t wrap = static_cast<std::size_t>(c) < wrapCharacters.size() ? wrapCharacters[c] : 0;
            own = text.find('\n') != std::string::npos || (wrap != 0 && CharactersUpTo(text, wrap) > wrap);
        }
        if (own) rows.push_back(r);
    }
    return rows;
}

std::vector<int> SampleRows(const GridModel& grid, int count) {
    std::vector<int> rows;
    const int first = GridModel::kFirstDataRow, end = grid.RowCount();
    if (count <= 0 || end <= first) return rows;
    // At least one row comes from the head, so a count of 1 still gives a sample.
    const int head = std::min(end - first, std::max(1, count / 2));
    for (int r = first; r < first + head; ++r) rows.push_back(r);
    const int rest = end - (first + head), spread = count - head;
    if (rest <= 0 || spread <= 0) return rows;
    // Evenly over the rest, the last row included.
    const int take = std::min(rest, spread);
    for (int k = 1; k <= take; ++k) {
        // With first = 1, 100 data rows and a count of 10, the head is rows 1 to 5, and the 95
        // others give 24, 43, 62, 81 and 100. The long long keeps rest * k from overflowing.
        rows.push_back(first + head - 1 + static_cast<int>(static_cast<long long>(rest) * k / take));
    }
    return rows;
}

}  // namespace tabulo
