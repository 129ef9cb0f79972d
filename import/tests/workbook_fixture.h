#pragma once
// Manufacturer workbooks made for a test: the manufacturers' workbook with
// its "DBF" column, makers' "Luminaires$" and light-source "Lamps$" sheets.
#include <string>
#include <utility>
#include <vector>

namespace orvia::import::test {

struct MakerRow {
    long workbook;  // first column: the maker's workbook number
    long dbf;       // the maker's number in the predecessor program
};
struct LuminaireRow {
    long record;         // "Věta"
    long number;         // "ČísloKvx"
    std::string source;  // "Zdroj": the light source it is sold with, "<workbook>-<record>"
};
using LuminaireRows = std::vector<LuminaireRow>;
struct LampRow {
    long record, source, power;
};

// Each returns the file's path; they fail the test when CData cannot write.
std::string WriteManufacturers(const std::string& folder, const std::vector<MakerRow>& rows);
std::string WriteLuminaires(const std::string& folder, const std::string& name, const LuminaireRows& rows);
std::string WriteLamps(const std::string& folder, const std::string& name, const std::vector<LampRow>& rows);

}  // namespace orvia::import::test
