/*
 * Runs the record, subgroup and search readers on the sample workbook in the data folder. The
 * fixture works out the workbook's path before each test and stops the test if the file is not
 * there. The expected records, subgroups and texts are those of that workbook, so a change to the
 * sample data can break these tests without any change in the code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/selection_reader.h"
#include "platform/common_string_ids.h"

namespace orvia::dialogs {
namespace {

luminaires::DataLocation ShippedData() { return {std::string(ORVIA_SOURCE_DIR) + "/data/"}; }

class SelectionReader : public ::testing::Test {
protected:
    // Both FAIL and GTEST_SKIP leave SetUp, and the test body is then not run. Missing data is
    // tolerated on a developer's machine but counts as a failure where CI is set, so the tests
    // cannot drop out there unnoticed.
    void SetUp() override {
        path12 = ManufacturerWorkbook(ShippedData(), 12);
        if (!std::filesystem::exists(path12)) {
            if (std::getenv("CI") != nullptr) FAIL() << "shipped sample data missing in CI";
            GTEST_SKIP() << "no sample data in data/";
        }
    }
    std::string path12;
};

TEST_F(SelectionReader, RecordsGiveTheirSubgroupAndLightSource) {
    const RecordInfo found = FindLuminaireRecord(path12, 4);
    ASSERT_TRUE(found.status.ok()) << found.status.Message();
    EXPECT_EQ(found.subgroup, 1);
    // The source joins a workbook and a record number: "12-5" is lamp record 5 in workbook 12, the
    // one looked up next.
    EXPECT_EQ(found.source, "12-5");
    const RecordInfo lamp = FindLampRecord(path12, 5);
    ASSERT_TRUE(lamp.status.ok());
    EXPECT_EQ(lamp.subgroup, 6);
    // A missing record: the warning is the query.
    const RecordInfo missing = FindLuminaireRecord(path12, 17);
    EXPECT_FALSE(missing.status.ok());
    EXPECT_EQ(missing.status.Message(), "SELECT * FROM [Luminaires$] WHERE Skupina=20 AND [Věta]=17");
    // A file that cannot be opened is told apart from a missing record by its message id.
    EXPECT_EQ(FindLuminaireRecord("/nonexistent/KVX-0012.xls", 1).status.MessageId(), kIdsCannotOpenFile);
}

TEST_F(SelectionReader, SubgroupRowsCarryRecordsAndCellTexts) {
    // The last two lists run in parallel: the code "12-12001" at index 0 puts "A1" into cell 6 of
    // the matching row, and a row without a listed code gets an empty cell.
    const SelectionRows rows = ReadLuminaireRows(path12, 12, 1, "", {"12-12001"}, {"A1"});
    ASSERT_TRUE(rows.status.ok()) << rows.status.Message();
    ASSERT_EQ(rows.rows.size(), 4u);
    EXPECT_EQ(rows.rows[0].record, 1);
    EXPECT_EQ(rows.rows[0].cells[0], "KRUH 150 LED");
    EXPECT_EQ(rows.rows[0].cells[2], "IP44");
    EXPECT_EQ(rows.rows[0].cells[6], "A1");  // its legend code 12-12001
    EXPECT_EQ(rows.rows[1].cells[6], "");
    // The filter ignores case, so "ip65" narrows the four rows of the subgroup to record 4.
    const SelectionRows filtered = ReadLuminaireRows(path12, 12, 1, "ip65", {}, {});
    ASSERT_EQ(filtered.rows.size(), 1u);
    EXPECT_EQ(filtered.rows[0].record, 4);

    const SelectionRows lamps = ReadLampRows(path12, 6);
    ASSERT_TRUE(lamps.status.ok()) << lamps.status.Message();
    ASSERT_FALSE(lamps.rows.empty());
    EXPECT_NE(lamps.rows[0].cells[3].find("lm"), std::string::npos);
    EXPECT_NE(lamps.rows[0].cells[4].find("hod"), std::string::npos);
}

TEST_F(SelectionReader, SearchTakesQuotesAsText) {
    const auto hit = SearchLuminaires(path12, "ip65");
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->record, 4);
    EXPECT_EQ(hit->source, "12-5");
    EXPECT_FALSE(SearchLuminaires(path12, "a\"b'c").has_value());
    // If the quotes ended the literal, the added condition would hold for every row and give a
    // hit; no result shows they are searched for as text.
    EXPECT_FALSE(SearchLuminaires(path12, "' OR ''='").has_value());
}

}  // namespace
}  // namespace orvia::dialogs
