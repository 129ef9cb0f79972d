#pragma once
// One Excel 8.0 workbook (.xls) as a database. Each sheet is a table whose
// name is the sheet's name followed by "$"; its first row holds the column
// names and the column types follow the rule of dbaccess/xls/sheet_table.h.
//
// When changes reach the file. The workbook is read into memory when it is
// opened, and the file is not touched again until something is written.
// Cell edits, appended rows and created sheets stay in memory and are
// written by Flush, which CData calls when it closes a table or the
// database: a whole workbook is rebuilt from its values for every write, so
// writing after every cell would rewrite the file thousands of times.
// Renaming and deleting a sheet are written at once (with any pending
// edits), since callers treat them as complete operations; when that write
// fails the sheet keeps its old name or comes back. Every write goes to a
// temporary file beside the workbook that is renamed over it, so a failed
// write leaves the old file as it was. A workbook opened read-only is never
// written, and one that was only read is not written either.
//
// A write is refused when the file changed on disk after it was read (or
// appeared, for a new workbook), or when it cannot be read to tell:
// rebuilding it from the older contents would silently undo another
// program's save.
//
// Types. A sheet created here keeps the column types it was created with
// until the workbook is closed; read back from the file, its columns take
// the types the rule gives (a workbook stores values, not field types: a
// Long column comes back as Double, an empty column as Text). Values that a
// workbook cannot hold (a text longer than 32767 characters, an infinite
// number, a sheet of more than 65535 rows below its header or more than 256
// columns) are refused when they are written to the table, not cut short.
//
// Memory. A sheet is turned into a table as a dense grid of its used area,
// so a few cells placed far apart would make a huge table out of a tiny
// file. Sheets whose used area (last used row times last used column) is
// larger than kMaxSheetCells are refused with an error when they are read;
// they are still written back unchanged when another sheet is saved. (The
// workbook reader already refuses a whole file with a sheet whose rows hold
// more than kMaxSheetCells cells, before it builds them.)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dbaccess/db_driver.h"
#include "dbaccess/xls/xls_workbook.h"

namespace korvel {

// What the workbook file held when it was read or last written, to notice
// a change by someone else before it is overwritten.
struct FileFingerprint {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;  // FNV-1a of the bytes

    static FileFingerprint Of(const std::vector<std::uint8_t>& bytes);
    friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

class XlsDatabase : public DbDatabase {
public:
    // The reader's cap on a sheet's cells (see xls_workbook.h); the used
    // area checked here is the same grid measured from its last used cells.
    static constexpr std::size_t kMaxSheetCells = xls::kMaxSheetCells;

    // A workbook read from path (onDisk) or a new one, which is written when
    // its first sheet is flushed.
    XlsDatabase(std::string path, xls::XlsWorkbook workbook, FileFingerprint read, bool onDisk, bool readOnly);

    bool ListTables(std::vector<std::string>& names, DbError& error) override;
    bool ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) override;
    bool LoadTable(const std::string& table, LoadedTable& out, DbError& error) override;
    bool UpdateCell(const std::string& table, std::int64_t rowId, int column, const DbValue& value,
                    DbError& error) override;
    bool AppendRow(const std::string& table, std::int64_t& rowId, DbError& error) override;
    bool CreateTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) override;
    bool DeleteTable(const std::string& table, DbError& error) override;
    bool RenameTable(const std::string& oldName, const std::string& newName, DbError& error) override;
    bool Flush(DbError& error) override;
    bool ReadOnly() const override { return readOnly_; }

private:
    struct Sheet {
        std::string name;        // without the "$" of the table name
        xls::XlsSheet original;  // as read; written back as it is while the sheet is unchanged
        bool edited = false;     // true once changed or created here; then `table` holds it
        DbTable table;           // row ids are row positions (rows are never removed)
    };

    Sheet* Find(const std::string& table, DbError& error);
    int FindIndex(const std::string& table) const;
    bool NameTaken(const std::string& sheetName, const Sheet* except) const;
    // The sheet as a table (a copy for an edited sheet).
    bool ToTable(const Sheet& sheet, DbTable& out, DbError& error) const;
    bool MakeEditable(Sheet& sheet, DbError& error);
    Sheet* FindWritable(const std::string& table, DbError& error);
    bool Write(DbError& error);
    bool FileUnchanged(DbError& error) const;

    std::string path_;
    std::vector<Sheet> sheets_;
    FileFingerprint fingerprint_;  // of the file as last read or written
    bool onDisk_;
    bool readOnly_;
    bool dirty_ = false;
    // The table of the last ReadColumns of an unedited sheet, handed to the
    // LoadTable that follows it (CData asks for both when opening a table).
    std::string cachedName_;  // sheet name
    std::optional<DbTable> cached_;
};

}  // namespace korvel
