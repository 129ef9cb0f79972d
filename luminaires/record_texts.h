#pragma once
// Loading luminaires and light sources from the texts of workbook cells.
// The workbook access itself (opening the file, finding the row by its
// record number) belongs to the database layer; these functions take the
// found row's cells by column name, so that the same rules serve the
// workbook loaders, the import of photometric files and the tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "luminaires/lamp.h"
#include "luminaires/luminaire.h"

namespace orvia::luminaires {

// The text of a cell of the found row by column name; nullopt when the cell
// cannot be read (a missing column, for instance).
using RowLookup = std::function<std::optional<std::string>(std::string_view column)>;

// Outcome of a load: on failure the string id and the formatted text of the
// message that the caller shows when asked to.
struct LoadStatus {
    bool ok = true;
    int messageId = 0;
    std::string message;

    static LoadStatus Ok() { return {}; }
    static LoadStatus Failed(int id, std::string text) { return {false, id, std::move(text)}; }
};

// What the catalogue row names for the rest of the load.
struct CatalogueTexts {
    std::string table;         // the intensity sheet's name without "$"
    std::string c0Luminances;  // "J0_45_85"
    std::string c90Luminances; // "J9_45_85"
};

// Catalogue fields of a "Luminaires$" row (record, texts, code, power,
// scale factor, dimensions with their shape rules, symmetry, shielding
// angles). `file` only appears in messages.
LoadStatus LoadLuminaireCatalogue(CLuminaire& lum, const RowLookup& row, std::int32_t workbookNo,
                                  std::int32_t recordNo, const std::string& file, CatalogueTexts& texts);

// One cell of the luminaire's row in its intensity sheet, after "Věta".
struct SheetCell {
    std::string column;                // display name, e.g. "I15_0_180_5"
    std::optional<std::string> text;   // nullopt when the cell cannot be read
};

// Fills the intensity table from the luminaire's row of the sheet named
// `table`: the step of the table from its name, the sampled values times
// ScaleFactor, the gamma angles between samples, the planes between the
// columns and the symmetry expansion. Refuses a table name whose steps are
// not usable and column names outside the table before writing anything
// of that column.
LoadStatus LoadIntensitySheet(CLuminaire& lum, const std::string& table, const std::vector<SheetCell>& cells,
                              const std::string& file);

// A "Lamps$" row.
void LoadLampRow(CLamp& lamp, const RowLookup& row, std::int32_t workbookNo, std::int32_t recordNo);

// C-plane spacing and gamma step encoded in an intensity sheet's name
// ("Tab2_150_50": 15 and 5; 30 and 5 when the fields are missing).
void TableSteps(std::string_view table, double& planeSpacing, double& gammaStep);

}  // namespace orvia::luminaires
