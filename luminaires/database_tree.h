#pragma once
// Content of the manufacturer-database tree: the luminaire manufacturers
// and the light-source manufacturers of the index database, named from the
// manufacturers' workbook, and the document's list of all manufacturers.
// Plain data; the workspace pane shows it.
#include <optional>
#include <string>
#include <vector>

#include "luminaires/workbook_names.h"

namespace orvia::luminaires {

inline constexpr int kIdsTreeLuminaires = 61903;  // "Svítidla"
inline constexpr int kIdsTreeLamps = 61904;       // "Světelné zdroje"

// Item data of the two roots.
inline constexpr int kLuminaireRootData = 1;
inline constexpr int kLampRootData = 2;

struct ManufacturerItem {
    long number = 0;   // item data: the manufacturer (workbook) number
    std::string text;  // its name, or its number when the name cannot be read
};

struct DatabaseTree {
    // Each root holds its manufacturers in increasing number, once each.
    std::vector<ManufacturerItem> luminaires;
    bool hasLampRoot = false;  // false when the index could not be read that far
    std::vector<ManufacturerItem> lamps;
    // Every row of the manufacturers' workbook whose code and name are both
    // readable: the document's ManufacturerNumbers and ManufacturerNames
    // (read whenever that workbook can be read, with or without the index).
    std::vector<std::string> manufacturerNumbers;
    std::vector<std::string> manufacturerNames;
    // A warning to show when the index or the manufacturers' workbook
    // could not be read (61446 or 61447); 0 when all was read.
    int messageId = 0;
    std::string message;
};

DatabaseTree ReadDatabaseTree(const DataLocation& where);

// The manufacturer numbers of an index table ("Luminaires" or "Lamps"),
// in increasing order, each once; rows whose number cannot be read are
// skipped. nullopt when the index or the table cannot be opened, with the
// warning (61446 or 61447) in messageId and message.
std::optional<std::vector<long>> ReadIndexManufacturers(const std::string& indexPath, const std::string& table,
                                                        int& messageId, std::string& message);

}  // namespace orvia::luminaires
