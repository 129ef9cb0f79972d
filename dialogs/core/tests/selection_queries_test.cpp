/*
 * Checks the query texts and cell strings used to select luminaires and lamps, first as plain
 * strings and at the end by running the search query on a real workbook. That last test writes a
 * small workbook through CData, closes it, and opens it afresh for each searched text to compare
 * the number of rows found. The tests share no state, and the workbook lives in a temporary folder
 * of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "dbaccess/cdata.h"
#include "dialogs/core/selection_queries.h"

namespace orvia::dialogs {
namespace {

namespace fs = std::filesystem;

// The comparison is exact, down to the blank that ends the luminaire subgroup query. The lamp
// record query is the one record query without a condition on Skupina.
TEST(SelectionQueries, QueriesNameSheetsColumnsAndNumbers) {
    EXPECT_EQ(LuminaireRecordQuery(17), "SELECT * FROM [Luminaires$] WHERE Skupina=20 AND [Věta]=17");
    EXPECT_EQ(LuminaireSubgroupQuery(5), "SELECT * FROM [Luminaires$] WHERE Skupina=20 AND Podskupina=5 ");
    EXPECT_EQ(LampRecordQuery(5), "SELECT * FROM [Lamps$] WHERE [Věta]=5");
    EXPECT_EQ(LampSubgroupQuery(3), "SELECT * FROM [Lamps$] WHERE Skupina=10 AND Podskupina=3");
    EXPECT_EQ(IndexLuminairesQuery(), "SELECT * FROM Luminaires ORDER BY [Výrobce],[Skupina] ASC");
}

TEST(SelectionQueries, OutsideTextsBecomeLiterals) {
    // The literal is delimited by single quotes, so only a single quote inside it is doubled; a
    // double quote passes unchanged.
    EXPECT_EQ(QuotedLiteral("a\"b'c"), "'a\"b''c'");
    EXPECT_EQ(ContainsPattern("a\"b'c"), "'*a\"b''c*'");
    // A wildcard in square brackets stands for itself, so *, [, ? and # are each wrapped. A
    // closing bracket on its own has no special meaning and stays bare.
    EXPECT_EQ(ContainsPattern("5*[x]?#"), "'*5[*][[]x][?][#]*'");
}

TEST(SelectionQueries, CellTexts) {
    EXPECT_EQ(SplitSource("12-5").workbook, 12);
    EXPECT_EQ(SplitSource("12-5").record, 5);
    EXPECT_EQ(SplitSource("").workbook, 0);
    EXPECT_EQ(LeadingNumber("3350lm"), 3350);
    // The text always has five cells: an empty row still gives four commas, and the sixth cell of
    // the next row is left out.
    EXPECT_EQ(RowText({}), ",,,,");
    EXPECT_EQ(RowText({"T", "N", "IP20", "2x26W", "72%", "600x600x80"}), "T,N,IP20,2x26W,72%");
    EXPECT_EQ(PowerText(36) + FluxText(3350) + LifeText(12000), "36W3350lm12000hod");
    EXPECT_EQ(GammaText("1,5"), "1.50");
    EXPECT_EQ(ColourRenderingText(0), "");
    EXPECT_EQ(ColourRenderingText(85), "85");
    // A difference of 0.2 counts, one of 0.05 does not, so small rounding differences are not
    // taken for another flux.
    EXPECT_TRUE(FluxDiffers(3350.2, 3350));
    EXPECT_FALSE(FluxDiffers(3350.05, 3350));
}

// The search query run by the table engine on a workbook: quotes, a
// doubled quote and wildcard characters are searched for as themselves.
TEST(SelectionQueries, SearchFindsQuotesAndWildcardsLiterally) {
    const fs::path dir = fs::temp_directory_path() / ("orvia-search-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "KVX-0007.xls").string();
    {
        CData db;
        ASSERT_EQ(db.Create(path, "Excel 8.0"), 1);
        // This column has index 0 and is never filled, so the texts below go to columns 1 and 2.
        db.AddColBeforeCreateTable("Věta", korvel::kDbLong, 0, -2);
        db.AddColBeforeCreateTable("Typ", korvel::kDbText, 60, -2);
        db.AddColBeforeCreateTable("Název", korvel::kDbText, 60, -2);
        ASSERT_EQ(db.CreateTable("Luminaires"), 1);
        const char* rows[][2] = {{"A1", "svítidlo a\"b'c"}, {"B2", "jiné"}, {"C3", "ab*c"}, {"D4", "x'y"}};
        for (const auto& r : rows) {
            ASSERT_EQ(db.AddRow(), 1);
            ASSERT_EQ(db.SetStringValue(1, r[0], -1), 1);
            ASSERT_EQ(db.SetStringValue(2, r[1], -1), 1);
        }
        ASSERT_EQ(db.Close(), 1);
    }
    struct Case {
        const char* text;
        int rows;
    };
    // "*" finds only "ab*c", and the single quote finds the rows A1 and D4. If quotes were not
    // doubled, the fourth text would close the literal and add a condition that is true for all
    // four rows; it must find none. "b2" shows that the Typ column is searched too, ignoring case.
    for (const Case& c : {Case{"a\"b'c", 1}, Case{"*", 1}, Case{"'", 2}, Case{"' OR 'x'='x", 0}, Case{"b2", 1}}) {
        CData db;
        ASSERT_EQ(db.Open(path, "Excel 8.0", 0, 1), 1);
        ASSERT_EQ(db.OpenTable(kLuminaireSheet, LuminaireSearchQuery(c.text)), 1) << c.text;
        EXPECT_EQ(db.m_nRowCount, c.rows) << c.text;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvia::dialogs
