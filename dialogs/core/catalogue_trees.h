#pragma once
// The two catalogue trees of the luminaire-system sheet's selection page:
// one item per manufacturer of the index database (named from the
// manufacturers' workbook, item data its workbook number) with one child
// per subgroup (named from the groups' workbook, item data the index's
// group key: group x 1000 + subgroup, 20000 + subgroup for luminaires).
// Light sources are group 10 in the workbooks ("Skupina" of "Lamps$" and
// the index's keys 100xx), so their tree is named and keyed from group 10.
#include <string>
#include <vector>

#include "luminaires/workbook_names.h"
#include "platform/status.h"

namespace orvia::dialogs {

inline constexpr long kLuminaireGroup = 20;
inline constexpr long kLampGroup = 10;
inline constexpr long kGroupKeyFactor = 1000;

// The subgroup number of an index group key.
long SubgroupOfKey(long group, long key);

struct CatalogueItem {
    std::string text;
    long data = 0;
    std::vector<CatalogueItem> children;
};

struct CatalogueTree {
    std::vector<CatalogueItem> manufacturers;
    // Not ok when a file or table could not be read (61446, 61447); the
    // items read so far stay.
    Status status;
};

CatalogueTree LoadLuminaireCatalogue(const luminaires::DataLocation& where);
CatalogueTree LoadLightSourceCatalogue(const luminaires::DataLocation& where);

}  // namespace orvia::dialogs
