#pragma once
// EULUMDAT export of a luminaire record of a manufacturer workbook.
#include <string>

#include "luminaires/manufacturer_db.h"

namespace orvia::luminaires {

struct WorkbookExportResult {
    bool ok = false;
    std::string message;  // why it failed (UTF-8)
    bool lampFound = false;
    std::string notice;   // written, but without lamp data (UTF-8)
};

// Loads record `record` of workbook `workbook` through `access`, with the
// lamp sets an import kept with it or else the light source its "Zdroj"
// cell names when that loads, and writes it
// to `outPath` with `manufacturer` on line 1. An existing file is never
// replaced: the export then fails and says so. A write failure leaves no
// partial file and is reported with message 61920's text.
WorkbookExportResult ExportWorkbookRecord(const WorkbookAccess& access, long workbook, long record,
                                          const std::string& manufacturer, const std::string& outPath);

}  // namespace orvia::luminaires
