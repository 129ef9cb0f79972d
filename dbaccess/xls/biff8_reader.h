#pragma once
// Reading Excel 8.0 workbooks (.xls): the BIFF8 "Workbook" stream inside a
// compound file. Only cell values and what tells dates, currency and
// decimals apart are read; formulas give their cached results.
//
// Every length and index in the file is checked; a corrupt or truncated
// workbook gives false with a reason, never a crash or an endless loop.
// Reading only ever reads: the file is opened, copied into memory and
// closed.
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/xls/xls_workbook.h"

namespace korvel::xls {

bool ReadXlsFile(const std::string& path, XlsWorkbook& out, std::string& error);
bool ReadXlsBytes(const std::vector<std::uint8_t>& bytes, XlsWorkbook& out, std::string& error);

// The workbook stream alone (what ReadXlsBytes finds in the container).
bool ParseWorkbookStream(const std::vector<std::uint8_t>& stream, XlsWorkbook& out, std::string& error);

// The kind and decimals of a number format string ("0.00", "d.m.yyyy",
// "#,##0\ "Kč"" ...), as the reader judges cells by it.
XlsNumberFormat ClassifyNumberFormat(const std::string& format);
// The same for the formats Excel knows by number without storing them.
XlsNumberFormat BuiltInNumberFormat(int id);

}  // namespace korvel::xls
