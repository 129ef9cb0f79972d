/*
 * Checks the dBASE reader against tables built in memory by BuildDbf and against files on disk.
 * Most cases pass table bytes and memo bytes straight to ParseDbf, then compare columns and rows,
 * or expect a failed status with a message. Sample supplies the valid table that the damage cases
 * cut or patch byte by byte. One case writes a table and its memo to a temporary folder to cover
 * ReadDbfTable and the lookup of the memo file beside it.
 */
#include "dbaccess/readers/dbf_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dbaccess/readers/tests/dbf_fixture.h"
#include "dbaccess/xls/xls_workbook.h"
#include "platform/cp1250.h"

namespace korvel {
namespace {

using korvel::testing::BuildDbf;
using korvel::testing::DbfFieldDesc;
using korvel::testing::DbfRecord;
using orvia::Utf8ToCp1250;

// The widths add up to 74, so a record takes 75 bytes with its deletion flag, and the header takes
// 32 + 8 * 32 + 1 = 289 bytes. The damage cases below patch offsets in this layout, so a change
// here can shift what they hit.
const std::vector<DbfFieldDesc> kFields = {
    {Utf8ToCp1250("NÁZEV"), 'C', 20}, {"POCET", 'N', 5},   {"CENA", 'N', 10, 2}, {"VELKY", 'N', 12},
    {"KOEF", 'F', 8, 3},              {"DATUM", 'D', 8},   {"PLATI", 'L', 1},    {"POZN", 'M', 10}};

// Block 0 is the 512-byte header and the text fills block 1, so a record refers to it with memo
// number "1". Text and its two end marks must fit into 512 bytes, because the resize cuts the
// rest.
std::string MemoFile(const std::string& text) {
    std::string dbt(512, '\0');
    dbt[0] = 2;  // next free block
    dbt += text + "\x1A\x1A";
    dbt.resize(1024, '\0');
    return dbt;
}

// Three records: a full one whose text ends in extra blanks, a deleted one, and one with nothing
// but a '?' in the logical field. With a 289-byte header and three 75-byte records, the table has
// 515 bytes including the end mark.
std::string Sample() {
    return BuildDbf(kFields, {{{Utf8ToCp1250("Žluťoučký kůň  "), "42", "1234.56", "123456789012", "-0.125",
                                "20240229", "T", "1"}},
                              {{"smazaný", "1"}, /*deleted=*/true},
                              {{"", "", "", "", "", "", "?", ""}}});
}

TEST(DbfReaderTest, ReadsEveryFieldTypeAndSkipsDeletedRecords) {
    DbTable t;
    orvia::Status status;
    ASSERT_TRUE((status = ParseDbf(Sample(), MemoFile(Utf8ToCp1250("Poznámka ke svítidlu")), t)).ok())
        << status.Text();
    const std::vector<std::pair<std::string, int>> expected = {
        {"NÁZEV", kDbText}, {"POCET", kDbLong}, {"CENA", kDbDouble}, {"VELKY", kDbDouble},
        {"KOEF", kDbDouble}, {"DATUM", kDbDate}, {"PLATI", kDbBoolean}, {"POZN", kDbMemo}};
    ASSERT_EQ(t.columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.columns[i].storedName, expected[i].first);
        EXPECT_EQ(t.columns[i].type, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(t.columns[0].size, 20);

    ASSERT_EQ(t.rows.size(), 2u);
    // The trailing blanks of the text are gone. The 5-digit count comes back as a 32-bit integer,
    // while 123456789012 exceeds 32 bits and its 12-digit column is read as Double. 45351 is
    // 2024-02-29, counted in days from 1899-12-30.
    const std::vector<DbValue> first = {DbValue::Text("Žluťoučký kůň"), DbValue::Int(42, kVtI4),
                                        DbValue::Real(1234.56),          DbValue::Real(123456789012.0),
                                        DbValue::Real(-0.125),           DbValue::Date(45351),
                                        DbValue::Bool(true),             DbValue::Text("Poznámka ke svítidlu")};
    EXPECT_EQ(t.rows[0], first);
    // Blank text and memo fields read as empty text, whereas blank numbers and dates and an
    // undecided logical read as Null.
    const std::vector<DbValue> blank = {DbValue::Text(""), DbValue::Null(), DbValue::Null(), DbValue::Null(),
                                        DbValue::Null(),   DbValue::Null(), DbValue::Null(), DbValue::Text("")};
    EXPECT_EQ(t.rows[1], blank);
}

TEST(DbfReaderTest, LogicalDateAndNumberForms) {
    const std::vector<std::pair<std::string, DbValue>> logical = {
        {"T", DbValue::Bool(true)},   {"t", DbValue::Bool(true)},   {"Y", DbValue::Bool(true)},
        {"y", DbValue::Bool(true)},   {"F", DbValue::Bool(false)},  {"f", DbValue::Bool(false)},
        {"N", DbValue::Bool(false)},  {"n", DbValue::Bool(false)},  {"?", DbValue::Null()},
        {" ", DbValue::Null()}};
    // Day 0 is 1899-12-30, so 1900-01-01 is 2, and 1800-01-01, which lies 36524 days earlier, is
    // -36522. The Null cases are a 29 February in a common year, month 13, a date one digit short,
    // and letters.
    const std::vector<std::pair<std::string, DbValue>> dates = {
        {"18991230", DbValue::Date(0)},    {"19000101", DbValue::Date(2)}, {"18000101", DbValue::Date(-36522)},
        {"20230229", DbValue::Null()},     {"20241301", DbValue::Null()},  {"2024051", DbValue::Null()},
        {"abcdefgh", DbValue::Null()}};
    // The column has no decimals, so "1.5" does not fit its integer type and reads as Null instead
    // of being rounded. Asterisks are what dBASE stores when a number is too wide for its field.
    const std::vector<std::pair<std::string, DbValue>> counts = {
        {"-1234", DbValue::Int(-1234)}, {"*****", DbValue::Null()}, {"1.5", DbValue::Null()}};
    std::vector<DbfRecord> records;
    // One record carries one case from each list, and the shorter lists are padded with empty
    // values. The 10 is the length of the longest list; a longer list needs a higher count, or the
    // checks below index past the last row.
    for (std::size_t i = 0; i < 10; ++i)
        records.push_back({{i < logical.size() ? logical[i].first : "",
                            i < dates.size() ? dates[i].first : "", i < counts.size() ? counts[i].first : ""}});
    DbTable t;
    orvia::Status status;
    ASSERT_TRUE((status = ParseDbf(BuildDbf({{"L", 'L', 1}, {"D", 'D', 8}, {"N", 'N', 5}}, records), "", t)).ok())
        << status.Text();
    ASSERT_EQ(t.rows.size(), records.size());
    for (std::size_t i = 0; i < logical.size(); ++i) EXPECT_EQ(t.rows[i][0], logical[i].second) << logical[i].first;
    for (std::size_t i = 0; i < dates.size(); ++i) EXPECT_EQ(t.rows[i][1], dates[i].second) << dates[i].first;
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_EQ(t.rows[i][2], counts[i].second) << counts[i].first;
}

TEST(DbfReaderTest, DamagedFilesFailWithAMessage) {
    const std::string good = Sample();
    DbTable t;
    orvia::Status status;
    // Every cut short of the optional end-of-file mark loses records or fields.
    for (std::size_t size = 0; size + 1 < good.size(); ++size) {
        // The cuts run from 0 to 513 of the 515 bytes, so the last one lacks a single byte of the
        // third record.
        EXPECT_FALSE((status = ParseDbf(good.substr(0, size), "", t)).ok()) << size;
        EXPECT_FALSE(status.Text().empty());
        // The same table object is passed to each call, so a failed parse has to leave it without
        // columns and rows.
        EXPECT_TRUE(t.rows.empty() && t.columns.empty());
    }
    EXPECT_TRUE((status = ParseDbf(good.substr(0, good.size() - 1), "", t)).ok()) << status.Text();

    std::string hugeCount = good;
    // Byte 7 is the highest byte of the record count, which turns 3 records into 0x7F000003, over
    // two thousand million.
    hugeCount[7] = '\x7F';
    EXPECT_FALSE((status = ParseDbf(hugeCount, "", t)).ok());
    EXPECT_NE(status.Text().find("truncated"), std::string::npos) << status.Text();

    std::string longField = good;
    longField[32 + 16] = '\xFF';  // first field longer than the record
    EXPECT_FALSE((status = ParseDbf(longField, "", t)).ok());

    std::string foxPro = good;
    // Byte 0 is the version byte; the rest of the table is still valid, so only this value can
    // cause the refusal.
    foxPro[0] = '\x30';
    EXPECT_FALSE((status = ParseDbf(foxPro, "", t)).ok());

    // A memo reference past the end of the memo file reads as empty text.
    ASSERT_TRUE((status = ParseDbf(good, MemoFile("x").substr(0, 600), t)).ok()) << status.Text();
    // At 512 bytes a block this reference lies about 512 thousand million bytes into the memo
    // file, which also exceeds a 32-bit offset.
    ASSERT_TRUE(
        (status = ParseDbf(BuildDbf(kFields, {{{"", "", "", "", "", "", "", "999999999"}}}), MemoFile("x"), t))
            .ok());
    EXPECT_EQ(t.rows[0][7], DbValue::Text(""));
}

TEST(DbfReaderTest, ReadsFilesWithTheirMemoAndNamesTheTable) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("korvel_dbf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "Svítidla.DBF").string();
    std::ofstream(path, std::ios::binary) << Sample();
    // The table ends in .DBF and the memo in .dbt, so the memo has to be found although the case
    // of the two extensions differs. Each stream is a temporary that closes at the end of its
    // statement, before the read.
    std::ofstream((dir / "Svítidla.dbt").string(), std::ios::binary) << MemoFile(Utf8ToCp1250("Řádek"));
    DbTable t;
    orvia::Status status;
    ASSERT_TRUE((status = ReadDbfTable(path, t)).ok()) << status.Text();
    EXPECT_EQ(t.rows[0][7], DbValue::Text("Řádek"));
    EXPECT_FALSE((status = ReadDbfTable((dir / "chybí.dbf").string(), t)).ok());
    EXPECT_FALSE(status.Text().empty());
    std::filesystem::remove_all(dir);

    // The folder is already removed here, so the name has to come from the path alone. A backslash
    // counts as a separator too, and a dot in a folder name does not start an extension.
    EXPECT_EQ(DbfTableName(path), "Svítidla");
    EXPECT_EQ(DbfTableName("C:\\data\\ceník.dbf"), "ceník");
    EXPECT_EQ(DbfTableName("dir.x/soubor"), "soubor");
}

// A header may declare thousands of fields of width 0: each 1-byte record
// would become thousands of values (a 74 KB file, over a gigabyte).
TEST(DbfReaderTest, RefusesZeroWidthFieldsAndTablesBeyondTheCellCap) {
    DbTable t;
    orvia::Status status;
    // The header takes 32 + 2000 * 32 + 1 = 64033 bytes and each record just its flag byte, so
    // 73034 bytes describe 18 million values.
    const std::string zeroWidth = BuildDbf(std::vector<DbfFieldDesc>(2000, {"F", 'C', 0}), std::vector<DbfRecord>(9000));
    ASSERT_GT(zeroWidth.size(), 70000u);
    EXPECT_FALSE((status = ParseDbf(zeroWidth, "", t)).ok());
    EXPECT_NE(status.Text().find("width 0"), std::string::npos) << status.Text();
    EXPECT_TRUE(t.columns.empty());

    // A single field of width 0 beside a normal one is enough for a refusal.
    EXPECT_FALSE((status = ParseDbf(BuildDbf({{"A", 'C', 3}, {"B", 'C', 0}}, {{{"x"}}}), "", t)).ok());

    // 256 one-byte fields: one row more than 2^22 cells is refused before
    // anything is read.
    const std::vector<DbfFieldDesc> narrow(256, {"F", 'C', 1});
    // 256 * 16385 = 4194560 cells, against a cap of 4194304 that 16384 rows would meet exactly.
    EXPECT_FALSE((status = ParseDbf(BuildDbf(narrow, std::vector<DbfRecord>(16385)), "", t)).ok());
    EXPECT_NE(status.Text().find("cells"), std::string::npos) << status.Text();
    EXPECT_TRUE(t.rows.empty());
}

TEST(DbfReaderTest, ReadsATenThousandRowTable) {
    std::vector<DbfRecord> records;
    for (int i = 1; i <= 10000; ++i)
        records.push_back({{Utf8ToCp1250("Svítidlo ") + std::to_string(i), std::to_string(i % 1000),
                            std::to_string(i) + ".25", "", "", "20240101", i % 2 ? "T" : "F", ""}});
    DbTable t;
    orvia::Status status;
    ASSERT_TRUE((status = ParseDbf(BuildDbf(kFields, records), "", t)).ok()) << status.Text();
    ASSERT_EQ(t.rows.size(), 10000u);
    // Row index 9998 is record 9999: its count is 9999 % 1000 = 999, and being odd it is stored as
    // "T". The .25 has an exact binary form, so the comparison of the price needs no tolerance.
    EXPECT_EQ(t.rows[9998][0], DbValue::Text("Svítidlo 9999"));
    EXPECT_EQ(t.rows[9998][1], DbValue::Int(999, kVtI4));
    EXPECT_EQ(t.rows[9998][2], DbValue::Real(9999.25));
    EXPECT_EQ(t.rows[9998][5], DbValue::Date(45292));  // 2024-01-01
    EXPECT_EQ(t.rows[9998][6], DbValue::Bool(true));
}

}  // namespace
}  // namespace korvel
