/*
 * Turns clicks, workbook rows and chosen luminaires of the database into actions, display texts
 * and exported files. The grid path opens a workbook and its sheet, wraps a row in a lookup by
 * column name, and lets MakeGridRow filter and format it through the small text helpers. The
 * export path loads a luminaire and, where possible, its lamp, settles the target path and writes
 * the file, gathering outcomes in a report. The functions share no state: data location, message
 * port and file chooser come in through the arguments.
 */
#include "app/core/database_actions.h"

#include <filesystem>

#include "app/core/database_ui_ids.h"
#include "app/core/get_token.h"
#include "dbaccess/cdata.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/flux_shares.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/text_fields.h"
#include "platform/common_string_ids.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/string_table.h"
#include "platform/text.h"

namespace orvia::shell {

namespace lum = orvia::luminaires;

// ---------------------------------------------------------------- tree items

DatabaseTreeAction ActionForDoubleClick(int rootData, bool hasChildren) {
    // An item with children is answered before its root is looked at, so only leaves start
    // something.
    if (hasChildren) return DatabaseTreeAction::None;
    if (rootData == lum::kLuminaireRootData) return DatabaseTreeAction::OpenDatabaseDialog;
    if (rootData == lum::kLampRootData) return DatabaseTreeAction::EditLampSheet;
    return DatabaseTreeAction::None;
}

// Differs from the plain double click in that both roots lead to the same action, the whole
// workbook.
DatabaseTreeAction ActionForRightDoubleClick(int rootData, bool hasChildren) {
    if (hasChildren) return DatabaseTreeAction::None;
    if (rootData == lum::kLuminaireRootData || rootData == lum::kLampRootData) return DatabaseTreeAction::EditWorkbook;
    return DatabaseTreeAction::None;
}

// ---------------------------------------------------------------- table editor

TabuloStart TabuloFor(TabuloCaller caller, const std::string& programFolder, const std::string& workbookPath) {
    // The workbook path is always the first argument; the lamp sheet option, when wanted, follows
    // it.
    TabuloStart start;
    start.program = (std::filesystem::path(programFolder) / kTabuloProgram).string();
    start.arguments.push_back(workbookPath);
    start.messageParameter = workbookPath;
    switch (caller) {
        case TabuloCaller::TreeLampSheet: start.arguments.emplace_back(kTabuloLampSheetOption); break;
        // The quotes go into the message only; the argument pushed above stays bare.
        case TabuloCaller::TreeWorkbook: start.messageParameter = "\"" + workbookPath + "\""; break;
        case TabuloCaller::DialogEdit: break;
    }
    return start;
}

std::string TabuloFailureText(const TabuloStart& start) {
    return Format(LoadString(kIdsProgramNotStarted).c_str(), start.program.c_str(), start.messageParameter.c_str());
}

std::string WorkbookPathOf(const lum::DataLocation& where, long number) {
    return lum::ResolveWorkbook(where, number).PathOrPadded();
}

// ---------------------------------------------------------------- luminaire grid

std::vector<std::string> LuminaireGridHeaders() {
    return {LoadString(kIdsGridType),       LoadString(kIdsGridName),       LoadString(kIdsGridProtection),
            LoadString(kIdsGridSource),     LoadString(kIdsGridEfficiency), LoadString(kIdsGridSize),
            std::string()};
}

// Text that already begins with 'I' is kept as stored, while a bare number gets the prefix: "65"
// becomes "IP65".
std::string ProtectionText(const std::string& protection) {
    if (!protection.empty() && protection.front() == 'I') return protection;
    return Format("IP%d", lum::ParseLeadingInt(protection));
}

// A value of 0 or below leaves the cell blank instead of showing "0%"; "78" gives "78%".
std::string EfficiencyText(const std::string& efficiency) {
    const int value = lum::ParseLeadingInt(efficiency);
    return value > 0 ? Format("%d%%", value) : std::string();
}

// The separator is made anew for every part, so nothing GetToken may leave in it reaches the next
// call.
std::string SizeText(const std::string& overallSize) {
    int size[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        std::string separator = ";";
        size[i] = lum::ParseLeadingInt(GetToken(overallSize, i, separator));
    }
    // A second size of 0 marks a round luminaire, whose text leaves that part out: "600;600;80"
    // gives "600x600x80", "300;0;90" gives "Fi300x90".
    if (size[1] > 0) return Format("%dx%dx%d", size[0], size[1], size[2]);
    return Format("Fi%dx%d", size[0], size[2]);
}

std::string SourceText(const std::string& lampCount, const std::string& power) {
    return Format("%dx%dW", lum::ParseLeadingInt(lampCount), lum::ParseLeadingInt(power));
}

namespace {

// Upper case of a Windows-1250 byte: ASCII, the accented letters of the
// upper half and the few letters of the 0x80..0xBF block that have capitals.
unsigned char UpperCp1250Byte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // Capitals of this block lie 32 lower, as 0xE8 (č) to 0xC8 (Č). 0xF7 and 0xFF are signs, not
    // letters; shifting them would turn the division sign into the multiplication sign and the dot
    // into ß.
    if (c >= 0xE0 && c != 0xF7 && c != 0xFF) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // ś
        case 0x9D: return 0x8D;  // ť
        case 0x9E: return 0x8E;  // ž
        case 0x9F: return 0x8F;  // ź
        case 0xB3: return 0xA3;  // ł
        case 0xB9: return 0xA5;  // ą
        case 0xBE: return 0xBC;  // ľ
        default: return c;
    }
}

// A missing column reads as empty text, so a gap in the sheet does not drop the row.
std::string Cell(const lum::RowLookup& row, std::string_view column) { return row(column).value_or(std::string()); }

}  // namespace

// The detour through Windows-1250 makes a letter one byte, so it can be replaced in place. Filter
// and cell texts must both pass through here to compare without regard to case.
std::string FilterUpper(std::string_view text) {
    std::string bytes = Utf8ToCp1250(text);
    for (char& c : bytes) c = static_cast<char>(UpperCp1250Byte(static_cast<unsigned char>(c)));
    return Cp1250ToUtf8(bytes);
}

// Returns no row when "Typ" cannot be read or the filter matches neither name nor type.
// upperFilter must already have gone through FilterUpper, since only the cell texts are converted
// here; an empty filter accepts every row that has a type.
std::optional<LuminaireGridRow> MakeGridRow(const lum::RowLookup& row, const std::string& upperFilter) {
    const auto type = row("Typ");
    if (!type) return std::nullopt;
    LuminaireGridRow out;
    out.type = std::string(TrimRight(*type));
    out.name = Cell(row, "Název");
    if (!upperFilter.empty() && FilterUpper(out.name).find(upperFilter) == std::string::npos &&
        FilterUpper(out.type).find(upperFilter) == std::string::npos)
        return std::nullopt;
    if (const auto record = row("Věta")) out.record = lum::ParseLeadingInt(*record);
    out.efficiency = EfficiencyText(Cell(row, "Účinnost"));
    out.size = SizeText(Cell(row, "RozmCelkové"));
    out.source = SourceText(Cell(row, "Zdrojů"), Cell(row, "Výkon"));
    out.protection = ProtectionText(Cell(row, "Krytí"));
    return out;
}

// ok is set only once workbook, sheet and row count have passed; an earlier return carries its
// reason in message.
LuminaireGrid ReadLuminaireGrid(const std::string& workbookPath, const std::string& filter) {
    constexpr const char* kSheet = "Luminaires$";
    LuminaireGrid grid;
    CData db;
    if (db.Open(workbookPath, lum::kWorkbookConnect, 0, 1) != 1) {
        grid.messageId = orvia::kIdsCannotOpenFile;
        grid.message = Format(LoadString(orvia::kIdsCannotOpenFile).c_str(), workbookPath.c_str());
        return grid;
    }
    // The brackets are needed because the sheet name ends in '$', which is how a worksheet is
    // addressed as a table.
    const std::string query = Format("SELECT * FROM [%s]", kSheet);
    if (db.OpenTable(kSheet, query) != 1) {
        grid.messageId = orvia::kIdsCannotOpenTable;
        grid.message = Format(LoadString(orvia::kIdsCannotOpenTable).c_str(), kSheet, workbookPath.c_str());
        return grid;
    }
    if (db.m_nRowCount <= 0) {
        // The sheet has no luminaires: the warning is the query itself.
        grid.message = query;
        // Unlike the two failures above, this one sets no messageId, so a caller has to go by
        // message.
        return grid;
    }
    grid.ok = true;
    const std::string upperFilter = FilterUpper(filter);
    for (int r = 0; r < db.m_nRowCount; ++r) {
        // A failed read becomes nullopt, which MakeGridRow treats as a missing column. The lookup
        // refers to db and must not outlive it.
        const lum::RowLookup row = [&db, r](std::string_view column) -> std::optional<std::string> {
            std::string text;
            if (db.GetStringValue(std::string(column), text, r, -1) != 1) return std::nullopt;
            return text;
        };
        // Filtered rows leave no gap, so an index into grid.rows is not the sheet's row number;
        // the record number identifies the luminaire.
        if (auto gridRow = MakeGridRow(row, upperFilter)) grid.rows.push_back(std::move(*gridRow));
    }
    return grid;
}

// ---------------------------------------------------------------- LDT export

namespace {

// The luminaire with its light source when that loads too; false (with the
// loader's message shown) when the luminaire does not load.
bool LoadForExport(const LdtExportJob& job, long record, lum::CLuminaire& luminaire, lum::CLamp& lamp,
                   bool& lampFound) {
    const lum::LoadStatus status = lum::LoadLuminaireFromWorkbook(job.access, job.workbook, record, luminaire);
    if (!status.ok) {
        lum::ShowLoadStatus(job.access, status);
        return false;
    }
    std::int32_t lampWorkbook = 0, lampRecord = 0;
    lampFound = false;
    // A source that names no lamp record is no error: lampFound stays false and no message
    // appears.
    if (lum::ParseSourceReference(luminaire.Source, lampWorkbook, lampRecord)) {
        const lum::LoadStatus lampStatus = lum::LoadLampFromWorkbook(job.access, lampWorkbook, lampRecord, lamp);
        if (lampStatus.ok)
            lampFound = true;
        else
            lum::ShowLoadStatus(job.access, lampStatus);
    }
    // A lamp that failed to load still counts as success, since the luminaire can be exported
    // without it.
    return true;
}

// The files written without lamp data, in one box.
void ShowNotices(const LdtExportReport& report, const LdtExportJob& job) {
    if (report.notices.empty() || !job.access.messages) return;
    std::string text;
    for (const std::string& notice : report.notices) text += (text.empty() ? "" : "\n") + notice;
    job.access.messages->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
}

}  // namespace

// Rows that do not load are passed over after their message, and a failed write asks whether to go
// on. Files written before a cancel stay in the report.
LdtExportReport ExportLuminaires(const std::vector<ExportRow>& rows, const LdtExportJob& job) {
    LdtExportReport report;
    // The direct ratios of the files come from the lumen method's zonal
    // multipliers; without them the ratios are written as 0.
    const auto zonal = lum::ReadZonalMultipliers(job.access.location.folder);
    std::filesystem::path folder;
    bool first = true;
    for (const ExportRow& row : rows) {
        if (row.record <= 0) continue;
        lum::CLuminaire luminaire;
        lum::CLamp lamp;
        bool lampFound = false;
        if (!LoadForExport(job, row.record, luminaire, lamp, lampFound)) continue;
        const std::string proposed = lum::ProposedExportName(luminaire.Type, job.numbered, row.gridRow);
        std::string path;
        if (first) {
            // The chooser is asked for the first luminaire that loads, not simply the first row.
            // Having no chooser counts as a cancel.
            const auto chosen = job.chooseFirstFile ? job.chooseFirstFile(proposed) : std::nullopt;
            if (!chosen) {
                report.cancelled = true;
                // No notices can be pending here, because nothing is written before the first path
                // is chosen.
                return report;
            }
            path = *chosen;
            folder = std::filesystem::path(path).parent_path();
            // Cleared before the write, so a failed first file does not bring the question back;
            // later files go to the chosen folder under free names.
            first = false;
        } else {
            path = lum::FreeExportPath(folder.string(), proposed);
        }
        std::string error;
        std::string notice;
        // An empty path skips the write and joins the failure branch below.
        if (!path.empty() &&
            lum::ExportEulumdat(luminaire, job.manufacturer, lampFound ? &lamp : nullptr, path, error,
                                zonal ? &*zonal : nullptr, &notice)) {
            report.written.push_back(path);
            if (!notice.empty()) report.notices.push_back(path + ": " + notice);
            continue;
        }
        // The exporter's own text takes precedence; the general one covers cases that left none,
        // such as an empty path.
        if (error.empty()) error = LoadString(lum::kIdsLdtWriteError);
        // Without a message port the answer is taken as OK and the run continues with the next
        // row.
        const MsgAnswer answer = job.access.messages
                                     ? job.access.messages->ShowMessage(error, MsgIcon::Warning, MsgButtons::OkCancel)
                                     : MsgAnswer::Ok;
        if (answer == MsgAnswer::Cancel) {
            report.cancelled = true;
            ShowNotices(report, job);
            return report;
        }
    }
    ShowNotices(report, job);
    return report;
}

// Only a workbook found in the verified list is refused, with the text saying why; without a list,
// import is offered for any number.
ImportOffer ImportOfferFor(long workbook, const lum::VerifiedWorkbooks* verified) {
    if (verified && verified->Contains(workbook)) return {false, LoadString(kIdsImportIsMaintainersStep)};
    return {true, {}};
}

}  // namespace orvia::shell
