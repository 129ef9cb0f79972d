#pragma once
// Writing Excel 8.0 workbooks (.xls) from values: a fresh BIFF8 workbook
// stream in a fresh compound file, every time. Numbers are stored exactly
// (8-byte reals), texts as shared strings (8-bit when every character
// allows it, UTF-16 otherwise), booleans as booleans; dates, currency and
// fixed decimals get matching number formats.
//
// A value that Excel 8.0 cannot hold (a text of more than 32767 characters,
// more than 65536 rows or 256 columns, a non-finite number, a bad sheet
// name) fails the write with a reason: nothing is cut short silently.
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/xls/xls_workbook.h"

namespace korvel::xls {

// The workbook stream alone.
bool BuildWorkbookStream(const XlsWorkbook& wb, std::vector<std::uint8_t>& stream, std::string& error);
// The whole .xls file in memory.
bool BuildXlsBytes(const XlsWorkbook& wb, std::vector<std::uint8_t>& bytes, std::string& error);
// Writes the file atomically: a failed write leaves an existing file as it was.
bool WriteXlsFile(const std::string& path, const XlsWorkbook& wb, std::string& error);

// Checks a sheet name against Excel's rules (1 to 31 characters, none of
// : \ / ? * [ ], not beginning or ending with an apostrophe).
bool IsValidSheetName(const std::string& name, std::string& error);

}  // namespace korvel::xls
