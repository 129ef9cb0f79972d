// Access databases of the original engine through CData: read, never written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dbaccess/cdata.h"
#include "dbaccess/readers/tests/jet4_fixture.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

// Builds an Access file in memory, writes it to a temporary folder and drives CData over it, so
// the results can be checked against known rows. The fixture keeps the written bytes beside the
// path, which lets a test prove after closing that refused writes left the file alone. The tests
// go from opening and listing, through reading and searching, to refused writes and finally a copy
// that does accept them. The list below includes MSysObjects, which the copy leaves out.
const std::vector<std::string> kAllTables = {"MSysObjects", "Svítidla", "Prázdná"};

// Column order matters, as tests also address columns by index. The ";2" in a stored name gives
// the decimals: "Cena;2" is shown as "Cena" with 2 decimals, while names without a suffix report
// -2.
Jet4Table Luminaires() {
    Jet4Table t;
    t.name = "Svítidla";
    t.columns = {{"Věta", kJetLong}, {"Název", kJetText, 40}, {"Cena;2", kJetDouble},
                 {"Aktivní", kJetBool}, {"Poznámka", kJetMemo}};
    // A true flag is stored as a cell and a false one as no cell at all, which must still read as
    // "Ne".
    auto row = [](std::int32_t n, const std::string& name, double price, bool on) {
        return Jet4Row{{Le(n), Ucs2(name), Le(price), on ? Jet4Cell(Le<std::uint8_t>(1)) : std::nullopt,
                        Ucs2("Poznámka " + name)}};
    };
    // The numbers skip 8 so that a search for it can fail, and 2.5678 rounds differently at two
    // and three decimals.
    t.rows = {row(5, "Čtverec", 12.5, true), row(7, "Žluťoučký kůň", 2.5678, false), row(9, "cihla", 100, true)};
    return t;
}

class CDataAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locale values are static and outlive the test, so TearDown has to reset them.
        CData::SetLocaleValues('.', 2, 3);
        Jet4Table empty;
        empty.name = "Prázdná";
        empty.columns = {{"Kód", kJetLong}};
        bytes_ = BuildJet4({Luminaires(), empty});
        path_ = (dir_ / "svitidla.mdb").string();
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a test opens it.
        std::ofstream(path_, std::ios::binary) << bytes_;
    }
    void TearDown() override { CData::ResetLocaleValues(); }
    std::string FileBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Row -1 means the current row, so the result depends on the last Find or OpenTable. Decimals
    // of -1 leave the rounding to the column.
    static std::string Text(CData& db, const std::string& col, int decimals = -1) {
        std::string text;
        db.GetStringValue(col, text, -1, decimals);
        return text;
    }

    // Must stay above dir_, which is initialised from it in declaration order.
    const orvia::testing::TempFolder temp_;
    const std::filesystem::path dir_{temp_.Path()};
    std::string bytes_;
    std::string path_;
};

TEST_F(CDataAccessTest, OpensWithAccessOrEmptyTypeAndListsEveryTable) {
    for (const char* type : {"Access", ""}) {
        CData db;
        ASSERT_EQ(db.Open(path_, type, 0, 0), 1) << type;
        EXPECT_EQ(db.m_saTables, kAllTables);
        EXPECT_EQ(db.m_nTableCount, 3);
        EXPECT_EQ(db.GetFileType(), "");
        EXPECT_EQ(db.GetFileName(), path_);
        // Reopening has to rebuild the table list, not append to it.
        EXPECT_EQ(db.ReOpen(), 1);
        EXPECT_EQ(db.m_saTables, kAllTables);
    }
}

TEST_F(CDataAccessTest, ReadsColumnsRowsAndFindsByCriteria) {
    CData db;
    ASSERT_EQ(db.Open(path_, "Access", 0, 1), 1);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.m_nRowCount, 3);
    EXPECT_EQ(db.m_nCurrentRow, 0);
    EXPECT_EQ(db.m_saColNames, (std::vector<std::string>{"Věta", "Název", "Cena", "Aktivní", "Poznámka"}));
    EXPECT_EQ(db.m_saStoredColNames[2], "Cena;2");
    EXPECT_EQ(db.m_aColTypes, (std::vector<int>{kDbLong, kDbText, kDbDouble, kDbBoolean, kDbMemo}));
    EXPECT_EQ(db.m_aColSizes, (std::vector<int>{4, 40, 8, 1, 0}));
    EXPECT_EQ(db.m_aColDecimals, (std::vector<int>{-2, -2, 2, -2, -2}));

    ASSERT_EQ(db.Find(10, "[Věta]=7"), 1);
    EXPECT_EQ(db.m_nCurrentRow, 1);
    EXPECT_EQ(Text(db, "Název"), "Žluťoučký kůň");
    EXPECT_EQ(Text(db, "Cena"), "2.57");
    EXPECT_EQ(Text(db, "Cena", 3), "2.568");
    EXPECT_EQ(Text(db, "Aktivní"), "Ne");
    EXPECT_EQ(Text(db, "Poznámka"), "Poznámka Žluťoučký kůň");
    // Criteria accept the stored name with its suffix. Of 12.5, 2.5678 and 100 only the last
    // exceeds 50, which is row index 2.
    ASSERT_EQ(db.Find(10, "[Cena;2] > 50", 1), 1);
    EXPECT_EQ(db.m_nCurrentRow, 2);
    EXPECT_EQ(db.Find(10, "[Věta]=8"), 0);
    // A search without a match leaves the current row where it was.
    EXPECT_EQ(db.m_nCurrentRow, 2);

    ASSERT_EQ(db.CloseTable(), 1);
    ASSERT_EQ(db.OpenTable("Prázdná"), 1);
    EXPECT_EQ(db.m_nRowCount, 0);
    EXPECT_EQ(db.m_nCurrentRow, -1);
    ASSERT_EQ(db.CloseTable(), 1);
    // The query uses the name without the suffix. Prices 12.5 and 100 pass, and the descending
    // order puts number 9 before 5, so it is the current row after opening.
    ASSERT_EQ(db.OpenTable("Svítidla", "SELECT * FROM [Svítidla] WHERE [Cena] > 10 ORDER BY [Věta] DESC"), 1);
    EXPECT_EQ(db.m_nRowCount, 2);
    EXPECT_EQ(Text(db, "Věta"), "9");
}

TEST_F(CDataAccessTest, EveryWriteIsRefusedAndTheFileStaysAsItWas) {
    orvia::RecordingMessageHost host;
    CData db;
    db.SetMessageHost(&host);
    ASSERT_EQ(db.Open(path_, "Access", 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.SetStringValue(0, "11", 0), 0);
    EXPECT_EQ(db.AddRow(), 0);
    EXPECT_EQ(db.m_nRowCount, 3);
    EXPECT_TRUE(host.shown.empty());  // silent unless asked

    db.m_bShowErrors = 1;
    EXPECT_EQ(db.SetValue(1, DbValue::Text("Nový")), 0);
    EXPECT_EQ(Text(db, "Název"), "Čtverec");
    EXPECT_EQ(db.RenameTable("Nová", "Svítidla"), 0);
    EXPECT_EQ(db.IsOpenTable("Svítidla"), 1);  // refused before the table was closed
    EXPECT_EQ(db.DeleteTable("Prázdná"), 0);
    EXPECT_EQ(db.CloseTable(), 1);
    db.AddColBeforeCreateTable("Kód", kDbLong, 0, -2);
    EXPECT_EQ(db.CreateTable("Nová"), 0);
    // One message each for SetValue, RenameTable, DeleteTable and CreateTable; the two refusals
    // before m_bShowErrors was set add none.
    ASSERT_EQ(host.shown.size(), 4u);
    EXPECT_NE(host.shown[0].text.find("read-only"), std::string::npos);

    CData source;
    const std::string other = (dir_ / "own.mdb").string();
    ASSERT_EQ(source.Create(other, ""), 1);
    source.AddColBeforeCreateTable("Kód", kDbLong, 0, -2);
    ASSERT_EQ(source.CreateTable("Nová"), 1);
    ASSERT_EQ(source.CloseTable(), 1);
    EXPECT_EQ(source.CopyTable(path_, 0), 0);  // into the Access file
    EXPECT_EQ(CData().Create(path_, ""), 0);

    // Closed before the comparison, so that a write delayed until closing would show up too.
    db.Close();
    EXPECT_EQ(FileBytes(path_), bytes_);
}

TEST_F(CDataAccessTest, CopyGivesAWritableDatabaseOfTheUserTables) {
    const std::string copy = (dir_ / "kopie.mdb").string();
    {
        CData db;
        ASSERT_EQ(db.Open(path_, "", 0, 0), 1);
        // A database cannot be copied onto its own file.
        EXPECT_EQ(db.Copy(path_), 0);
        ASSERT_EQ(db.Copy(copy), 1);
    }
    EXPECT_EQ(FileBytes(copy).substr(0, 15), "SQLite format 3");
    CData db;
    // The copy is SQLite inside, yet opens under the "Access" type and the .mdb name.
    ASSERT_EQ(db.Open(copy, "Access", 0, 0), 1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Svítidla", "Prázdná"}));
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.m_nRowCount, 3);
    EXPECT_EQ(db.m_saStoredColNames[2], "Cena;2");
    ASSERT_EQ(db.Find(10, "[Věta]=7"), 1);
    EXPECT_EQ(Text(db, "Cena"), "2.57");
    EXPECT_EQ(Text(db, "Poznámka"), "Poznámka Žluťoučký kůň");
    EXPECT_EQ(db.SetStringValue(1, "Kruh", -1), 1);
    EXPECT_EQ(Text(db, "Název"), "Kruh");
}

}  // namespace
}  // namespace korvel::testing
