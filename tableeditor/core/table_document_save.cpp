#include "tableeditor/core/table_document.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "dbaccess/cdata.h"
#include "tableeditor/core/file_backup.h"
#include "tableeditor/core/file_path.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace fs = std::filesystem;

namespace {

constexpr int kMsgChangedMeanwhile = 1151;
constexpr int kMsgSheetExists = 1141;

// Asks `text`; without anyone to ask the answer is No.
bool AnsweredYes(orvia::MessageHost* messages, const std::string& text) {
    return messages &&
           messages->ShowMessage(text, orvia::MsgIcon::Question, orvia::MsgButtons::YesNo) == orvia::MsgAnswer::Yes;
}

}  // namespace

// --- Saving

orvia::Status TableDocument::Save(const std::string& given) {
    const std::string target = CanonicalPath(given);
    SetFileReadOnly(false);
    orvia::Status status = [&]() -> orvia::Status {
        if (IsFileReadOnly(target)) {
            if (backed_ && target == path_) return Failure(1138);
            if (services_.documents && services_.documents->FindOther(target, this)) return Failure(1139);
            return Failure(1140);
        }
        if (tableName_.empty()) tableName_ = services_.askTableName ? services_.askTableName() : "Tabulka";
        if (tableName_.empty()) tableName_ = "Tabulka";
        orvia::Status written = WriteFile(target);
        Progress(-1, -1, "");
        return written;
    }();
    if (status) {
        const std::string oldPath = backed_ ? path_ : std::string();
        if (!oldPath.empty() && target != oldPath && readOnly_) readOnly_ = false;
        path_ = target;
        backed_ = true;
        modified_ = false;
        renamed_ = false;
        storedTableName_.clear();
        tableName_ = AddSheetSuffix(tableName_);
        if (services_.writingFiles && services_.editLock && !readOnly_) {
            if (inWritingList_ && oldPath != target) {
                services_.writingFiles->Move(oldPath, target);
            } else if (!inWritingList_) {
                services_.writingFiles->Add(target);
            }
            inWritingList_ = true;
        }
    }
    SetFileReadOnly(true);
    return status;
}

// A workbook table saved into its own file, with its columns as the file
// has them, keeps the file's records: the rows the user deleted leave it,
// changed cells get new values, new rows are appended, everything else
// (formulas, formats, widths, notes, other sheets) stays as it was.
bool TableDocument::CanWriteInPlace(const std::string& target) const {
    return backed_ && target == path_ && !renamed_ && connect_ == kWorkbookType && table_.headers == fileHeaders_;
}

namespace {

int OriginOf(const std::vector<TableCell>& row) { return row.empty() ? -1 : row.front().origin; }

// The stored value unless the cell was edited; an empty cell stays empty
// (the text conversion would store a number column's 0).
int WriteCell(CData& data, int column, int row, const TableCell& cell, const std::string& text) {
    if (cell.KeepsStoredValue()) return data.SetValue(column, cell.value, row);
    if (text.empty()) return data.SetValue(column, korvel::DbValue::Null(), row);
    return data.SetStringValue(column, text, row);
}

}  // namespace

// The refusal of one cell, naming its column and row as the grid shows them.
orvia::Status TableDocument::CellNotWritten(const std::string& text, int column, int row) const {
    const std::string header =
        static_cast<std::size_t>(column) < table_.headers.size() ? table_.headers[static_cast<std::size_t>(column)] : "";
    return Failure(1145, {text, header, std::to_string(row + 1)});
}

// Only reached while the file is as the document read it (CheckUnchanged):
// the rows' origins are still their places in the file.
orvia::Status TableDocument::WriteInPlace(CData& data) {
    if (!data.OpenTable(tableName_, "", 0) || data.m_nColCount != table_.ColumnCount()) return orvia::Status::Error(0);
    const int fileRows = data.m_nRowCount;
    std::vector<bool> kept(static_cast<std::size_t>(std::max(fileRows, 0)), false);
    for (const auto& row : table_.rows) {
        const int origin = OriginOf(row);
        if (origin >= 0 && origin < fileRows) kept[static_cast<std::size_t>(origin)] = true;
    }
    // From the bottom, so that the positions above stay as they are.
    std::vector<int> survivors;
    for (int r = fileRows - 1; r >= 0; --r) {
        if (kept[static_cast<std::size_t>(r)]) {
            survivors.insert(survivors.begin(), r);
        } else if (!data.DeleteRow(r)) {
            return orvia::Status::Error(0);
        }
    }
    Progress(0, table_.RowCount(), Text(1147, {StripSheetSuffix(tableName_), path_}));
    for (int r = 0; r < table_.RowCount(); ++r) {
        const auto& row = table_.rows[static_cast<std::size_t>(r)];
        const bool sameRow = r < static_cast<int>(survivors.size()) && OriginOf(row) == survivors[static_cast<std::size_t>(r)];
        if (r >= static_cast<int>(survivors.size()) && !data.AddRow()) return Failure(1144);
        for (int c = 0; c < table_.ColumnCount(); ++c) {
            const TableCell empty;
            const TableCell& cell = static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : empty;
            // A cell nobody changed in a row that stayed in its place keeps its record.
            if (sameRow && !cell.edited) continue;
            const int ok = WriteCell(data, c, r, cell, cell.text);
            if (!ok) return CellNotWritten(cell.text, c, r);
        }
        Progress(r + 1, -1, "");
    }
    return {};
}

orvia::Status TableDocument::CheckUnchanged(const std::string& target, bool& overwrite) {
    overwrite = false;
    if (!backed_ || target != path_ || !stamp_.known || FileStamp::Of(target) == stamp_) return {};
    // Not overwritten: the refusal says so, or the save would end in silence.
    if (!AnsweredYes(services_.messages, Text(kMsgChangedMeanwhile))) return Failure(kMsgKeptChangedFile, {target});
    overwrite = true;
    return {};
}

orvia::Status TableDocument::Backup(const std::string& target, PendingBackup& backup) {
    if (services_.options && !services_.options->backup) return {};
    if (!backup.Prepare(Files(), target)) return Failure(1150, {target, PendingBackup::NameFor(target)});
    return {};
}

orvia::Status TableDocument::Commit(CData& data, const std::string& target) {
    data.CloseTable();
    ReadTableList(data);
    if (data.Close()) return {};
    return Failure(1150, {target, data.m_lastError.description});
}

// Every write of a workbook goes through the database layer into the file
// itself: it holds the workbook's lock from the read to the one write that
// replaces the file, and patches the file's records, so another writer's
// rows and every other sheet stay as they are.
orvia::Status TableDocument::WriteFile(const std::string& target) {
    Progress(0, table_.RowCount(), Text(1146));
    std::error_code ec;
    if (!fs::exists(target, ec)) return WriteNewFile(target);
    CData data;
    if (!data.Open(target, connect_, 0, 0)) return Failure(1150, {target, data.m_lastError.description});
    const orvia::Status written = WriteOpenFile(data, target);
    if (!written) data.Discard();  // nothing of a failed save reaches the file
    return written;
}

orvia::Status TableDocument::WriteOpenFile(CData& data, const std::string& target) {
    bool overwrite = false;
    if (orvia::Status asked = CheckUnchanged(target, overwrite); !asked) return asked;
    // The previous backup gives way only to a save that was written.
    PendingBackup backup;
    if (!overwrite && CanWriteInPlace(target)) {
        orvia::Status inPlace = WriteInPlace(data);
        if (inPlace) inPlace = Backup(target, backup);
        if (!inPlace && !inPlace.Message().empty()) return inPlace;
        if (inPlace) {
            data.CloseTable();
            ReadTableList(data);
            if (data.Close()) {
                stamp_ = FileStamp::Of(target);
                backup.Keep();
                return {};
            }
        }
        // What the file cannot take row by row (formulas below a deleted
        // row, say) is written as a whole sheet in its place; nothing of the
        // attempt reached the file.
        data.Discard();
        if (!data.Open(target, connect_, 0, 0)) return Failure(1150, {target, data.m_lastError.description});
        if (orvia::Status asked = CheckUnchanged(target, overwrite); !asked) return asked;
    }
    orvia::Status written = WriteTable(data, target);
    if (written) written = Backup(target, backup);
    if (written) written = Commit(data, target);
    if (written) {
        stamp_ = FileStamp::Of(target);
        backup.Keep();
    }
    return written;
}

orvia::Status TableDocument::WriteNewFile(const std::string& target) {
    CData data;
    if (!data.Create(target, connect_)) return Failure(1142, {target});
    orvia::Status rows = WriteRows(data, target, false);
    if (!rows) return rows;  // the file is made at the first write only
    orvia::Status written = Commit(data, target);
    if (written) stamp_ = FileStamp::Of(target);
    return written;
}

orvia::Status TableDocument::WriteTable(CData& data, const std::string& target) {
    // A document not backed by a file takes the target as its path first, so
    // that an imported "name$" replaces that sheet without a question.
    const std::string own = backed_ ? path_ : target;
    if (target != own) {
        tableName_ = AddSheetSuffix(tableName_);
        if (data.IsTable(tableName_) && !AnsweredYes(services_.messages, Text(kMsgSheetExists, {tableName_}))) {
            return Failure(kMsgKeptExistingSheet, {target, tableName_});
        }
    } else if (const std::string stored = NameInFile(); stored != AddSheetSuffix(tableName_) && data.IsTable(stored)) {
        // A renamed table keeps its sheet's place under the new name.
        if (!data.RenameTable(AddSheetSuffix(tableName_), stored)) return Failure(1143, {target});
    }
    return WriteRows(data, target, data.IsTable(AddSheetSuffix(tableName_)) != 0);
}

orvia::Status TableDocument::WriteRows(CData& data, const std::string& target, bool replace) {
    for (int c = 0; c < table_.ColumnCount(); ++c) {
        const CColumnInfo& info = table_.columns[static_cast<std::size_t>(c)];
        int size = info.size;
        // A text column holds at most 255 characters; the text import gives 256.
        if (info.type == kTypeText && (size > 255 || size <= 0)) size = 255;
        data.AddColBeforeCreateTable(table_.headers[static_cast<std::size_t>(c)], info.type, size, info.decimals);
    }
    const std::string sheet = StripSheetSuffix(tableName_);
    if (!(replace ? data.ReplaceTable(sheet) : data.CreateTable(sheet))) return Failure(1143, {target});
    const int range = table_.RowCount();
    Progress(0, range, Text(1147, {sheet, target}));

    // The memo rule: a memo column whose long values all lie beyond the
    // first "dataGuessRows" rows gets its first value padded to 256
    // characters, so that readers guessing the type from those rows see a
    // memo.
    const int guessRows = services_.options ? services_.options->dataGuessRows : 8;
    std::vector<bool> pad(static_cast<std::size_t>(table_.ColumnCount()), false);
    for (int c = 0; c < table_.ColumnCount() && guessRows > 0; ++c) {
        if (c >= static_cast<int>(data.m_aColTypes.size()) || data.m_aColTypes[static_cast<std::size_t>(c)] != kTypeMemo) continue;
        std::size_t all = 0;
        std::size_t leading = 0;
        for (int r = 0; r < table_.RowCount(); ++r) {
            const std::size_t len = table_.Text(r, c).size();
            all = std::max(all, len);
            if (r < guessRows) leading = std::max(leading, len);
        }
        pad[static_cast<std::size_t>(c)] = all > 255 && leading <= 255;
    }

    for (int r = 0; r < table_.RowCount(); ++r) {
        if (!data.AddRow()) return Failure(1144);
        const auto& row = table_.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < table_.ColumnCount(); ++c) {
            const TableCell empty;
            const TableCell& cell = static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : empty;
            std::string text = cell.text;
            if (r == 0 && pad[static_cast<std::size_t>(c)] && text.size() < 256) text.resize(256, ' ');
            const int ok = WriteCell(data, c, r, cell, text);
            if (!ok) return CellNotWritten(cell.text, c, r);
        }
        Progress(r + 1, -1, "");
    }
    return {};
}

void TableDocument::RenameTable(const std::string& newName) {
    if (backed_ && !renamed_) storedTableName_ = tableName_;
    tableName_ = AddSheetSuffix(newName);
    if (backed_) renamed_ = true;
    modified_ = true;
}

orvia::Status TableDocument::DeleteTable() {
    const std::string name = NameInFile();
    SetFileReadOnly(false);
    const bool backup = !services_.options || services_.options->backup;
    if (sheetCount_ <= 1) {
        // The rename replaces an old backup in one step.
        const bool done = backup ? Files().Rename(path_, PendingBackup::NameFor(path_)) : Files().Remove(path_);
        if (!done) {
            SetFileReadOnly(true);
            return Failure(1149, {path_});
        }
        readOnly_ = true;
    } else {
        // The sheet leaves the workbook in one write under its lock; the
        // other sheets keep their records and places.
        CData data;
        PendingBackup copy;
        orvia::Status deleted =
            data.Open(path_, connect_, 0, 0) ? Backup(path_, copy) : Failure(1150, {path_, data.m_lastError.description});
        if (deleted && !data.DeleteTable(name)) deleted = Failure(1150, {path_, data.m_lastError.description});
        data.Close();
        if (deleted) copy.Keep();
        SetFileReadOnly(true);
        if (!deleted) return deleted;
    }
    modified_ = false;
    Close();
    return {};
}

void TableDocument::Close() {
    if (closed_) return;
    if (!readOnly_) SetFileReadOnly(false);
    if (inWritingList_ && services_.writingFiles) services_.writingFiles->Remove(path_);
    inWritingList_ = false;
    closed_ = true;
}

}  // namespace tabulo
