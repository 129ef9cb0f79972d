#pragma once
// Import of EULUMDAT and IES files into a manufacturer workbook: one new
// "Luminaires$" row per file and its row of the intensity sheet named
// after the file's symmetry and steps (created when missing).
#include <cstdint>
#include <string>
#include <vector>

namespace orvia {
class MessageHost;
}

namespace orvia::luminaires {

struct WorkbookImportResult {
    bool ok = false;
    int messageId = 0;      // the message shown on failure
    std::string message;    // its formatted text (for tools and logs)
    std::int32_t recordNo = 0;
    std::string table;      // intensity sheet without "$"
    bool tableCreated = false;
    // Shown and imported all the same (an efficiency above 100 %).
    std::vector<std::string> warnings;
    // Note columns ("Datum", "ImportLamp", "ImportFile") the luminaire sheet
    // lacked and got as its new last columns.
    std::vector<std::string> columnsAdded;
};

// Imports one file (".ldt" or ".ies" by its extension). Each file starts
// from a fresh working luminaire. The new record number is one above the
// largest over "Luminaires$" and the intensity sheet, the intensity row is
// written before the catalogue row, a note column the luminaire sheet lacks
// is added to it, and every cell write is checked: when
// anything fails after writing began the workbook gets its old bytes back,
// so a failed import leaves no partial record. Messages go to `messages`
// when given.
WorkbookImportResult ImportPhotometricFile(const std::string& workbookPath, const std::string& filePath,
                                           MessageHost* messages);

// Imports the files in order and stops at the first failure; the files
// imported before it stay in the workbook. One result per file tried.
std::vector<WorkbookImportResult> ImportPhotometricFiles(const std::string& workbookPath,
                                                         const std::vector<std::string>& filePaths,
                                                         MessageHost* messages);

}  // namespace orvia::luminaires
