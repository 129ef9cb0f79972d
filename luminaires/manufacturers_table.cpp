/*
 * Reads the manufacturers' workbook through one CData that stays open after a successful Open.
 * Find moves to a manufacturer's row, and Serial and Name then read that current row, so they
 * depend on an earlier successful Find. AllRows addresses rows by index instead and needs only
 * Open.
 */
#include "luminaires/manufacturers_table.h"

#include "luminaires/luminaire_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

std::optional<std::string> Text(CData& db, int col, int row) {
    std::string text;
    if (db.GetStringValue(col, text, row, -1) != 1) return std::nullopt;
    return text;
}

}  // namespace

Status ManufacturersTable::Open(const DataLocation& where) {
    const std::string path = ManufacturersWorkbookPath(where);
    if (db_.Open(path, kWorkbookConnect, 0, 1) != 1) {
        return Status::Error(kIdsCannotOpenFile, Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()));
    }
    if (db_.OpenTable(0) != 1) {
        // Closed here so that a failed Open does not leave the workbook open.
        db_.Close();
        return Status::Error(kIdsCannotOpenTable,
                             Format(LoadString(kIdsCannotOpenTable).c_str(), "0", path.c_str()));
    }
    return Status::Ok();
}

bool ManufacturersTable::Find(long code) { return db_.Find(10, Format("[Kód]=%ld", code)) == 1; }

std::optional<std::string> ManufacturersTable::Serial() {
    std::string text;
    if (db_.GetStringValue("SERIAL", text, -1, -1) != 1) return std::nullopt;
    return text;
}

std::optional<std::string> ManufacturersTable::Name() { return Text(db_, 1, -1); }

void ManufacturersTable::AllRows(std::vector<std::string>& codes, std::vector<std::string>& names) {
    for (int row = 0; row < db_.m_nRowCount; ++row) {
        auto code = Text(db_, 0, row);
        auto name = Text(db_, 1, row);
        // Dropping the whole row when either cell fails keeps codes[i] and names[i] a pair; both
        // vectors are appended to, not cleared.
        if (!code || !name) continue;
        codes.push_back(std::move(*code));
        names.push_back(std::move(*name));
    }
}

}  // namespace orvia::luminaires
