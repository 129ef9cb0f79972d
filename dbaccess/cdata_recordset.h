#pragma once
// The open table of a CData object as a dynaset: the rows of a table or of a
// query held in memory, each with the id under which the driver writes it
// back. Internal to the library.
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/db_driver.h"
#include "dbaccess/sql_query.h"

namespace korvel {

struct Recordset {
    std::string sourceTable;          // the table edits go to
    bool updatable = false;           // false for grouped queries
    DbTable table;                    // the dynaset's columns and rows
    std::vector<std::int64_t> rowIds;  // parallel to table.rows
    std::vector<int> sourceColumns;   // column of the source table behind each column
};

// Column descriptions of a query's result and where each comes from.
bool QueryColumns(const SelectQuery& query, const std::vector<DbColumn>& source, std::vector<DbColumn>& columns,
                  std::vector<int>& sourceColumns, DbError& error);

// Runs a query over a loaded table into a dynaset. Queries without GROUP BY
// keep their link to the source rows, so they stay updatable.
bool RunQuery(const SelectQuery& query, LoadedTable source, Recordset& out, DbError& error);

// The whole table as a dynaset.
Recordset WholeTable(const std::string& name, LoadedTable source);

}  // namespace korvel
