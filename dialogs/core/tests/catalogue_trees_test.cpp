/*
 * Loads the luminaire and light-source catalogues from the sample data and checks the tree of
 * manufacturers and subgroups, then tries a folder that does not exist. The first test skips
 * itself when the data is not there; the second needs none. Each looks at the tree's status before
 * its manufacturers, because a failed load leaves that list empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "dialogs/core/catalogue_trees.h"
#include "dialogs/core/dialog_string_ids.h"
#include "platform/common_string_ids.h"

namespace orvia::dialogs {
namespace {

namespace fs = std::filesystem;

luminaires::DataLocation ShippedData() { return {std::string(ORVIA_SOURCE_DIR) + "/data/"}; }

bool HaveShippedData() {
    // The index database alone decides whether the data counts as present.
    if (fs::exists(luminaires::IndexDatabaseFile(ShippedData()))) return true;
    // ADD_FAILURE marks the test as failed without leaving the function, so the caller still
    // reaches its skip. On a CI machine missing data therefore fails the run, elsewhere it only
    // skips.
    if (std::getenv("CI") != nullptr) ADD_FAILURE() << "shipped sample data missing in CI";
    return false;
}

// The shipped sample data: three manufacturers with their subgroups.
TEST(CatalogueTrees, ManufacturersCarryWorkbookNumbersAndSubgroups20000Up) {
    if (!HaveShippedData()) GTEST_SKIP() << "no sample data in data/";
    for (const bool lamps : {false, true}) {
        SCOPED_TRACE(lamps ? "lamps" : "luminaires");
        const CatalogueTree tree = lamps ? LoadLightSourceCatalogue(ShippedData()) : LoadLuminaireCatalogue(ShippedData());
        ASSERT_TRUE(tree.status.ok()) << tree.status.Message();
        ASSERT_EQ(tree.manufacturers.size(), 3u);
        std::vector<long> numbers;
        for (const CatalogueItem& m : tree.manufacturers) {
            numbers.push_back(m.data);
            EXPECT_NE(m.text, std::to_string(m.data));  // named from the manufacturers' workbook
            ASSERT_FALSE(m.children.empty()) << m.text;
            // Light-source subgroups are numbered from 10000 and luminaire subgroups from 20000. A
            // key on the base itself, or 1000 above it, is out of range.
            const long base = lamps ? 10000 : 20000;
            for (const CatalogueItem& sub : m.children) {
                EXPECT_GT(sub.data, base) << sub.text;
                EXPECT_LT(sub.data, base + 1000) << sub.text;
                // Named from the groups' workbook, not the raw key.
                EXPECT_NE(sub.text, std::to_string(sub.data));
            }
        }
        // Comparing the whole vector fixes the order of the manufacturers too.
        EXPECT_EQ(numbers, (std::vector<long>{12, 27, 1040}));
        const CatalogueItem& first = tree.manufacturers[0].children[0];
        EXPECT_EQ(first.text, lamps ? "Lineární zářivky" : "Vestavná svítidla");
    }
}

TEST(CatalogueTrees, AMissingFileIsReported) {
    const CatalogueTree tree = LoadLuminaireCatalogue({"/nonexistent/folder/"});
    EXPECT_FALSE(tree.status.ok());
    EXPECT_EQ(tree.status.MessageId(), kIdsCannotOpenFile);
    EXPECT_NE(tree.status.Message().find("SKUPINY"), std::string::npos);
    EXPECT_TRUE(tree.manufacturers.empty());
}

}  // namespace
}  // namespace orvia::dialogs
