#pragma once
// The text table format: a separated text file whose first line holds the
// column headers "Name@typeText" (the type part optional) and whose further
// lines are the rows. Read by the import; the text export writes it.
// Files are Windows-1250 unless they are valid UTF-8.
#include <string>

#include "platform/status.h"
#include "tableeditor/core/table_data.h"

namespace tabulo {

// The column a header field makes: "Name@dbText;0" -> (Name, 10, 256, 0);
// no "@" or no type name -> a memo column named by the whole field.
void ParseTextHeader(const std::string& field, std::string& name, CColumnInfo& info);

// Reads the whole text; `separator` must not be empty. A row with more
// fields than the header adds text columns of size 255, decimals -2 and an
// empty header.
TableData ReadTextTable(const std::string& bytes, const std::string& separator);
// The file's table, refused before it is built when a workbook sheet could
// not hold it: more cells than korvel::xls::kMaxSheetCells (the header and
// the rows, each as wide as the widest line; message 1173 with the counts)
// or a field longer than a cell holds (1174, naming its column and row).
orvia::Status ReadTextTableFile(const std::string& path, const std::string& separator, TableData& table);

// The text is UTF-8 already, or Windows-1250 made UTF-8.
std::string TextFromFile(const std::string& bytes);

}  // namespace tabulo
