#pragma once
// Fixtures shared by the workbook tests: sample workbooks and a way to run
// the system's Python with its Excel modules as an independent reader and
// writer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dbaccess/xls/xls_workbook.h"

namespace korvel::xls::testing {

// "Luminaires" (Czech texts, numbers, booleans, a 300-character text, a
// date, currency, decimals) and "Oddíly" (section numbers and names).
XlsWorkbook SampleWorkbook();

// rows x cols cells: a text header row, then texts (Czech, with a
// 300-character text in every 97th row), numbers and booleans.
XlsWorkbook LargeWorkbook(std::size_t rows, std::size_t cols);

// Runs /usr/bin/python3 on the script; true when it exits with 0. Output
// (stdout and stderr) goes to output.
bool RunPython(const std::string& script, std::string& output);
// True when /usr/bin/python3 can import the module.
bool HavePythonModule(const std::string& module);

// One line per non-empty cell, as the Python dump script writes it:
// sheet \t row \t col \t kind \t value, with numbers as the hex of their
// 8 little-endian bytes and texts with \, tab and newline escaped.
std::vector<std::string> DumpLines(const XlsWorkbook& wb);

std::vector<std::uint8_t> FileBytes(const std::string& path);

// The workbook as a spreadsheet program sees it, read by Python's xlrd with
// formatting: one line per cell (sheet, row, column, xlrd's cell type,
// value, XF index), per column width, merged range and note, and per ROW
// record (height, default height, hidden). False (with
// xlrd's words in output) when xlrd cannot read the file.
bool XlrdFormattingDump(const std::string& path, std::vector<std::string>& lines, std::string& output);

// Every record of every sheet of the file, by where it lies: cells as
// "sheet<TAB>row<TAB>column" (a MULRK or MULBLANK under its first column),
// ROW records as "sheet<TAB>row", other records as "sheet<TAB>#n" (the
// n-th record of that type before or after the cells).
std::map<std::string, std::vector<std::uint8_t>> SheetRecords(const std::string& path);

}  // namespace korvel::xls::testing
