#include "tableeditor/core/table_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "dbaccess/cdata.h"
#include "tableeditor/core/companion_sheet.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/text_table.h"

namespace tabulo {

namespace fs = std::filesystem;

namespace {
constexpr int kMsgLoadingFile = 1134;   // "Loading " followed by the path
constexpr int kMsgLoadingTable = 1225;  // loading table %s from file %s
}  // namespace

// ------------------------------------------------------------ FileSteps

bool FileSteps::Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool FileSteps::Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

bool FileSteps::Copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// ------------------------------------------------------------ DocumentList

void DocumentList::Add(TableDocument* doc) {
    if (std::find(docs_.begin(), docs_.end(), doc) == docs_.end()) docs_.push_back(doc);
}

void DocumentList::Remove(TableDocument* doc) { docs_.erase(std::remove(docs_.begin(), docs_.end(), doc), docs_.end()); }

TableDocument* DocumentList::FindOther(const std::string& path, const TableDocument* self) const {
    const auto others = OthersOn(path, self);
    return others.empty() ? nullptr : others.front();
}

std::vector<TableDocument*> DocumentList::OthersOn(const std::string& path, const TableDocument* self) const {
    std::vector<TableDocument*> found;
    for (TableDocument* d : docs_) {
        if (d != self && !d->Closed() && d->BackedByFile() && d->Path() == path) found.push_back(d);
    }
    return found;
}

// ------------------------------------------------------------ helpers

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "<folder>/<name>$<n>.<ext>" beside the target, a name no file has.
std::string TempNameBeside(const std::string& target) {
    const fs::path p(target);
    const std::string stem = p.stem().string();
    const std::string ext = p.extension().string();
    for (int n = 0;; ++n) {
        const std::string name = stem + "$" + (n == 0 ? std::string() : std::to_string(n)) + ext;
        const fs::path candidate = p.parent_path() / name;
        std::error_code ec;
        if (!fs::exists(candidate, ec)) return candidate.string();
    }
}

bool IsPercentIndex(const std::string& name, int& index) {
    if (name.size() < 2 || name.front() != '%' || name.back() != '%') return false;
    index = std::atoi(name.substr(1, name.size() - 2).c_str());
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string DisplayText(const TableCell& cell, const CColumnInfo& column, const COptions& options) {
    if (!column.IsFloat() || !cell.KeepsStoredValue() || !cell.value.IsNumeric()) return cell.text;
    int decimals = column.decimals;
    if (decimals < 0) decimals = column.type == kTypeCurrency ? options.moneyDecimals : options.decimals;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 15), cell.value.AsDouble());
    std::string text = buffer;
    for (char& c : text) {
        if (c == ',') c = '.';  // whatever the process locale wrote
    }
    return text;
}

bool HasInfoTable(const std::string& path) {
    CData data;
    return data.Open(path, TableDocument::kWorkbookType, 0, 0) && data.OpenTable(Text(1414), "", 0);
}

// ------------------------------------------------------------ TableDocument

TableDocument::TableDocument(DocumentServices services) : services_(std::move(services)) {
    if (services_.documents) services_.documents->Add(this);
}

TableDocument::~TableDocument() {
    if (services_.documents) services_.documents->Remove(this);
}

std::string TableDocument::AddSheetSuffix(const std::string& name) { return EndsWith(name, "$") ? name : name + "$"; }

std::string TableDocument::StripSheetSuffix(const std::string& name) {
    return EndsWith(name, "$") ? name.substr(0, name.size() - 1) : name;
}

FileSteps& TableDocument::Files() {
    static FileSteps real;
    return services_.files ? *services_.files : real;
}

void TableDocument::Progress(int position, int range, const std::string& text) const {
    if (services_.progress) services_.progress(position, range, text);
}

void TableDocument::Busy(const std::string& text, const std::function<void()>& work) const {
    if (services_.busy) {
        services_.busy(text, work);
    } else {
        work();
    }
}

std::string TableDocument::InUseSuffix() const { return Text(1148); }

std::string TableDocument::NameInFile() const { return renamed_ ? storedTableName_ : tableName_; }

void TableDocument::AllowSameFile(bool readOnly) {
    sameFileAllowed_ = true;
    sameFileReadOnly_ = readOnly;
}

std::string TableDocument::Title(const std::string& fileTitle) const {
    std::string title = tableName_.empty() ? fileTitle : fileTitle + " - " + StripSheetSuffix(tableName_);
    if (readOnly_) title += Text(1156);
    return title;
}

void TableDocument::SetFileReadOnly(bool on) {
    if (!services_.editLock || readOnly_ || !backed_ || path_.empty()) return;
    if (IsFileReadOnly(path_) != on) SetReadOnlyAttribute(path_, on);
}

// --- Opening

orvia::Status TableDocument::ListTables(const std::string& path, std::vector<std::string>& tables) {
    CData data;
    if (!data.Open(path, connect_, 0, 0)) return Failure(1137);
    ReadTableList(data);
    tables = tableList_;
    return {};
}

orvia::Status TableDocument::Open(const std::string& path, std::string& commandLineTable, OpenOutcome* outcome) {
    if (outcome) *outcome = OpenOutcome::Opened;
    elsewhere_ = nullptr;
    TableDocument* other = services_.documents ? services_.documents->FindOther(path, this) : nullptr;
    const int otherCount = other ? other->TableCount() : 0;
    if (other && otherCount == 1 && !sameFileAllowed_) {
        elsewhere_ = other;
        if (outcome) *outcome = OpenOutcome::ShownElsewhere;
        return {};
    }
    if (::access(path.c_str(), R_OK) != 0) return Failure(1137);
    if (other) readOnly_ = other->ReadOnly();
    if (!other) readOnly_ = sameFileAllowed_ ? sameFileReadOnly_ : IsFileReadOnly(path);
    orvia::Status status = OpenReadable(path, commandLineTable, otherCount, outcome);
    // However the loading ended, its progress ends with it.
    Progress(-1, -1, "");
    return status;
}

orvia::Status TableDocument::OpenReadable(const std::string& path, std::string& commandLineTable, int otherCount,
                                          OpenOutcome* outcome) {
    // Decoding the whole file comes before its tables are known.
    CData data;
    bool infoTable = false;
    int opened = 0;
    Busy(Text(kMsgLoadingFile) + path, [&] {
        infoTable = HasInfoTable(path);
        opened = data.Open(path, connect_, 0, 0);
    });
    if (infoTable) readOnly_ = true;
    if (!opened) return Failure(1137);
    path_ = path;
    backed_ = true;
    ReadTableList(data);
    if (!commandLineTable.empty()) {
        tableName_ = commandLineTable;
        commandLineTable.clear();
        int index = 0;
        if (IsPercentIndex(tableName_, index) && index >= 0 && index < TableCount()) {
            tableName_ = tableList_[static_cast<std::size_t>(index)];
        }
    }
    orvia::Status status = OpenTableOf(data, path, otherCount, outcome);
    data.Close();
    if (!status || (outcome && *outcome == OpenOutcome::ShownElsewhere)) {
        path_.clear();
        backed_ = false;
        return status;
    }
    // Only a file that opened enters the list of files open for writing.
    if (!readOnly_ && services_.writingFiles && services_.editLock) {
        services_.writingFiles->Add(path_);
        inWritingList_ = true;
    }
    SetFileReadOnly(true);
    return {};
}

orvia::Status TableDocument::OpenTableOf(CData& data, const std::string& path, int otherCount, OpenOutcome* outcome) {
    bool chosen = false;
    if (!tableName_.empty() && data.IsTable(tableName_)) {
        chosen = true;
        if (otherCount > 0) {
            const std::string inUse = tableName_ + InUseSuffix();
            if (std::find(tableList_.rbegin(), tableList_.rend(), inUse) != tableList_.rend()) {
                tableName_ = inUse;
                chosen = false;
            }
        }
    } else {
        if (TableCount() == 0) return Failure(1155);
        chosen = Choose(data);
    }
    if (!chosen) {
        const std::size_t at = tableName_.find(InUseSuffix());
        if (at != std::string::npos && services_.documents) {
            const std::string shown = tableName_.substr(0, at);
            for (TableDocument* d : services_.documents->OthersOn(path, this)) {
                if (d->NameInFile() == shown || d->TableName() == shown) elsewhere_ = d;
            }
            if (outcome) *outcome = OpenOutcome::ShownElsewhere;
            return {};
        }
        return orvia::Status::Error(0);  // cancelled: no message
    }
    orvia::Status read = LoadTable(data, tableName_, path, Failure(1226, {tableName_, path}));
    if (!read) return read;
    fileHeaders_ = table_.headers;
    // The companion sheet describes the columns; a missing one is no error.
    companion_ = TableData();
    const std::string companion = CompanionTableName(tableName_);
    if (companion != tableName_ && data.IsTable(companion) && data.OpenTable(companion, "", 0)) {
        if (!ReadCells(data, companion_)) companion_ = TableData();
    }
    return {};
}

void TableDocument::ReadTableList(CData& data) {
    tableList_ = data.m_saTables;
    sheetCount_ = 0;
    const std::string info = Text(1414);
    for (std::size_t b = 0; b < tableList_.size();) {
        const std::string entry = tableList_[b];
        if (EndsWith(entry, "$")) {
            ++sheetCount_;
            const auto twin = std::find(tableList_.begin(), tableList_.end(), StripSheetSuffix(entry));
            if (twin != tableList_.end()) {
                if (static_cast<std::size_t>(twin - tableList_.begin()) < b) --b;
                tableList_.erase(twin);
            }
        }
        if (tableList_[b] == info) {
            tableList_.erase(tableList_.begin() + static_cast<std::ptrdiff_t>(b));
            continue;
        }
        ++b;
    }
    if (!services_.documents || path_.empty()) return;
    for (TableDocument* d : services_.documents->OthersOn(path_, this)) {
        for (std::string& entry : tableList_) {
            if (entry == d->NameInFile()) entry += InUseSuffix();
        }
    }
}

bool TableDocument::Choose(CData& data) {
    if (TableCount() == 1) {
        const std::string& only = tableList_.front();
        const std::size_t at = only.find(InUseSuffix());
        tableName_ = at == std::string::npos ? only : only.substr(0, at);
        return at == std::string::npos;
    }
    if (!services_.chooser) return false;
    const std::string word = Text(TableCount() < 5 ? 1152 : 1153);
    const int index = services_.chooser->Choose(tableList_, Text(1154, {std::to_string(TableCount()), word}));
    if (index < 0 || index >= TableCount()) return false;
    tableName_ = tableList_[static_cast<std::size_t>(index)];
    return tableName_.find(InUseSuffix()) == std::string::npos;
}

orvia::Status TableDocument::LoadTable(CData& data, const std::string& table, const std::string& path,
                                       orvia::Status notOpened) {
    const std::string text = Text(kMsgLoadingTable, {StripSheetSuffix(table), path});
    // Unpacking the sheet has no known end; its rows then have one.
    int opened = 0;
    Busy(text, [&] { opened = data.OpenTable(table, "", 0); });
    if (!opened) return notOpened;
    Progress(0, data.m_nRowCount, text);
    return ReadCells(data, table_, true);
}

orvia::Status TableDocument::ReadCells(CData& data, TableData& into, bool progressed) {
    into = TableData();
    for (int c = 0; c < data.m_nColCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        into.AddColumn(data.m_saColNames[i], CColumnInfo(data.m_aColTypes[i], data.m_aColSizes[i], data.m_aColDecimals[i]));
    }
    into.rows.reserve(static_cast<std::size_t>(std::max(data.m_nRowCount, 0)));
    for (int r = 0; r < data.m_nRowCount; ++r) {
        std::vector<TableCell> row(static_cast<std::size_t>(into.ColumnCount()));
        for (int c = 0; c < into.ColumnCount(); ++c) {
            TableCell& cell = row[static_cast<std::size_t>(c)];
            if (!data.GetStringValue(c, cell.text, r, -3)) cell.text.clear();
            cell.origin = r;
            data.GetValue(c, cell.value, r);
            // A cell that shows nothing (an error result, say) has no value
            // to write back either.
            if (cell.text.empty()) cell.value = {};
            // The save pads a long memo's first value; the padding goes again.
            if (r == 0 && into.columns[static_cast<std::size_t>(c)].type == kTypeMemo && cell.text.size() > 255) {
                cell.text.erase(cell.text.find_last_not_of(' ') + 1);
                if (cell.value.IsText()) cell.value.s = cell.text;
            }
        }
        into.rows.push_back(std::move(row));
        if (progressed) Progress(r + 1, -1, "");
    }
    return {};
}

// --- Saving

orvia::Status TableDocument::Save(const std::string& target) {
    SetFileReadOnly(false);
    orvia::Status status = [&]() -> orvia::Status {
        if (IsFileReadOnly(target)) {
            if (backed_ && target == path_) return Failure(1138);
            if (services_.documents && services_.documents->FindOther(target, this)) return Failure(1139);
            return Failure(1140);
        }
        if (tableName_.empty()) tableName_ = services_.askTableName ? services_.askTableName() : "Tabulka";
        if (tableName_.empty()) tableName_ = "Tabulka";
        const std::string temp = TempNameBeside(target);
        bool existed = false;
        orvia::Status written = WriteFile(target, temp, existed);
        Progress(-1, -1, "");
        if (!written) return written;
        return Replace(temp, target, existed);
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

orvia::Status TableDocument::WriteInPlace(const std::string& target, const std::string& temp) {
    if (!Files().Copy(target, temp)) return Failure(1142, {temp});
    CData data;
    if (!data.Open(temp, connect_, 0, 0) || !data.OpenTable(tableName_, "", 0) ||
        data.m_nColCount != table_.ColumnCount()) {
        return orvia::Status::Error(0);
    }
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
            if (!ok) return Failure(1145);
        }
        Progress(r + 1, -1, "");
    }
    data.CloseTable();
    ReadTableList(data);
    if (!data.Close()) return orvia::Status::Error(0);
    return {};
}

orvia::Status TableDocument::WriteFile(const std::string& target, const std::string& temp, bool& targetExisted) {
    const int range = table_.RowCount();
    Progress(0, range, Text(1146));
    std::error_code ec;
    targetExisted = fs::exists(target, ec);
    if (targetExisted && CanWriteInPlace(target)) {
        const orvia::Status inPlace = WriteInPlace(target, temp);
        if (inPlace) return inPlace;
        Files().Remove(temp);
        if (!inPlace.Message().empty()) return inPlace;
        // What the file cannot take row by row (formulas below a deleted
        // row, say) is written as a whole table, as a new file would be.
    }
    CData data;
    // A document not backed by a file takes the target as its path first, so
    // that an imported "name$" replaces that sheet without a question.
    const std::string own = backed_ ? path_ : target;
    if (targetExisted) {
        if (!data.Open(target, connect_, 0, 0)) return Failure(1142, {temp});
        std::string skip = NameInFile();
        if (target != own) {
            tableName_ = AddSheetSuffix(tableName_);
            skip = tableName_;
            if (data.IsTable(tableName_)) {
                const orvia::MsgAnswer answer = services_.messages
                                                    ? services_.messages->ShowMessage(Text(1141, {tableName_}),
                                                                                      orvia::MsgIcon::Question,
                                                                                      orvia::MsgButtons::YesNo)
                                                    : orvia::MsgAnswer::No;
                if (answer != orvia::MsgAnswer::Yes) return orvia::Status::Error(0);
            }
        }
        if (!data.Copy(temp, data.GetTableIndex(skip))) {
            data.Close();
            Files().Remove(temp);
            return Failure(1142, {temp});
        }
        data.Close();
        if (!data.Open(temp, connect_, 0, 0)) {
            Files().Remove(temp);
            return Failure(1142, {temp});
        }
    } else if (!data.Create(temp, connect_)) {
        Files().Remove(temp);
        return Failure(1142, {temp});
    }
    orvia::Status rows = WriteRows(data, temp);
    if (!rows) {
        data.Close();
        Files().Remove(temp);
        return rows;
    }
    data.CloseTable();
    ReadTableList(data);
    if (!data.Close()) {
        Files().Remove(temp);
        return Failure(1150, {target, temp});
    }
    return {};
}

orvia::Status TableDocument::WriteRows(CData& data, const std::string& temp) {
    for (int c = 0; c < table_.ColumnCount(); ++c) {
        const CColumnInfo& info = table_.columns[static_cast<std::size_t>(c)];
        int size = info.size;
        // A text column holds at most 255 characters; the text import gives 256.
        if (info.type == kTypeText && (size > 255 || size <= 0)) size = 255;
        data.AddColBeforeCreateTable(table_.headers[static_cast<std::size_t>(c)], info.type, size, info.decimals);
    }
    if (!data.CreateTable(StripSheetSuffix(tableName_))) return Failure(1143, {temp});
    const int range = table_.RowCount();
    Progress(0, range, Text(1147, {StripSheetSuffix(tableName_), path_.empty() ? temp : path_}));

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
            if (!ok) return Failure(1145);
        }
        Progress(r + 1, -1, "");
    }
    return {};
}

orvia::Status TableDocument::Replace(const std::string& temp, const std::string& target, bool targetExisted) {
    struct stat st {};
    if (targetExisted && ::stat(target.c_str(), &st) == 0) ::chmod(temp.c_str(), (st.st_mode | S_IWUSR) & 07777);
    const bool backup = targetExisted && (!services_.options || services_.options->backup);
    if (backup) {
        const std::string bak = target + ".bak";
        // The old file stays in place while its backup is made.
        if (!Files().Remove(bak) || !Files().Copy(target, bak)) {
            Files().Remove(temp);
            return Failure(1150, {target, bak});
        }
    }
    if (!Files().Rename(temp, target)) {
        Files().Remove(temp);
        return Failure(1149, {target});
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
    const std::string bak = path_ + ".bak";
    if (sheetCount_ <= 1) {
        const bool done = backup ? (Files().Remove(bak) && Files().Rename(path_, bak)) : Files().Remove(path_);
        if (!done) {
            SetFileReadOnly(true);
            return Failure(1149, {path_});
        }
        readOnly_ = true;
    } else {
        const std::string temp = TempNameBeside(path_);
        CData data;
        const bool copied = data.Open(path_, connect_, 0, 0) && data.Copy(temp, data.GetTableIndex(name));
        const bool closed = data.Close();
        // The table goes only when the copy of the others succeeded.
        if (!copied || !closed) {
            Files().Remove(temp);
            SetFileReadOnly(true);
            return Failure(1142, {temp});
        }
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0) ::chmod(temp.c_str(), (st.st_mode | S_IWUSR) & 07777);
        if ((backup && (!Files().Remove(bak) || !Files().Copy(path_, bak))) || !Files().Rename(temp, path_)) {
            Files().Remove(temp);
            SetFileReadOnly(true);
            return Failure(1149, {path_});
        }
        SetFileReadOnly(true);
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

// --- Imports

namespace {

std::string FileStem(const std::string& path) { return fs::path(path).stem().string(); }

// A private folder (mode 0700) under `parent`, removed with its contents
// when the object goes.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& parent) {
        std::string pattern = parent + "tabulo-import-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

orvia::Status TableDocument::ImportText(const std::string& path, const std::string& separator) {
    TableData read;
    orvia::Status status;
    Busy(Text(kMsgLoadingFile) + path, [&] { status = ReadTextTableFile(path, separator, read); });
    Progress(-1, -1, "");
    if (!status) return status;
    table_ = std::move(read);
    tableName_ = FileStem(path);
    if (tableName_.find('$') == std::string::npos) tableName_ += "$";
    return {};
}

orvia::Status TableDocument::ImportDbase(const std::string& path) {
    const std::string parent = GetTempFolder(services_.options ? *services_.options : COptions());
    PrivateFolder folder(parent);
    if (folder.Path().empty()) return Failure(1162, {path});
    // No converter on this system: the file is used as it is, in a folder of
    // its own so that the dBASE driver sees it as the only table.
    const std::string copy = folder.Path() + "/" + Lower(FileStem(path)) + ".dbf";
    if (!Files().Copy(path, copy)) return Failure(1162, {path});
    CData data;
    if (!data.Open(folder.Path(), "dBASE III", 0, 0) || data.m_nTableCount < 1) return Failure(1162, {path});
    tableName_ = data.m_saTables.front();
    orvia::Status status = LoadTable(data, tableName_, path, Failure(1162, {path}));
    Progress(-1, -1, "");
    data.Close();
    return status ? status : Failure(1162, {path});
}

orvia::Status TableDocument::ImportAccess(const std::string& path) {
    CData data;
    if (!data.Open(path, "Access", 0, 0)) return Failure(1162, {path});
    ReadTableList(data);
    tableName_.clear();
    const bool chosen = TableCount() > 0 && Choose(data);
    orvia::Status status = chosen ? LoadTable(data, tableName_, path, Failure(1162, {path})) : orvia::Status::Error(0);
    Progress(-1, -1, "");
    data.Close();
    tableList_.clear();
    sheetCount_ = 0;
    return status ? status : Failure(1162, {path});
}

orvia::Status TableDocument::Import(const std::string& path, const std::string& separator) {
    const std::string ext = Lower(fs::path(path).extension().string());
    orvia::Status status = Failure(1162, {path});
    if (ext == ".txt" || ext == ".csv") {
        status = ImportText(path, separator);
        if (!status) status = Failure(1162, {path});
    } else if (ext == ".dbf") {
        status = ImportDbase(path);
    } else if (ext == ".mdb") {
        status = ImportAccess(path);
    }
    if (!status) return status;
    path_.clear();
    backed_ = false;
    connect_ = kWorkbookType;
    tableList_.clear();
    sheetCount_ = 0;
    readOnly_ = false;
    modified_ = true;
    return {};
}

}  // namespace tabulo
