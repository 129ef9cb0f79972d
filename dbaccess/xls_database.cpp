/*
 * Presents the sheets of an Excel 8.0 workbook as database tables and writes edits back into the
 * file. A sheet stays in its read form until the first write call turns it into an editable table;
 * from then on each edit changes that table and, where a cell or row of the file is touched, a log
 * of changed cells and deleted rows. A save parses the original bytes into records, matches sheets
 * to them by the name they were read under, builds a plan with one entry per sheet and replaces
 * the file. Afterwards the bytes just written become the base for the next save.
 */
#include "dbaccess/xls_database.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string_view>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/sheet_table.h"
#include "dbaccess/xls/utf16.h"
#include "platform/archive.h"
#include "platform/format.h"
#include "platform/text.h"

namespace korvel {
namespace {

using xls::kMaxCellTextLength;
constexpr std::size_t kMaxDataRows = xls::rec::kMaxRows - 1;  // below the header row

// Takes off one trailing "$" and no more, so "Lamps$" and "Lamps" reach the same sheet, while a
// sheet that is itself called "A$" must be asked for as "A$$".
std::string SheetNameOf(const std::string& table) {
    return !table.empty() && table.back() == '$' ? table.substr(0, table.size() - 1) : table;
}

// The workbook engine lists a sheet in apostrophes when its name holds
// anything but ASCII letters, digits and "_"; CData takes them off again.
bool NeedsQuotes(const std::string& tableName) {
    // The "$" counts as plain because the names passed in already carry the table suffix:
    // "Lamps_1$" stays bare, "Lamps 1$" gets quotes for its space. Going through unsigned char and
    // testing for values below 0x80 first keeps bytes of UTF-8 sequences away from isalnum, which
    // is undefined for negative values and depends on the locale above ASCII.
    return std::any_of(tableName.begin(), tableName.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return !(u < 0x80 && (std::isalnum(u) || c == '_' || c == '$'));
    });
}

// Sheet names are unique regardless of the case of ASCII letters.
std::string Folded(const std::string& name) { return orvia::AsciiUpper(name); }

// The constant false lets a method that returns bool report and leave in one statement; methods
// that return a pointer call it and return nullptr themselves.
bool Fail(DbError& error, int code, std::string text) {
    error.Set(code, std::move(text));
    return false;
}

bool ReadOnlyError(DbError& error) { return Fail(error, kErrReadOnly, "The database is opened read-only."); }

// The used area as SheetToTable sees it: up to the last row and column
// that hold a value.
std::size_t UsedCells(const xls::XlsSheet& sheet) {
    // The result is a full rectangle, not the sum of row lengths: three values in row 0 and a
    // single one in row 9, column 0 give 10 * 3 = 30. Each row is scanned from its end, so the
    // first value met is its last column. A sheet without values gives 0.
    std::size_t rows = 0, cols = 0;
    for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
        const auto& row = sheet.cells[r];
        for (std::size_t c = row.size(); c > 0; --c) {
            if (row[c - 1].IsNullOrEmpty()) continue;
            rows = r + 1;
            cols = std::max(cols, c);
            break;
        }
    }
    return rows * cols;
}

bool CheckStorable(const DbValue& value, DbError& error) {
    // The length in UTF-8 bytes is never below the length in UTF-16 units, so a short text passes
    // without being converted. Only a text over the limit in bytes needs the exact count: 20000
    // two-byte letters take 40000 bytes but 20000 units, and are accepted.
    if (value.type == kVtBstr && value.s.size() > kMaxCellTextLength &&
        xls::Utf8ToUtf16(value.s).size() > kMaxCellTextLength)
        return Fail(error, kErrFieldTooSmall, "A cell of an Excel 8.0 workbook holds at most 32767 characters.");
    if ((value.type == kVtR4 || value.type == kVtR8 || value.type == kVtDate) && !std::isfinite(value.d))
        return Fail(error, kErrOverflow, "An Excel 8.0 workbook cannot store an infinite number.");
    return true;
}

// The sheet of that name in the source; -1 when there is none.
int SourceIndex(const xls::WorkbookSource* source, const std::string& name) {
    // Without a source there is nothing to match, which gives the same -1 as an unknown name. The
    // comparison is exact, including case, since both names come from the same file.
    if (!source) return -1;
    for (std::size_t i = 0; i < source->sheets.size(); ++i) {
        if (source->sheets[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The format a column asks its numbers to show.
xls::XlsNumberFormat WantedFormat(const DbColumn& column) {
    // A count below 0 means that the column's name asks for no decimals. A currency column then
    // falls back to 2, while a number column gets the default format, kGeneral, which asks for no
    // particular look.
    const int decimals = xls::StoredNameDecimals(column.storedName);
    switch (column.type) {
        case kDbDate: return {xls::XlsNumberFormat::kDate, -1};
        case kDbCurrency: return {xls::XlsNumberFormat::kCurrency, decimals >= 0 ? decimals : 2};
        case kDbByte: case kDbInteger: case kDbLong: case kDbSingle: case kDbDouble:
            if (decimals >= 0) return {xls::XlsNumberFormat::kNumber, decimals};
            return {};
        default: return {};
    }
}

}  // namespace

// Size and hash together stand for the file's content. std::hash promises equal results only
// within one run of the program, so a fingerprint may be compared in memory but must not be stored
// and read back later.
FileFingerprint FileFingerprint::Of(const std::vector<std::uint8_t>& bytes) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return {bytes.size(), static_cast<std::uint64_t>(std::hash<std::string_view>{}(view))};
}

// Takes over the parsed workbook, the raw bytes it came from and the lock. The bytes are kept
// unparsed, because only a write needs them as records. Each sheet remembers two names: the one
// callers see, which a rename changes, and the one it has in the file, by which its records are
// found later.
XlsDatabase::XlsDatabase(std::string path, xls::XlsWorkbook workbook, FileFingerprint read, bool onDisk,
                         bool readOnly, std::vector<std::uint8_t> fileBytes, std::unique_ptr<xls::FileLock> lock)
    : path_(std::move(path)),
      unparsed_(std::move(fileBytes)),
      lock_(std::move(lock)),
      fingerprint_(read),
      onDisk_(onDisk),
      readOnly_(readOnly) {
    sheets_.reserve(workbook.sheets.size());
    for (auto& s : workbook.sheets) {
        Sheet sheet;
        sheet.name = s.name;
        sheet.readName = s.name;
        readNames_.push_back(s.name);
        // Moves the whole sheet away, so the names have to be copied from it before this line.
        sheet.original = std::move(s);
        sheet.fileRows = static_cast<std::uint32_t>(sheet.original.cells.size());
        sheets_.push_back(std::move(sheet));
    }
}

// Adds to the list it is given without clearing it first. Names come out in sheet order, with the
// "$" inside the quotes.
bool XlsDatabase::ListTables(std::vector<std::string>& names, DbError&) {
    for (const Sheet& s : sheets_) {
        const std::string table = s.name + "$";
        names.push_back(NeedsQuotes(table) ? "'" + table + "'" : table);
    }
    return true;
}

// Matches names exactly, whereas NameTaken ignores the case of ASCII letters: with a sheet
// "Lamps", asking for "lamps$" finds nothing, yet creating "lamps" is refused.
int XlsDatabase::FindIndex(const std::string& table) const {
    const std::string name = SheetNameOf(table);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into the sheets_ vector and is valid only until a sheet is added or removed
// there.
XlsDatabase::Sheet* XlsDatabase::Find(const std::string& table, DbError& error) {
    const int i = FindIndex(table);
    if (i < 0) {
        Fail(error, kErrTableNotFound, "Could not find table or query '" + table + "'.");
        return nullptr;
    }
    return &sheets_[static_cast<std::size_t>(i)];
}

// The common entry of the methods that edit cells, rows or columns: it refuses a read-only
// database, finds the sheet and makes sure that its table exists, so callers can use sheet->table
// at once. A null result means that the error is already set.
XlsDatabase::Sheet* XlsDatabase::FindWritable(const std::string& table, DbError& error) {
    if (readOnly_) {
        ReadOnlyError(error);
        return nullptr;
    }
    Sheet* sheet = Find(table, error);
    return sheet && MakeEditable(*sheet, error) ? sheet : nullptr;
}

bool XlsDatabase::NameTaken(const std::string& sheetName, const Sheet* except) const {
    const std::string folded = Folded(sheetName);
    return std::any_of(sheets_.begin(), sheets_.end(),
                       [&](const Sheet& s) { return &s != except && Folded(s.name) == folded; });
}

// An edited sheet hands out a copy of its table, since the read form no longer shows its state.
// For any other sheet the used rectangle is measured before the conversion, because a few cells
// far apart could otherwise make it build a huge table.
bool XlsDatabase::ToTable(const Sheet& sheet, DbTable& out, DbError& error) const {
    if (sheet.edited) {
        out = sheet.table;
        return true;
    }
    if (UsedCells(sheet.original) > kMaxSheetCells) {
        return Fail(error, kErrGeneral,
                    "The sheet '" + sheet.name + "' spans more than " + std::to_string(kMaxSheetCells) +
                        " cells and is not read.");
    }
    out = xls::SheetToTable(sheet.original);
    return true;
}

// Switches a sheet from its read form to an editable table, once; later calls return at once. The
// read form is not dropped, because ChangeFor still looks up the old kind of a cell in it.
bool XlsDatabase::MakeEditable(Sheet& sheet, DbError& error) {
    if (sheet.edited) return true;
    DbTable table;
    if (cached_ && cachedName_ == sheet.name) {
        table = std::move(*cached_);
    } else if (!ToTable(sheet, table, error)) {
        return false;
    }
    // The cached table has either been moved out here or belongs to another sheet, so it is
    // dropped in both cases.
    cached_.reset();
    sheet.table = std::move(table);
    sheet.edited = true;
    return true;
}

// Finding the columns of an unedited sheet means converting all of it, so the result is kept for a
// LoadTable or an edit of the same sheet that follows. There is one cache slot, and the next sheet
// read this way replaces it.
bool XlsDatabase::ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) {
    Sheet* sheet = Find(table, error);
    if (!sheet) return false;
    if (sheet->edited) {
        columns = sheet->table.columns;
        return true;
    }
    DbTable loaded;
    if (!ToTable(*sheet, loaded, error)) return false;
    columns = loaded.columns;
    cachedName_ = sheet->name;
    cached_ = std::move(loaded);
    return true;
}

bool XlsDatabase::LoadTable(const std::string& table, LoadedTable& out, DbError& error) {
    Sheet* sheet = Find(table, error);
    if (!sheet) return false;
    if (!sheet->edited && cached_ && cachedName_ == sheet->name) {
        // Moving empties the cached table, so the cache serves one load; the reset below keeps the
        // hollow table from being handed out again.
        out.table = std::move(*cached_);
    } else if (!ToTable(*sheet, out.table, error)) {
        return false;
    }
    cached_.reset();
    // A row id is the row's position in the table, counted from 0. After DeleteRow each later row
    // has an id one lower, so ids loaded before that point one row too far.
    out.rowIds.resize(out.table.rows.size());
    std::iota(out.rowIds.begin(), out.rowIds.end(), std::int64_t{0});
    return true;
}

// Changes the table and records the same cell for the file. The log is keyed by cell, so a second
// update of a cell replaces the first and only the last value is written.
bool XlsDatabase::UpdateCell(const std::string& table, std::int64_t rowId, int column, const DbValue& value,
                             DbError& error) {
    Sheet* sheet = FindWritable(table, error);
    if (!sheet) return false;
    auto& rows = sheet->table.rows;
    if (rowId < 0 || static_cast<std::size_t>(rowId) >= rows.size() || column < 0 ||
        static_cast<std::size_t>(column) >= sheet->table.columns.size())
        return Fail(error, kErrNoCurrentRow, "No current record.");
    if (!CheckStorable(value, error)) return false;
    const auto row = static_cast<std::size_t>(rowId);
    const auto col = static_cast<std::size_t>(column);
    rows[row][col] = value;
    // Row 0 of the sheet is the header.
    sheet->changes[{static_cast<std::uint32_t>(row + 1), static_cast<std::uint16_t>(col)}] =
        ChangeFor(*sheet, row + 1, col, value);
    dirty_ = true;
    return true;
}

bool XlsDatabase::AppendRow(const std::string& table, std::int64_t& rowId, DbError& error) {
    Sheet* sheet = FindWritable(table, error);
    if (!sheet) return false;
    auto& rows = sheet->table.rows;
    if (rows.size() >= kMaxDataRows)
        return Fail(error, kErrGeneral, "An Excel 8.0 sheet holds at most 65535 rows below its header.");
    // The header row, the rows and this one: no more cells than a sheet may
    // hold to be opened as a table again.
    const std::size_t width = std::max<std::size_t>(sheet->table.columns.size(), 1);
    // Counts the header, the present rows and the new one, and divides instead of multiplying so
    // that nothing can overflow. With 256 columns the quotient is 4194304 / 256 = 16384: with
    // 16382 rows present the append still passes, with 16383 it is refused. The width is at least
    // 1, which keeps a table without columns from dividing by zero.
    if (rows.size() + 2 > kMaxSheetCells / width)
        return Fail(error, kErrGeneral,
                    "A sheet holds at most " + std::to_string(kMaxSheetCells) + " cells; the table would have more.");
    // The new row is all nulls and adds nothing to the change log; its cells enter the log when
    // UpdateCell fills them.
    rows.emplace_back(sheet->table.columns.size(), DbValue::Null());
    rowId = static_cast<std::int64_t>(rows.size() - 1);
    dirty_ = true;
    return true;
}

bool XlsDatabase::DeleteRow(const std::string& table, std::int64_t rowId, DbError& error) {
    Sheet* sheet = FindWritable(table, error);
    if (!sheet) return false;
    auto& rows = sheet->table.rows;
    if (rowId < 0 || static_cast<std::size_t>(rowId) >= rows.size())
        return Fail(error, kErrNoCurrentRow, "No current record.");
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(rowId));
    // Row 0 of the sheet is the header.
    const auto sheetRow = static_cast<std::uint32_t>(rowId + 1);
    // The logged cells are keyed by rows as they stand after the deletion, so the log is rebuilt:
    // removing sheet row 4 drops the changes of row 4, turns (7, 2) into (6, 2) and leaves (2, 1)
    // alone. Two keys cannot collide, because the only row that row 5 could meet is the one
    // dropped.
    std::map<xls::CellKey, xls::CellChange> moved;
    for (auto& [key, change] : sheet->changes) {
        if (key.first == sheetRow) continue;
        moved[{key.first > sheetRow ? key.first - 1 : key.first, key.second}] = std::move(change);
    }
    sheet->changes = std::move(moved);
    // The row as the file numbers it; a row appended since is only forgotten.
    std::uint32_t inFile = sheetRow;
    // Turns the present row number into the file's by stepping over each row already deleted; this
    // needs the list in ascending order. With rows 2 and 5 gone, sheet row 4 becomes 5 after the
    // first and 6 after the second, so row 6 of the file goes. Inserting at the upper bound below
    // keeps the order, and the stepping rules out repeats.
    for (std::uint32_t gone : sheet->deletedRows) {
        if (gone <= inFile) ++inFile;
    }
    if (inFile < sheet->fileRows) {
        sheet->deletedRows.insert(std::upper_bound(sheet->deletedRows.begin(), sheet->deletedRows.end(), inFile), inFile);
    }
    dirty_ = true;
    return true;
}

// Creates the sheet in memory only; the file gets it with the next write. It starts as an edited
// sheet with columns and no rows, and with no name in the file, which is how later steps tell it
// from a sheet that was read.
bool XlsDatabase::CreateTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) {
    if (readOnly_) return ReadOnlyError(error);
    const std::string name = SheetNameOf(table);
    std::string message;
    if (!xls::IsValidSheetName(name, message)) return Fail(error, kErrGeneral, message);
    if (NameTaken(name, nullptr)) return Fail(error, kErrTableExists, "Table '" + table + "' already exists.");
    if (columns.size() > xls::rec::kMaxCols)
        return Fail(error, kErrGeneral, "An Excel 8.0 sheet holds at most 256 columns.");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Columns without a name are allowed: the engine names them F1, F2 ...
        // when the workbook is read again.
        if (columns[i].storedName.empty()) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (columns[i].storedName == columns[j].storedName)
                return Fail(error, kErrDuplicateName, "Field '" + columns[i].storedName + "' already exists.");
        }
    }
    Sheet sheet;
    sheet.name = name;
    sheet.edited = true;
    sheet.table.columns = columns;
    sheets_.push_back(std::move(sheet));
    cached_.reset();
    dirty_ = true;
    return true;
}

// Widens the table and every row of it together, so that each row keeps as many cells as there are
// columns. Of the new column only the heading enters the change log; its other cells follow when
// they are updated.
bool XlsDatabase::AddColumn(const std::string& table, const DbColumn& column, int& index, DbError& error) {
    Sheet* sheet = FindWritable(table, error);
    if (!sheet) return false;
    auto& columns = sheet->table.columns;
    if (column.storedName.empty()) return Fail(error, kErrGeneral, "A new column needs a name.");
    for (const DbColumn& other : columns) {
        if (other.storedName == column.storedName)
            return Fail(error, kErrDuplicateName, "Field '" + column.storedName + "' already exists.");
    }
    if (columns.size() >= xls::rec::kMaxCols)
        return Fail(error, kErrGeneral, "An Excel 8.0 sheet holds at most 256 columns.");
    // The header row and every row, one cell wider: still a sheet that can
    // be opened as a table again.
    if ((sheet->table.rows.size() + 1) > kMaxSheetCells / (columns.size() + 1))
        return Fail(error, kErrGeneral,
                    "A sheet holds at most " + std::to_string(kMaxSheetCells) + " cells; the table would have more.");
    columns.push_back(column);
    for (auto& row : sheet->table.rows) row.push_back(DbValue::Null());
    // The sheet's columns are its table's columns from the first on, so the
    // new one lies just after the last used column of the sheet.
    const auto col = static_cast<std::uint16_t>(columns.size() - 1);
    sheet->changes[{0, col}] = xls::CellChange{DbValue::Text(column.storedName), {}};
    index = col;
    dirty_ = true;
    return true;
}

bool XlsDatabase::DeleteTable(const std::string& table, DbError& error) {
    if (readOnly_) return ReadOnlyError(error);
    const int i = FindIndex(table);
    if (i < 0) return Fail(error, kErrTableNotFound, "Could not find table or query '" + table + "'.");
    if (onDisk_ && sheets_.size() == 1)
        return Fail(error, kErrGeneral, "The only sheet of a workbook cannot be deleted; delete the file instead.");
    // The source has to be parsed while the sheet is still in the list. ParseSource gives each
    // listed sheet its index in the file and does so once per source, so a sheet taken out before
    // it and put back after a failed write would be left without a current index.
    if (!sheets_[static_cast<std::size_t>(i)].readName.empty() && !ParseSource(error)) return false;
    const auto at = sheets_.begin() + i;
    Sheet removed = std::move(*at);
    sheets_.erase(at);
    cached_.reset();
    dirty_ = true;
    // The deletion is written at once, together with all other pending changes. If that fails, the
    // sheet returns to its old position and the other changes stay pending.
    if (Write(error)) return true;
    sheets_.insert(sheets_.begin() + i, std::move(removed));
    return false;
}

// Looks the sheet up without making it editable, since the old content is not needed; a sheet too
// large to be read as a table can therefore still be replaced.
bool XlsDatabase::ReplaceTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) {
    if (readOnly_) return ReadOnlyError(error);
    Sheet* sheet = Find(table, error);
    if (!sheet) return false;
    if (columns.size() > xls::rec::kMaxCols)
        return Fail(error, kErrGeneral, "An Excel 8.0 sheet holds at most 256 columns.");
    for (std::size_t i = 0; i < columns.size(); ++i) {
        for (std::size_t j = 0; j < i && !columns[i].storedName.empty(); ++j) {
            if (columns[i].storedName == columns[j].storedName)
                return Fail(error, kErrDuplicateName, "Field '" + columns[i].storedName + "' already exists.");
        }
    }
    sheet->table = DbTable{columns, {}};
    sheet->edited = true;
    // A sheet that exists in the file is marked to be written anew in its old place, while one
    // created here is written whole anyway. The logs cleared below refer to the old cells and rows
    // and would be wrong for the new table.
    sheet->fresh = !sheet->readName.empty();
    sheet->changes.clear();
    sheet->deletedRows.clear();
    sheet->looks.clear();
    sheet->hiddenRows.clear();
    cached_.reset();
    dirty_ = true;
    return true;
}

bool XlsDatabase::SetColumnLooks(const std::string& table, const std::vector<DbColumnLook>& looks, DbError& error) {
    Sheet* sheet = Find(table, error);
    if (!sheet) return false;
    if (!sheet->readName.empty() && !sheet->fresh) return true;  // a sheet of the file keeps its look
    // The looks last until the next successful write, which clears them; from then on the sheet
    // counts as one of the file and keeps the look it was written with.
    sheet->looks = looks;
    dirty_ = true;
    return true;
}

bool XlsDatabase::SetHiddenRows(const std::string& table, const std::vector<std::size_t>& records, DbError& error) {
    Sheet* sheet = Find(table, error);
    if (!sheet) return false;
    if (!sheet->readName.empty() && !sheet->fresh) return true;  // a sheet of the file keeps its look
    std::vector<std::uint32_t> rows;
    for (std::size_t record : records) {
        // Row 0 holds the column names.
        if (record >= kMaxDataRows)
            return Fail(error, kErrGeneral, "Record " + std::to_string(record + 1) + " lies outside an Excel 8.0 sheet.");
        // Records count from 0 below the header, so record 0 is sheet row 1. Records 4, 2 and 4
        // again end up as rows 3 and 5, sorted and without the repeat. The list replaces the one
        // set before; it is not added to it.
        rows.push_back(static_cast<std::uint32_t>(record + 1));
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    sheet->hiddenRows = std::move(rows);
    dirty_ = true;
    return true;
}

bool XlsDatabase::RenameTable(const std::string& oldName, const std::string& newName, DbError& error) {
    if (readOnly_) return ReadOnlyError(error);
    Sheet* sheet = Find(oldName, error);
    if (!sheet) return false;
    const std::string name = SheetNameOf(newName);
    std::string message;
    if (!xls::IsValidSheetName(name, message)) return Fail(error, kErrGeneral, message);
    // The sheet itself is left out of the check, so a rename that only changes the case, "lamps"
    // to "Lamps", is allowed.
    if (NameTaken(name, sheet)) return Fail(error, kErrTableExists, "Table '" + newName + "' already exists.");
    const std::string previous = sheet->name;
    sheet->name = name;
    cached_.reset();
    dirty_ = true;
    // Like a deletion, a rename writes the file at once with everything else pending. The name in
    // the file is untouched until the write succeeds, so the sheet's records are still found under
    // the old one.
    if (Write(error)) return true;
    sheet->name = previous;
    return false;
}

bool XlsDatabase::Flush(DbError& error) {
    if (readOnly_ || !dirty_) return true;
    return Write(error);
}

// Only a file that is truly not there counts as absent: one that exists but
// cannot be read (or whose state cannot be learned) may be another program's
// save, so it is refused rather than replaced.
bool XlsDatabase::FileUnchanged(DbError& error) const {
    const std::string notWritten = "; the changes were not written.";
    std::error_code ec;
    const bool exists = std::filesystem::exists(path_, ec);
    if (ec)
        return Fail(error, kErrGeneral, "The workbook '" + path_ + "' cannot be checked: " + ec.message() + notWritten);
    std::vector<std::uint8_t> bytes;
    const orvia::Status read = exists ? orvia::ReadFileBytes(path_, bytes) : orvia::Status::Ok();
    if (!read)
        return Fail(error, kErrGeneral,
                    "The workbook '" + path_ + "' cannot be read: " + read.Text() + notWritten);
    // Both the presence and the content must match what this object last knew. A file that has
    // vanished is refused just like a changed one, and so is a file that has appeared where a new
    // workbook was to be created.
    if (exists == onDisk_ && (!exists || FileFingerprint::Of(bytes) == fingerprint_)) return true;
    return Fail(error, kErrGeneral,
                "The workbook '" + path_ + "' was changed by another program after it was opened" + notWritten);
}

xls::CellChange XlsDatabase::ChangeFor(const Sheet& sheet, std::size_t row, std::size_t column,
                                       const DbValue& value) const {
    xls::CellChange change{value, WantedFormat(sheet.table.columns[column])};
    // A Text column shows numbers as texts; one written back unchanged in
    // kind stays the number it was.
    const DbValue* old = sheet.original.Find(row, column);
    // The text becomes a number again only when the cell held one and the parsed number prints
    // back as exactly the same text. A text that parses but prints differently stays a text, so
    // what was entered is not altered.
    if (value.type == kVtBstr && old && old->type == kVtR8) {
        double number = 0;
        if (orvia::ParseDouble(value.s, number) && xls::CellText(DbValue::Real(number)) == value.s)
            change.value = DbValue::Real(number);
    }
    return change;
}

// A sheet written from its table: its cells with the formats the columns
// ask for (decimals a look gives win), its widths.
xls::SheetChange XlsDatabase::NewSheetChange(const Sheet& sheet, int source) const {
    // Naming a source sheet also sets the fresh flag: the plan entry then takes that sheet's place
    // but none of its cells. With source -1 the entry is a wholly new sheet, and the flag stays
    // off.
    xls::SheetChange made{source, sheet.name, {}, {}, source >= 0, {}};
    const xls::XlsSheet cells = xls::TableToSheet(sheet.table, sheet.name);
    for (std::size_t r = 0; r < cells.cells.size(); ++r) {
        for (std::size_t c = 0; c < cells.cells[r].size(); ++c) {
            const DbValue& v = cells.cells[r][c];
            if (v.IsNullOrEmpty()) continue;
            xls::XlsNumberFormat format = cells.FormatAt(r, c);
            // Row 0 holds the headings, so a look's decimals start at row 1. They apply to plain
            // numbers only; booleans, dates and currency amounts keep the format that TableToSheet
            // gave them.
            if (r > 0 && c < sheet.looks.size() && sheet.looks[c].decimals >= 0 && v.IsNumeric() &&
                v.type != kVtBool && v.type != kVtDate && v.type != kVtCy)
                format = {xls::XlsNumberFormat::kNumber, sheet.looks[c].decimals};
            made.cells[{static_cast<std::uint32_t>(r), static_cast<std::uint16_t>(c)}] = {v, format};
        }
    }
    for (const DbColumnLook& look : sheet.looks) made.columnWidths.push_back(look.width);
    made.hiddenRows = sheet.hiddenRows;
    return made;
}

// A workbook created here: the writer's empty workbook with one empty sheet,
// which the first sheet replaces, patched as a file that was read.
bool XlsDatabase::BuildNewFile(std::vector<std::uint8_t>& bytes, DbError& error) const {
    xls::XlsWorkbook empty;
    empty.sheets.emplace_back();
    empty.sheets.back().name = sheets_.front().name;
    std::string message;
    std::vector<std::uint8_t> base;
    xls::WorkbookSource source;
    if (!xls::BuildXlsBytes(empty, base, message) || !xls::ReadWorkbookSource(std::move(base), source, message))
        return Fail(error, kErrGeneral, message);
    std::vector<xls::SheetChange> plan;
    // The first sheet takes the place of the placeholder at index 0, and the others are added
    // after it. The list of sheets must not be empty here, which Write checks before it builds
    // anything.
    for (std::size_t i = 0; i < sheets_.size(); ++i) plan.push_back(NewSheetChange(sheets_[i], i == 0 ? 0 : -1));
    if (xls::BuildUpdatedFile(source, plan, bytes, message)) return true;
    return Fail(error, kErrGeneral, message + " ('" + path_ + "'); the changes were not written.");
}

// Builds the new file's bytes without touching the disk. When ParseSource succeeds but leaves no
// source, there were no bytes to start from, and the workbook is built as a new one.
bool XlsDatabase::BuildFile(std::vector<std::uint8_t>& bytes, DbError& error) {
    std::string message;
    if (!ParseSource(error)) return false;
    if (!source_) return BuildNewFile(bytes, error);
    // Every sheet of the file in its place (charts and other sheets this
    // class does not show included), then the sheets created here.
    std::vector<xls::SheetChange> plan;
    for (std::size_t k = 0; k < source_->sheets.size(); ++k) {
        const auto ours = std::find_if(sheets_.begin(), sheets_.end(),
                                       [&](const Sheet& s) { return s.source == static_cast<int>(k); });
        if (ours == sheets_.end()) {
            // A source sheet that no listed sheet claims is either one this class never showed,
            // which is passed through unchanged, or one that was shown and has since been deleted.
            // Leaving the latter out of the plan is what deletes it.
            if (k >= shownSources_.size() || !shownSources_[k])
                plan.push_back({static_cast<int>(k), source_->sheets[k].name, {}, {}, false, {}});
            continue;  // a deleted sheet
        }
        if (ours->fresh) plan.push_back(NewSheetChange(*ours, static_cast<int>(k)));
        else plan.push_back({static_cast<int>(k), ours->name, ours->changes, ours->deletedRows, false, {}});
    }
    for (const Sheet& s : sheets_) {
        if (s.source < 0) plan.push_back(NewSheetChange(s, -1));
    }
    if (xls::BuildUpdatedFile(*source_, plan, bytes, message)) return true;
    return Fail(error, kErrGeneral, message + " ('" + path_ + "'); the changes were not written.");
}

// The file as records, taken apart when a write first needs it; the sheets
// find theirs by the name they had in it.
bool XlsDatabase::ParseSource(DbError& error) {
    // Does nothing when the records are already there or when there are no bytes to parse, as in a
    // new workbook. A failed parse leaves the bytes in place, so a later write can try again.
    if (source_ || unparsed_.empty()) return true;
    auto source = std::make_shared<xls::WorkbookSource>();
    std::string message;
    if (!xls::ReadWorkbookSource(unparsed_, *source, message))
        return Fail(error, kErrGeneral, "'" + path_ + "' cannot be written cell by cell: " + message);
    unparsed_.clear();
    for (Sheet& s : sheets_) s.source = s.readName.empty() ? -1 : SourceIndex(source.get(), s.readName);
    shownSources_.assign(source->sheets.size(), false);
    for (std::size_t k = 0; k < source->sheets.size(); ++k) {
        // Uses the names as they were read, not the present ones, so that a renamed or deleted
        // sheet still counts as shown and is not taken for a chart.
        shownSources_[k] =
            std::find(readNames_.begin(), readNames_.end(), source->sheets[k].name) != readNames_.end();
    }
    source_ = std::move(source);
    return true;
}

bool XlsDatabase::Write(DbError& error) {
    if (sheets_.empty()) {
        // A new workbook gets its file with its first sheet.
        if (!onDisk_) dirty_ = false;
        return !onDisk_ || Fail(error, kErrGeneral, "A workbook needs at least one sheet.");
    }
    // The check comes before the build, so a file changed elsewhere is reported without building
    // anything. Each failure from here to the write returns with the change logs and dirty_
    // untouched, and a later Flush tries again.
    if (!FileUnchanged(error)) return false;
    std::vector<std::uint8_t> bytes;
    if (!BuildFile(bytes, error)) return false;
    int locked = -1;
    if (const orvia::Status s = orvia::WriteFileAtomicLocked(path_, bytes, locked); !s)
        return Fail(error, kErrGeneral, s.Text().empty() ? "The workbook could not be written." : s.Text());
    // The new file carries the lock on: no other writer gets in between
    // this write and the next one.
    if (!lock_) lock_ = std::make_unique<xls::FileLock>();
    lock_->Adopt(locked);
    // From here on the write has succeeded, and the state is moved over to the new file. The
    // fingerprint must be taken from these bytes, or the next write would refuse its own file as
    // changed by another program.
    fingerprint_ = FileFingerprint::Of(bytes);
    onDisk_ = true;
    dirty_ = false;
    // The file just written is the one the next write starts from.
    readNames_.clear();
    // Each sheet, including those created or written fresh, now counts as read from the file under
    // its present name, with nothing pending. Logs left in place would be applied a second time by
    // the next write.
    for (Sheet& s : sheets_) {
        s.readName = s.name;
        s.changes.clear();
        s.deletedRows.clear();
        s.fresh = false;
        s.looks.clear();
        s.hiddenRows.clear();
        // An edited table does not count its header, so one row is added; the read form includes
        // it. DeleteRow compares with this number to tell rows of the file from rows appended
        // later.
        s.fileRows = s.edited ? static_cast<std::uint32_t>(s.table.rows.size() + 1)
                              : static_cast<std::uint32_t>(s.original.cells.size());
        readNames_.push_back(s.name);
    }
    // Dropping the old records makes the next write parse the new bytes, and that also renews each
    // sheet's index, which may have shifted through deletions.
    source_.reset();
    unparsed_ = std::move(bytes);
    return true;
}

}  // namespace korvel
