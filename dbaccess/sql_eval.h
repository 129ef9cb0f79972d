#pragma once
// Evaluation of parsed queries and filter conditions against in-memory tables.
//
// Comparison rules, the same for WHERE and for search criteria:
// - Column names are matched against DbColumn::storedName exactly (callers
//   rewrite display names to stored names first).
// - A null or empty cell makes a comparison or LIKE unknown: the row matches
//   neither the condition nor its negation (NOT unknown is unknown; unknown
//   AND false is false, unknown OR true is true).
// - Numbers compare numerically; a Boolean counts as -1 (true) or 0 (false),
//   a currency in units, a date as its day number.
// - Texts compare ignoring letter case (Latin letters with diacritics
//   included: "Č" = "č"), accents significant ("c" <> "č"); <, > and friends
//   use the Czech order for texts that differ beyond case.
// - A text compared with a number is read as a number (decimal point or
//   comma, blanks around ignored); a text that is not a number makes the
//   comparison unknown instead of guessing.
// - LIKE works on the text of the value (a number as "%.15g"), ignoring case,
//   and must match the whole text.
#include <string>
#include <vector>

#include "dbaccess/db_value.h"
#include "dbaccess/sql_query.h"

namespace korvel {

// True when `row` satisfies the condition. False either when it does not or
// on an error (a column name not among `columns`), which also sets `error`;
// `error` is emptied first. A row shorter than `columns` reads as empty cells.
bool Matches(const Condition& condition, const std::vector<DbColumn>& columns, const std::vector<DbValue>& row,
             std::string& error);

// Checks that every column the condition names exists, so that a bad filter
// is refused even on a table without rows.
bool CheckConditionColumns(const Condition& condition, const std::vector<DbColumn>& columns, std::string& error);

// Runs the query on `source` (its table name is the caller's business):
// filter with WHERE, keep the first row of each distinct group of the GROUP BY
// columns (groups in the order first seen; texts grouped ignoring case), sort
// stably by ORDER BY, and project the selected columns. `result` gets the
// selected columns' descriptions and the rows. False with a message for an
// unknown column; `result` is then left empty.
bool ExecuteSelect(const SelectQuery& query, const DbTable& source, DbTable& result, std::string& error);

// Sort order of cell values: null and empty first, then numbers by value, then
// texts in Czech order (CompareCzech). Total and deterministic.
int CompareValues(const DbValue& a, const DbValue& b);

// Sorts `rows` (indices into `table`) stably by the given columns, each
// ascending or descending (descending[k]), in the order of CompareValues.
// Every text's collation key is computed once, not at every comparison.
void SortRowsBy(const std::vector<std::vector<DbValue>>& table, const std::vector<std::size_t>& columns,
                const std::vector<bool>& descending, std::vector<std::size_t>& rows);

}  // namespace korvel
