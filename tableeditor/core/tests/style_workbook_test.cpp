/*
 * Loads and saves the style table through a pair of workbooks: the shipped one in the program
 * folder and the user's own copy in the configuration folder. A test writes the shipped workbook,
 * loads it into a StyleTable, edits the styles and rows maps together, sets changed and saves. The
 * result is then read back from disk.
 */
#include "tableeditor/core/style_workbook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using namespace tabulo::testing;

class StyleWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseCzechPack();
        ::mkdir((dir_ / "program").c_str(), 0755);
        paths_ = StyleWorkbookPaths::For(dir_ / "program", "cs", dir_ / "config");
    }
    void MakeShipped(const std::vector<std::vector<std::string>>& rows) {
        SheetDesc sheet{"Styly", {"Název", "Styl"}, {10, 10}, {}, rows};
        MakeWorkbook(paths_.shipped, {sheet});
    }
    orvia::testing::TempFolder dir_;
    StyleWorkbookPaths paths_;
};

// A row without a name or without a style is not loaded but still counts as a place: Zelený is the
// fourth data row, so its index is 3. After the save Nadpis and Modrý stand in rows 1 and 2 below
// the header, row 0.
TEST_F(StyleWorkbookTest, EmptyRowsAreSkippedAndTheirPlacesReused) {
    MakeShipped({{"Nadpis", "ff0000||T|2"}, {"", "00ff00|||0"}, {"Prázdný", ""}, {"Zelený", "00ff00|||0"},
                 {"Modrý", "0000ff|||0"}});
    StyleTable t;
    ASSERT_TRUE(LoadStyleTable(paths_, t).ok());
    EXPECT_EQ(t.styles.size(), 3u);
    EXPECT_EQ(t.rows["Zelený"], 3);
    t.styles.erase("Zelený");
    t.rows.erase("Zelený");
    // The caller has to set this after editing the maps; a save with nothing marked as changed
    // writes nothing.
    t.changed = true;
    ASSERT_TRUE(SaveStyleTable(paths_, t).ok());
    const auto rows = ReadSheet(paths_.shipped, "Styly$");
    // The rows left over are blanked; a workbook keeps no empty rows at its end.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "Nadpis");
    EXPECT_EQ(rows[2][0], "Modrý");  // old order, moved up
    EXPECT_EQ(rows[2][1], "0000ff|||0");
}

TEST_F(StyleWorkbookTest, AReadOnlyProgramFolderSavesToTheUsersCopy) {
    MakeShipped({{"Nadpis", "ff0000||T|2"}});
    const std::string shippedBytes = FileBytes(paths_.shipped);
    ::chmod((dir_ / "program").c_str(), 0555);
    StyleTable t;
    ASSERT_TRUE(LoadStyleTable(paths_, t).ok());
    t.styles["Nový"] = "|ffff00||0";
    t.rows["Nový"] = 1;
    t.changed = true;
    ASSERT_TRUE(SaveStyleTable(paths_, t).ok());
    EXPECT_EQ(FileBytes(paths_.shipped), shippedBytes);
    // ToRead now picks the user's copy, so the next load sees the new style although the shipped
    // file kept its bytes.
    EXPECT_EQ(paths_.ToRead(), paths_.user);
    StyleTable again;
    ASSERT_TRUE(LoadStyleTable(paths_, again).ok());
    EXPECT_EQ(again.styles["Nový"], "|ffff00||0");
    ::chmod((dir_ / "program").c_str(), 0755);
}

// A missing workbook and one that cannot be read are told apart by their message numbers.
TEST_F(StyleWorkbookTest, MissingAndUnreadableWorkbooks) {
    StyleTable t;
    EXPECT_EQ(LoadStyleTable(paths_, t).MessageId(), 1278);
    WriteFile(paths_.shipped, "junk");
    EXPECT_EQ(LoadStyleTable(paths_, t).MessageId(), 1285);
    EXPECT_TRUE(SaveStyleTable(paths_, t).ok());  // nothing changed: nothing written
}

}  // namespace
}  // namespace tabulo
