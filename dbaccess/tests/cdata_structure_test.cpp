// Creating, renaming, deleting and copying tables and databases.
#include "dbaccess/tests/cdata_fixture.h"

namespace korvel::testing {
namespace {

// The empty class gives these tests a suite name of their own, which gtest needs so that the
// engine parameters can be attached to this suite alone.
class CDataStructureTest : public CDataTest {};
KORVEL_ENGINES(CDataStructureTest);

TEST_P(CDataStructureTest, QueuedDecimalsGoIntoStoredNames) {
    CData db;
    ASSERT_EQ(db.Create(NewPath("names.mdb"), ""), 1);
    // The fourth argument is the number of decimals, with -2 for none. A count is joined to the
    // name by a semicolon, so "Cena" with 2 is stored as "Cena;2" and "Bez" stays as it is. The
    // text column loses its 3 because decimals mean nothing there.
    db.AddColBeforeCreateTable("Cena", kDbDouble, 0, 2);
    db.AddColBeforeCreateTable("Bez", kDbDouble, 0, -2);
    db.AddColBeforeCreateTable("Popis", kDbText, 30, 3);
    db.AddColBeforeCreateTable("A;B", kDbLong, 0, 3);
    // Nothing stands before the semicolon here, so the name is read back whole with -2 decimals,
    // not as an empty name with 2.
    db.AddColBeforeCreateTable(";2", kDbDouble, 0, -2);
    EXPECT_EQ(db.m_nColCount, 5);
    EXPECT_TRUE(db.m_saStoredColNames.empty());  // queuing fills no stored names
    ASSERT_EQ(db.CreateTable("Jména"), 1);
    EXPECT_EQ(db.m_saStoredColNames, (std::vector<std::string>{"Cena;2", "Bez", "Popis", "A;B;3", ";2"}));
    EXPECT_EQ(db.m_saColNames, (std::vector<std::string>{"Cena", "Bez", "Popis", "A;B", ";2"}));
    EXPECT_EQ(db.m_aColDecimals, (std::vector<int>{2, -2, -2, 3, -2}));
    // A new table is open straight away but has no row to stand on, hence count 0 with position
    // -1.
    EXPECT_EQ(db.m_nRowCount, 0);
    EXPECT_EQ(db.m_nCurrentRow, -1);
    EXPECT_EQ(db.GetColIndex("A;B"), 3);
    // With the flag 1 the lookup goes by stored name; the call before it finds the same column by
    // display name.
    EXPECT_EQ(db.GetColIndex("A;B;3", 1), 3);
}

TEST_P(CDataStructureTest, CreateTableNeedsNoOpenTable) {
    CData db;
    MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    db.AddColBeforeCreateTable("X", kDbLong, 0, -2);
    EXPECT_EQ(db.CreateTable("Nová"), 0);
    EXPECT_EQ(db.IsTable("Nová"), 0);
    EXPECT_EQ(db.IsOpenTable("Svítidla"), 1);
    // Closing removes the first reason for refusal, which leaves the taken name as the thing under
    // test.
    db.CloseTable();
    db.AddColBeforeCreateTable("X", kDbLong, 0, -2);
    EXPECT_EQ(db.CreateTable("Svítidla"), 0);  // exists already
}

TEST_P(CDataStructureTest, RenameChecksNamesAndKeepsTheOpenTableOpen) {
    CData db;
    const std::string path = MakeSample(db);
    // The limit is pinned from both sides: 65 characters are refused and 64 are accepted.
    const std::string name64(64, 'n');
    EXPECT_EQ(db.RenameTable(name64 + "n", "Prázdná"), 0);
    for (const char* bad : {"a b", "a.b", "a,b", "a;b"}) EXPECT_EQ(db.RenameTable(bad, "Prázdná"), 0) << bad;
    EXPECT_EQ(db.RenameTable("Jiná", "Chybí"), 0);
    ASSERT_EQ(db.RenameTable(name64, "Prázdná"), 1);
    // The renamed table keeps its place in the list, so an index held by a caller still points to
    // it.
    EXPECT_EQ(db.m_saTables[1], name64);

    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    // With one argument the open table is renamed. Its index, rows and columns must survive, since
    // callers go on using them without reopening.
    ASSERT_EQ(db.RenameTable("Lampy"), 1);
    EXPECT_EQ(db.m_strOpenTable, "Lampy");
    EXPECT_EQ(db.m_nOpenTable, 0);
    EXPECT_EQ(db.m_nRowCount, 3);
    EXPECT_EQ(db.m_saColNames[2], "Cena");
    // Reopening the file reads the names afresh, which proves that the rename reached storage and
    // not just the members in memory.
    db.Close();
    ASSERT_EQ(db.Open(path, "", 0, 0), 1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Lampy", name64}));
    ASSERT_EQ(db.OpenTable("Lampy"), 1);
    EXPECT_EQ(db.m_aColDecimals[2], 2);  // the column description moved along
}

TEST_P(CDataStructureTest, DeleteTable) {
    CData db;
    MakeSample(db);
    EXPECT_EQ(db.DeleteTable("Chybí"), 0);
    ASSERT_EQ(db.OpenTable("Prázdná"), 1);
    ASSERT_EQ(db.DeleteTable(""), 1);  // the open table
    // Deleting the open table also closes it, so no index is left pointing at a table that is
    // gone.
    EXPECT_EQ(db.m_nOpenTable, -1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Svítidla"}));
    ASSERT_EQ(db.DeleteTable("Svítidla"), 1);
    EXPECT_EQ(db.m_nTableCount, 0);
    db.AddColBeforeCreateTable("Svítidla", kDbText, 10, -2);
    EXPECT_EQ(db.CreateTable("Svítidla"), 1);  // the name is free again
}

TEST_P(CDataStructureTest, CopyDatabaseKeepsTablesTypesDecimalsAndRows) {
    CData db;
    const std::string path = MakeSample(db);
    EXPECT_EQ(db.Copy(path, -1), 0);  // never onto itself
    const std::string copy = NewPath("copy.mdb");
    ASSERT_EQ(db.Copy(copy, 1), 1);  // without "Prázdná"
    CData other;
    ASSERT_EQ(other.Open(copy, "", 0, 0), 1);
    EXPECT_EQ(other.m_saTables, (std::vector<std::string>{"Svítidla"}));
    ASSERT_EQ(other.OpenTable("Svítidla"), 1);
    EXPECT_EQ(other.m_nRowCount, 3);
    // Stored names are compared because they carry the decimals; display names alone would not
    // show that ";2" and ";0" were copied.
    EXPECT_EQ(other.m_saStoredColNames, (std::vector<std::string>{"Věta", "Název", "Cena;2", "Příkon;0", "Aktivní"}));
    EXPECT_EQ(other.m_aColTypes, (std::vector<int>{kDbLong, kDbText, kDbDouble, kDbLong, kDbBoolean}));
    EXPECT_EQ(other.m_aColSizes[1], 40);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            std::string mine, theirs;
            // Cells come from the open table, so the source needs "Svítidla" open as well. Each
            // read names its row, so the position left by reopening does not matter.
            db.OpenTable("Svítidla");
            db.GetStringValue(c, mine, r, -1);
            other.GetStringValue(c, theirs, r, -1);
            EXPECT_EQ(mine, theirs) << r << "," << c;
        }
    }
    EXPECT_EQ(db.Copy(copy, -1), 0);  // the target exists
}

TEST_P(CDataStructureTest, CopyTableIntoAnOpenDatabase) {
    CData db;
    MakeSample(db);
    CData target;
    const std::string targetPath = NewPath("target.mdb");
    ASSERT_EQ(target.Create(targetPath, ""), 1);
    // Index 0 is "Svítidla". Handing over the open target makes the copy use that object instead
    // of opening the path itself.
    ASSERT_EQ(db.CopyTable(targetPath, 0, &target), 1);
    EXPECT_EQ(target.IsOpen(), 1);  // it was open before and stays so
    EXPECT_EQ(target.m_saTables, (std::vector<std::string>{"Svítidla"}));
    EXPECT_EQ(db.m_nOpenTable, -1);
    // The source has two tables, so index 5 is out of range.
    EXPECT_EQ(db.CopyTable(targetPath, 5, &target), 0);
    EXPECT_EQ(db.CopyTable(targetPath, 0, &target), 0);  // exists there now
}

class WorkbookCopyTest : public CDataTest {};
// These tests build workbooks, so the engines are listed by hand here and KORVEL_ENGINES is not
// used.
INSTANTIATE_TEST_SUITE_P(Engines, WorkbookCopyTest, ::testing::Values(Engine::Memory, Engine::Excel), EngineName);

TEST_P(WorkbookCopyTest, SheetCopiesDropTheDollar) {
    CData book;
    const std::string path = NewPath("a.xls");
    ASSERT_EQ(book.Create(path, "Excel 8.0"), 1);
    book.AddColBeforeCreateTable("Hodnota", kDbDouble, 0, 1);
    ASSERT_EQ(book.CreateTable("Data"), 1);
    ASSERT_EQ(book.AddRow(), 1);
    // The value has one digit more than the column's single decimal, so it reads back as 1.3 only
    // if the copy still knows that count.
    ASSERT_EQ(book.SetStringValue(0, "1.34", -1), 1);
    book.CloseTable();
    const std::string copy = NewPath("b.xls");
    ASSERT_EQ(book.Copy(copy, -1), 1);
    CData other;
    ASSERT_EQ(other.Open(copy, "Excel 8.0", 0, 0), 1);
    // The sheet was created as "Data" but a workbook lists it as "Data$". The copy must show one
    // dollar too, or the suffix would grow with each copy.
    EXPECT_EQ(other.m_saTables, (std::vector<std::string>{"Data$"}));
    ASSERT_EQ(other.OpenTable("Data$"), 1);
    EXPECT_EQ(Text(other, 0), "1.3");  // the copy keeps the column's decimals
}

}  // namespace
}  // namespace korvel::testing
