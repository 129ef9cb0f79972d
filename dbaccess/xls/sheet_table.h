#pragma once
// A worksheet seen as a database table and back.
//
// The first row holds the column names as they are stored (a numeric
// column's name may carry its decimals: "Cena;2"); every later row is a
// table row, blank rows inside the data included, blank rows after it not.
// A column without a name is called "F" and its 1-based number, so data
// under an empty header is never lost.
//
// Column types follow one rule, from the non-empty cells below the header:
//   - none                                  -> Text (10)
//   - only booleans                         -> Boolean (1)
//   - only dates (cells in a date format)   -> Date (8)
//   - only numbers, all in a currency format and all whole
//     ten-thousandths                       -> Currency (5)
//   - only numbers (currency or not)        -> Double (7)
//   - texts, or any mix of kinds            -> Text (10), or Memo (12) when
//                                              any text is longer than 255
//                                              characters
// Cells of a Text or Memo column that are not texts are turned into text
// without loss: numbers in their shortest exact form, dates as
// "yyyy-mm-dd" (with " hh:mm:ss" when they carry a time), booleans as
// "Ano" / "Ne". Error cells and blanks are null.
#include <string>

#include "dbaccess/db_value.h"
#include "dbaccess/xls/xls_workbook.h"

namespace korvel::xls {

DbTable SheetToTable(const XlsSheet& sheet);

// The reverse: the stored column names as a text header row, then the rows.
// Dates, currency amounts and numbers of a column whose name carries its
// decimals get matching number formats; nulls and empty texts are left
// blank.
XlsSheet TableToSheet(const DbTable& table, const std::string& sheetName);

// Decimals carried by a stored column name ("Cena;2" -> 2), -2 when none.
int StoredNameDecimals(const std::string& storedName, char separator = ';');

// The text a non-text cell takes in a Text column.
std::string CellText(const DbValue& value);

}  // namespace korvel::xls
