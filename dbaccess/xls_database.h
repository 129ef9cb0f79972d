#pragma once
// One Excel 8.0 workbook (.xls) as a database. Each sheet is a table whose
// name is the sheet's name followed by "$"; its first row holds the column
// names and the column types follow the rule of dbaccess/xls/sheet_table.h.
//
// When changes reach the file. The workbook is read into memory when it is
// opened, and the file is not touched again until something is written.
// Cell edits, appended rows and created sheets stay in memory and are
// written by Flush, which CData calls when it closes a table or the
// database. Renaming and deleting a sheet are written at once (with any
// pending edits), since callers treat them as complete operations; when
// that write fails the sheet keeps its old name or comes back. Every write
// goes to a temporary file beside the workbook that is renamed over it, so
// a failed write leaves the old file as it was. A workbook opened read-only
// is never written, and one that was only read is not written either.
//
// What a write changes. Every write patches the file's records
// (dbaccess/xls/workbook_update.h): the cells written through this class
// get new records (an added column's heading too), a created sheet goes
// last, a replaced sheet is written anew in its place, a deleted sheet leaves with its records, and every
// other record of the file stays as it was (formulas, formats, widths,
// notes, names, other sheets and streams, the order of the sheets). What
// the updater cannot carry is refused with the workbook named; the file is
// never rebuilt from values. A text written into a cell that held a number
// and that reads back as exactly that kind of number stays a number (a
// column turned Text by one "n/a" keeps its numbers). A workbook created
// here starts as the workbook writer's empty workbook
// (dbaccess/xls/biff8_writer.h) patched in the same way.
//
// Other writers. A workbook opened for writing is locked (flock) from the
// moment it is read until it is closed, and every write hands the lock on
// to the file that replaces it: the read a write depends on and the write
// itself cannot be split by another writer of the suite. A second writer
// waits for the lock for a short while (xls::WriterLockWait) and is then
// refused with kErrFileInUse. A write is still refused when the file
// changed on disk after it was read (or appeared, for a new workbook), or
// when it cannot be read to tell: a program that takes no lock may have
// saved it.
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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbaccess/db_driver.h"
#include "dbaccess/xls/file_lock.h"
#include "dbaccess/xls/workbook_source.h"
#include "dbaccess/xls/workbook_update.h"
#include "dbaccess/xls/xls_workbook.h"

namespace korvel {

// What the workbook file held when it was read or last written, to notice
// a change by someone else before it is overwritten.
struct FileFingerprint {
    std::uint64_t size = 0;
    // A hash of the bytes, compared only within one run of the program: the
    // library's string hash, word by word (a byte-by-byte hash took a
    // tenth of opening a workbook).
    std::uint64_t hash = 0;

    static FileFingerprint Of(const std::vector<std::uint8_t>& bytes);
    friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

class XlsDatabase : public DbDatabase {
public:
    // The reader's cap on a sheet's cells (see xls_workbook.h); the used
    // area checked here is the same grid measured from its last used cells.
    static constexpr std::size_t kMaxSheetCells = xls::kMaxSheetCells;

    // A workbook read from path (onDisk, with its source and, when it may be
    // written, its lock) or a new one, which is written when its first
    // sheet is flushed.
    // fileBytes are the file as read, taken apart record by record only
    // when the first write needs it.
    XlsDatabase(std::string path, xls::XlsWorkbook workbook, FileFingerprint read, bool onDisk, bool readOnly,
                std::vector<std::uint8_t> fileBytes = {}, std::unique_ptr<xls::FileLock> lock = nullptr);

    bool ListTables(std::vector<std::string>& names, DbError& error) override;
    bool ReadColumns(const std::string& table, std::vector<DbColumn>& columns, DbError& error) override;
    bool LoadTable(const std::string& table, LoadedTable& out, DbError& error) override;
    bool UpdateCell(const std::string& table, std::int64_t rowId, int column, const DbValue& value,
                    DbError& error) override;
    bool AppendRow(const std::string& table, std::int64_t& rowId, DbError& error) override;
    // The row's cells and ROW record leave the file at the next write and
    // the rows below move up (dbaccess/xls/workbook_update.h says when that
    // is refused).
    bool DeleteRow(const std::string& table, std::int64_t rowId, DbError& error) override;
    bool RowIdsArePositions() const override { return true; }
    bool CreateTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) override;
    // The column goes after the sheet's last used column, its name into the
    // header row; written by Flush with the other edits of the sheet.
    bool AddColumn(const std::string& table, const DbColumn& column, int& index, DbError& error) override;
    bool DeleteTable(const std::string& table, DbError& error) override;
    // The sheet starts again empty in its place with the new columns (its
    // old records are dropped at the next write, the other sheets keep
    // theirs); written by Flush, as a created sheet is.
    bool ReplaceTable(const std::string& table, const std::vector<DbColumn>& columns, DbError& error) override;
    // Widths and decimals of a sheet created or replaced here (a sheet read
    // from the file keeps its own look).
    bool SetColumnLooks(const std::string& table, const std::vector<DbColumnLook>& looks, DbError& error) override;
    bool SetHiddenRows(const std::string& table, const std::vector<std::size_t>& records, DbError& error) override;
    bool RenameTable(const std::string& oldName, const std::string& newName, DbError& error) override;
    bool Flush(DbError& error) override;
    bool ReadOnly() const override { return readOnly_; }

private:
    struct Sheet {
        std::string name;        // without the "$" of the table name
        xls::XlsSheet original;  // the values as read (for a created sheet: empty)
        bool edited = false;     // true once changed or created here; then `table` holds it
        DbTable table;           // row ids are row positions (rows are never removed)
        std::string readName;    // its name in the file; empty for a sheet created here
        int source = -1;         // sheet index in source_ (once parsed); -1 for a sheet created here
        std::map<xls::CellKey, xls::CellChange> changes;  // cells written since the last write (rows as now)
        std::vector<std::uint32_t> deletedRows;  // rows of the file removed since the last write (sorted)
        std::uint32_t fileRows = 0;              // rows of the sheet in the file, the header included
        bool fresh = false;                      // replaced: written anew in its place
        std::vector<DbColumnLook> looks;         // of a sheet written anew
        std::vector<std::uint32_t> hiddenRows;   // of a sheet written anew: its rows hidden (sorted)
    };

    Sheet* Find(const std::string& table, DbError& error);
    int FindIndex(const std::string& table) const;
    bool NameTaken(const std::string& sheetName, const Sheet* except) const;
    // The sheet as a table (a copy for an edited sheet).
    bool ToTable(const Sheet& sheet, DbTable& out, DbError& error) const;
    bool MakeEditable(Sheet& sheet, DbError& error);
    Sheet* FindWritable(const std::string& table, DbError& error);
    bool Write(DbError& error);
    bool BuildFile(std::vector<std::uint8_t>& bytes, DbError& error);
    bool BuildNewFile(std::vector<std::uint8_t>& bytes, DbError& error) const;
    xls::SheetChange NewSheetChange(const Sheet& sheet, int source) const;
    bool ParseSource(DbError& error);
    bool FileUnchanged(DbError& error) const;
    xls::CellChange ChangeFor(const Sheet& sheet, std::size_t row, std::size_t column, const DbValue& value) const;

    std::string path_;
    std::vector<Sheet> sheets_;
    std::vector<std::uint8_t> unparsed_;  // the file as last read or written, until parsed into source_
    std::shared_ptr<const xls::WorkbookSource> source_;
    std::unique_ptr<xls::FileLock> lock_;
    // Which sheets of source_ are tables here (the others, charts and
    // macro sheets, are written back as they are).
    std::vector<bool> shownSources_;
    std::vector<std::string> readNames_;  // the tables of the file as last read or written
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
