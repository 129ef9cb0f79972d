#pragma once
// What the selection page reads from a manufacturer's workbook: the
// luminaires of a subgroup, the light sources of a subgroup, the subgroup
// of one record, and the first luminaire whose type or name contains a
// search text. Failures carry the page's warnings: 61446 (file), 61447
// (table), or the query itself when it found no row.
#include <optional>
#include <string>
#include <vector>

#include "luminaires/workbook_names.h"
#include "platform/status.h"

namespace orvia::dialogs {

struct SelectionRow {
    long record = 0;                  // "Věta": the row's item data
    std::vector<std::string> cells;   // the seven grid columns
};

struct SelectionRows {
    Status status;
    std::vector<SelectionRow> rows;
};

// The workbook file of a manufacturer, as every loader names it.
std::string ManufacturerWorkbook(const luminaires::DataLocation& where, long workbook);

// Luminaires of a subgroup: "Typ", "Název", "Krytí", "Zdroj" (lamps x
// power), "Účinnost", "Rozměry" and the legend name ("Označení") when
// "workbook-Tamsel" is one of legendCodes. Rows without "Typ" are skipped;
// a non-empty filter keeps the rows whose type or name contains it
// (letter case aside).
SelectionRows ReadLuminaireRows(const std::string& path, long workbook, long subgroup, const std::string& filter,
                                const std::vector<std::string>& legendCodes,
                                const std::vector<std::string>& legendNames);

// Light sources of a subgroup: "Typ", "Název", power, flux, life, "Gama", "Ra".
SelectionRows ReadLampRows(const std::string& path, long subgroup);

struct RecordInfo {
    Status status;
    long subgroup = 0;
    std::string source;  // "Zdroj" of a luminaire ("12-5"), empty when unreadable
};
RecordInfo FindLuminaireRecord(const std::string& path, long record);
RecordInfo FindLampRecord(const std::string& path, long record);

// The first luminaire of the workbook whose "Název" or "Typ" contains the
// text; the text reaches the query only as a literal.
struct SearchHit {
    long record = 0;
    long subgroup = 0;
    std::string source;
};
std::optional<SearchHit> SearchLuminaires(const std::string& path, const std::string& text);

}  // namespace orvia::dialogs
