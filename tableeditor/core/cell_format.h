#pragma once
// How the grid shows and orders cell texts: the display form of a value by
// its column's type (numbers in the user's locale with the column's
// decimals, yes/no texts, dates), the comparison of a header-click sort, and
// the row style text "rrggbb|rrggbb|TKP|size" of the style column.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tableeditor/core/column_info.h"
#include "tableeditor/core/number_text.h"

namespace tabulo {

// What the display form needs besides the column: the locale, the option
// defaults of decimals -2, and the yes/no texts (strings 1394 and 1247).
struct CellFormatContext {
    NumberLocale locale;
    int decimals = 2;       // option "decimals"
    int moneyDecimals = 2;  // option "moneyDecimals"
    std::string trueText = "Ano";
    std::string falseText = "Ne";

    // The texts of the language pack in use.
    static CellFormatContext FromPack(const NumberLocale& locale, int decimals, int moneyDecimals);
};

// The display form of a cell text in a column of `type` with `decimals`
// (-2: the option default). Empty stays empty; Boolean: the true text when
// the first letter is one of "pPyYtTaA1"; integral types rounded to whole
// numbers, the other numeric ones to their decimals, both grouped in the
// locale ("2,6" in a Long column shows "3", 58.25 with one decimal
// "58,3"); a text that is no number is left as typed; dates as "d.m.yyyy",
// empty when they do not parse; other types unchanged.
std::string FormatValueText(const std::string& text, int type, int decimals, const CellFormatContext& context);

// A date text ("d.m.yyyy" or "yyyy-mm-dd", an optional time ignored) as a
// day number; false when it is no valid date.
bool ParseDateText(const std::string& text, long& day);
std::string FormatDateText(long day);
// The text of a stored date value (days since 1899-12-30, the fraction the
// time of day): "d.m.yyyy", with " hh:mm" (":ss" when it has seconds) for a
// time other than midnight. Independent of the process's locale.
std::string DateValueText(double storedDate);

// The order of a collating text: every character ranks by its position;
// "ch" and "Ch" are one letter each where the text has them. Characters
// the text lacks rank after all of it, by their code (so that two different
// characters never tie).
class Collation {
public:
    explicit Collation(const std::string& collatingText);
    int Compare(const std::string& a, const std::string& b) const;
    // The characters (and digraphs) of the text, in order.
    const std::vector<std::u32string>& Letters() const { return letters_; }

private:
    std::vector<std::uint32_t> Ranks(const std::string& text) const;
    std::vector<std::u32string> letters_;
    std::map<std::u32string, std::uint32_t> rank_;
};

// The collation of the pack in use (string 1066; the built-in Czech order
// when the pack has none).
const Collation& CurrentCollation();
// The Czech order used when a pack lacks string 1066.
extern const char* const kCzechCollatingText;

// Three-way comparison of two cell texts of a column: numeric columns by
// value (a text that is no number after all numbers), date columns by date
// (an empty text first, one that does not parse after all valid dates),
// other columns in the collating order.
int CompareCellTexts(const std::string& a, const std::string& b, const CColumnInfo* info,
                     const NumberLocale& locale = NumberLocale());

// A row style: text and background colours (-1: the grid's default), bold,
// italic, underline, a size change in points, and the page-break mark "/".
struct CellStyle {
    int textColor = -1;  // 0xRRGGBB
    int backColor = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int sizeDelta = 0;
    bool pageBreak = false;

    bool IsDefault() const {
        return textColor < 0 && backColor < 0 && !bold && !italic && !underline && sizeDelta == 0;
    }
};

// Parses a style text. False when it has fewer than three "|" (nothing is
// applied then); the page-break mark is read in any case.
bool ParseCellStyle(const std::string& text, CellStyle& style);
// "rrggbb|rrggbb|TKP|size" (colours empty when default; no "/").
std::string FormatCellStyle(const CellStyle& style);

}  // namespace tabulo
