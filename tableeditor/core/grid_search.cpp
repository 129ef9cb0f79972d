/*
 * Walks the chosen cells row by row, tests each against the request and records the hits in the
 * marks. Replacements go through the view as the hits are found, inside a single undo group.
 * Looking for the smallest or largest number takes two passes, the first to learn the value and
 * the second to mark it. The marks carry over from call to call: rows hidden by an earlier search
 * are skipped, so successive searches narrow the result until one finds nothing and clears them.
 */
#include "tableeditor/core/grid_search.h"

#include <algorithm>
#include <limits>

#include "platform/format.h"
#include "dbaccess/czech_collation.h"
#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace {

// Lower case for matching; letters keep their byte length in the scripts
// the tables hold, so positions found in the folded text fit the original.
std::string Fold(const std::string& text) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = korvel::FoldCase(korvel::NextCodePoint(text, pos));
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // Writes the code point back as UTF-8. U+00E9 becomes C3 (C0 | 3) and A9 (80 | 29), in
            // hexadecimal.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so replacing "a" by "aa" comes to an end.
    // `what` must not be empty; FindInGrid refuses that case beforehand.
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + with.size())) {
        text.replace(p, what.size(), with);
    }
}

bool ReadNumber(const std::string& cell, const NumberLocale& locale, double& value) {
    // A copy, because the text is rewritten on the way to a form StrToDouble reads. `value` is set
    // only when true is returned.
    std::string t = cell;
    if (!IsNumber(t, locale)) return false;
    NormalizeNumberText(t, locale);
    std::replace(t.begin(), t.end(), locale.decimalPoint, '.');
    value = orvia::StrToDouble(t);
    return true;
}

}  // namespace

orvia::Status FindInGrid(TableView& view, const SearchRequest& req, const NumberLocale& locale, bool readOnly,
                         SearchMarks& marks, int& found) {
    found = 0;
    // Both refusals come before any mark or cell is touched.
    if (req.replace && readOnly) return Failure(1236);
    if (req.replace && req.mode == 0 && !req.wholeCell && req.text.empty()) {
        return Failure(1237);
    }
    GridModel& grid = view.Grid();
    // A negative r1 alone selects the whole table; the other three bounds are then not looked at.
    const bool whole = req.r1 < 0;
    const int r1 = whole ? GridModel::kFirstDataRow : req.r1;
    const int r2 = whole ? grid.RowCount() - 1 : req.r2;
    const int c1 = whole ? GridModel::kFirstDataColumn : req.c1;
    const int c2 = whole ? grid.ColumnCount() - 1 : req.c2;
    const std::string needle = req.caseSensitive ? req.text : Fold(req.text);

    int numberType = req.numberType;
    double from = req.from;
    double to = req.to;
    bool grouped = false;
    // Text, date, range and equal searches leave after the first pass. For the largest of 4, 7, 2,
    // 7 the first pass finds 7, and the second runs as an "equal" search and marks both cells.
    for (int pass = 0; pass < 2; ++pass) {
        double smallest = std::numeric_limits<double>::max();
        double largest = -std::numeric_limits<double>::max();
        const bool extremePass = req.mode == 1 && (numberType == 2 || numberType == 3);
        for (int r = r1; r <= r2; ++r) {
            if (marks.hiddenRows.count(r)) continue;
            bool rowHit = false;
            for (int c = c1; c <= c2; ++c) {
                // A copy, so the old text is still at hand whatever the replacement below does to
                // the cell.
                const std::string cell = grid.Text(r, c);
                bool hit = false;
                if (req.mode == 0) {
                    const std::string hay = req.caseSensitive ? cell : Fold(cell);
                    // An empty search text finds empty cells only.
                    hit = req.wholeCell || needle.empty() ? hay == needle : hay.find(needle) != std::string::npos;
                } else if (req.mode == 2) {
                    const auto info = grid.Descriptor(c);
                    long day = 0;
                    // Only columns described as dates are considered, and a text that does not
                    // parse as one is no hit.
                    if (info && info->IsDate() && ParseDateText(cell, day)) {
                        hit = req.dateType != 0 ? day == req.dateFrom : req.dateFrom <= day && day <= req.dateTo;
                    }
                } else {
                    const auto info = grid.Descriptor(c);
                    double v = 0;
                    // An empty cell does not count as zero, so it can be neither the smallest
                    // number nor inside a range.
                    if (info && info->IsNumeric() && !cell.empty() && ReadNumber(cell, locale, v)) {
                        if (numberType == 0) hit = from <= v && v <= to;
                        if (numberType == 1) hit = v == from;
                        if (numberType == 2) smallest = std::min(smallest, v);
                        if (numberType == 3) largest = std::max(largest, v);
                    }
                }
                if (!hit) continue;
                rowHit = true;
                if (!found) {
                    // The first cell found becomes the focus.
                    grid.focusRow = r;
                    grid.focusColumn = c;
                }
                found = 1;
                marks.cells.insert({r, c});
                if (req.replace) {
                    // The group is opened at the first replacement, so a search without hits
                    // leaves no empty undo step.
                    if (!grouped) {
                        view.BeginGroup(Text(1224, {req.replaceText}));
                        grouped = true;
                    }
                    // Number, date and whole-cell hits are replaced entirely; only a part-of-cell
                    // text search keeps the rest of the cell.
                    std::string text = req.replaceText;
                    if (req.mode == 0 && !req.wholeCell) {
                        text = cell;
                        if (req.caseSensitive) {
                            ReplaceAll(text, req.text, req.replaceText);
                        } else {
                            // The spelling found first is replaced wherever it stands.
                            const std::size_t at = Fold(cell).find(needle);
                            // Relies on Fold keeping byte positions. Searching "tag" in "Tag tag
                            // Tag" finds the spelling "Tag"; both of those are replaced and "tag"
                            // stays.
                            const std::string spelt = cell.substr(at, req.text.size());
                            ReplaceAll(text, spelt, req.replaceText);
                        }
                    }
                    view.SetCellText(r, c, text);
                }
            }
            // The first pass for an extreme has no hits yet. Hiding rows there would hide them
            // all, and the second pass would find nothing.
            if (!rowHit && req.showOnlyHits && !extremePass) marks.hiddenRows.insert(r);
        }
        if (!extremePass) break;
        // If no number was read, no cell can equal this limit in the second pass either, and
        // nothing is found.
        from = numberType == 2 ? smallest : largest;
        numberType = 1;
    }
    if (grouped) view.EndGroup();
    // Drops the rows hidden by earlier searches as well, so the next search sees the whole range
    // again.
    if (!found) marks.Clear();
    return {};
}

}  // namespace tabulo
