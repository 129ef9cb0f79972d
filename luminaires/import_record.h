#pragma once
// What the import of a photometric file writes into a manufacturer
// workbook: the cells of the new "Luminaires$" row and the luminaire's row
// of its intensity sheet, as texts. The database layer writes them; loading
// them back through the same rules as a workbook row gives the luminaire.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "luminaires/luminaire.h"
#include "luminaires/photometry_lists.h"
#include "luminaires/record_texts.h"

namespace orvia::luminaires {

struct ImportRecord {
    // "Luminaires$" cells in the order they are written.
    std::vector<std::pair<std::string, std::string>> row;
    // Intensity sheet name without "$" ("Tab2_150_50") and the cells after
    // "Věta", one per column in column order.
    std::string table;
    std::vector<SheetCell> cells;
    // The light output ratio the file's table integrates to, in per cent
    // (0 without a table).
    double integratedEfficiency = 0;

    std::optional<std::string> Cell(std::string_view column) const;
};

// The step a table name can carry ("Tab2_150_25" holds ten times each step
// as a whole number): the nearest tenth of a degree, the finer one on a tie
// (0.25 gives 0.2), at least 0.1.
double StepTheNameHolds(double step);

// Builds the record of one file read into `working` (dimensions in mm) and
// `lists`. `filePath` gives the type when the file names none and the
// "ImportFile" cell; "ImportLamp" keeps the file's lamp sets. An EULUMDAT
// file's efficiency is its light output ratio; an IES file gives none, so
// its efficiency is what its table integrates to.
ImportRecord BuildImportRecord(const CLuminaire& working, const PhotometryLists& lists, std::int32_t recordNo,
                               const std::string& filePath, bool eulumdat);

// Loads a record as the workbook loader would load its row.
LoadStatus LoadImportRecord(CLuminaire& lum, const ImportRecord& record, std::int32_t workbookNo,
                            const std::string& file);

}  // namespace orvia::luminaires
