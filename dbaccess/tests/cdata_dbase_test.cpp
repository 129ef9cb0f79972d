// dBASE folders through CData: each .dbf file a table, read, never written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dbaccess/cdata.h"
#include "dbaccess/readers/tests/dbf_fixture.h"
#include "platform/cp1250.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;
using orvia::Utf8ToCp1250;

// Writes small dBASE files into a temporary folder and opens that folder, or a single file in it,
// as a database through CData. The fixture mixes live and deleted records, an empty table and a
// text file, so listing and reading must both filter what they find. Names go in as CP1250 and are
// expected back as UTF-8. The tests cover opening, then reading and searching, then the refusal of
// changes, and rely on the locale values that SetUp installs and TearDown resets.
class CDataDbaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        CData::SetLocaleValues('.', 2, 3);
        // CENA has four decimals and is read as a double, while VETA has none and is read as a
        // long.
        const std::vector<DbfFieldDesc> fields = {
            {"VETA", 'N', 5}, {"NAZEV", 'C', 20}, {"CENA", 'N', 10, 4}, {"PLATI", 'L', 1}};
        // The second record is marked deleted, so the rows 5, 7 and 9 get the indexes 0, 1 and 2.
        Write("svitidla.dbf", BuildDbf(fields, {{{"5", Utf8ToCp1250("Čtverec"), "12.5", "T"}},
                                                {{"6", "smazaný"}, /*deleted=*/true},
                                                {{"7", Utf8ToCp1250("Žluťoučký kůň"), "2.5678", "F"}},
                                                {{"9", "cihla", "100", "T"}}}));
        // The upper-case extension must be recognised as well, and the table name keeps the case
        // of the file name.
        Write("PRAZDNA.DBF", BuildDbf({{"KOD", 'N', 5}}, {}));
        // Must not appear among the tables.
        Write("pozn.txt", "not a table");
        path_ = (dir_ / "svitidla.dbf").string();
    }
    void TearDown() override { CData::ResetLocaleValues(); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    static std::string Text(CData& db, const std::string& col, int decimals = -1) {
        std::string text;
        db.GetStringValue(col, text, -1, decimals);
        return text;
    }

    // Declared before dir_, whose initialiser reads its path.
    const orvia::testing::TempFolder temp_;
    const std::filesystem::path dir_{temp_.Path()};
    std::string path_;
};

TEST_F(CDataDbaseTest, TheFolderIsTheDatabaseAndEachDbfFileATable) {
    // The import opens the folder with the converted file's number as
    // parameter; parameters after ";" do not change the database.
    for (const std::string type : {"dBASE III", "dBASE III;Database=svitidla", "dbase iii"}) {
        CData db;
        ASSERT_EQ(db.Open(dir_.string() + "/", type, 0, 0), 1) << type;
        EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"PRAZDNA", "svitidla"}));
        EXPECT_EQ(db.m_nTableCount, 2);
        // The type is returned as it was passed, with its case and parameters, although matching
        // ignores both.
        EXPECT_EQ(db.GetFileType(), type);
        EXPECT_EQ(db.ReOpen(), 1);
        EXPECT_EQ(db.m_nTableCount, 2);
    }
    CData one;
    // A path to one file limits the database to that table, even though the folder holds another.
    ASSERT_EQ(one.Open(path_, "dBASE III", 0, 0), 1);
    EXPECT_EQ(one.m_saTables, (std::vector<std::string>{"svitidla"}));

    CData db;
    EXPECT_EQ(db.Open((dir_ / "chybí").string(), "dBASE III", 0, 0), 0);
    // "dBASE II" is a prefix of the accepted "dBASE III", so a loose comparison of the type would
    // let it through.
    EXPECT_EQ(db.Open(dir_.string(), "dBASE II", 0, 0), 0);
    EXPECT_EQ(db.IsOpen(), 0);
}

TEST_F(CDataDbaseTest, ReadsRowsWithoutDeletedRecordsAndFindsByCriteria) {
    CData db;
    ASSERT_EQ(db.Open(dir_.string(), "dBASE III", 0, 0), 1);
    ASSERT_EQ(db.OpenTable("svitidla"), 1);
    EXPECT_EQ(db.m_nRowCount, 3);
    EXPECT_EQ(db.m_saColNames, (std::vector<std::string>{"VETA", "NAZEV", "CENA", "PLATI"}));
    EXPECT_EQ(db.m_aColTypes, (std::vector<int>{kDbLong, kDbText, kDbDouble, kDbBoolean}));
    EXPECT_EQ(db.m_aColSizes[1], 20);
    ASSERT_EQ(db.Find(10, "[VETA]=7"), 1);
    // Third record in the file but second row, because the deleted one before it is not counted.
    EXPECT_EQ(db.m_nCurrentRow, 1);
    EXPECT_EQ(Text(db, "NAZEV"), "Žluťoučký kůň");
    EXPECT_EQ(Text(db, "CENA", 2), "2.57");
    EXPECT_EQ(Text(db, "CENA"), "2.57");  // no decimals in the name: the locale's
    EXPECT_EQ(Text(db, "PLATI"), "Ne");
    EXPECT_EQ(db.Find(10, "[VETA]=6"), 0);  // deleted
    ASSERT_EQ(db.CloseTable(), 1);
    // The index follows m_saTables, where PRAZDNA comes first, so this opens the empty table and
    // leaves no current row.
    ASSERT_EQ(db.OpenTable(0), 1);
    EXPECT_EQ(db.m_nRowCount, 0);
    EXPECT_EQ(db.m_nCurrentRow, -1);
}

TEST_F(CDataDbaseTest, EveryWriteIsRefused) {
    orvia::RecordingMessageHost host;
    CData db;
    db.SetMessageHost(&host);
    db.m_bShowErrors = 1;
    ASSERT_EQ(db.Open(dir_.string(), "dBASE III", 0, 0), 1);
    ASSERT_EQ(db.OpenTable("svitidla"), 1);
    EXPECT_EQ(db.SetStringValue(0, "11", 0), 0);
    EXPECT_EQ(db.AddRow(), 0);
    EXPECT_EQ(db.RenameTable("nova", "svitidla"), 0);
    EXPECT_EQ(db.DeleteTable(""), 0);
    EXPECT_EQ(db.CloseTable(), 1);
    db.AddColBeforeCreateTable("KOD", kDbLong, 0, -2);
    EXPECT_EQ(db.CreateTable("nova"), 0);
    // One message for each of the five refused calls: SetStringValue, AddRow, RenameTable,
    // DeleteTable and CreateTable. The count is taken before Copy is tried.
    EXPECT_EQ(host.shown.size(), 5u);
    EXPECT_EQ(db.Copy((dir_ / "kopie").string()), 0);  // no dBASE database can be made
    EXPECT_FALSE(fs::exists(dir_ / "nova.dbf"));
    // Reopening lists the folder again, so a table added or removed by a refused call would change
    // the count.
    EXPECT_EQ(db.ReOpen(), 1);
    EXPECT_EQ(db.m_nTableCount, 2);
}

}  // namespace
}  // namespace korvel::testing
