#pragma once
// Read-only access to dBASE III tables (.dbf, with an optional .dbt memo file).
//
// Column types: C -> Text (trailing blanks trimmed), N/F -> Long when the
// field has no decimals and at most 9 digits, else Double; D -> Date (days
// since 1899-12-30); L -> Boolean; M -> Memo (text from the .dbt file beside
// the table, empty when that file is absent). Other field types are read as
// Text. Texts are Windows-1250 in the file and UTF-8 in the result. Deleted
// records are left out. A blank number, date or logical value reads as Null.
//
// Refused: a field of width 0, a table of more cells than a workbook sheet
// may hold (xls::kMaxSheetCells), and a table or memo file that is not a
// regular file (a FIFO or device is refused at once, not waited on). Running
// out of memory refuses the table like any other fault.
#include <string>
#include <string_view>

#include "dbaccess/db_value.h"
#include "platform/status.h"

namespace korvel {

// The table name of a .dbf file: its file name without folder and extension.
std::string DbfTableName(std::string_view path);

// Reads the whole table. A failure leaves `out` empty and says why in its
// text (missing file, unknown version, truncated file...).
orvia::Status ReadDbfTable(const std::string& path, DbTable& out);

// The same on bytes already in memory; `memo` holds the .dbt file's bytes
// (empty when there is none). Every count and offset is checked against the
// sizes given, so any input is safe.
orvia::Status ParseDbf(std::string_view dbf, std::string_view memo, DbTable& out);

}  // namespace korvel
