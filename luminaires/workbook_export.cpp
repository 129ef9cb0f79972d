/*
 * Exports one luminaire record in a fixed run of steps: refuse an existing target, load the
 * luminaire, try for its lamp, write the file. A luminaire that does not load or a failed write
 * ends the export with a message, whereas a missing lamp does not.
 */
#include "luminaires/workbook_export.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "luminaires/eulumdat_writer.h"
#include "luminaires/flux_shares.h"

namespace orvia::luminaires {

WorkbookExportResult ExportWorkbookRecord(const WorkbookAccess& access, long workbook, long record,
                                          const std::string& manufacturer, const std::string& outPath) {
    WorkbookExportResult result;
    std::error_code ec;
    if (std::filesystem::exists(outPath, ec)) {
        result.message = outPath + " exists; it is not replaced";
        return result;
    }
    CLuminaire lum;
    const LoadStatus loaded = LoadLuminaireFromWorkbook(access, workbook, record, lum);
    if (!loaded.ok) {
        result.message = loaded.message;
        return result;
    }
    // Without lamp data the file still goes out, with the table's 1000 lm
    // and a notice.
    CLamp lamp;
    std::int32_t lampWorkbook = 0, lampRecord = 0;
    // The reference is parsed first, and the lamp is loaded only when that worked, since the two
    // numbers mean nothing otherwise.
    result.lampFound = ParseSourceReference(lum.Source, lampWorkbook, lampRecord) &&
                       LoadLampFromWorkbook(access, lampWorkbook, lampRecord, lamp).ok;
    std::string error;
    const auto zonal = ReadZonalMultipliers(access.location.folder);
    if (!ExportEulumdat(lum, manufacturer, result.lampFound ? &lamp : nullptr, outPath, error,
                        zonal ? &*zonal : nullptr, &result.notice)) {
        result.message = error;
        return result;
    }
    // Set last, so each early return above leaves ok at its default of false.
    result.ok = true;
    return result;
}

}  // namespace orvia::luminaires
