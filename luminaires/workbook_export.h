#pragma once
// EULUMDAT export of a luminaire record of a manufacturer workbook.
#include <string>

#include "luminaires/manufacturer_db.h"

namespace orvia::luminaires {

struct WorkbookExportResult {
    bool ok = false;
    std::string message;  // why it failed (UTF-8)
    bool lampFound = false;
};

// Loads record `record` of workbook `workbook` through `access`, with the
// light source its "Zdroj" cell names when that loads too, and writes it
// to `outPath` with `manufacturer` on line 1. An existing file is never
// replaced: the export then fails and says so. A write failure leaves no
// partial file and is reported with message 61920's text.
WorkbookExportResult ExportWorkbookRecord(const WorkbookAccess& access, long workbook, long record,
                                          const std::string& manufacturer, const std::string& outPath);

}  // namespace orvia::luminaires
