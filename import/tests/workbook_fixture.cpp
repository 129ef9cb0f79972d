/*
 * Builds small Excel workbooks on disk for import tests to read. The public writers turn their row
 * structs into text cells and pass them, with a sheet name and typed columns, to one shared
 * routine that creates the file, the table and then the rows. Cells match columns by position, so
 * both lists must keep the same order.
 */
#include "import/tests/workbook_fixture.h"

#include <gtest/gtest.h>

#include "dbaccess/cdata.h"

namespace orvia::import::test {
namespace {

using Column = std::pair<std::string, int>;

std::string Write(const std::string& folder, const std::string& name, const std::string& sheet,
                  const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows) {
    const std::string path = folder + "/" + name;
    CData db;
    // EXPECT, because ASSERT cannot be used in a function that returns a value: a failure marks
    // the test, yet the remaining steps run and the path is returned.
    EXPECT_EQ(db.Create(path, "Excel 8.0"), 1) << path;
    // Columns must be added before CreateTable; only text columns get a width, 255.
    for (const auto& [column, type] : columns) db.AddColBeforeCreateTable(column, type, type == korvel::kDbText ? 255 : 0, -2);
    EXPECT_EQ(db.CreateTable(sheet), 1);
    for (const auto& row : rows) {
        EXPECT_EQ(db.AddRow(), 1);
        for (std::size_t c = 0; c < row.size(); ++c) EXPECT_EQ(db.SetStringValue(static_cast<int>(c), row[c]), 1);
    }
    EXPECT_EQ(db.Close(), 1);
    return path;
}

}  // namespace

std::string WriteManufacturers(const std::string& folder, const std::vector<MakerRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const MakerRow& r : rows) cells.push_back({std::to_string(r.workbook), "Výrobce", std::to_string(r.dbf)});
    return Write(folder, "KVX-VYROBCI.xls", "Výrobci",
                 {{"Kód", korvel::kDbLong}, {"Název", korvel::kDbText}, {"DBF", korvel::kDbLong}}, cells);
}

std::string WriteLuminaires(const std::string& folder, const std::string& name, const LuminaireRows& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const LuminaireRow& r : rows)
        cells.push_back({std::to_string(r.record), "Typ", std::to_string(r.number), r.source});
    // The number goes into a text column: {5, 57, ""} becomes "5", "Typ", "57", "".
    return Write(folder, name, "Luminaires",
                 {{"Věta", korvel::kDbLong}, {"Typ", korvel::kDbText}, {"ČísloKvx", korvel::kDbText},
                  {"Zdroj", korvel::kDbText}},
                 cells);
}

std::string WriteLamps(const std::string& folder, const std::string& name, const std::vector<LampRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const LampRow& r : rows)
        cells.push_back({std::to_string(r.record), std::to_string(r.source), std::to_string(r.power)});
    return Write(folder, name, "Lamps",
                 {{"Věta", korvel::kDbLong}, {"Zdroj", korvel::kDbLong}, {"Výkon", korvel::kDbLong}}, cells);
}

}  // namespace orvia::import::test
