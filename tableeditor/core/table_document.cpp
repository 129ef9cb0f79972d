/*
 * Opens a data file, settles which of its tables this document shows and reads that table into
 * cells. Open looks for another document on the same file and fixes the read-only state;
 * OpenReadable then decodes the file, lists its tables and hands over to OpenTableOf, which makes
 * the choice and has LoadTable and ReadCells fill the cells. Tables shown by other documents carry
 * a suffix in the list, and that suffix is how the choice recognises them.
 */
#include "tableeditor/core/table_document.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "dbaccess/cdata.h"
#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/companion_sheet.h"
#include "tableeditor/core/file_path.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {

namespace fs = std::filesystem;

namespace {
constexpr int kMsgLoadingTable = 1225;  // loading table %s from file %s
}  // namespace

// ------------------------------------------------------------ helpers

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "%2%" gives index 2. Text that does not start with a number gives 0, and the range is left to
// the caller to check.
bool IsPercentIndex(const std::string& name, int& index) {
    if (name.size() < 2 || name.front() != '%' || name.back() != '%') return false;
    index = std::atoi(name.substr(1, name.size() - 2).c_str());
    return true;
}

}  // namespace

// Only an unedited number in a float column is formatted anew from its stored value; a typed cell
// shows its text unchanged.
std::string DisplayText(const TableCell& cell, const CColumnInfo& column, const COptions& options) {
    if (!column.IsFloat() || !cell.KeepsStoredValue() || !cell.value.IsNumeric()) return cell.text;
    int decimals = column.decimals;
    if (decimals < 0) decimals = column.type == kTypeCurrency ? options.moneyDecimals : options.decimals;
    // Large enough for the longest result: a sign, 309 digits, the point and 15 decimals make 326
    // characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 15), cell.value.AsDouble());
    std::string text = buffer;
    for (char& c : text) {
        if (c == ',') c = '.';  // whatever the process locale wrote
    }
    return text;
}

bool HasInfoTable(CData& data) {
    // Asked of the workbook already open: decoding the file a second time
    // just for this question cost a third of opening a large table.
    if (!data.OpenTable(Text(1414), "", 0)) return false;
    data.CloseTable();
    return true;
}

// ------------------------------------------------------------ TableDocument

TableDocument::TableDocument(DocumentServices services) : services_(std::move(services)) {
    // The list holds plain pointers, so the destructor has to take this document out again, and
    // the list must outlive it.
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

// Callers pass lambdas that write to their local variables and read them right afterwards, so a
// `busy` service must not return before `work` has finished.
void TableDocument::Busy(const std::string& text, const std::function<void()>& work) const {
    if (services_.busy) {
        services_.busy(text, work);
    } else {
        work();
    }
}

std::string TableDocument::InUseSuffix() const { return Text(1148); }

// After a rename the file still holds the table under its old name, and lists read from the file
// have to be compared with that one.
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

// A read-only document leaves the attribute alone, so a file that was already read-only when
// opened is not unlocked by it. The attribute is set only when it differs.
void TableDocument::SetFileReadOnly(bool on) {
    if (!services_.editLock || readOnly_ || !backed_ || path_.empty()) return;
    if (IsFileReadOnly(path_) != on) SetReadOnlyAttribute(path_, on);
}

// --- Opening

orvia::Status TableDocument::ListTables(const std::string& path, std::vector<std::string>& tables) {
    CData data;
    if (!data.Open(path, connect_, 0, 0)) return Failure(1137);
    // A document without a path yet gets the plain names, with no in-use suffix.
    ReadTableList(data);
    tables = tableList_;
    return {};
}

orvia::Status TableDocument::Open(const std::string& given, std::string& commandLineTable, OpenOutcome* outcome) {
    if (outcome) *outcome = OpenOutcome::Opened;
    // Documents are looked up by canonical path, so two spellings of one file have to become the
    // same text first.
    const std::string path = CanonicalPath(given);
    elsewhere_ = nullptr;
    TableDocument* other = services_.documents ? services_.documents->FindOther(path, this) : nullptr;
    const int otherCount = other ? other->TableCount() : 0;
    // With a single table in the file there is nothing left to choose: the other document already
    // shows it.
    if (other && otherCount == 1 && !sameFileAllowed_) {
        elsewhere_ = other;
        if (outcome) *outcome = OpenOutcome::ShownElsewhere;
        return {};
    }
    if (::access(path.c_str(), R_OK) != 0) return Failure(1137);
    // The edit lock of the other document sets the file's read-only attribute, so the attribute
    // says nothing about this document; the other one's state is taken instead.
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
    // Both steps run as one piece of work, and the info table is looked for only once the file has
    // opened.
    Busy(Text(kMsgLoadingFile) + path, [&] {
        opened = data.Open(path, connect_, 0, 0);
        infoTable = opened && HasInfoTable(data);
    });
    // Overrides the state Open settled, even for a file that is writable.
    if (infoTable) readOnly_ = true;
    if (!opened) return Failure(1137);
    // Read under the lock the open took: the file as the table is read from it.
    stamp_ = FileStamp::Of(path);
    // Set before the list is read, because ReadTableList finds the other documents on this file
    // through path_.
    path_ = path;
    backed_ = true;
    ReadTableList(data);
    if (!commandLineTable.empty()) {
        tableName_ = commandLineTable;
        commandLineTable.clear();
        int index = 0;
        // "%0%" becomes the first entry. An index outside the list, such as "%7%" with three
        // tables, stays as it is and is tried as a table name.
        if (IsPercentIndex(tableName_, index) && index >= 0 && index < TableCount()) {
            tableName_ = tableList_[static_cast<std::size_t>(index)];
        }
    }
    orvia::Status status = OpenTableOf(data, path, otherCount, outcome);
    data.Close();
    // With nothing opened, the document must not pass for one backed by this file, or
    // SetFileReadOnly would act on it.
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
    // Comes last, when the file is closed again and path_ and backed_ hold, which SetFileReadOnly
    // requires.
    SetFileReadOnly(true);
    return {};
}

orvia::Status TableDocument::OpenTableOf(CData& data, const std::string& path, int otherCount, OpenOutcome* outcome) {
    bool chosen = false;
    if (!tableName_.empty() && data.IsTable(tableName_)) {
        chosen = true;
        if (otherCount > 0) {
            const std::string inUse = tableName_ + InUseSuffix();
            // The suffixed name in the list means another document shows this table. Taking that
            // name over leads to the same branch below as picking a suffixed entry in the chooser.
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
        // An unsuccessful choice is either a table in use, known by the suffix in tableName_, or a
        // cancel.
        const std::size_t at = tableName_.find(InUseSuffix());
        if (at != std::string::npos && services_.documents) {
            const std::string shown = tableName_.substr(0, at);
            for (TableDocument* d : services_.documents->OthersOn(path, this)) {
                // A renamed table is recognised by its name in the file as well as by its new one.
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
    // The first test keeps a table from being read as its own companion.
    if (companion != tableName_ && data.IsTable(companion) && data.OpenTable(companion, "", 0)) {
        if (!ReadCells(data, companion_)) companion_ = TableData();
    }
    return {};
}

// Drops the plain twin of each "$" entry and the info table, then marks tables in use. From "A",
// "A$", "B" it keeps "A$" and "B", with one sheet counted.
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
                // Erasing a twin in front of the entry moves the entry one place down, so the
                // index follows it.
                if (static_cast<std::size_t>(twin - tableList_.begin()) < b) --b;
                tableList_.erase(twin);
            }
        }
        if (tableList_[b] == info) {
            tableList_.erase(tableList_.begin() + static_cast<std::ptrdiff_t>(b));
            // The next entry has moved into this place, so the index stays.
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

// Returns true only for a table free to open. A lone table is taken without asking.
bool TableDocument::Choose(CData& data) {
    if (TableCount() == 1) {
        const std::string& only = tableList_.front();
        const std::size_t at = only.find(InUseSuffix());
        tableName_ = at == std::string::npos ? only : only.substr(0, at);
        return at == std::string::npos;
    }
    if (!services_.chooser) return false;
    // OpenTableOf turns away an empty list and a lone table is settled above, so the first word
    // serves 2 to 4 tables and the second 5 or more.
    const std::string word = Text(TableCount() < 5 ? 1152 : 1153);
    const int index = services_.chooser->Choose(tableList_, Text(1154, {std::to_string(TableCount()), word}));
    if (index < 0 || index >= TableCount()) return false;
    tableName_ = tableList_[static_cast<std::size_t>(index)];
    // tableName_ keeps the suffix here, and OpenTableOf uses it to find the other document.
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

// Replaces `into` completely: the columns come first, so that every row is built at full width.
orvia::Status TableDocument::ReadCells(CData& data, TableData& into, bool progressed) {
    into = TableData();
    for (int c = 0; c < data.m_nColCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        into.AddColumn(data.m_saColNames[i], CColumnInfo(data.m_aColTypes[i], data.m_aColSizes[i], data.m_aColDecimals[i]));
    }
    // A negative count would turn into a huge size in the cast.
    into.rows.reserve(static_cast<std::size_t>(std::max(data.m_nRowCount, 0)));
    for (int r = 0; r < data.m_nRowCount; ++r) {
        std::vector<TableCell> row(static_cast<std::size_t>(into.ColumnCount()));
        for (int c = 0; c < into.ColumnCount(); ++c) {
            TableCell& cell = row[static_cast<std::size_t>(c)];
            // A failed read leaves an empty text, which further down also clears the value.
            if (!data.GetStringValue(c, cell.text, r, -3)) cell.text.clear();
            cell.origin = r;
            data.GetValue(c, cell.value, r);
            // Dates travel as values; their text is one form under every locale.
            if (cell.value.type == korvel::kVtDate && !cell.text.empty()) cell.text = DateValueText(cell.value.d);
            // A cell that shows nothing (an error result, say) has no value
            // to write back either.
            if (cell.text.empty()) cell.value = {};
            // The save pads a long memo's first value; the padding goes again.
            if (r == 0 && into.columns[static_cast<std::size_t>(c)].type == kTypeMemo && cell.text.size() > 255) {
                // A text of 40 characters padded to 300 is cut back to 40, and one of blanks only
                // becomes empty, since npos + 1 is 0. The stored text value is cut as well, or a
                // save would bring the padding back.
                cell.text.erase(cell.text.find_last_not_of(' ') + 1);
                if (cell.value.IsText()) cell.value.s = cell.text;
            }
        }
        into.rows.push_back(std::move(row));
        if (progressed) Progress(r + 1, -1, "");
    }
    return {};
}

}  // namespace tabulo
