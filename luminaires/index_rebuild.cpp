/*
 * Builds a new index database from the manufacturer workbooks in a temporary file beside the live
 * index, and swaps it in only once it is complete and closed. RebuildIndexDatabase drives one
 * Rebuild object through a fixed order: create the tables, index the luminaire sheets, index the
 * lamp sheets, then write the sections. Both passes write coded subgroups straight into whichever
 * index table is open, and meanwhile gather sections in memory, so the section table has to come
 * last. Failures go into the shared result and, when the host offers a message box, onto the
 * screen.
 */
#include "luminaires/index_rebuild.h"

#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "dbaccess/cdata.h"
#include "luminaires/text_fields.h"
#include "luminaires/workbook_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace fs = std::filesystem;

namespace {

// One section found in a workbook; the name comes from its "Oddíly$" sheet.
struct Section {
    int manufacturer = 0;
    int group = 0;
    int subgroup = 0;
    int section = 0;
    // True also when the sheet was read but lists no name for this number; name is then empty.
    bool named = false;  // false: the workbook had no usable sections sheet
    std::string name;
};

// Keeps references to the host and the result, so both must outlive it.
class Rebuild {
public:
    Rebuild(const Host& host, IndexRebuildResult& result) : host_(host), result_(result) {}

    void Log(int id) { if (host_.log) host_.log->AddLine(id); }
    void LogLine(const std::string& text) { if (host_.log) host_.log->AddLine(text); }
    void LogText(const std::string& text) { if (host_.log) host_.log->AddText(text); }

    // Only records and shows the failure. It neither stops the rebuild nor removes the temporary
    // file, so the caller must clean up and return.
    void Fail(int id, const std::string& text) {
        result_.ok = false;
        result_.messageId = id;
        result_.message = text;
        if (host_.messages) host_.messages->ShowMessage(text, MsgIcon::Error, MsgButtons::Ok);
    }

    bool CreateTables(CData& index, const std::string& tempPath);
    void IndexPass(CData& index, const std::vector<WorkbookFile>& workbooks, const std::string& sheet,
                   bool countRows);
    void WriteSections(CData& index);

private:
    void IndexWorkbook(CData& index, const WorkbookFile& workbook, const std::string& sheet, bool countRows);
    void ReadSectionNames(CData& book, std::size_t firstSection);

    const Host& host_;
    IndexRebuildResult& result_;
    // Grows over both passes; each workbook's entries form a contiguous run at the end while that
    // workbook is being indexed.
    std::vector<Section> sections_;
};

// The text means something only when ok comes back true, so callers test ok before using it.
std::string CellText(CData& db, int col, int row, bool& ok) {
    std::string text;
    ok = db.GetStringValue(col, text, row, -1) == 1;
    return text;
}

// Columns are queued on the database object first, and CreateTable then makes the table from them.
// The order given here must match the column numbers that IndexWorkbook and WriteSections pass to
// SetStringValue.
bool Rebuild::CreateTables(CData& index, const std::string& tempPath) {
    struct Table {
        const char* name;
        std::vector<const char*> longs;
        bool withName;
    };
    // "Skupina" differs between the tables: the first two store group and subgroup as one coded
    // number, while the third stores the plain group with the subgroup in its own column.
    const Table tables[] = {{"Luminaires", {"Výrobce", "Skupina"}, false},
                            {"Lamps", {"Výrobce", "Skupina"}, false},
                            {"Oddíly", {"Výrobce", "Skupina", "Podskupina", "Oddíl"}, true}};
    for (const Table& table : tables) {
        for (const char* column : table.longs) index.AddColBeforeCreateTable(column, korvel::kDbLong, 255, -2);
        if (table.withName) index.AddColBeforeCreateTable("Název", korvel::kDbText, 255, -2);
        if (index.CreateTable(table.name) != 1 || index.CloseTable() != 1) {
            Fail(kIdsIndexTableNotCreated,
                 Format(LoadString(kIdsIndexTableNotCreated).c_str(), table.name, tempPath.c_str()));
            return false;
        }
    }
    return true;
}

void Rebuild::IndexPass(CData& index, const std::vector<WorkbookFile>& workbooks, const std::string& sheet,
                        bool countRows) {
    for (const WorkbookFile& workbook : workbooks) {
        IndexWorkbook(index, workbook, sheet, countRows);
        // The other file of an ambiguous number is not indexed: no reader
        // would open it.
        if (workbook.Ambiguous()) LogLine("  " + AmbiguityNote(workbook));
    }
}

void Rebuild::IndexWorkbook(CData& index, const WorkbookFile& workbook, const std::string& sheet,
                            bool countRows) {
    LogLine("  " + workbook.path);
    CData book;
    // Read-only: indexing must never rewrite a manufacturer's workbook.
    if (book.Open(workbook.path, kWorkbookConnect, 0, 1) != 1) return;
    // A workbook without this sheet is passed over, not treated as a failure, and the rebuild goes
    // on with the next one.
    if (book.OpenTable(sheet) != 1) return;
    // Counts the rows of the whole sheet, so it must happen before the grouping query below, whose
    // row count is that of the distinct combinations.
    if (countRows) {
        if (book.m_nRowCount <= 0) return;
        LogText(Format(" %d", book.m_nRowCount));
        result_.luminaires += book.m_nRowCount;
    }
    // Sheets without a section column are grouped by group and subgroup
    // alone; naming a missing column would make the whole query fail and
    // lose the sheet's subgroups with it.
    const bool hasSections = book.GetColIndex("Oddíl") >= 0;
    book.CloseTable();
    const std::string sql =
        hasSections ? Format("SELECT [%s],[%s],[%s] FROM [%s] GROUP BY [%s],[%s],[%s] ", "Skupina", "Podskupina",
                             "Oddíl", sheet.c_str(), "Skupina", "Podskupina", "Oddíl")
                    : Format("SELECT [%s],[%s] FROM [%s] GROUP BY [%s],[%s] ", "Skupina", "Podskupina", sheet.c_str(),
                             "Skupina", "Podskupina");
    if (book.OpenTable(sheet, sql) != 1 || book.m_nRowCount <= 0) return;

    // Section numbers are resolved per workbook, so this marks where its entries begin and keeps
    // names from spilling onto those of earlier workbooks.
    const std::size_t firstSection = sections_.size();
    std::set<int> written;  // coded subgroups already in the index for this workbook
    const int n = static_cast<int>(workbook.number);
    for (int row = 0; row < book.m_nRowCount; ++row) {
        bool ok = false;
        const std::string groupText = CellText(book, 0, row, ok);
        if (!ok || groupText.empty()) continue;
        const std::string subgroupText = CellText(book, 1, row, ok);
        if (!ok) continue;
        const int group = ParseLeadingInt(groupText);
        const int subgroup = ParseLeadingInt(subgroupText);
        if (subgroup < 1) continue;
        // Group 20 with subgroup 34 gives 20034. Codes stay distinct as long as subgroups are
        // below 1000.
        const int code = group * 1000 + subgroup;
        // Grouping by section repeats a subgroup once per section: rows 20/34/1 and 20/34/2 give
        // one index row but two section entries.
        if (written.insert(code).second) {
            if (index.AddRow() != 1) continue;
            index.SetStringValue(0, Format("%d", n), -1);
            index.SetStringValue(1, Format("%d", code), -1);
        }
        if (!hasSections) continue;
        const std::string sectionText = CellText(book, 2, row, ok);
        if (!ok || sectionText.empty()) continue;
        sections_.push_back({n, group, subgroup, ParseLeadingInt(sectionText), false, {}});
    }
    book.CloseTable();
    // The query is closed first because the names are read from another sheet of the same open
    // workbook.
    ReadSectionNames(book, firstSection);
}

// An early return leaves the workbook's sections unnamed, which WriteSections takes as a reason
// not to set the name column.
void Rebuild::ReadSectionNames(CData& book, std::size_t firstSection) {
    if (book.OpenTable("Oddíly$") != 1 || book.m_nRowCount <= 0 || book.m_nColCount < 2) return;
    std::map<int, std::string> names;
    for (int row = 0; row < book.m_nRowCount; ++row) {
        bool ok1 = false, ok2 = false;
        const std::string number = CellText(book, 0, row, ok1);
        const std::string name = CellText(book, 1, row, ok2);
        if (!ok1 || !ok2 || number.empty() || name.empty()) continue;
        // When a number occurs twice, the later row's name wins.
        names[ParseLeadingInt(number)] = name;
    }
    for (std::size_t i = firstSection; i < sections_.size(); ++i) {
        Section& s = sections_[i];
        s.named = true;
        const auto it = names.find(s.section);
        if (it != names.end()) s.name = it->second;
    }
}

// Expects the section table to be open in the index.
void Rebuild::WriteSections(CData& index) {
    for (const Section& s : sections_) {
        if (index.AddRow() != 1) continue;
        index.SetStringValue(0, Format("%d", s.manufacturer), -1);
        index.SetStringValue(1, Format("%d", s.group), -1);
        index.SetStringValue(2, Format("%d", s.subgroup), -1);
        index.SetStringValue(3, Format("%d", s.section), -1);
        if (s.named) index.SetStringValue(4, s.name, -1);
    }
    sections_.clear();
}

// Puts the temporary index in place of the old one, which becomes the
// backup. Any step that fails leaves an index at the index path: the old
// one, moved back when it had already been moved aside.
bool ReplaceIndex(const std::string& tempPath, const std::string& indexPath, const IndexFileOps& ops) {
    std::error_code ec;
    const std::string backup = BackupIndexPath(indexPath);
    const bool hadIndex = fs::exists(indexPath, ec);
    if (hadIndex) {
        // The backup of an earlier rebuild goes first to free its name; if that fails, the current
        // index has not been touched yet.
        if (fs::exists(backup, ec) && !ops.remove(backup)) return false;
        if (!ops.rename(indexPath, backup)) return false;
    }
    if (ops.rename(tempPath, indexPath)) return true;
    // The new file could not take its place, so the old index returns from the backup name. The
    // rebuild still counts as failed.
    if (hadIndex) ops.rename(backup, indexPath);
    return false;
}

}  // namespace

IndexFileOps IndexFileOps::Real() {
    IndexFileOps ops;
    ops.rename = [](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        return !ec;
    };
    ops.remove = [](const fs::path& path) {
        std::error_code ec;
        fs::remove(path, ec);
        // Judged by the file being gone, so removing one that never existed counts as success.
        return !fs::exists(path, ec);
    };
    return ops;
}

std::string TemporaryIndexPath(const std::string& indexPath) {
    const std::size_t dot = indexPath.rfind('.');
    const std::size_t slash = indexPath.find_last_of("/\\");
    // A dot in a folder name is no extension: "data.v2/index" becomes "data.v2/index$.mdb", and
    // "data/index.mdb" becomes "data/index$.mdb".
    const bool dotInName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (dotInName ? indexPath.substr(0, dot) : indexPath) + "$.mdb";
}

std::string BackupIndexPath(const std::string& indexPath) { return indexPath + ".bak"; }

IndexRebuildResult RebuildIndexDatabase(const DataLocation& where, const Host& host, const IndexFileOps& fileOps) {
    IndexRebuildResult result;
    Rebuild run(host, result);
    std::optional<WaitCursor> wait;
    if (host.busy) wait.emplace(*host.busy);
    run.Log(kIdsPreparingIndex);

    const std::string indexPath = IndexDatabaseFile(where);
    const std::vector<WorkbookFile> workbooks = ListManufacturerWorkbooks(where);
    // Stops before any file is touched, so an existing index survives an empty or wrong data
    // location.
    if (workbooks.empty()) {
        run.Fail(kIdsNoWorkbooksForIndex, Format(LoadString(kIdsNoWorkbooksForIndex).c_str(), indexPath.c_str()));
        return result;
    }

    const std::string tempPath = TemporaryIndexPath(indexPath);
    std::error_code ec;
    fs::remove(tempPath, ec);
    CData index;
    if (index.Create(tempPath, "") != 1) {
        run.Fail(kIdsTempIndexNotCreated, Format(LoadString(kIdsTempIndexNotCreated).c_str(), tempPath.c_str()));
        return result;
    }
    // Closes before deleting, because a file still held open may refuse deletion.
    const auto dropTemp = [&] {
        index.Close();
        fs::remove(tempPath, ec);
    };
    // On failure it reports and drops the temporary file itself, so callers need only return.
    const auto openIndexTable = [&](const char* table) {
        if (index.OpenTable(table) == 1) return true;
        run.Fail(kIdsIndexTableNotCreated,
                 Format(LoadString(kIdsIndexTableNotCreated).c_str(), table, tempPath.c_str()));
        dropTemp();
        return false;
    };
    // CreateTables has already reported the failure; only the cleanup remains.
    if (!run.CreateTables(index, tempPath)) {
        dropTemp();
        return result;
    }

    run.Log(kIdsPreparingLuminaireIndex);
    if (!openIndexTable("Luminaires")) return result;
    run.IndexPass(index, workbooks, "Luminaires$", true);
    index.CloseTable();
    run.LogLine(Format("Luminaires %d", result.luminaires));

    run.Log(kIdsPreparingLampIndex);
    if (!openIndexTable("Lamps")) return result;
    run.IndexPass(index, workbooks, "Lamps$", false);
    index.CloseTable();

    if (!openIndexTable("Oddíly")) return result;
    run.WriteSections(index);
    index.CloseTable();
    // The file must be closed before it can be renamed, and a failed close means its contents
    // can't be relied on, so the swap is not attempted.
    if (index.Close() != 1) {
        fs::remove(tempPath, ec);
        run.Fail(kIdsTempIndexNotCreated, Format(LoadString(kIdsTempIndexNotCreated).c_str(), tempPath.c_str()));
        return result;
    }

    // The live index is first touched here; every earlier failure leaves it as it was.
    if (!ReplaceIndex(tempPath, indexPath, fileOps)) {
        fs::remove(tempPath, ec);
        run.Fail(kIdsIndexNotReplaced, Format(LoadString(kIdsIndexNotReplaced).c_str(), indexPath.c_str()));
        return result;
    }
    run.Log(kIdsOk);
    result.ok = true;
    return result;
}

}  // namespace orvia::luminaires
