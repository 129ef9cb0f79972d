#pragma once
// A column computed by a formula of X (the cell's value) and I (the row's
// ordinal in the range): every numeric cell of the range gets the result,
// formatted with its column's decimals; all changes form one undo group.
#include <string>
#include <vector>

#include "platform/status.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {

// I replaced by "(n)" wherever no function name stands ("sin", "INT" keep
// their letters).
std::string SubstituteRowOrdinal(const std::string& formula, int ordinal);

// Checks a formula as the dialog does before it closes (I = 1, X = 1):
// refused with the error position when it does not parse.
orvia::Status CheckFormula(const std::string& formula, const NumberLocale& locale, int& errorPosition);

struct ComputeRange {
    int r1 = -1, c1 = -1, r2 = -1, c2 = -1;  // -1: the whole table
};

// Computes the range; cells whose result is faulty (a note, not finite, or
// outside the column type's range) keep their text and get one line in
// `problems` each.
void ComputeColumn(TableView& view, const std::string& formula, const ComputeRange& range, const NumberLocale& locale,
                   const COptions& options, std::vector<std::string>& problems);

}  // namespace tabulo
