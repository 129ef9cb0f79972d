// CData: creating databases and tables, appending rows, renaming, deleting
// and copying tables.
#include <algorithm>
#include <filesystem>

#include "dbaccess/cdata.h"
#include "dbaccess/cdata_recordset.h"
#include "platform/archive.h"

using namespace korvel;

namespace {

// Workbook sheets are listed with a trailing '$', such as "Data$"; entries without it are not
// treated as whole sheets when copying.
bool EndsWithDollar(const std::string& name) { return !name.empty() && name.back() == '$'; }

// The Jet engine's own tables; a new database gets its own, so copying them
// as user tables would only plant stale copies in it.
bool IsJetSystemTable(const std::string& name) { return name.rfind("MSys", 0) == 0; }

// Sizes as the engine reports them: fixed for fixed-width types, 255 for a
// text field given none.
int FieldSize(int dbType, int size) {
    switch (dbType) {
        case kDbBoolean: case kDbByte: return 1;
        case kDbInteger: return 2;
        case kDbLong: case kDbSingle: return 4;
        case kDbCurrency: case kDbDouble: case kDbDate: return 8;
        case kDbText: return size > 0 ? size : 255;
        case kDbMemo: return 0;
        default: return size;
    }
}

// Counts characters in UTF-8 by skipping continuation bytes, whose top two bits are 10. A letter
// stored in two bytes counts once.
std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

int CData::Create(std::string fileName, std::string type) {
    // Only an empty type or "Access" means a Jet database; other types go to Open, writable and
    // not exclusive.
    if (!type.empty() && type != "Access") return Open(fileName, type, 0, 0);
    return Guarded([&] {
        if (IsOpen()) Close();
        DbError error;
        // New Jet databases get one fixed collation whatever the user's
        // locale; here that is the Czech order of the query engine.
        auto db = CreateDatabase(fileName, "", error);
        if (!db) return Fail(error);
        m_database = std::move(db);
        m_strFileName = fileName;
        // The empty connect string marks the database as Jet for later calls.
        m_strConnect.clear();
        return 1;
    });
}

// Queues one column for the next CreateTable or ReplaceTable. The lists are the same ones that
// describe an open table, so the queue must be built while no table is open and after leftovers
// are cleared. No stored name is added, because MakeTable derives it.
void CData::AddColBeforeCreateTable(std::string name, int dbType, int size, int decimals) {
    m_saColNames.push_back(std::move(name));
    m_aColTypes.push_back(dbType);
    m_aColSizes.push_back(size);
    m_aColDecimals.push_back(decimals);
    ++m_nColCount;
}

int CData::CreateTable(std::string table) { return MakeTable(std::move(table), false); }

int CData::ReplaceTable(std::string table) { return MakeTable(std::move(table), true); }

int CData::MakeTable(std::string table, bool replace) {
    // With a table open, the lists would hold that table's columns and not a queue.
    if (m_nOpenTable >= 0 || !IsOpen()) return 0;
    return Guarded([&] {
        std::vector<DbColumn> columns;
        const std::size_t count = std::min({static_cast<std::size_t>(m_nColCount), m_saColNames.size(),
                                            m_aColTypes.size(), m_aColSizes.size(), m_aColDecimals.size()});
        for (std::size_t i = 0; i < count; ++i) {
            columns.push_back({MakeStoredColName(m_saColNames[i], m_cColSeparator, m_aColTypes[i], m_aColDecimals[i]),
                               m_aColTypes[i], FieldSize(m_aColTypes[i], m_aColSizes[i])});
        }
        DbError error;
        if (replace) {
            // Replacing looks for an existing sheet, so it needs the name with '$'; creating takes
            // the name as given.
            const std::string stored = IsWorkbook() && !EndsWithDollar(table) ? table + "$" : table;
            if (!m_database->ReplaceTable(stored, columns, error)) return Fail(error);
        } else if (!m_database->CreateTable(table, columns, error)) {
            return Fail(error);
        }
        // A sheet created as "Data" is listed as "Data$" and must be opened under that name.
        const std::string openName = IsWorkbook() && !EndsWithDollar(table) ? table + "$" : table;
        // Reached only once the engine has accepted the table; a failure above returns with the
        // queued columns still in place. The table list is then read again, as it does not hold a
        // newly created table yet.
        Clear(0);
        if (!SetTablesInfo()) return 0;
        return OpenTable(openName, "", 0);
    });
}

int CData::SetColumnLooks(const std::vector<korvel::DbColumnLook>& looks) {
    // Without an open table there is no sheet to address, and the call gives 0 without reporting
    // an error.
    if (!m_recordset) return 0;
    return Guarded([&] {
        DbError error;
        return m_database->SetColumnLooks(m_recordset->sourceTable, looks, error) ? 1 : Fail(error);
    });
}

int CData::AddColumn(std::string name, int dbType, int size, int decimals) {
    if (!m_recordset || name.empty()) return 0;
    return Guarded([&] {
        Recordset& rs = *m_recordset;
        if (!rs.updatable) return FailWith(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
        // Compared by display name, so "Price" is refused when the table already has "Price;2".
        if (GetColIndex(name) >= 0) return FailWith(kErrDuplicateName, "Field '" + name + "' already exists.");
        const DbColumn column{MakeStoredColName(name, m_cColSeparator, dbType, decimals), dbType,
                              FieldSize(dbType, size)};
        int index = -1;
        DbError error;
        // The engine goes first: if it refuses, the rows and column lists in memory are unchanged.
        // It returns the column's number in the source table, which later ties the new dynaset
        // column to it.
        if (!m_database->AddColumn(rs.sourceTable, column, index, error)) return Fail(error);
        rs.table.columns.push_back(column);
        // Each row needs a cell for the new column, or the column's index would lie past the end
        // of the row.
        for (auto& row : rs.table.rows) row.push_back(DbValue::Null());
        rs.sourceColumns.push_back(index);
        // The lists as reading the table again would fill them.
        std::string display;
        int stored = -2;
        // Split from the stored name, not taken from the arguments. A text column given 3 decimals
        // gets no suffix and so shows -2, and one named "A;1" shows as "A" with 1 decimal.
        SplitStoredColName(column.storedName, m_cColSeparator, display, stored);
        m_saColNames.push_back(display);
        m_saStoredColNames.push_back(column.storedName);
        m_aColTypes.push_back(dbType);
        m_aColSizes.push_back(column.size);
        m_aColDecimals.push_back(stored);
        m_nColCount = static_cast<int>(m_saColNames.size());
        return 1;
    });
}

int CData::SetHiddenRows(const std::vector<std::size_t>& records) {
    if (!m_recordset) return 0;
    return Guarded([&] {
        DbError error;
        return m_database->SetHiddenRows(m_recordset->sourceTable, records, error) ? 1 : Fail(error);
    });
}

int CData::AddRow() {
    if (!m_recordset) return 0;
    return Guarded([&] {
        Recordset& rs = *m_recordset;
        if (!rs.updatable) return FailWith(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
        std::int64_t id = 0;
        DbError error;
        // The engine's id is needed before the row can be listed: rowIds must stay parallel to the
        // rows.
        if (!m_database->AppendRow(rs.sourceTable, id, error)) return Fail(error);
        rs.table.rows.emplace_back(rs.table.columns.size(), DbValue::Null());
        rs.rowIds.push_back(id);
        // The new row becomes the current one, so cell writes with row -1 go to it; CopyTable
        // relies on this. With 5 rows before, the current row becomes 5 and the count 6.
        m_nCurrentRow = m_nRowCount;
        ++m_nRowCount;
        return 1;
    });
}

int CData::DeleteRow(int row) {
    if (!m_recordset) return 0;
    return Guarded([&] {
        // Resolves -1 and makes the row current, so the index is read from m_nCurrentRow below.
        if (!MoveTo(row)) return 0;
        Recordset& rs = *m_recordset;
        if (!rs.updatable) return FailWith(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
        const auto r = static_cast<std::size_t>(m_nCurrentRow);
        // Kept as a copy because the entry is erased before the id is compared with the others.
        const std::int64_t id = rs.rowIds[r];
        DbError error;
        if (!m_database->DeleteRow(rs.sourceTable, id, error)) return Fail(error);
        rs.table.rows.erase(rs.table.rows.begin() + static_cast<std::ptrdiff_t>(r));
        rs.rowIds.erase(rs.rowIds.begin() + static_cast<std::ptrdiff_t>(r));
        // Where ids are positions in the store, the rows behind the deleted one have moved up.
        // Deleting id 2 from ids 4, 2, 0, 3 leaves 3, 0, 2. Ids are compared, not indexes, so this
        // also holds for a sorted or filtered dynaset.
        if (m_database->RowIdsArePositions()) {
            for (std::int64_t& other : rs.rowIds) {
                if (other > id) --other;
            }
        }
        --m_nRowCount;
        // The index stays and now means the following row; after deleting the last row it steps
        // back by one, and an emptied table gives -1.
        m_nCurrentRow = std::min(m_nCurrentRow, m_nRowCount - 1);
        return 1;
    });
}

int CData::RenameTable(std::string newName, std::string oldName) {
    // The limit is 64 characters, not bytes, and blanks, dots, commas and semicolons are refused.
    // This check gives 0 without reporting an error.
    if (CodePoints(newName) > 64 || newName.find_first_of(" .,;") != std::string::npos) return 0;
    if (!IsOpen()) return 0;
    // Refused before the open table is closed for the renaming.
    if (m_database->ReadOnly()) return FailWith(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
    return Guarded([&] {
        bool reopen = false;
        if (oldName.empty() || oldName == m_strOpenTable) {
            // An empty old name means the open table. The name is copied before CloseTable, so the
            // lookup below does not depend on what closing does to the member.
            oldName = m_strOpenTable;
            if (m_nOpenTable >= 0) {
                if (!CloseTable()) return 0;
                reopen = true;
            }
        }
        const int index = GetTableIndex(oldName);
        if (index < 0) return 0;
        DbError error;
        if (!m_database->RenameTable(oldName, newName, error)) return Fail(error);
        // Replaced in place, so the indexes of all tables stay valid.
        m_saTables[static_cast<std::size_t>(index)] = newName;
        // Opened again without a query: a filter or sort order the table had before is not
        // restored.
        return reopen ? OpenTable(newName, "", 0) : 1;
    });
}

int CData::DeleteTable(std::string table) {
    if (!IsOpen()) return 0;
    if (m_database->ReadOnly()) return FailWith(kErrNotUpdatable, "Cannot update. Database or object is read-only.");
    return Guarded([&] {
        // As in RenameTable, an empty name means the open table, and it is read before that table
        // is closed.
        if (table.empty()) table = m_strOpenTable;
        if (m_nOpenTable >= 0 && table == m_strOpenTable && !CloseTable()) return 0;
        if (!IsTable(table)) return 0;
        DbError error;
        if (!m_database->DeleteTable(table, error)) return Fail(error);
        // The table list is read again in place; reopening the file would drop
        // the exclusive and read-only modes it was opened with.
        Clear(0);
        return SetTablesInfo();
    });
}

// Jet databases (empty connect string) are copied too: only a database whose
// type cannot be told is refused. The copy of a Jet database is a database of
// the suite's own Jet format, table by table, so it can be written even when
// the original is an Access file that is only read. A workbook file is
// copied byte for byte (its pending changes written first) and the skipped
// sheet leaves the copy by the patching update: the copy keeps every other
// record, never values rebuilt.
int CData::Copy(std::string newFileName, int skipTable) {
    if (!IsOpen()) return 0;
    const std::string fileName = GetFileName();
    const std::string type = GetFileType();
    // Refuses to copy a database onto the name it was opened with.
    if (fileName == "?" || fileName == newFileName || type == "?") return 0;
    return Guarded([&] {
        if (IsWorkbook() && newFileName.rfind("mem://", 0) != 0) return CopyWorkbookFile(newFileName, skipTable);
        CData target;
        target.m_bShowErrors = m_bShowErrors;
        target.m_pMessageHost = m_pMessageHost;
        if (!target.Create(newFileName, type)) return 0;
        const bool workbook = IsWorkbook();
        // A copy of the list, so the loop's bounds and names hold while CopyTable opens and closes
        // tables on this object.
        const std::vector<std::string> tables = m_saTables;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (static_cast<int>(i) == skipTable) continue;
            if (workbook && !EndsWithDollar(tables[i])) continue;
            // The empty type is Jet; only there does the "MSys" prefix mark the engine's own
            // tables.
            if (type.empty() && IsJetSystemTable(tables[i])) continue;
            // The open target is passed along, so all tables go into one database and it is not
            // closed between them.
            if (!CopyTable(newFileName, static_cast<int>(i), &target)) {
                target.Close();
                return 0;
            }
        }
        // Closing can still have changes to write, so its result decides whether the copy
        // succeeded.
        return target.Close();
    });
}

int CData::CopyWorkbookFile(const std::string& newFileName, int skipTable) {
    // The copy is made from the file on disk, which must hold the pending changes first.
    if (!CommitPendingWrites()) return 0;
    std::error_code ec;
    // An existing target is refused, and so is one whose existence cannot be determined.
    if (std::filesystem::exists(newFileName, ec) || ec)
        return FailWith(korvel::kErrTableExists, "The file '" + newFileName + "' already exists.");
    std::vector<std::uint8_t> bytes;
    if (const orvia::Status read = orvia::ReadFileBytes(m_strFileName, bytes); !read)
        return FailWith(korvel::kErrGeneral, read.Text());
    if (const orvia::Status written = orvia::WriteFileAtomic(newFileName, bytes); !written)
        return FailWith(korvel::kErrGeneral, written.Text());
    // An index outside the list, such as the default -1, skips nothing: the plain file copy is the
    // result.
    if (skipTable < 0 || skipTable >= static_cast<int>(m_saTables.size())) return 1;
    CData copy;
    copy.m_bShowErrors = m_bShowErrors;
    copy.m_pMessageHost = m_pMessageHost;
    // The copy lists its sheets in the same order, under the names its file has.
    const bool done = copy.Open(newFileName, m_strConnect, 0, 0) && skipTable < copy.m_nTableCount &&
                      copy.DeleteTable(copy.m_saTables[static_cast<std::size_t>(skipTable)]) && copy.Close();
    if (done) return 1;
    // The failure happened in the other object, so its error is carried over for callers that read
    // it from this one. The file is then removed, as it may still hold the sheet that was to be
    // left out.
    m_lastError = copy.m_lastError;
    std::filesystem::remove(newFileName, ec);
    return 0;
}

// Without a target, a local object opens the file and closes it at the end. A target that is
// already open is used as it is, the file name is ignored and the database stays open for the next
// table.
int CData::CopyTable(std::string targetFileName, int table, CData* target) {
    if (!IsOpen() || table < 0 || table >= m_nTableCount || table >= static_cast<int>(m_saTables.size())) return 0;
    return Guarded([&] {
        CData local;
        CData& to = target ? *target : local;
        to.m_bShowErrors = m_bShowErrors;
        to.m_pMessageHost = m_pMessageHost;
        const bool targetWasOpen = to.IsOpen();
        if (!targetWasOpen && !to.Open(targetFileName, m_strConnect, 0, 0)) return 0;
        // The common way out once the target is open. It closes the tables on both sides, so the
        // source has no open table afterwards, but closes the target database only if it was
        // opened here.
        auto finish = [&](int result) {
            CloseTable();
            to.CloseTable();
            if (!targetWasOpen) to.Close();
            return result;
        };
        // A source table that is already open is read as it stands, not loaded again.
        if (!IsOpenTable(table) && !OpenTable(table, "", 0)) return finish(0);
        // Creating a table is refused while one is open, so this ends before the target's column
        // lists are touched.
        if (to.m_nOpenTable >= 0) return finish(0);
        to.Clear(1);  // the queue starts empty: only this table's columns go in
        for (int j = 0; j < m_nColCount; ++j) {
            const auto c = static_cast<std::size_t>(j);
            // Display name and decimals go over separately, and the target builds the stored name
            // with its own separator.
            to.AddColBeforeCreateTable(m_saColNames[c], m_aColTypes[c], m_aColSizes[c], m_aColDecimals[c]);
        }
        std::string name = m_saTables[static_cast<std::size_t>(table)];
        // The sheet "Data$" is created as "Data"; MakeTable adds the '$' again when it opens the
        // new sheet.
        if (IsWorkbook() && EndsWithDollar(name)) name.pop_back();
        // Success leaves the new table open and empty in the target, as AddRow needs.
        if (!to.CreateTable(name)) return finish(0);
        for (int i = 0; i < m_nRowCount; ++i) {
            if (!to.AddRow()) return finish(0);
            for (int j = 0; j < m_nColCount; ++j) {
                DbValue value;
                // Reads source row i by number and writes to the target's current row, which is
                // the one AddRow has just added. The first failing cell ends the copy.
                if (!GetValue(j, value, i) || !to.SetValue(j, value, -1)) return finish(0);
            }
        }
        return finish(1);
    });
}
