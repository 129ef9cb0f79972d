/*
 * Runs criteria and SELECT statements over small in-memory tables and checks which rows, groups
 * and orders come out. Pick parses a criteria text and puts it to each row through Matches, while
 * RunQuery takes a whole statement through ParseSelect and ExecuteSelect. The last two tests go
 * below the SQL level and call CompareValues and SortRowsBy directly. Many expected lists name
 * rows by the record number in their first column, so the sample rows and those lists have to
 * change together.
 */
#include "dbaccess/sql_eval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace korvel {
namespace {

DbValue N(double x) { return DbValue::Real(x); }
DbValue T(std::string s) { return DbValue::Text(std::move(s)); }

// A small workbook sheet: record numbers, groups, a text name and a code
// column that holds numbers as text (as workbooks often do).
DbTable Luminaires() {
    // The rows hold the edge cases the tests lean on: a null power, an empty code, a code with
    // blanks around it, one with a decimal comma, one that is no number, and names that differ
    // from plain ASCII order. A changed cell can shift the expected rows of several tests at once.
    DbTable t;
    t.columns = {{"Věta", kDbDouble, 8}, {"Skupina", kDbDouble, 8}, {"Podskupina", kDbDouble, 8},
                 {"Oddíl", kDbDouble, 8}, {"Název", kDbText, 255}, {"Kód", kDbText, 20},
                 {"Výkon;0", kDbLong, 4}, {"Platí", kDbBoolean, 1}};
    // Cells stand in the order of the columns above; Matches gets the columns and the row side by
    // side, and Pick reads the record number from cell 0.
    t.rows = {
        {N(5), N(20), N(1), N(1), T("Stropní LAMPA 2"), T("12"), DbValue::Int(58), DbValue::Bool(true)},
        {N(7), N(20), N(1), N(1), T("O'Brien 36"), T("12,5"), DbValue::Int(36), DbValue::Bool(false)},
        {N(9), N(20), N(2), N(1), T("Čtverec"), T("abc"), DbValue::Int(18), DbValue::Null()},
        {N(11), N(20), N(1), N(2), T("chodba"), DbValue::Empty(), DbValue::Int(70), DbValue::Bool(true)},
        {N(13), N(30), N(1), N(1), T("Cihla"), T(" 7 "), DbValue::Int(58), DbValue::Bool(false)},
        {N(15), N(20), N(2), N(1), T("dům"), T("7"), DbValue::Null(), DbValue::Bool(true)},
    };
    return t;
}

// Record numbers (first column) of the rows the criteria pick.
std::vector<double> Pick(const DbTable& t, const std::string& criteria) {
    // EXPECT is used because gtest's ASSERT macros return void and do not compile in a function
    // that returns a value.
    Condition c;
    std::string error;
    EXPECT_TRUE(ParseCriteria(criteria, c, error)) << criteria << ": " << error;
    std::vector<double> out;
    for (const auto& row : t.rows) {
        // Matches returns false both for a row that does not fit and for a failure, so the error
        // text is checked after each row. Without that check a failing criterion would look like
        // one that simply picks nothing.
        if (Matches(c, t.columns, row, error)) out.push_back(row[0].d);
        EXPECT_EQ(error, "") << criteria;
    }
    return out;
}

// Expected lists follow the row order of the sheet, as Pick never sorts. In the OR case, record 13
// comes in by its group 30, and record 11 because its Oddíl is 2 and NOT 11<>11 is true. A
// comparison with null stays unknown under NOT as well, which is why record 15 is absent from both
// forms of "not 58" and record 9 from both tests of Platí.
TEST(SqlEval, CriteriaPickTheRightRows) {
    const DbTable t = Luminaires();
    struct Case { const char* criteria; std::vector<double> rows; };
    const Case cases[] = {
        {"[Věta]=7", {7}},
        {"Věta = 7.0", {7}},
        {"Skupina=20 AND Podskupina=2", {9, 15}},
        {"Skupina=30 OR ([Oddíl]=2 AND NOT [Věta]<>11)", {11, 13}},
        {"[Výkon;0] >= 58", {5, 11, 13}},
        {"[Výkon;0] <> 58", {7, 9, 11}},  // the null power matches neither way
        {"NOT [Výkon;0] = 58", {7, 9, 11}},
        {"[Platí] = -1", {5, 11, 15}},     // true is -1, as the engine stores it
        {"[Platí] = 0", {7, 13}},
        {"[Název] = 'stropní lampa 2'", {5}},  // case ignored
        {"[Název] = 'ČTVEREC'", {9}},          // ... also for Czech letters
        {"[Název] = 'Ctverec'", {}},           // accents are not
        {"[Název] < 'D'", {9, 13}},            // Czech order: Č before D, ch after h
        {"7 = Věta", {7}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pick(t, c.criteria), c.rows) << c.criteria;
}

// The kind of comparison depends on both sides: a number on either side makes the text be read as
// a number, and only text against text compares characters.
TEST(SqlEval, TextAndNumberCompareAsNumbersWhenTheTextIsOne) {
    const DbTable t = Luminaires();
    EXPECT_EQ(Pick(t, "[Kód] = 12"), std::vector<double>({5}));
    EXPECT_EQ(Pick(t, "[Kód] = 12.5"), std::vector<double>({7}));   // decimal comma in the cell
    EXPECT_EQ(Pick(t, "[Kód] = 7"), std::vector<double>({13, 15}));  // blanks around ignored
    // Record 15 shows the difference: as texts "7" would sort after "10" and be picked, as numbers
    // 7 is below 10 and is not.
    EXPECT_EQ(Pick(t, "[Kód] > 10"), std::vector<double>({5, 7}));
    // "abc" is no number: unknown, so neither = nor <> takes it; empty likewise.
    EXPECT_EQ(Pick(t, "[Kód] <> 12"), std::vector<double>({7, 13, 15}));
    EXPECT_EQ(Pick(t, "[Věta] = '9'"), std::vector<double>({9}));   // number column, text literal
    // A literal that is no number leaves the comparison unknown for each row, so the result is
    // empty but there is no error.
    EXPECT_EQ(Pick(t, "[Věta] = 'devět'"), std::vector<double>({}));
    // Text against text stays a text comparison: "12" is not "12.0".
    EXPECT_EQ(Pick(t, "[Kód] = '12.0'"), std::vector<double>({}));
}

// The pattern has to cover the whole text: '1#' takes 11, 13 and 15 but not 5, 7 or 9, since #
// stands for exactly one digit. Bracket sets follow the accent rule too, so '[!cd]*' takes
// "Čtverec" although '[cd]*' takes "chodba" and "Cihla".
TEST(SqlEval, LikeUsesWildcardsAndIgnoresCase) {
    const DbTable t = Luminaires();
    struct Case { const char* criteria; std::vector<double> rows; };
    const Case cases[] = {
        {"[Název] LIKE '*lampa*'", {5}},
        {"[Název] LIKE '*LAMPA #'", {5}},
        {"[Název] LIKE 'O''Brien*'", {7}},      // a doubled quote in the pattern
        {"[Název] LIKE \"O'*\"", {7}},          // or the other quotes
        {"[Název] LIKE 'c*'", {11, 13}},        // c matches C, not Č
        {"[Název] LIKE 'č*'", {9}},
        {"[Název] LIKE '?ům'", {15}},           // ? is one character, not one byte
        {"[Název] LIKE '[cd]*'", {11, 13, 15}},
        {"[Název] LIKE '[!cd]*'", {5, 7, 9}},
        {"[Název] NOT LIKE '*a*'", {7, 9, 15}},
        {"[Věta] LIKE '1#'", {11, 13, 15}},    // numbers by their text
        {"[Kód] LIKE '*'", {5, 7, 9, 13, 15}},  // an empty cell matches nothing
    };
    for (const Case& c : cases) EXPECT_EQ(Pick(t, c.criteria), c.rows) << c.criteria;

    // A second table with a real star in a cell tells the literal [*] from the wildcard: 'a[*]b'
    // takes "a*b" alone, while 'a?b' takes "axb" as well.
    DbTable wildcards;
    wildcards.columns = {{"Věta", kDbDouble, 8}, {"S", kDbText, 20}};
    wildcards.rows = {{N(1), T("a*b")}, {N(2), T("axb")}, {N(3), T("")}, {N(4), T("aXbYbZc")}};
    EXPECT_EQ(Pick(wildcards, "S LIKE 'a[*]b'"), std::vector<double>({1}));
    EXPECT_EQ(Pick(wildcards, "S LIKE 'a?b'"), std::vector<double>({1, 2}));
    // The empty text is a value and matches the empty pattern, unlike the Empty code cell above,
    // which not even '*' takes.
    EXPECT_EQ(Pick(wildcards, "S LIKE ''"), std::vector<double>({3}));
    // In "aXbYbZc" the stars can take "X" and "YbZ"; the match must still reach the c at the very
    // end.
    EXPECT_EQ(Pick(wildcards, "S LIKE 'a*b*c'"), std::vector<double>({4}));  // needs backtracking
}

TEST(SqlEval, UnknownColumnIsAnErrorNotAMismatch) {
    const DbTable t = Luminaires();
    Condition c;
    std::string error;
    ASSERT_TRUE(ParseCriteria("[Věta]=7 AND [Vyrobce]=1", c, error));
    // Row 1 is record 7, so the left side of the AND holds and the unknown column on the right
    // decides the outcome. With another row the AND would already be false on its left side.
    EXPECT_FALSE(Matches(c, t.columns, t.rows[1], error));
    EXPECT_EQ(error, "unknown column [Vyrobce]");
    // Names are stored names, compared exactly: the display name is not enough.
    ASSERT_TRUE(ParseCriteria("[Výkon]=58", c, error));
    EXPECT_FALSE(Matches(c, t.columns, t.rows[0], error));
    EXPECT_FALSE(error.empty());
    // The same fault is found from the condition and the column list alone, without a row.
    EXPECT_FALSE(CheckConditionColumns(c, t.columns, error));
}

// Runs both stages and reports the statement with any error. Failures are recorded without
// stopping, so the caller's own checks still run on whatever table comes back.
DbTable RunQuery(const std::string& sql, const DbTable& source) {
    SelectQuery q;
    std::string error;
    DbTable result;
    EXPECT_TRUE(ParseSelect(sql, q, error)) << sql << ": " << error;
    EXPECT_TRUE(ExecuteSelect(q, source, result, error)) << sql << ": " << error;
    return result;
}

// Turns one column into strings so that it can be compared as a list. Any cell that is not text
// shows as "<null>", numbers included, so it suits text columns only.
std::vector<std::string> Texts(const DbTable& t, std::size_t column) {
    std::vector<std::string> out;
    for (const auto& row : t.rows) out.push_back(row[column].IsText() ? row[column].s : "<null>");
    return out;
}

// The six rows fall into four groups: records 5 and 7, then 9 and 15, then 11, then 13. They come
// out in the order in which each group is first met, not sorted.
TEST(SqlEval, GroupByThreeColumnsKeepsFirstSeenGroups) {
    const DbTable t = Luminaires();
    const DbTable r = RunQuery("SELECT [Skupina],[Podskupina],[Oddíl] FROM [Luminaires$] "
                          "GROUP BY [Skupina],[Podskupina],[Oddíl] ", t);
    ASSERT_EQ(r.columns.size(), 3u);
    EXPECT_EQ(r.columns[2].storedName, "Oddíl");
    const std::vector<std::vector<DbValue>> expected = {
        {N(20), N(1), N(1)}, {N(20), N(2), N(1)}, {N(20), N(1), N(2)}, {N(30), N(1), N(1)}};
    EXPECT_EQ(r.rows, expected);

    // WHERE removes group 30 before the grouping, and the sort then works on the three groups
    // left: Podskupina 2 first, and within Podskupina 1 the Oddíl 2 before 1.
    const DbTable sorted = RunQuery("SELECT Skupina, Podskupina, Oddíl FROM t WHERE Skupina = 20 "
                               "GROUP BY Skupina, Podskupina, Oddíl ORDER BY Podskupina DESC, Oddíl DESC", t);
    const std::vector<std::vector<DbValue>> expectedSorted = {
        {N(20), N(2), N(1)}, {N(20), N(1), N(2)}, {N(20), N(1), N(1)}};
    EXPECT_EQ(sorted.rows, expectedSorted);
}

// A group keeps the spelling of its first row, so "ELEKTRA" joins "Elektra" and vanishes.
// "Élektra" stays apart because accents count, and Null and Empty share one group.
TEST(SqlEval, GroupingTreatsTextsEqualIgnoringCase) {
    DbTable t;
    t.columns = {{"Výrobce", kDbText, 50}};
    t.rows = {{T("Elektra")}, {T("ELEKTRA")}, {T("Élektra")}, {DbValue::Null()}, {DbValue::Empty()}};
    EXPECT_EQ(Texts(RunQuery("SELECT Výrobce FROM t GROUP BY Výrobce", t), 0),
              std::vector<std::string>({"Elektra", "Élektra", "<null>"}));
}

TEST(SqlEval, OrderByCzechTextsIsStableAndPutsNullsFirst) {
    DbTable t;
    t.columns = {{"Výrobce", kDbText, 50}, {"Pořadí", kDbLong, 4}};
    const char* names[] = {"Dům", "Čáp", "Cihla", "chata", "hrad", "ábel", "Abel", "Čáp", "", "Zámek", "žula"};
    // Pořadí holds the input position, which the stability checks below read back. The bound of 11
    // has to follow the length of names, and the null row after the loop takes the next position.
    for (int i = 0; i < 11; ++i) t.rows.push_back({T(names[i]), DbValue::Int(i)});
    t.rows.push_back({DbValue::Null(), DbValue::Int(11)});

    const DbTable asc = RunQuery("SELECT * FROM Luminaires ORDER BY [Výrobce] ASC", t);
    EXPECT_EQ(Texts(asc, 0), std::vector<std::string>({"<null>", "", "Abel", "ábel", "Cihla", "Čáp", "Čáp", "Dům",
                                                       "hrad", "chata", "Zámek", "žula"}));
    // The two equal "Čáp" keep their input order (1 before 7).
    EXPECT_EQ(asc.rows[5][1].i, 1);
    EXPECT_EQ(asc.rows[6][1].i, 7);

    // The sort column is not in the select list, so the order has to come from the source rows
    // rather than the result. Descending order turns the keys round but not the ties: position 1
    // still comes before 7.
    const DbTable desc = RunQuery("SELECT [Pořadí] FROM t WHERE [Výrobce] LIKE 'č*' OR Výrobce = 'dům' "
                             "ORDER BY [Výrobce] DESC", t);
    ASSERT_EQ(desc.columns.size(), 1u);
    ASSERT_EQ(desc.rows.size(), 3u);
    EXPECT_EQ(desc.rows[0][0].i, 0);  // Dům
    EXPECT_EQ(desc.rows[1][0].i, 1);  // Čáp, still stable
    EXPECT_EQ(desc.rows[2][0].i, 7);
}

// Without rows no condition is ever evaluated, so the error can only come from checking the names
// beforehand. The four statements put the unknown name in the select list, WHERE, ORDER BY and
// GROUP BY in turn. Parsing succeeds, as ParseSelect is given no columns to check against.
TEST(SqlEval, ExecuteRefusesUnknownColumnsEvenWithoutRows) {
    DbTable empty;
    empty.columns = {{"Věta", kDbDouble, 8}};
    const char* statements[] = {"SELECT Kód FROM t", "SELECT * FROM t WHERE Kód = 1", "SELECT * FROM t ORDER BY Kód",
                                "SELECT Kód FROM t GROUP BY Kód"};
    for (const char* sql : statements) {
        SelectQuery q;
        std::string error;
        ASSERT_TRUE(ParseSelect(sql, q, error)) << sql;
        DbTable result;
        EXPECT_FALSE(ExecuteSelect(q, empty, result, error)) << sql;
        EXPECT_EQ(error, "unknown column [Kód]") << sql;
    }
}

TEST(SqlEval, CompareValuesOrdersMixedTypes) {
    // Listed in rising order: null, then numbers and booleans by value, then texts.
    // Currency(-5000) lies between -1 and 0 because currency counts ten-thousandths, giving -0.5.
    // "10" comes before "9" since texts compare by character, and "a" before "A" shows that case
    // still breaks a tie here, although grouping ignores it.
    const DbValue ordered[] = {DbValue::Null(), DbValue::Bool(true), DbValue::Int(-1, kVtI2) /* = true */,
                               DbValue::Currency(-5000), DbValue::Real(0), DbValue::Int(3), T("10"), T("9"),
                               T("a"), T("A"), T("č")};
    EXPECT_EQ(CompareValues(DbValue::Null(), DbValue::Empty()), 0);
    EXPECT_EQ(CompareValues(ordered[1], ordered[2]), 0);
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        // Pair 1 is true against -1, the equal pair checked above, so neither strict comparison
        // would hold for it.
        if (i == 1) continue;
        EXPECT_LT(CompareValues(ordered[i], ordered[i + 1]), 0) << i;
        EXPECT_GT(CompareValues(ordered[i + 1], ordered[i]), 0) << i;
    }
}

// Sorting with each row's collation key computed once gives the order of
// CompareValues, stable, ascending and descending, over mixed cells.
TEST(SortRowsBy, KeysOnceGiveTheOrderOfCompareValues) {
    // The first column mixes texts that differ only in case, a number, a NaN, Null and Empty; the
    // second column settles the ties that remain.
    const std::vector<std::vector<DbValue>> table = {
        {T("Čáp"), N(2)},  {T("cyklus"), N(1)}, {T("chata"), N(2)}, {DbValue::Empty(), N(3)},
        {T("Hrad"), N(1)}, {N(10), N(2)},       {T("čáp"), N(1)},   {T("Čáp"), N(1)},
        {N(std::nan("")), N(2)}, {T("žába"), N(3)}, {T("hrad"), N(2)}, {DbValue::Null(), N(1)},
    };
    for (const bool descending : {false, true}) {
        // Sorting moves row numbers and leaves the table as it is, so both results are lists of
        // indices that can be compared directly.
        std::vector<std::size_t> rows(table.size());
        for (std::size_t r = 0; r < rows.size(); ++r) rows[r] = r;
        std::vector<std::size_t> expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [&](std::size_t x, std::size_t y) {
            for (const std::size_t c : {std::size_t{0}, std::size_t{1}}) {
                const int k = CompareValues(table[x][c], table[y][c]);
                // Only the first column turns round, which mirrors the {descending, false} given
                // to SortRowsBy below.
                if (k != 0) return (c == 0 && descending) ? k > 0 : k < 0;
            }
            return false;
        });
        SortRowsBy(table, {0, 1}, {descending, false}, rows);
        EXPECT_EQ(rows, expected) << descending;
    }
    // Only some of the rows are handed over: the text rows, without 3, 5, 8 and 11. SortRowsBy has
    // to order just the indices it gets.
    std::vector<std::size_t> rows = {0, 1, 2, 4, 6, 7, 9, 10};
    SortRowsBy(table, {0}, {false}, rows);
    // c, č (lower case first), h, ch, ž; equal texts keep their order.
    EXPECT_EQ(rows, (std::vector<std::size_t>{1, 6, 0, 7, 10, 4, 2, 9}));
}

}  // namespace
}  // namespace korvel
