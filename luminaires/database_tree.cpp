/*
 * Collects the manufacturers that have luminaires or lamps in the index database, and names them
 * from the manufacturers' workbook. The workbook is opened first, then the luminaire table is
 * read, then the lamp table. A failure ends the work early and returns the tree filled so far,
 * with a message.
 */
#include "luminaires/database_tree.h"

#include <set>

#include "dbaccess/cdata.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/manufacturers_table.h"
#include "luminaires/text_fields.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

// Named from the manufacturers' workbook, else by its number.
ManufacturerItem ItemOf(ManufacturersTable& names, long number) {
    // The number as text stays when the workbook has no row or no name for it.
    ManufacturerItem item{number, Format("%ld", number)};
    if (names.Find(number)) {
        if (auto name = names.Name()) item.text = std::move(*name);
    }
    return item;
}

}  // namespace

std::optional<std::vector<long>> ReadIndexManufacturers(const std::string& indexPath, const std::string& table,
                                                        int& messageId, std::string& message) {
    CData db;
    if (db.Open(indexPath, "", 0, 1) != 1) {
        messageId = kIdsCannotOpenFile;
        message = Format(LoadString(kIdsCannotOpenFile).c_str(), indexPath.c_str());
        return std::nullopt;
    }
    // The table name is one of ours, never outside input.
    if (db.OpenTable(table, "SELECT * FROM " + table + " ORDER BY [Výrobce] ASC") != 1) {
        messageId = kIdsCannotOpenTable;
        message = Format(LoadString(kIdsCannotOpenTable).c_str(), table.c_str(), indexPath.c_str());
        return std::nullopt;
    }
    // The set removes repeats and orders by number, whatever order the query gives: 12, 5, 12
    // comes out as 5, 12.
    std::set<long> numbers;
    for (int row = 0; row < db.m_nRowCount; ++row) {
        std::string text;
        if (db.GetStringValue(0, text, row, -1) != 1) continue;
        const long number = ParseLeadingInt(text);
        // Zero and negative numbers are dropped, as are rows whose cell cannot be read.
        if (number > 0) numbers.insert(number);
    }
    return std::vector<long>(numbers.begin(), numbers.end());
}

DatabaseTree ReadDatabaseTree(const DataLocation& where) {
    DatabaseTree tree;
    // The document's lists name the manufacturers of projects and reports:
    // they are read whenever the manufacturers' workbook can be, also when
    // the index cannot.
    ManufacturersTable names;
    const Status namesOpen = names.Open(where);
    if (namesOpen) names.AllRows(tree.manufacturerNumbers, tree.manufacturerNames);

    const std::string index = IndexDatabaseFile(where);
    const auto luminaires = ReadIndexManufacturers(index, "Luminaires", tree.messageId, tree.message);
    if (!luminaires) return tree;
    // Checked only after the index, so when both fail the index's message is the one reported.
    if (!namesOpen) {
        tree.messageId = namesOpen.MessageId();
        tree.message = namesOpen.Text();
        return tree;
    }
    for (const long number : *luminaires) tree.luminaires.push_back(ItemOf(names, number));

    const auto lamps = ReadIndexManufacturers(index, "Lamps", tree.messageId, tree.message);
    // The luminaires gathered above stay in the tree beside the message; hasLampRoot is set only
    // once the lamp table has been read, even if it is empty.
    if (!lamps) return tree;
    tree.hasLampRoot = true;
    for (const long number : *lamps) tree.lamps.push_back(ItemOf(names, number));
    return tree;
}

}  // namespace orvia::luminaires
