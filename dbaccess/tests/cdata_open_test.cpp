// Opening databases and tables, the current row, searching and queries.
#include <fstream>

#include "dbaccess/tests/cdata_fixture.h"
#include "platform/host_fakes.h"

namespace korvel::testing {
namespace {

// Checks how CData opens databases and tables, moves the current row, searches, runs queries and
// reports errors. The parameterised tests run once per engine, so the same expectations hold for
// each engine listed at their suite. Most of them start from the fixture's MakeSample, which
// leaves the database open with no table open, and then go through OpenTable before they read or
// search. Behaviour tied to SQLite files or to workbooks sits in suites of its own further down.
class CDataOpenTest : public CDataTest {};
KORVEL_ENGINES(CDataOpenTest);

TEST(CDataClosed, NamesAreQuestionMarksAndOperationsFail) {
    CData db;
    EXPECT_EQ(db.GetFileName(), "?");
    EXPECT_EQ(db.GetFileType(), "?");
    EXPECT_EQ(db.IsOpen(), 0);
    EXPECT_EQ(db.ReOpen(), 0);
    EXPECT_EQ(db.OpenTable(0), 0);
    EXPECT_EQ(db.Find(10, "[Věta]=7"), 0);
    EXPECT_EQ(db.AddRow(), 0);
    // -1 stands for "none", both for the current row and for the open table.
    EXPECT_EQ(db.m_nCurrentRow, -1);
    EXPECT_EQ(db.m_nOpenTable, -1);
    EXPECT_EQ(db.m_strTrue, "Ano");
    EXPECT_EQ(db.m_strFalse, "Ne");
    EXPECT_EQ(db.m_dExponentLimit, 1e12);
    EXPECT_EQ(db.m_cColSeparator, ';');
}

TEST(CDataClosed, InstancesAreCounted) {
    // Compared with the count at the start and not with zero, so objects that live elsewhere in
    // the process do not matter. The inner block ends the two objects before the second check.
    const int before = CData::GetInstanceCount();
    {
        CData a, b;
        EXPECT_EQ(CData::GetInstanceCount(), before + 2);
    }
    EXPECT_EQ(CData::GetInstanceCount(), before);
}

TEST_P(CDataOpenTest, OpenListsTablesAndAccessTypeIsJet) {
    CData db;
    const std::string path = MakeSample(db);
    EXPECT_EQ(db.GetFileName(), path);
    EXPECT_EQ(db.GetFileType(), "");
    db.Close();
    EXPECT_EQ(db.GetFileName(), "?");
    // Both names select the Jet engine, and GetFileType reports it as an empty string either way.
    for (const char* type : {"", "Access"}) {
        CData again;
        ASSERT_EQ(again.Open(path, type, 0, 0), 1) << type;
        EXPECT_EQ(again.m_saTables, (std::vector<std::string>{"Svítidla", "Prázdná"}));
        EXPECT_EQ(again.m_nTableCount, 2);
        EXPECT_EQ(again.GetTableIndex("Prázdná"), 1);
        EXPECT_EQ(again.GetTableIndex("prázdná"), -1);  // names compare exactly
        EXPECT_EQ(again.GetFileType(), "");
        EXPECT_EQ(again.ReOpen(), 1);
        EXPECT_EQ(again.m_nTableCount, 2);
    }
}

TEST_P(CDataOpenTest, OpenOfMissingFileFails) {
    CData db;
    EXPECT_EQ(db.Open(NewPath("missing.mdb"), "", 0, 0), 0);
    EXPECT_EQ(db.IsOpen(), 0);
}

TEST_P(CDataOpenTest, OpenTableStatesAndRowCounts) {
    CData db;
    MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.m_nRowCount, 3);
    EXPECT_EQ(db.m_nCurrentRow, 0);
    EXPECT_EQ(db.m_nOpenTable, 0);
    EXPECT_EQ(db.m_strOpenTable, "Svítidla");
    EXPECT_EQ(db.m_nColCount, 5);
    // The open table cannot be opened again and stays open.
    EXPECT_EQ(db.OpenTable("Svítidla"), 0);
    EXPECT_EQ(db.OpenTable(0), 0);
    EXPECT_EQ(db.IsOpenTable("Svítidla"), 1);
    EXPECT_EQ(db.IsOpenTable(0), 1);
    EXPECT_EQ(db.CloseTable(), 1);
    EXPECT_EQ(db.m_nOpenTable, -1);
    EXPECT_TRUE(db.m_strOpenTable.empty());
    EXPECT_EQ(db.m_nTableCount, 2);  // the table list stays
    EXPECT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.CloseTable(), 1);

    // Opened by its index in m_saTables; 1 is the empty table "Prázdná".
    ASSERT_EQ(db.OpenTable(1), 1);
    EXPECT_EQ(db.m_nRowCount, 0);
    // An empty table has no current row until AddRow creates one and moves to it, which takes the
    // index from -1 to 0.
    EXPECT_EQ(db.m_nCurrentRow, -1);
    // Starts with a text, so the check below proves that a failed read clears the output and does
    // not leave the old value in it.
    std::string text = "x";
    EXPECT_EQ(db.GetStringValue(0, text, -1, -1), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(db.AddRow(), 1);
    EXPECT_EQ(db.m_nCurrentRow, 0);
    EXPECT_EQ(db.m_nRowCount, 1);
    db.CloseTable();

    EXPECT_EQ(db.OpenTable("Chybí"), 0);
    // The table list has indexes 0 and 1, so 2 is the first one past its end.
    EXPECT_EQ(db.OpenTable(2), 0);
    EXPECT_EQ(db.OpenTable(-1), 0);
}

TEST_P(CDataOpenTest, OpeningAnotherTableDescribesItsOwnColumns) {
    CData db;
    MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    // The first table is still open here. Its five columns must be gone, not merged with the
    // single one of the new table.
    ASSERT_EQ(db.OpenTable("Prázdná"), 1);
    EXPECT_EQ(db.m_nColCount, 1);
    EXPECT_EQ(db.m_saColNames, (std::vector<std::string>{"Kód"}));
}

TEST_P(CDataOpenTest, FindModes) {
    CData db;
    MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.Find(10, "[Věta]=7"), 1);
    EXPECT_EQ(db.m_nCurrentRow, 1);
    EXPECT_EQ(Text(db, 1), "Kruh");
    // The modes are 10 for first, 20 for last, 30 for next and 40 for previous. Other numbers such
    // as 50 and 0 fail, and so does an empty condition.
    EXPECT_EQ(db.Find(50, "[Věta]=7"), 0);
    EXPECT_EQ(db.Find(0, "[Věta]=7"), 0);
    EXPECT_EQ(db.Find(10, ""), 0);

    // First, last, next and previous of the active rows (rows 0 and 2).
    EXPECT_EQ(db.Find(20, "[Aktivní] = -1"), 1);
    EXPECT_EQ(db.m_nCurrentRow, 2);
    // The search goes on from row 2, the last active one, so there is no next match. Previous, two
    // lines down, steps over the inactive row 1 to row 0.
    EXPECT_EQ(db.Find(30, "[Aktivní] = -1"), 0);
    EXPECT_EQ(db.m_nCurrentRow, 2);  // no match leaves the current row
    EXPECT_EQ(db.Find(40, "[Aktivní] = -1"), 1);
    EXPECT_EQ(db.m_nCurrentRow, 0);
    EXPECT_EQ(db.Find(10, "[Věta]=8"), 0);
    EXPECT_EQ(db.m_nCurrentRow, 0);

    // Display names are translated; stored names are taken as they are.
    EXPECT_EQ(db.Find(10, "[Cena] > 50"), 1);
    EXPECT_EQ(db.m_nCurrentRow, 2);
    // With 1 as third argument the names are the stored ones, so the column has to be called
    // "Cena;2". Only row 1 with 3.25 is below 5.
    EXPECT_EQ(db.Find(10, "[Cena;2] < 5", 1), 1);
    EXPECT_EQ(db.m_nCurrentRow, 1);
    EXPECT_EQ(db.Find(10, "[Cena] < 5", 1), 0);  // no stored column "Cena"
    // The star is the wildcard and case is ignored, so the pattern finds "cihla" in row 2.
    EXPECT_EQ(db.Find(10, "[Název] LIKE '*IHL*'"), 1);
    EXPECT_EQ(db.m_nCurrentRow, 2);
    EXPECT_EQ(db.Find(10, "[Věta] = = 7"), 0);  // refused, not guessed
}

TEST_P(CDataOpenTest, QueriesFilterSortAndStayUpdatable) {
    CData db;
    const std::string path = MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla", "SELECT * FROM [Svítidla] ORDER BY [Název]", 0), 1);
    EXPECT_EQ(Text(db, 1, 0), "cihla");  // "Č" after "C" whatever the case
    EXPECT_EQ(Text(db, 1, 1), "Čtverec");
    EXPECT_EQ(Text(db, 1, 2), "Kruh");
    db.CloseTable();

    ASSERT_EQ(db.OpenTable("Svítidla",
                           "SELECT [Název], [Cena] FROM [Svítidla] WHERE [Příkon] > 20 ORDER BY [Název] DESC", 0),
              1);
    // The wattages are 36, 58 and 18, so the condition drops "cihla", and the descending order
    // puts "Kruh" before "Čtverec".
    EXPECT_EQ(db.m_nRowCount, 2);
    EXPECT_EQ(db.m_saColNames, (std::vector<std::string>{"Název", "Cena"}));
    EXPECT_EQ(db.m_saStoredColNames, (std::vector<std::string>{"Název", "Cena;2"}));
    EXPECT_EQ(Text(db, 0, 0), "Kruh");
    EXPECT_EQ(Text(db, 0, 1), "Čtverec");
    // Row and column count within the query result: row 0 is "Kruh" and column 1 is the price. The
    // change must land in the record with "Věta" 7, which is row 1 of the table.
    EXPECT_EQ(db.SetStringValue(1, "4.5", 0), 1);  // written back to the table
    db.Close();

    ASSERT_EQ(db.Open(path, "", 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    ASSERT_EQ(db.Find(10, "[Věta]=7"), 1);
    // In the full table the price is column 2, not 1 as in the query.
    EXPECT_EQ(Text(db, 2), "4.50");
}

TEST_P(CDataOpenTest, GroupedQueriesAreReadOnlyAndBadSqlIsRefused) {
    CData db;
    MakeSample(db);
    // The three records collapse into two groups, "Ano" and "Ne". A group is not a single stored
    // record, so there is nothing an edit or a new row could be written to.
    ASSERT_EQ(db.OpenTable("Svítidla", "SELECT [Aktivní] FROM [Svítidla] GROUP BY [Aktivní]", 0), 1);
    EXPECT_EQ(db.m_nRowCount, 2);
    EXPECT_EQ(db.SetStringValue(0, "Ne", 0), 0);
    EXPECT_EQ(db.AddRow(), 0);
    db.CloseTable();
    EXPECT_EQ(db.OpenTable("Svítidla", "DELETE FROM [Svítidla]", 0), 0);
    // A refused statement leaves no table open, so the plain open further down starts from a clean
    // state.
    EXPECT_EQ(db.m_nOpenTable, -1);
    EXPECT_EQ(db.OpenTable("Svítidla", "SELECT [Chybí] FROM [Svítidla]", 0), 0);
    EXPECT_EQ(db.OpenTable("Svítidla"), 1);
    EXPECT_EQ(db.m_nRowCount, 3);  // nothing was deleted
}

TEST_P(CDataOpenTest, ErrorsAreShownOnlyWhenAsked) {
    orvia::RecordingMessageHost host;
    CData db;
    db.SetMessageHost(&host);
    EXPECT_EQ(db.Open(NewPath("missing.mdb"), "", 0, 0), 0);
    EXPECT_TRUE(host.shown.empty());
    db.m_bShowErrors = 1;
    EXPECT_EQ(db.Open(NewPath("missing.mdb"), "", 0, 0), 0);
    ASSERT_EQ(host.shown.size(), 1u);
    // rfind with position 0 can match only at the very start, so this checks that the message
    // begins with the text.
    EXPECT_EQ(host.shown[0].text.rfind("Nastala chyba při práci s databází...\n", 0), 0u);
    EXPECT_NE(host.shown[0].text.find("\n\nChcete si prohlédnout nápovědu?"), std::string::npos);
    EXPECT_EQ(host.shown[0].buttons, orvia::MsgButtons::YesNo);
}

TEST(CDataErrors, ErrorWithoutDescriptionShowsTheStatusCodeParts) {
    // The using-declaration makes the member callable from the test, so it can be given an error
    // that no engine has to produce first.
    struct Probe : CData {
        using CData::DisplayDaoException;
    };
    orvia::RecordingMessageHost host;
    Probe db;
    db.SetMessageHost(&host);
    db.m_bShowErrors = 1;
    DbError error;
    // As an unsigned number this is 2148142008. Read as a signed 32-bit integer it becomes
    // 2148142008 - 4294967296 = -2146825288, the value in the last line of the message.
    error.code = static_cast<int>(0x800A0BB8u);  // severity bit, facility 10, code 3000
    db.DisplayDaoException(error);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text,
              "Nastala chyba při práci s databází:\n\nSCODE_CODE      =3000\nSCODE_FACILITY  =10\n"
              "SCODE_SEVERITY  =1\nResultFromScode =-2146825288");
    EXPECT_EQ(host.shown[0].buttons, orvia::MsgButtons::Ok);
}

// --- Engine-specific behaviour ---

class SqliteFileTest : public CDataTest {};
INSTANTIATE_TEST_SUITE_P(Engines, SqliteFileTest, ::testing::Values(Engine::Sqlite), EngineName);

TEST_P(SqliteFileTest, NewJetDatabaseIsASqliteFileRecognisedBySignature) {
    CData db;
    const std::string path = NewPath("Odkazy.mdb");
    ASSERT_EQ(db.Create(path, ""), 1);
    db.Close();
    std::ifstream in(path, std::ios::binary);
    std::string head(16, '\0');
    in.read(head.data(), 16);
    // The length is given because the signature includes its closing zero byte: 15 characters and
    // the zero make 16. Without it the string would end before the zero.
    EXPECT_EQ(head, std::string("SQLite format 3\0", 16));
    EXPECT_EQ(db.Open(path, "Access", 0, 0), 1);
    EXPECT_EQ(db.m_nTableCount, 0);
    EXPECT_EQ(db.Create(path, ""), 0);  // an existing file is never overwritten
}

TEST_P(SqliteFileTest, DamagedJetFilesAndOtherFilesAreRefused) {
    const std::string jet = NewPath("real.mdb");
    {
        // The block closes the stream, so the bytes are on disk before Open reads them.
        std::ofstream out(jet, std::ios::binary);
        // The explicit length of 20 keeps the zero bytes of the literal: 4 bytes, the 15
        // characters of the name and one zero. Only zeros follow, so the file starts like a Jet
        // database but has no usable content.
        out << std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) << std::string(2000, '\0');
    }
    const std::string text = NewPath("text.mdb");
    std::ofstream(text) << "not a database\n";
    orvia::RecordingMessageHost host;
    CData db;
    db.SetMessageHost(&host);
    db.m_bShowErrors = 1;
    EXPECT_EQ(db.Open(jet, "", 0, 0), 0);
    EXPECT_EQ(db.Open(text, "", 0, 0), 0);
    EXPECT_EQ(db.IsOpen(), 0);
    // One message for each of the two refused files.
    EXPECT_EQ(host.shown.size(), 2u);
}

TEST_P(SqliteFileTest, NamesWithQuotesAndBracketsAreDataNotSql) {
    CData db;
    const std::string path = NewPath("quotes.mdb");
    ASSERT_EQ(db.Create(path, ""), 1);
    // A double quote ends a quoted SQL identifier, and the second name holds a quote, a bracket
    // and a comment mark. Both work only if the engine escapes names when it builds its
    // statements.
    db.AddColBeforeCreateTable("a\"b", kDbText, 20, -2);
    db.AddColBeforeCreateTable("x') OR 1=1 --", kDbLong, 0, -2);
    ASSERT_EQ(db.CreateTable("t\"1"), 1);
    ASSERT_EQ(db.AddRow(), 1);
    EXPECT_EQ(db.SetStringValue(0, "it's \"quoted\"", -1), 1);
    db.Close();
    ASSERT_EQ(db.Open(path, "", 0, 0), 1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"t\"1"}));
    ASSERT_EQ(db.OpenTable("t\"1"), 1);
    EXPECT_EQ(db.m_saColNames[1], "x') OR 1=1 --");
    EXPECT_EQ(Text(db, 0), "it's \"quoted\"");
}

TEST_P(SqliteFileTest, WritesSurviveClosing) {
    CData db;
    const std::string path = MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    ASSERT_EQ(db.AddRow(), 1);
    ASSERT_EQ(db.SetStringValue("Název", "Nový", -1), 1);
    // A second object sees the rows once the first closed its table.
    ASSERT_EQ(db.CloseTable(), 1);
    CData reader;
    // The first object still has the database open; closing its table was enough for the new row
    // to be visible here.
    ASSERT_EQ(reader.Open(path, "", 0, 1), 1);
    ASSERT_EQ(reader.OpenTable("Svítidla"), 1);
    EXPECT_EQ(reader.m_nRowCount, 4);
    EXPECT_EQ(Text(reader, 1, 3), "Nový");
    EXPECT_EQ(reader.SetStringValue(1, "x", 3), 0);  // opened read-only
}

class WorkbookTest : public CDataTest {};
// The in-memory engine runs beside the real files, so both have to follow the same naming of
// sheets.
INSTANTIATE_TEST_SUITE_P(Engines, WorkbookTest, ::testing::Values(Engine::Memory, Engine::Excel), EngineName);

TEST_P(WorkbookTest, SheetsCarryDollarAndQuotedNamesAreUnquoted) {
    CData db;
    const std::string path = NewPath("book.xls");
    ASSERT_EQ(db.Create(path, "Excel 8.0"), 1);
    EXPECT_EQ(db.GetFileType(), "Excel 8.0");
    db.AddColBeforeCreateTable("A", kDbDouble, 0, 1);
    ASSERT_EQ(db.CreateTable("Data"), 1);
    EXPECT_EQ(db.m_strOpenTable, "Data$");
    db.CloseTable();
    db.AddColBeforeCreateTable("B", kDbText, 10, -2);
    ASSERT_EQ(db.CreateTable("Oddíly"), 1);
    // The name with an accented letter is listed bare, without the quotes that such sheet names
    // carry in the driver.
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Data$", "Oddíly$"}));
}

}  // namespace
}  // namespace korvel::testing
