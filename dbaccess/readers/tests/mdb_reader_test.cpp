/*
 * Runs the Access reader on a Jet 4 file that the fixture writes afresh for each test. The file
 * holds a table with every column type, an empty table, a query and a linked table. The tests
 * compare listed names and read values with what was put in, then repeat the calls on files that
 * are no databases and on damaged copies of the same bytes. Those copies depend on the page order
 * of BuildJet4.
 */
#include "dbaccess/readers/mdb_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>

#include "dbaccess/readers/tests/jet4_fixture.h"
#include "platform/tests/temp_folder.h"

namespace korvel {
namespace {

using namespace korvel::testing;
namespace fs = std::filesystem;

const std::string kGuid("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16);

// 1650 characters make 3300 bytes in UCS-2: too long to stay in the row, yet within the 4080 bytes
// that a single row can take on a page.
std::string LongCzechText() {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "Dlouhá řeč ";
    return s;
}

// The tests address columns by position and rows by their order without the deleted one, so new
// columns and rows belong at the end. The catalogue flags stay 0, which makes it a user table.
Jet4Table Luminaires() {
    Jet4Table t;
    t.name = "Svítidla";
    t.columns = {{"Zapnuto", kJetBool}, {"Bajt", kJetByte},     {"Kusů", kJetInt},
                 {"Číslo", kJetLong},   {"Cena", kJetMoney},    {"Jednoduché", kJetFloat},
                 {"Výkon;2", kJetDouble}, {"Datum", kJetDate},   {"Název", kJetText, 50},
                 {"Poznámka", kJetMemo}, {"Obrázek", kJetOle},  {"Klíč", kJetGuid}};
    t.rows.push_back({{Le<std::uint8_t>(1), Le<std::uint8_t>(200), Le<std::int16_t>(-1234),
                       Le<std::int32_t>(2000000000), Le<std::int64_t>(123456789), Le(1.5f), Le(2.5678),
                       Le(45000.25), Ucs2("Žluťoučký kůň"), Ucs2("Krátká poznámka"), std::string("\x01\x02"),
                       kGuid}});
    t.rows.push_back({std::vector<Jet4Cell>(12)});  // false and Null everywhere
    t.rows.push_back({{Le<std::uint8_t>(1), Le<std::uint8_t>(7)}, /*deleted=*/true});
    Jet4Row compressed;
    compressed.cells.resize(12);
    // Only cells 0, 4, 8 and 9 are set. The name uses the one-byte text form and the memo goes to
    // its own page, the two storage forms that the first row does not use.
    compressed.cells[0] = Le<std::uint8_t>(1);
    compressed.cells[4] = Le<std::int64_t>(-5);
    compressed.cells[8] = CompressedUcs2("Plain ASCII");
    compressed.cells[9] = Ucs2(LongCzechText());
    t.rows.push_back(compressed);
    return t;
}

class MdbReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Jet4Table empty;
        empty.name = "Prázdná";
        empty.columns = {{"Text", kJetText, 10}};
        bytes_ = BuildJet4({Luminaires(), empty}, {{"Dotaz", 5}, {"Propojená", 6}});
        path_ = Write("svitidla.mdb", bytes_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string p = (dir_ / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Declared before dir_ because members are initialised in this order and dir_ takes its path
    // from it.
    const orvia::testing::TempFolder temp_;
    const std::filesystem::path dir_{temp_.Path()};
    std::string bytes_;
    std::string path_;
};

TEST_F(MdbReaderTest, ListsTablesInCatalogueOrderWithoutQueriesOrLinks) {
    std::vector<std::string> names;
    orvia::Status status;
    ASSERT_TRUE((status = ListMdbTables(path_, names)).ok()) << status.Text();
    // The order is that of the catalogue, not alphabetical, and the catalogue lists itself first.
    EXPECT_EQ(names, (std::vector<std::string>{"MSysObjects", "Svítidla", "Prázdná"}));
    ASSERT_TRUE((status = ListMdbTables(path_, names, MdbTableKinds::kUserOnly)).ok()) << status.Text();
    // The vector still held three names before this call, so the function has to replace its
    // content, not append to it.
    EXPECT_EQ(names, (std::vector<std::string>{"Svítidla", "Prázdná"}));
    EXPECT_TRUE(HasMdbSignature(path_));
}

TEST_F(MdbReaderTest, ReadsEveryColumnTypeWithExactValues) {
    DbTable t;
    orvia::Status status;
    ASSERT_TRUE((status = ReadMdbTable(path_, "Svítidla", t)).ok()) << status.Text();
    const std::vector<std::pair<std::string, int>> expected = {
        {"Zapnuto", kDbBoolean}, {"Bajt", kDbByte},   {"Kusů", kDbInteger},  {"Číslo", kDbLong},
        {"Cena", kDbCurrency},   {"Jednoduché", kDbSingle}, {"Výkon;2", kDbDouble}, {"Datum", kDbDate},
        {"Název", kDbText},      {"Poznámka", kDbMemo}, {"Obrázek", kDbText}, {"Klíč", kDbText}};
    ASSERT_EQ(t.columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.columns[i].storedName, expected[i].first);
        EXPECT_EQ(t.columns[i].type, expected[i].second) << expected[i].first;
    }
    // The file stores the width as 100 bytes; the reader reports characters.
    EXPECT_EQ(t.columns[8].size, 50);
    EXPECT_EQ(t.columns[4].size, 8);

    ASSERT_EQ(t.rows.size(), 3u) << "the deleted row is left out";
    const auto& r = t.rows[0];
    EXPECT_EQ(r[0], DbValue::Bool(true));
    // 200 is above 127, so reading the byte as signed would give -56.
    EXPECT_EQ(r[1], DbValue::Int(200, kVtUi1));
    EXPECT_EQ(r[2], DbValue::Int(-1234, kVtI2));
    EXPECT_EQ(r[3], DbValue::Int(2000000000, kVtI4));
    // Counted in 1/10000, so this is 12345.6789 and compares exactly.
    EXPECT_EQ(r[4], DbValue::Currency(123456789));
    EXPECT_EQ(r[5], DbValue::Real(1.5, kVtR4));
    EXPECT_EQ(r[6], DbValue::Real(2.5678));
    EXPECT_EQ(r[7], DbValue::Date(45000.25));
    EXPECT_EQ(r[8], DbValue::Text("Žluťoučký kůň"));
    EXPECT_EQ(r[9], DbValue::Text("Krátká poznámka"));
    // The cell holds two bytes in the file, yet an OLE column reads as Null.
    EXPECT_EQ(r[10], DbValue::Null());
    ASSERT_TRUE(r[11].IsText());
    // The first four bytes of a GUID form a little-endian number, so 01 02 03 04 appear reversed
    // in its text.
    EXPECT_NE(r[11].s.find("04030201"), std::string::npos) << r[11].s;

    // A Boolean has no Null state in the file: without a value it reads as false, while the other
    // columns of the same row are Null.
    EXPECT_EQ(t.rows[1][0], DbValue::Bool(false));
    for (std::size_t c = 1; c < t.rows[1].size(); ++c) EXPECT_EQ(t.rows[1][c], DbValue::Null()) << c;

    EXPECT_EQ(t.rows[2][4], DbValue::Currency(-5));
    EXPECT_EQ(t.rows[2][8], DbValue::Text("Plain ASCII"));
    EXPECT_EQ(t.rows[2][9], DbValue::Text(LongCzechText())) << "memo on its own page";
}

TEST_F(MdbReaderTest, TextsStayUtf8WhateverTheEnvironmentAsksOfLibmdb) {
    // Older libmdb reads MDB_ICONV, newer MDBICONV.
    ::setenv("MDB_ICONV", "ISO-8859-2", 1);
    ::setenv("MDBICONV", "ISO-8859-2", 1);
    DbTable t;
    orvia::Status status;
    // The result is kept and asserted only after the variables are unset, because a failing ASSERT
    // returns at once and would leave them set for later tests.
    const bool read = (status = ReadMdbTable(path_, "Svítidla", t)).ok();
    ::unsetenv("MDB_ICONV");
    ::unsetenv("MDBICONV");
    ASSERT_TRUE(read) << status.Text();
    EXPECT_EQ(t.columns[1].storedName, "Bajt");
    // The ů has different bytes in ISO-8859-2 and UTF-8, so this name shows a wrong encoding,
    // which the plain ASCII "Bajt" could not.
    EXPECT_EQ(t.columns[2].storedName, "Kusů");
    EXPECT_EQ(t.rows[0][8], DbValue::Text("Žluťoučký kůň"));
}

TEST_F(MdbReaderTest, EmptyAndUnknownTables) {
    DbTable t;
    orvia::Status status;
    // An empty table is a success with its columns filled in, unlike the unknown names below,
    // which are errors.
    ASSERT_TRUE((status = ReadMdbTable(path_, "Prázdná", t)).ok()) << status.Text();
    EXPECT_EQ(t.columns.size(), 1u);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_FALSE((status = ReadMdbTable(path_, "svítidla", t)).ok()) << "names compare exactly";
    EXPECT_FALSE((status = ReadMdbTable(path_, "Dotaz", t)).ok()) << "a query is no table";
    EXPECT_FALSE(status.Text().empty());
}

TEST_F(MdbReaderTest, RefusesFilesThatAreNotDatabases) {
    std::vector<std::string> names;
    DbTable t;
    orvia::Status status;
    // The text file has the signature words at byte 0 instead of byte 4, and the zero-filled one
    // has the size of two whole pages, so neither the words nor the size alone may pass.
    for (const std::string& p : {(dir_ / "missing.mdb").string(), Write("text.mdb", "Standard Jet DB?"),
                                 Write("empty.mdb", ""), Write("zeros.mdb", std::string(8192, '\0'))}) {
        EXPECT_FALSE(HasMdbSignature(p)) << p;
        EXPECT_FALSE((status = ListMdbTables(p, names)).ok()) << p;
        EXPECT_FALSE(status.Text().empty()) << p;
        EXPECT_FALSE((status = ReadMdbTable(p, "Svítidla", t)).ok()) << p;
    }
}

TEST_F(MdbReaderTest, DamagedDatabasesFailWithoutEndingTheProcess) {
    std::vector<std::string> names;
    DbTable t;
    orvia::Status status;
    // A page map of the second kind pointing far past the end of the file;
    // the maps sit on page 1, the catalogue's first, then the luminaires'.
    auto withMap = [&](std::size_t mapRow) {
        std::string b = bytes_;
        const std::size_t page1 = 4096;
        // Looks up where the map row starts: the offsets on page 1 begin at byte 14, two bytes
        // each, low byte first.
        const std::size_t rowAt = page1 + (static_cast<unsigned char>(b[page1 + 14 + 2 * mapRow]) |
                                           (static_cast<unsigned char>(b[page1 + 15 + 2 * mapRow]) << 8));
        b[rowAt] = 1;
        // Together with the next byte this is page 0x03E7 = 999, while the whole file has 9 pages.
        b[rowAt + 1] = static_cast<char>(0xE7);
        b[rowAt + 2] = 0x03;
        return b;
    };
    const std::string badCatalogue = Write("badcat.mdb", withMap(0));
    EXPECT_FALSE((status = ListMdbTables(badCatalogue, names)).ok());
    const std::string badTable = Write("badtable.mdb", withMap(2));
    // Only the map of one table is damaged here, so the catalogue must still list; the error is
    // due when that table is read.
    EXPECT_TRUE((status = ListMdbTables(badTable, names)).ok()) << status.Text();
    EXPECT_FALSE((status = ReadMdbTable(badTable, "Svítidla", t)).ok());

    // Cut at every 512 bytes: any result, but an answer.
    for (std::size_t size = 512; size < bytes_.size(); size += 512) {
        const std::string p = Write("cut.mdb", bytes_.substr(0, size));
        // The 71 cuts fall inside pages as well as between them. No outcome is asserted, since the
        // point is that both calls return and the process goes on.
        if (ListMdbTables(p, names).ok()) (void)ReadMdbTable(p, "Svítidla", t);
    }
    // A catalogue that cannot be read is an error, not an empty database.
    EXPECT_FALSE((status = ListMdbTables(Write("short.mdb", bytes_.substr(0, 3 * 4096)), names)).ok());
}

}  // namespace
}  // namespace korvel
