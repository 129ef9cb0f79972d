#include "luminaires/workbook_import.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "dbaccess/cdata.h"
#include "luminaires/eulumdat_reader.h"
#include "luminaires/ies_reader.h"
#include "luminaires/import_record.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/photometric_file.h"
#include "luminaires/read_failures.h"
#include "luminaires/workbook_names.h"
#include "luminaires/workbook_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

constexpr const char* kLuminairesSheet = "Luminaires$";
// A table cannot give out more light than its lamps; the rounding of the
// stored values to whole cd/klm aside.
constexpr double kHighestEfficiency = 100.5;
constexpr std::size_t kTextColumnLimit = 255;
constexpr std::size_t kSheetColumnLimit = 256;  // columns of a workbook sheet

// Notes of where a record came from; the loaders never read them. A sheet
// that lacks them (an older manufacturer workbook) gets them as new last
// columns, so that an export finds the lamp sets again.
bool IsNoteColumn(const std::string& column) {
    return column == "Datum" || column == "ImportLamp" || column == "ImportFile";
}

// Today (UTC) as a workbook date: days since 30.12.1899.
double TodayAsWorkbookDate() {
    constexpr double kUnixEpochInWorkbookDays = 25569;
    const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<double>(days.time_since_epoch().count()) + kUnixEpochInWorkbookDays;
}

std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class Importer {
public:
    Importer(const std::string& workbookPath, const std::string& filePath, MessageHost* messages)
        : workbookPath_(workbookPath), filePath_(filePath), messages_(messages) {}

    WorkbookImportResult Run();

private:
    bool Read();
    void Warn(const std::string& text);
    bool CheckLuminairesSheet();
    bool CheckIntensitySheet();
    bool WriteIntensityRow();
    bool WriteLuminaireRow();
    void AddNoteColumns();
    bool Write(const std::string& column, const std::string& text, const std::string& table);
    void ScanRecordNumbers();

    bool Fail(int id, const std::string& text, MsgIcon icon = MsgIcon::Warning) {
        result_.ok = false;
        result_.messageId = id;
        result_.message = text;
        if (messages_) messages_->ShowMessage(text, icon, MsgButtons::Ok);
        return false;
    }
    bool TableFailed(const std::string& table) {
        return Fail(kIdsCannotOpenTable,
                    Format(LoadString(kIdsCannotOpenTable).c_str(), table.c_str(), workbookPath_.c_str()));
    }
    // Drops everything this import changed: nothing of it was written.
    void Restore() { book_.Discard(); }
    // Closing the workbook writes it: a failure there is the write's (a
    // read-only file, a full disk), said with the system's reason.
    bool WriteFailed() {
        const std::string reason = book_.m_lastError.description.empty() ? LoadString(kIdsCannotOpenFile)
                                                                          : book_.m_lastError.description;
        return Fail(kIdsFileNotSaved,
                    Format(LoadString(kIdsFileNotSaved).c_str(), workbookPath_.c_str(), reason.c_str()));
    }

    const std::string& workbookPath_;
    const std::string& filePath_;
    MessageHost* messages_;
    WorkbookImportResult result_;
    ImportRecord record_;
    CData book_;
    long largest_ = 0;
    std::vector<std::string> missingNotes_;  // note columns the sheet lacks, with a text to keep
};

bool Importer::Read() {
    const PhotometricFormat format = FormatOfPath(filePath_);
    // A fresh working luminaire for every file, so that nothing of an
    // earlier file (power, efficiency, line 11) ends up in this record.
    CLuminaire working;
    PhotometryLists lists;
    ReadResult read = ReadResult::Fail("not an .ldt or .ies file");
    if (format == PhotometricFormat::Eulumdat) read = ReadEulumdatFile(filePath_, working, lists, messages_);
    if (format == PhotometricFormat::Ies) read = ReadIesFile(filePath_, working, lists, messages_);
    // The box names the file and why it could not be read, as the tool does.
    if (!read.ok) {
        return Fail(kIdsLdtReadError,
                    LoadString(kIdsLdtReadError) + "\n" + filePath_ + ": " + ReadFailureText(read.error));
    }
    const bool eulumdat = format == PhotometricFormat::Eulumdat;
    record_ = BuildImportRecord(working, lists, 0, filePath_, eulumdat);
    result_.table = record_.table;
    if (record_.cells.empty()) return Fail(kIdsLdtReadError, LoadString(kIdsLdtReadError));
    // One column a plane besides "Věta": planes every degree or so round
    // the whole circle do not fit a sheet.
    const std::size_t columns = record_.cells.size() + 1;
    if (columns > kSheetColumnLimit) {
        return Fail(kIdsTooManyPlanes, Format(LoadString(kIdsTooManyPlanes).c_str(), filePath_.c_str(),
                                              static_cast<int>(record_.cells.size()), StepTheNameHolds(lists.DeltaC),
                                              static_cast<int>(columns), static_cast<int>(kSheetColumnLimit)));
    }
    const double integrated = record_.integratedEfficiency;
    if (integrated > kHighestEfficiency) {
        Warn(eulumdat ? Format(LoadString(kIdsEfficiencyAboveLor).c_str(), filePath_.c_str(), integrated,
                               static_cast<double>(working.Efficiency))
                      : Format(LoadString(kIdsEfficiencyAboveLampFlux).c_str(), filePath_.c_str(), integrated,
                               TotalFlux(lists.LampSets)));
    }
    return true;
}

void Importer::Warn(const std::string& text) {
    result_.warnings.push_back(text);
    if (messages_) messages_->ShowMessage(text, MsgIcon::Warning, MsgButtons::Ok);
}

// Largest whole "Věta" of the open table into largest_; unreadable or empty
// cells are passed over.
void Importer::ScanRecordNumbers() {
    for (int row = 0; row < book_.m_nRowCount; ++row) {
        std::string text;
        if (book_.GetStringValue(std::string("Věta"), text, row, -1) != 1 || text.empty()) continue;
        largest_ = std::max(largest_, static_cast<long>(StrToDouble(text)));
    }
}

bool Importer::CheckLuminairesSheet() {
    if (book_.OpenTable(kLuminairesSheet) != 1) return TableFailed(kLuminairesSheet);
    for (const auto& [column, text] : record_.row) {
        if (book_.GetColIndex(column) >= 0) continue;
        if (IsNoteColumn(column)) {
            if (!text.empty()) missingNotes_.push_back(column);
            continue;
        }
        return Fail(kIdsCellNotWritten, Format(LoadString(kIdsCellNotWritten).c_str(), column.c_str(),
                                               kLuminairesSheet, workbookPath_.c_str()));
    }
    ScanRecordNumbers();
    book_.CloseTable();
    return true;
}

// An existing intensity sheet must have every column this record fills:
// a record with a missing plane would load with a hole in its table.
bool Importer::CheckIntensitySheet() {
    const std::string sheet = record_.table + "$";
    if (!book_.IsTable(sheet)) return true;
    if (book_.OpenTable(sheet) != 1) return TableFailed(record_.table);
    std::vector<std::string> needed{"Věta"};
    for (const SheetCell& cell : record_.cells) needed.push_back(cell.column);
    for (const std::string& column : needed) {
        if (book_.GetColIndex(column) >= 0) continue;
        return Fail(kIdsCellNotWritten, Format(LoadString(kIdsCellNotWritten).c_str(), column.c_str(),
                                               record_.table.c_str(), workbookPath_.c_str()));
    }
    ScanRecordNumbers();
    book_.CloseTable();
    return true;
}

bool Importer::Write(const std::string& column, const std::string& text, const std::string& table) {
    // A "Datum" column of dates (as a spreadsheet program keeps the dates a
    // user types) takes the day of the import where the file's text is no
    // date: a date cell in the column's format. An empty text (an IES file,
    // an empty date line) is no date either; written as it is, it would
    // read as 30.12.1899.
    const int index = book_.GetColIndex(column);
    const bool dateColumn =
        column == "Datum" && index >= 0 && book_.m_aColTypes[static_cast<std::size_t>(index)] == korvel::kDbDate;
    const bool blank = text.find_first_not_of(" \t") == std::string::npos;
    if (!(dateColumn && blank) && book_.SetStringValue(column, text, -1) == 1) return true;
    if (dateColumn && book_.SetValue(index, korvel::DbValue::Date(TodayAsWorkbookDate()), -1) == 1) return true;
    return Fail(kIdsCellNotWritten,
                Format(LoadString(kIdsCellNotWritten).c_str(), column.c_str(), table.c_str(), workbookPath_.c_str()));
}

bool Importer::WriteIntensityRow() {
    const std::string sheet = record_.table + "$";
    if (book_.IsTable(sheet)) {
        if (book_.OpenTable(sheet) != 1) return TableFailed(record_.table);
    } else {
        // Long tables (small gamma steps) need memo columns; so does any
        // plane whose text would not fit a text cell of 255 characters.
        std::size_t longest = 0;
        for (const SheetCell& cell : record_.cells) longest = std::max(longest, CodePoints(cell.text.value_or("")));
        book_.AddColBeforeCreateTable("Věta", korvel::kDbLong, 255, -2);
        // A plane text holds G + 1 values, each followed by ";".
        const std::string& first = record_.cells.front().text.value_or("");
        const long separators = std::count(first.begin(), first.end(), ';');
        const auto gammaIntervals = static_cast<std::size_t>(std::max<long>(0, separators - 1));
        const bool memo = 4 * gammaIntervals >= kTextColumnLimit || longest > kTextColumnLimit;
        for (const SheetCell& cell : record_.cells) {
            if (memo) {
                book_.AddColBeforeCreateTable(cell.column, korvel::kDbMemo, static_cast<int>(4 * gammaIntervals), -2);
            } else {
                book_.AddColBeforeCreateTable(cell.column, korvel::kDbText, 255, -2);
            }
        }
        if (book_.CreateTable(record_.table) != 1) return TableFailed(record_.table);
        result_.tableCreated = true;
    }
    if (book_.AddRow() != 1) return TableFailed(record_.table);
    if (!Write("Věta", Format("%ld", static_cast<long>(result_.recordNo)), record_.table)) return false;
    for (const SheetCell& cell : record_.cells) {
        if (!Write(cell.column, cell.text.value_or(""), record_.table)) return false;
    }
    if (book_.CloseTable() != 1) return TableFailed(record_.table);
    return true;
}

// The note columns the sheet lacks go after its last column, in the order
// of the row. One that cannot be added (a sheet of 256 columns) is left
// out; without the lamp sets the user hears that an export will not know
// the lamps.
void Importer::AddNoteColumns() {
    for (const std::string& column : missingNotes_) {
        if (book_.AddColumn(column, korvel::kDbMemo, 0, -2) == 1) {
            result_.columnsAdded.push_back(column);
        } else if (column == "ImportLamp") {
            Warn(Format(LoadString(kIdsLampSetsNotKept).c_str(), kLuminairesSheet, workbookPath_.c_str(),
                        filePath_.c_str()));
        }
    }
}

bool Importer::WriteLuminaireRow() {
    if (book_.OpenTable(kLuminairesSheet) != 1) return TableFailed(kLuminairesSheet);
    AddNoteColumns();
    if (book_.AddRow() != 1) return TableFailed(kLuminairesSheet);
    for (const auto& [column, text] : record_.row) {
        if (IsNoteColumn(column) && book_.GetColIndex(column) < 0) continue;
        if (!Write(column, text, kLuminairesSheet)) return false;
    }
    if (book_.CloseTable() != 1) return TableFailed(kLuminairesSheet);
    return true;
}

WorkbookImportResult Importer::Run() {
    if (!Read()) return result_;
    // Opening for writing locks the workbook until the one write of Close:
    // the luminaire and its intensities reach the file together or not at
    // all, and no other writer gets in between the read and the write.
    book_.HoldWrites(true);
    if (book_.Open(workbookPath_, kWorkbookConnect, 0, 0) != 1) {
        if (book_.m_lastError.code == korvel::kErrFileInUse) {
            Fail(kIdsWorkbookBusy,
                 Format(LoadString(kIdsWorkbookBusy).c_str(), workbookPath_.c_str(), filePath_.c_str()));
        } else {
            Fail(kIdsCannotOpenFile, Format(LoadString(kIdsCannotOpenFile).c_str(), workbookPath_.c_str()));
        }
        return result_;
    }
    if (!CheckLuminairesSheet() || !CheckIntensitySheet()) return result_;
    result_.recordNo = static_cast<std::int32_t>(largest_ + 1);
    for (auto& [column, text] : record_.row) {
        if (column == "Věta") text = Format("%ld", static_cast<long>(result_.recordNo));
    }
    // The intensity row goes first: a catalogue row never points at an
    // intensity row that is not there.
    if (!WriteIntensityRow() || !WriteLuminaireRow()) {
        Restore();
        return result_;
    }
    if (book_.Close() != 1) {
        WriteFailed();
        return result_;
    }
    result_.ok = true;
    return result_;
}

}  // namespace

WorkbookImportResult ImportPhotometricFile(const std::string& workbookPath, const std::string& filePath,
                                           MessageHost* messages) {
    return Importer(workbookPath, filePath, messages).Run();
}

std::vector<WorkbookImportResult> ImportPhotometricFiles(const std::string& workbookPath,
                                                         const std::vector<std::string>& filePaths,
                                                         MessageHost* messages) {
    std::vector<WorkbookImportResult> results;
    for (const std::string& file : filePaths) {
        results.push_back(ImportPhotometricFile(workbookPath, file, messages));
        if (!results.back().ok) break;
    }
    return results;
}

}  // namespace orvia::luminaires
