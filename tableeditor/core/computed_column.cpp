#include "tableeditor/core/computed_column.h"

#include <cctype>
#include <cmath>

#include "platform/format.h"
#include "tableeditor/core/formula_parser.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace {

// Must be upper case: StartsWithName raises the formula's letters, not these.
constexpr const char* kFunctionNames[] = {"ABS",  "SQR",    "SINH",   "COSH",   "TANH", "ARCTAN", "LN",
                                          "LOG",  "EXP",    "SIN",    "COS",    "TAN",  "ARCSIN", "ARCCOS",
                                          "INT",  "RAD",    "DEG",    "ARSINH", "ARCOSH", "ARTANH"};

bool StartsWithName(const std::string& text, std::size_t at, const std::string& name) {
    if (at + name.size() > text.size()) return false;
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (std::toupper(static_cast<unsigned char>(text[at + k])) != name[k]) return false;
    }
    return true;
}

// Sees the result before rounding, so 255.4 is refused for a byte column. Types without a case
// here have no limit.
bool InTypeRange(int type, double v) {
    switch (type) {
        case kTypeByte: return v >= 0 && v <= 255;
        case kTypeInteger: return v >= -32768 && v <= 32767;
        case kTypeLong: return v >= -2147483648.0 && v <= 2147483647.0;
        case kTypeSingle: return std::fabs(v) <= 3.402823466e38;
        case kTypeCurrency: return std::fabs(v) <= 922337203685477.5807;
        default: return true;
    }
}

double ReadX(const std::string& cell, const NumberLocale& locale) {
    std::string t = cell;
    NormalizeNumberText(t, locale);
    for (char& c : t) {
        if (c == locale.decimalPoint) c = '.';
    }
    return orvia::StrToDouble(t);  // empty: 0, which the evaluator takes as 1e-99
}

}  // namespace

std::string SubstituteRowOrdinal(const std::string& formula, int ordinal) {
    std::string out;
    for (std::size_t i = 0; i < formula.size();) {
        bool name = false;
        for (const char* f : kFunctionNames) {
            if (StartsWithName(formula, i, f)) {
                out += formula.substr(i, std::string(f).size());
                i += std::string(f).size();
                name = true;
                break;
            }
        }
        if (name) continue;
        if (formula[i] == 'I' || formula[i] == 'i') {
            out += "(" + std::to_string(ordinal) + ")";
        } else {
            out += formula[i];
        }
        ++i;
    }
    return out;
}

// The position alone decides. A note without a position passes here, although ComputeColumn
// rejects such a result for its cell.
orvia::Status CheckFormula(const std::string& formula, const NumberLocale& locale, int& errorPosition) {
    CFormulaParser parser(locale);
    std::string text;
    parser.Evaluate(SubstituteRowOrdinal(formula, 1), 1, errorPosition, text);
    return errorPosition == 0 ? orvia::Status() : orvia::Status::Error(text);
}

void ComputeColumn(TableView& view, const std::string& formula, const ComputeRange& range, const NumberLocale& locale,
                   const COptions& options, std::vector<std::string>& problems) {
    GridModel& grid = view.Grid();
    // A negative r1 selects the whole table; the other three bounds are then ignored.
    const bool whole = range.r1 < 0;
    const int r1 = whole ? GridModel::kFirstDataRow : range.r1;
    const int r2 = whole ? grid.RowCount() - 1 : range.r2;
    const int c1 = whole ? GridModel::kFirstDataColumn : range.c1;
    const int c2 = whole ? grid.ColumnCount() - 1 : range.c2;
    CFormulaParser parser(locale);
    bool grouped = false;
    for (int c = c1; c <= c2; ++c) {
        const auto info = grid.Descriptor(c);
        if (!info || !info->IsNumeric()) continue;
        int decimals = info->decimals;
        // A negative count in the descriptor means that the options decide, with a setting of its
        // own for currency.
        if (decimals < 0) decimals = info->type == kTypeCurrency ? options.moneyDecimals : options.decimals;
        if (!info->IsFloat()) decimals = 0;
        for (int r = r1; r <= r2; ++r) {
            // Counts from the start of the range: with r1 = 5, row 7 gets I = 3. Skipped cells
            // still use up their ordinal.
            const std::string substituted = SubstituteRowOrdinal(formula, r - r1 + 1);
            int position = 0;
            std::string note;
            const double value = parser.Evaluate(substituted, ReadX(grid.Text(r, c), locale), position, note);
            if (position != 0 || !note.empty() || !std::isfinite(value) || !InTypeRange(info->type, value)) {
                problems.push_back(Text(1188) + (note.empty() ? Text(1238) : note) + "\n\"" + substituted + "\"");
                continue;
            }
            const std::string text = FormatNumberLocale(value, decimals, locale.decimalPoint, "", locale.negativeOrder);
            if (text == grid.Text(r, c)) continue;
            // The undo group opens at the first real change, so a run that alters nothing leaves
            // no empty undo step.
            if (!grouped) {
                view.BeginGroup(Text(1189) + formula);
                grouped = true;
            }
            view.SetCellText(r, c, text);
        }
    }
    if (grouped) view.EndGroup();
}

}  // namespace tabulo
