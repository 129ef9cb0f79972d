#pragma once
// Reading Excel 8.0 workbooks (.xls): the BIFF8 "Workbook" stream inside a
// compound file. Only cell values and what tells dates, currency and
// decimals apart are read; formulas give their cached results.
//
// Every length and index in the file is checked; a corrupt or truncated
// workbook gives false with a reason, never a crash or an endless loop.
// Nor can a small file make the reader take huge amounts of memory: sheets
// and the values of the whole workbook are capped (ReadOptions).
// Reading only ever reads: the file is opened, copied into memory and
// closed.
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/xls/xls_workbook.h"

namespace korvel::xls {

// 512 MiB: a sheet of kMaxSheetCells cells takes about 270 MB of values,
// but many such sheets in one file, or one long shared string repeated in
// millions of cells, would multiply that.
constexpr std::size_t kMaxWorkbookBytes = std::size_t{512} << 20;

struct ReadOptions {
    // A sheet whose grid (its rows, each up to its last cell) would grow
    // past this many cells is refused, before the cells are stored.
    std::size_t maxSheetCells = kMaxSheetCells;
    // The whole workbook is refused when its rows, cells and texts would
    // take more memory than this (an estimate from the sizes of the grids
    // as they grow and of the texts).
    std::size_t maxWorkbookBytes = kMaxWorkbookBytes;
};

bool ReadXlsFile(const std::string& path, XlsWorkbook& out, std::string& error, const ReadOptions& options = {});
// The bytes are taken by value: a caller done with them moves them in and
// spares a copy of the whole file.
bool ReadXlsBytes(std::vector<std::uint8_t> bytes, XlsWorkbook& out, std::string& error,
                  const ReadOptions& options = {});

// The workbook stream alone (what ReadXlsBytes finds in the container).
bool ParseWorkbookStream(const std::vector<std::uint8_t>& stream, XlsWorkbook& out, std::string& error,
                         const ReadOptions& options = {});

// The kind and decimals of a number format string ("0.00", "d.m.yyyy",
// "#,##0\ "Kč"" ...), as the reader judges cells by it.
XlsNumberFormat ClassifyNumberFormat(const std::string& format);
// The same for the formats Excel knows by number without storing them.
XlsNumberFormat BuiltInNumberFormat(int id);

}  // namespace korvel::xls
