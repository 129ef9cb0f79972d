/*
 * Turns a workbook number and a row key into a filled CLuminaire or CLamp. Each load resolves the
 * number to a file, opens it in a local CData, finds the row and hands its cells to the record
 * loaders as a lookup by column name. A luminaire needs a second pass, because its catalogue row
 * names the sheet that holds its intensities. The first failing step ends the load, and its
 * LoadStatus, message already formatted, travels up to the CLuminaire and CLamp members, which may
 * show it.
 */
#include "luminaires/manufacturer_db.h"

#include <optional>

#include "dbaccess/cdata.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/text_fields.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

constexpr int kIdsWorkbookNotVerified = 4521;  // "Soubor %s nebyl při spuštění ověřen, nelze ho použít !"

LoadStatus Failed(int id, const std::string& text) { return LoadStatus::Failed(id, text); }

LoadStatus FileNotOpened(const std::string& path) {
    return Failed(kIdsCannotOpenFile, Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()));
}

LoadStatus SheetNotOpened(const std::string& sheet, const std::string& path) {
    return Failed(kIdsCannotOpenTable,
                  Format(LoadString(kIdsCannotOpenTable).c_str(), sheet.c_str(), path.c_str()));
}

LoadStatus RecordNotFound(long record, const std::string& path) {
    return Failed(kIdsLuminaireNotFound, Format(LoadString(kIdsLuminaireNotFound).c_str(), record, path.c_str()));
}

// The cells of the current row by column name, as the record loaders read
// them: text with the table's own decimals; nullopt when unreadable.
RowLookup CurrentRow(CData& db) {
    // The lookup holds db by reference and reads whichever row is current when it is called, so it
    // must be used up before the table is closed or another row is found.
    return [&db](std::string_view column) -> std::optional<std::string> {
        std::string text;
        if (db.GetStringValue(std::string(column), text, -1, -1) != 1) return std::nullopt;
        return text;
    };
}

// The file of a light-source workbook: the verified one when the workbook
// was verified, else whichever file the name resolves to. Light-source
// workbooks are not verified at start-up.
LoadStatus LampWorkbookPath(const WorkbookAccess& access, long workbook, std::string& path) {
    if (const std::string* verified = access.verified ? access.verified->PathOf(workbook) : nullptr) {
        path = *verified;
        return LoadStatus::Ok();
    }
    const WorkbookFile file = ResolveWorkbook(access.location, workbook);
    // PathOrPadded supplies a path even when no file was found, so that the message below can
    // still name one.
    path = file.PathOrPadded();
    return file.Found() ? LoadStatus::Ok() : FileNotOpened(path);
}

enum class Check { Verified, LightSources };

// Opens a workbook read-only with one of its sheets and finds the first
// row matching the criteria; luminaire workbooks only when verified.
// `path` is set as soon as it is known.
LoadStatus OpenRow(const WorkbookAccess& access, long workbook, const std::string& sheet, const std::string& criteria,
                   long recordForMessage, CData& db, std::string& path, Check check = Check::Verified) {
    const LoadStatus located = check == Check::Verified ? VerifiedWorkbookPath(access, workbook, path)
                                                        : LampWorkbookPath(access, workbook, path);
    if (!located.ok) return located;
    if (db.Open(path, kWorkbookConnect, 0, 1) != 1) return FileNotOpened(path);
    if (db.OpenTable(sheet) != 1) return SheetNotOpened(sheet, path);
    if (db.Find(10, criteria) != 1) return RecordNotFound(recordForMessage, path);
    return LoadStatus::Ok();
}

// For column Věta and value 12 this gives [Věta]=12, the form of criteria passed to Find.
std::string EqualsCriteria(const char* column, long value) { return Format("[%s]=%ld", column, value); }

// The luminaire's row of its intensity sheet, every column after "Věta".
LoadStatus ReadSheetCells(CData& db, const std::string& table, long record, const std::string& path,
                          std::vector<SheetCell>& cells) {
    // Excel worksheets are addressed as tables with a trailing $, which the name from the
    // catalogue row lacks: X becomes X$.
    const std::string sheet = table + "$";
    if (db.OpenTable(sheet) != 1) return SheetNotOpened(sheet, path);
    if (db.Find(10, EqualsCriteria("Věta", record)) != 1) return RecordNotFound(record, path);
    // Starts at 1 because column 0 is taken to be the key. An unreadable cell is still added, with
    // its column name and default text, so no column goes missing from the list.
    for (int col = 1; col < db.m_nColCount; ++col) {
        SheetCell cell;
        cell.column = db.m_saColNames[static_cast<std::size_t>(col)];
        std::string text;
        if (db.GetStringValue(col, text, -1, -1) == 1) cell.text = std::move(text);
        cells.push_back(std::move(cell));
    }
    return LoadStatus::Ok();
}

}  // namespace

// The pointer refers to the map's own string: adding other numbers leaves it valid, adding the
// same number again changes the text behind it.
const std::string* VerifiedWorkbooks::PathOf(long number) const {
    const auto it = paths_.find(number);
    return it == paths_.end() ? nullptr : &it->second;
}

std::vector<long> VerifiedWorkbooks::Numbers() const {
    std::vector<long> numbers;
    for (const auto& entry : paths_) numbers.push_back(entry.first);
    return numbers;
}

LoadStatus VerifiedWorkbookPath(const WorkbookAccess& access, long workbook, std::string& path) {
    // An unverified workbook that exists is refused; one that does not
    // exist says so.
    if (LoadStatus status = LampWorkbookPath(access, workbook, path); !status.ok) return status;
    // Locating comes first, so a workbook without a file reports 61446 and only one that was found
    // can report 4521. With no verified set at all, every workbook found is refused here.
    if (access.verified && access.verified->Contains(workbook)) return LoadStatus::Ok();
    return Failed(kIdsWorkbookNotVerified, Format(LoadString(kIdsWorkbookNotVerified).c_str(), path.c_str()));
}

// The record loaders receive out before the last step that can fail, so its contents count only
// when the returned status is ok.
LoadStatus LoadLuminaireFromWorkbook(const WorkbookAccess& access, long workbook, long record, CLuminaire& out) {
    CData db;
    std::string path;
    LoadStatus status = OpenRow(access, workbook, "Luminaires$", EqualsCriteria("Věta", record), record, db, path);
    if (!status.ok) return status;
    CatalogueTexts texts;
    status = LoadLuminaireCatalogue(out, CurrentRow(db), static_cast<std::int32_t>(workbook),
                                    static_cast<std::int32_t>(record), path, texts);
    if (!status.ok) return status;
    // The catalogue cells have been read through the lookup by now, so this sheet can go; the same
    // CData then opens the intensity sheet named by texts.table.
    db.CloseTable();
    std::vector<SheetCell> cells;
    status = ReadSheetCells(db, texts.table, record, path, cells);
    if (!status.ok) return status;
    db.Close();
    status = LoadIntensitySheet(out, texts.table, cells, path);
    if (!status.ok) return status;
    out.ComputeLuminances(texts.c0Luminances, texts.c90Luminances);
    return LoadStatus::Ok();
}

LoadStatus LoadLampFromWorkbook(const WorkbookAccess& access, long workbook, long record, CLamp& out) {
    CData db;
    std::string path;
    const LoadStatus status =
        OpenRow(access, workbook, "Lamps$", EqualsCriteria("Věta", record), record, db, path, Check::LightSources);
    if (!status.ok) return status;
    LoadLampRow(out, CurrentRow(db), static_cast<std::int32_t>(workbook), static_cast<std::int32_t>(record));
    return LoadStatus::Ok();
}

long FindLuminaireRecordByCode(const WorkbookAccess& access, long workbook, long code, LoadStatus& status) {
    CData db;
    std::string path;
    // The code also stands in for the record number in the not-found message, since no record
    // number is known yet.
    status = OpenRow(access, workbook, "Luminaires$", EqualsCriteria("Tamsel", code), code, db, path);
    if (!status.ok) return 0;
    std::string record;
    // The row was found, so status stays ok and -1 alone tells the caller that its number was
    // unreadable.
    if (db.GetStringValue("Věta", record, -1, -1) != 1) record = "-1";
    return ParseLeadingInt(record);
}

void ShowLoadStatus(const WorkbookAccess& access, const LoadStatus& status) {
    if (!status.ok && access.messages) access.messages->ShowMessage(status.message, MsgIcon::Warning, MsgButtons::Ok);
}

int CLuminaire::LoadFromDatabase(const WorkbookAccess& access, long workbook, long record, int show) {
    const LoadStatus status = LoadLuminaireFromWorkbook(access, workbook, record, *this);
    if (show == 1) ShowLoadStatus(access, status);
    return status.ok ? 1 : 0;
}

long CLuminaire::FindRecordByCode(const WorkbookAccess& access, long workbook, long code) {
    LoadStatus status;
    const long record = FindLuminaireRecordByCode(access, workbook, code, status);
    // Unlike the LoadFromDatabase functions, this has no show switch: a failure is shown whenever
    // there is a host.
    ShowLoadStatus(access, status);
    return record;
}

int CLamp::LoadFromDatabase(const WorkbookAccess& access, long workbook, long record, int show) {
    const LoadStatus status = LoadLampFromWorkbook(access, workbook, record, *this);
    if (show == 1) ShowLoadStatus(access, status);
    return status.ok ? 1 : 0;
}

}  // namespace orvia::luminaires
