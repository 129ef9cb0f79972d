/*
 * Turns a loaded table into the dynaset that CData edits, either whole or through a parsed query.
 * A grouped query is left to ExecuteSelect and gives read-only rows; other queries are filtered,
 * sorted and reduced to their columns here, in that order. Row ids and source column numbers
 * travel with the result so that an edit can find its place in the source, and grouped results
 * carry -1 in both. Failures fill the DbError and return false, and the output may then be partly
 * filled.
 */
#include "dbaccess/cdata_recordset.h"

#include <algorithm>
#include <numeric>

#include "dbaccess/sql_eval.h"

namespace korvel {
namespace {

// Matches stored names exactly, so display names must be translated before a query gets here.
int FindColumn(const std::vector<DbColumn>& columns, const std::string& name) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].storedName == name) return static_cast<int>(i);
    }
    return -1;
}

bool UnknownColumn(const std::string& name, DbError& error) {
    error.Set(kErrColumnNotFound, "Unknown field name: '" + name + "'.");
    return false;
}

}  // namespace

bool QueryColumns(const SelectQuery& query, const std::vector<DbColumn>& source, std::vector<DbColumn>& columns,
                  std::vector<int>& sourceColumns, DbError& error) {
    columns.clear();
    sourceColumns.clear();
    // No column list means all columns, numbered 0, 1, 2 and so on. Otherwise the query's order
    // rules: asking for the third and then the first column gives sourceColumns {2, 0}.
    if (query.columns.empty()) {
        columns = source;
        sourceColumns.resize(source.size());
        std::iota(sourceColumns.begin(), sourceColumns.end(), 0);
        return true;
    }
    for (const auto& name : query.columns) {
        const int c = FindColumn(source, name);
        if (c < 0) return UnknownColumn(name, error);
        columns.push_back(source[static_cast<std::size_t>(c)]);
        sourceColumns.push_back(c);
    }
    return true;
}

Recordset WholeTable(const std::string& name, LoadedTable source) {
    Recordset rs;
    rs.sourceTable = name;
    rs.updatable = true;
    // Sized before the move below, which takes the columns out of source.
    rs.sourceColumns.resize(source.table.columns.size());
    std::iota(rs.sourceColumns.begin(), rs.sourceColumns.end(), 0);
    rs.table = std::move(source.table);
    rs.rowIds = std::move(source.rowIds);
    return rs;
}

bool RunQuery(const SelectQuery& query, LoadedTable source, Recordset& out, DbError& error) {
    std::string message;
    const auto& cols = source.table.columns;
    // Checked before any row is read, so an unknown column is reported even for an empty table.
    if (!CheckConditionColumns(query.where, cols, message)) {
        error.Set(kErrColumnNotFound, message);
        return false;
    }
    out = Recordset{};
    out.sourceTable = query.table;
    if (!query.groupBy.empty()) {
        // One row per group is no row of the table: such a dynaset is read-only.
        if (!ExecuteSelect(query, source.table, out.table, message)) {
            error.Set(kErrColumnNotFound, message);
            return false;
        }
        out.updatable = false;
        out.rowIds.assign(out.table.rows.size(), -1);
        out.sourceColumns.assign(out.table.columns.size(), -1);
        return true;
    }
    if (!QueryColumns(query, cols, out.table.columns, out.sourceColumns, error)) return false;
    std::vector<std::size_t> keep;
    for (std::size_t r = 0; r < source.table.rows.size(); ++r) {
        // A false result has two meanings: with an empty message the row does not match, with a
        // text the condition could not be evaluated and the query fails.
        if (Matches(query.where, cols, source.table.rows[r], message)) keep.push_back(r);
        else if (!message.empty()) {
            error.Set(kErrQuerySyntax, message);
            return false;
        }
    }
    std::vector<std::size_t> orderColumns;
    std::vector<bool> descending;
    for (const auto& key : query.orderBy) {
        // Looked up in the source columns, not the result's, so a query may sort by a column it
        // does not return.
        const int c = FindColumn(cols, key.column);
        if (c < 0) return UnknownColumn(key.column, error);
        orderColumns.push_back(static_cast<std::size_t>(c));
        descending.push_back(key.descending);
    }
    SortRowsBy(source.table.rows, orderColumns, descending, keep);
    out.table.rows.reserve(keep.size());
    out.rowIds.reserve(keep.size());
    // keep holds source row numbers in result order, so one number fetches both the cells and the
    // row id. With keep {2, 0}, the first result row is source row 2 with its own id.
    for (std::size_t r : keep) {
        std::vector<DbValue> row;
        row.reserve(out.sourceColumns.size());
        // Copied, not moved: a query may list the same column twice.
        for (int c : out.sourceColumns) row.push_back(source.table.rows[r][static_cast<std::size_t>(c)]);
        out.table.rows.push_back(std::move(row));
        out.rowIds.push_back(source.rowIds[r]);
    }
    out.updatable = true;
    return true;
}

}  // namespace korvel
