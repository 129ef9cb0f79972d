#pragma once
// Fixtures shared by the workbook tests: sample workbooks and a way to run
// the system's Python with its Excel modules as an independent reader and
// writer.
#include <cstdint>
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

}  // namespace korvel::xls::testing
