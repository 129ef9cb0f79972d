// Excel 8.0 workbooks through CData: sheets as tables, exact round trips,
// writes that are atomic and happen only when something changed.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "dbaccess/cdata.h"
#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;
using xls::XlsSheet;
using xls::XlsWorkbook;
using xls::testing::FileBytes;

// Runs CData against real workbook files and checks both what the object reports and what ends up
// on disk. Usable workbooks come either straight from the BIFF8 writer, which bypasses CData, or
// through CData itself with queued columns, CreateTable, rows and a close. Edits stay in memory
// until the table or the database is closed, so the tests close and open the file again before
// they check what was stored. Where a call has to be refused, the bytes, the file time or the
// folder listing from before serve as the reference.
constexpr const char* kExcel = "Excel 8.0";

class CDataExcelTest : public ::testing::Test {
protected:
    // The locale values are set through a static function and outlast a single CData object, so
    // TearDown has to reset them or later tests in the same process would format numbers with
    // them.
    void SetUp() override { CData::SetLocaleValues('.', 2, 3); }
    void TearDown() override { CData::ResetLocaleValues(); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    std::string WriteWorkbook(const std::string& name, const XlsWorkbook& wb) {
        const std::string path = PathOf(name);
        std::string error;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns a string. The same holds for the helper below.
        EXPECT_TRUE(xls::WriteXlsFile(path, wb, error)) << error;
        return path;
    }

    // A workbook with the sheet "Data" (columns Věta, Název, Cena;2) of the
    // given rows, written through CData.
    std::string MakeDataBook(const std::string& name, int rows) {
        const std::string path = PathOf(name);
        CData db;
        EXPECT_EQ(db.Create(path, kExcel), 1);
        db.AddColBeforeCreateTable("Věta", kDbLong, 0, -2);
        db.AddColBeforeCreateTable("Název", kDbText, 60, -2);
        // The 2 is the number of decimals. It is stored as part of the heading, "Cena;2", which is
        // how it survives in a file that keeps no column definitions.
        db.AddColBeforeCreateTable("Cena", kDbDouble, 0, 2);
        EXPECT_EQ(db.CreateTable("Data"), 1);
        for (int r = 0; r < rows; ++r) {
            // AddRow makes the new row the current one, and row -1 in the calls below addresses
            // the current row.
            EXPECT_EQ(db.AddRow(), 1);
            EXPECT_EQ(db.SetValue(0, DbValue::Int(r + 1), -1), 1);
            EXPECT_EQ(db.SetStringValue(1, "Řádek " + std::to_string(r + 1), -1), 1);
            // Multiples of 1.25 are exact in binary: rows 0, 1 and 2 hold 0, 1.25 and 2.5, so
            // later checks need no tolerance.
            EXPECT_EQ(db.SetValue(2, DbValue::Real(r * 1.25), -1), 1);
        }
        // The table is still open here. Close alone has to write it, without a CloseTable before
        // it.
        EXPECT_EQ(db.Close(), 1);
        return path;
    }

    // The order of a directory iteration is unspecified, so the names are sorted to make the list
    // comparable with a literal one.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The return code is dropped on purpose of brevity at the call sites: a failed read shows up
    // there as a text that does not match. Decimals of -1 leave the format to the column or the
    // locale; 0 or more overrides it.
    static std::string Text(CData& db, int col, int row = -1, int decimals = -1) {
        std::string text;
        db.GetStringValue(col, text, row, decimals);
        return text;
    }

    // Must stay declared before dir_: members are initialised in the order of declaration, and
    // dir_ takes its value from temp_.
    const orvia::testing::TempFolder temp_;
    const std::filesystem::path dir_{temp_.Path()};
};

TEST_F(CDataExcelTest, SheetsAreTablesWithDollarAndTypesFollowTheRule) {
    const std::string path = WriteWorkbook("book.xls", xls::testing::SampleWorkbook());
    // The same expectations run in both modes, since a read-only open must describe the sheets
    // exactly as a writable one does.
    for (int readOnly : {0, 1}) {
        CData db;
        ASSERT_EQ(db.Open(path, kExcel, 0, readOnly), 1);
        EXPECT_EQ(db.GetFileType(), kExcel);
        // "Oddíly$" comes quoted from the driver, as the engine lists it.
        EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Luminaires$", "Oddíly$"}));
        ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
        EXPECT_EQ(db.m_nRowCount, 3);
        EXPECT_EQ(db.m_saColNames,
                  (std::vector<std::string>{"Věta", "Název", "Výkon", "Cena", "Účinnost", "Zapnuto", "Popis", "Datum"}));
        EXPECT_EQ(db.m_aColTypes, (std::vector<int>{kDbDouble, kDbText, kDbDouble, kDbCurrency, kDbDouble, kDbBoolean,
                                                    kDbMemo, kDbDate}));
        // -2 marks a column with no decimals of its own. 0 is a real setting, as for "Výkon", and
        // must not be mixed up with it.
        EXPECT_EQ(db.m_aColDecimals, (std::vector<int>{-2, -2, 0, 2, -2, -2, -2, -2}));
        EXPECT_EQ(Text(db, 1, 1), "Závěsné svítidlo ÚČINNÉ");
        EXPECT_EQ(Text(db, 3, 2), "-7.25");
        EXPECT_EQ(Text(db, 5, 2), "Ano");
        // Mode 10 searches from the first row. Row numbers are zero-based, so the match is
        // reported as row 2 of the three.
        ASSERT_EQ(db.Find(10, "[Věta]=3", 1), 1);
        EXPECT_EQ(db.m_nCurrentRow, 2);
        // There is no CloseTable before this: opening another table takes the place of the open
        // one.
        ASSERT_EQ(db.OpenTable("Oddíly$"), 1);
        // The last character lies outside the Basic Multilingual Plane. In UTF-16 it takes a
        // surrogate pair, which must come back as one UTF-8 sequence of four bytes.
        EXPECT_EQ(Text(db, 1, 1), "Venkovní – 中文 𝄞");
    }
}

// Values of the large round trip: Czech texts, numbers that need all 17
// digits, booleans, whole numbers and a memo column with 300-character texts.
DbValue LargeCell(int row, int col) {
    // The value depends on row and column alone, so the writing loop and the checking loop can
    // each compute it and no copy of the 200,000 cells is needed.
    switch (col % 5) {
        case 0: return DbValue::Text("Žluťoučký kůň " + std::to_string(row) + "/" + std::to_string(col));
        // Rows divisible by 3 are shifted by a million to get large negative numbers. Row 0,
        // column 1 gives 1/7 + 1e-9 - 1e6, about -999999.857, while row 1 gives 2/7 + 1e-9, about
        // 0.2857.
        case 1: return DbValue::Real((row + 1) / 7.0 + col * 1e-9 - (row % 3 ? 0 : 1e6));
        case 2: return DbValue::Bool((row + col) % 3 == 0);
        // With 40 columns per row each such cell gets its own number, from -99997 (row 0, column
        // 3) to 99998 (row 4999, column 38), so both signs occur and a swapped cell is noticed.
        case 3: return DbValue::Int(row * 40 + col - 100000);
        default: {
            std::string text = "Příliš " + std::to_string(row);
            // Rows 0, 97, 194 and so on get a text longer than the 255 used as column width below.
            // The remaining rows stay short, so the column mixes both lengths.
            if (row % 97 == 0) text = std::string(300 - text.size(), 'x') + text;  // 300 characters
            return DbValue::Text(text);
        }
    }
}

TEST_F(CDataExcelTest, LargeWorkbookRoundTripsExactly) {
    constexpr int kRows = 5000, kCols = 40;
    const std::string path = PathOf("large.xls");
    // Indexed by column modulo 5, in step with the cases of LargeCell. A change to one needs the
    // same change to the other and to readTypes below.
    const int types[] = {kDbText, kDbDouble, kDbBoolean, kDbLong, kDbMemo};
    {
        // The inner block destroys the writing object before the file is read, so the values
        // checked afterwards can only come from the file.
        CData db;
        ASSERT_EQ(db.Create(path, kExcel), 1);
        for (int c = 0; c < kCols; ++c) db.AddColBeforeCreateTable("Sloupec " + std::to_string(c), types[c % 5], 255, -2);
        ASSERT_EQ(db.CreateTable("Luminaires"), 1);
        for (int r = 0; r < kRows; ++r) {
            ASSERT_EQ(db.AddRow(), 1);
            for (int c = 0; c < kCols; ++c) ASSERT_EQ(db.SetValue(c, LargeCell(r, c), -1), 1) << r << " " << c;
        }
        EXPECT_FALSE(fs::exists(path));  // written when the table is closed
        ASSERT_EQ(db.Close(), 1);
    }
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 1), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(db.m_nRowCount, kRows);
    ASSERT_EQ(db.m_nColCount, kCols);
    // Whole numbers come back as Double: a workbook stores no field types.
    const int readTypes[] = {kDbText, kDbDouble, kDbBoolean, kDbDouble, kDbMemo};
    for (int c = 0; c < kCols; ++c) EXPECT_EQ(db.m_aColTypes[static_cast<std::size_t>(c)], readTypes[c % 5]) << c;
    // Only the first five differences are reported one by one, so a systematic error does not
    // print up to 200,000 failures. The counter still takes in all of them, because it is raised
    // whenever the values differ.
    int mismatches = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            DbValue value;
            ASSERT_EQ(db.GetValue(c, value, r), 1);
            DbValue expected = LargeCell(r, c);
            // The stored integers are expected as Real for the same reason as the types above. The
            // conversion loses nothing, since a double holds every 32-bit integer exactly.
            if (expected.type == kVtI4) expected = DbValue::Real(static_cast<double>(expected.i));
            if (!(value == expected) && ++mismatches <= 5) ADD_FAILURE() << "row " << r << " column " << c;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(CDataExcelTest, CreatedTableReopensWithItsCellsAndDecimals) {
    const std::string path = PathOf("new.xls");
    CData db;
    ASSERT_EQ(db.Create(path, kExcel), 1);
    EXPECT_EQ(db.m_nTableCount, 0);
    db.AddColBeforeCreateTable("Věta", kDbLong, 0, -2);
    db.AddColBeforeCreateTable("Název", kDbText, 40, -2);
    db.AddColBeforeCreateTable("Cena", kDbDouble, 0, 2);
    db.AddColBeforeCreateTable("Aktivní", kDbBoolean, 0, -2);
    db.AddColBeforeCreateTable("Datum", kDbDate, 0, -2);
    db.AddColBeforeCreateTable("Částka", kDbCurrency, 0, -2);
    ASSERT_EQ(db.CreateTable("Data"), 1);
    // CreateTable leaves the new table open and adds the "$" that marks a sheet, though the name
    // was given without it.
    EXPECT_EQ(db.m_strOpenTable, "Data$");
    // The declared types hold until the workbook is closed.
    EXPECT_EQ(db.m_aColTypes, (std::vector<int>{kDbLong, kDbText, kDbDouble, kDbBoolean, kDbDate, kDbCurrency}));
    // All values go in as text and are converted by the type of the column. The date is given as
    // day.month.year and is read back below as "2024-03-15".
    const char* rows[][6] = {{"5", "Čtverec", "12.345", "Ano", "15.3.2024", "99.5"},
                             {"7", "Kruh", "3.5", "Ne", "1.1.2000", "0.0001"}};
    for (const auto& row : rows) {
        ASSERT_EQ(db.AddRow(), 1);
        for (int c = 0; c < 6; ++c) ASSERT_EQ(db.SetStringValue(c, row[c], -1), 1) << row[c];
    }
    // The text has 49 characters and the field was declared with 40, so it is refused as a whole
    // and not cut.
    EXPECT_EQ(db.SetStringValue(1, "Název delší než čtyřicet znaků se nevejde do pole", -1), 0);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(db.Close(), 1);
    ASSERT_TRUE(fs::exists(path));

    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Data$"}));
    ASSERT_EQ(db.OpenTable("Data$"), 1);
    EXPECT_EQ(db.m_nRowCount, 2);
    // The stored name keeps the suffix with the decimals; the display name in m_saColNames drops
    // it and the number moves to m_aColDecimals.
    EXPECT_EQ(db.m_saStoredColNames[2], "Cena;2");
    EXPECT_EQ(db.m_saColNames[2], "Cena");
    EXPECT_EQ(db.m_aColDecimals, (std::vector<int>{-2, -2, 2, -2, -2, -2}));
    // Of the six declared types only the Long of the first column changes, to Double.
    EXPECT_EQ(db.m_aColTypes, (std::vector<int>{kDbDouble, kDbText, kDbDouble, kDbBoolean, kDbDate, kDbCurrency}));
    EXPECT_EQ(Text(db, 0, 0), "5.00");  // Double now, shown with the locale's decimals
    EXPECT_EQ(Text(db, 1, 0), "Čtverec");
    // 3.5 gets its second digit from the decimals of the column, not from the stored value.
    EXPECT_EQ(Text(db, 2, 1), "3.50");
    EXPECT_EQ(Text(db, 3, 1), "Ne");
    EXPECT_EQ(Text(db, 4, 0), "2024-03-15");
    DbValue value;
    ASSERT_EQ(db.GetValue(2, value, 0), 1);
    EXPECT_EQ(value, DbValue::Real(12.345));  // the decimals only format the number
    ASSERT_EQ(db.GetValue(5, value, 1), 1);
    // Currency counts ten-thousandths, so the text "0.0001" is the smallest step and is held as
    // the integer 1.
    EXPECT_EQ(value, DbValue::Currency(1));
}

TEST_F(CDataExcelTest, ReadingNeverChangesTheFile) {
    const std::string path = WriteWorkbook("book.xls", xls::testing::SampleWorkbook());
    const auto before = FileBytes(path);
    // The time is checked as well as the bytes, because rewriting the file with the same content
    // would leave the bytes equal.
    const auto time = fs::last_write_time(path);
    // The second pass opens for writing but edits nothing, so closing must find no change and
    // write nothing.
    for (int readOnly : {1, 0}) {
        CData db;
        ASSERT_EQ(db.Open(path, kExcel, 0, readOnly), 1);
        for (int t = 0; t < db.m_nTableCount; ++t) {
            ASSERT_EQ(db.OpenTable(t), 1);
            for (int r = 0; r < db.m_nRowCount; ++r) {
                for (int c = 0; c < db.m_nColCount; ++c) {
                    std::string text;
                    EXPECT_EQ(db.GetStringValue(c, text, r, -1), 1);
                }
            }
            EXPECT_EQ(db.CloseTable(), 1);
        }
        if (readOnly) {
            // In a read-only database each editing call returns 0, while CloseTable still succeeds
            // because nothing is pending.
            ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
            EXPECT_EQ(db.SetStringValue(1, "jiný", 0), 0);
            EXPECT_EQ(db.AddRow(), 0);
            EXPECT_EQ(db.CloseTable(), 1);
            // A column is queued first, so the refusal of CreateTable cannot come from an empty
            // column list.
            db.AddColBeforeCreateTable("A", kDbText, 10, -2);
            EXPECT_EQ(db.CreateTable("Nový"), 0);
            EXPECT_EQ(db.DeleteTable("Oddíly$"), 0);
            EXPECT_EQ(db.RenameTable("Jiné", "Oddíly$"), 0);
        }
        EXPECT_EQ(db.Close(), 1);
        EXPECT_EQ(FileBytes(path), before) << "read-only " << readOnly;
        EXPECT_EQ(fs::last_write_time(path), time);
    }
    // The listing also shows that neither mode leaves a temporary or lock file beside the
    // workbook.
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"book.xls"}));
}

TEST_F(CDataExcelTest, FailedWriteLeavesTheOldFile) {
    const std::string path = MakeDataBook("data.xls", 3);
    const auto before = FileBytes(path);
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Data$"), 1);
    ASSERT_EQ(db.SetStringValue(1, "Změněno", 0), 1);
    for (int r = 0; r < 2000; ++r) {  // makes the new file larger than the limit below
        ASSERT_EQ(db.AddRow(), 1);
        ASSERT_EQ(db.SetStringValue(1, "Nový řádek číslo " + std::to_string(r), -1), 1);
    }
    // The disk refuses to take more than the old file's size: the write
    // fails half-way through the temporary file.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write call fails with an error instead, which is the case under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    small.rlim_cur = static_cast<rlim_t>(before.size());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here. Limit and handler are put back before anything is checked,
    // so a failed check cannot leave later writes of the process restricted.
    const int closed = db.CloseTable();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"data.xls"}));  // no temporary file left

    // The edits are still pending and reach the file once it can be written.
    ASSERT_EQ(db.Close(), 1);
    // Close has written what CloseTable could not, so the file is read afresh to prove it.
    ASSERT_EQ(db.Open(path, kExcel, 0, 1), 1);
    ASSERT_EQ(db.OpenTable("Data$"), 1);
    // The 3 original rows plus the 2000 added ones.
    EXPECT_EQ(db.m_nRowCount, 2003);
    EXPECT_EQ(Text(db, 1, 0), "Změněno");
}

TEST_F(CDataExcelTest, ValuesAWorkbookCannotHoldAreRefusedAndShownOnlyWhenAsked) {
    const std::string path = MakeDataBook("data.xls", 1);
    const auto before = FileBytes(path);
    orvia::RecordingMessageHost host;
    CData db;
    // The recording host collects the messages that would be shown, so the test can count them and
    // read their text.
    db.SetMessageHost(&host);
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Data$"), 1);
    db.CloseTable();
    db.AddColBeforeCreateTable("Poznámka", kDbMemo, 0, -2);
    ASSERT_EQ(db.CreateTable("Poznámky"), 1);
    ASSERT_EQ(db.AddRow(), 1);
    // One character more than the 32767 a cell can hold; the accepted text below has exactly that
    // length.
    const std::string tooLong(32768, 'a');
    EXPECT_EQ(db.SetStringValue(0, tooLong, -1), 0);
    // The error was not shown because m_bShowErrors is off unless it is set. The same call is
    // repeated with it on to get the message.
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(FileBytes(path), before);  // nothing is written before the table is closed
    db.m_bShowErrors = 1;
    EXPECT_EQ(db.SetStringValue(0, tooLong, -1), 0);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find("32767"), std::string::npos);
    EXPECT_EQ(db.SetStringValue(0, std::string(32767, 'a'), -1), 1);
    // Null replaces the long text again, so the saved sheet does not carry it.
    EXPECT_EQ(db.SetValue(0, DbValue::Null(), -1), 1);
    db.m_bShowErrors = 0;
    // A slash and square brackets are not allowed in sheet names. The third name has 34
    // characters, over the limit of 31.
    for (const char* bad : {"A/B", "[x]", "Název delší než třicet jedna znaků"}) {
        // The first pass closes "Poznámky" and so writes it to the file; in later passes no table
        // is open, which is why the result is not checked.
        db.CloseTable();
        EXPECT_EQ(db.CreateTable(bad), 0) << bad;
    }
    db.AddColBeforeCreateTable("X", kDbText, 10, -2);
    EXPECT_EQ(db.CreateTable("data"), 0);  // sheet names ignore the case of letters
    EXPECT_EQ(db.Close(), 1);
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    // Just the two sheets that were accepted are in the file; none of the refused names left a
    // trace.
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Data$", "Poznámky$"}));
}

TEST_F(CDataExcelTest, RenameDeleteAndCopyOfSheets) {
    const std::string path = MakeDataBook("data.xls", 2);
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    db.AddColBeforeCreateTable("Kód", kDbLong, 0, -2);
    ASSERT_EQ(db.CreateTable("Druhý"), 1);
    ASSERT_EQ(db.AddRow(), 1);
    ASSERT_EQ(db.SetStringValue(0, "42", -1), 1);
    ASSERT_EQ(db.CloseTable(), 1);

    // Renaming and deleting reach the file at once.
    ASSERT_EQ(db.RenameTable("Třetí", "Druhý$"), 1);
    {
        // A second object reads the file while db still has it open, so it sees what the rename
        // wrote and not the state held in db's memory.
        CData other;
        ASSERT_EQ(other.Open(path, kExcel, 0, 1), 1);
        EXPECT_EQ(other.m_saTables, (std::vector<std::string>{"Data$", "Třetí$"}));
        ASSERT_EQ(other.OpenTable("Třetí$"), 1);
        // Zero decimals are asked for because the Long column reads back as Double and would
        // otherwise show as "42.00".
        EXPECT_EQ(Text(other, 0, 0, 0), "42");
    }
    // The new name comes first and the present one second. "data" collides with the sheet "Data",
    // so the rename is refused.
    EXPECT_EQ(db.RenameTable("data", "Třetí"), 0);  // taken, whatever the case
    const std::string copy = PathOf("copy.xls");
    ASSERT_EQ(db.Copy(copy, 1), 1) << db.m_lastError.description;
    ASSERT_EQ(db.DeleteTable("Třetí"), 1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Data$"}));
    EXPECT_EQ(db.DeleteTable("Data$"), 0);  // a workbook keeps one sheet
    db.Close();
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    EXPECT_EQ(db.m_saTables, (std::vector<std::string>{"Data$"}));

    CData copied;
    ASSERT_EQ(copied.Open(copy, kExcel, 0, 1), 1);
    EXPECT_EQ(copied.m_saTables, (std::vector<std::string>{"Data$"}));
    ASSERT_EQ(copied.OpenTable("Data$"), 1);
    EXPECT_EQ(copied.m_nRowCount, 2);
    EXPECT_EQ(copied.m_saStoredColNames[2], "Cena;2");
    // Row 1 holds 1 * 1.25, and the copied heading still supplies its two decimals.
    EXPECT_EQ(Text(copied, 2, 1), "1.25");
}

TEST_F(CDataExcelTest, ChangesByAnotherProgramAreNotOverwritten) {
    // A program that takes no lock saves the workbook while we hold it open.
    const std::string path = MakeDataBook("data.xls", 2);
    CData first;
    ASSERT_EQ(first.Open(path, kExcel, 0, 0), 1);
    const std::string other = MakeDataBook("other.xls", 3);
    // rename puts the other workbook at the path in one step, so the path now leads to a different
    // file than the one first opened.
    ASSERT_EQ(rename(other.c_str(), path.c_str()), 0);
    // Taken after the swap: the reference is the other program's workbook, not the one first had
    // opened.
    const auto saved = FileBytes(path);
    ASSERT_EQ(first.OpenTable("Data$"), 1);
    ASSERT_EQ(first.SetStringValue(1, "První", 1), 1);
    // The conflict is found when the edit would be written. The close reports failure and the
    // three-row workbook stays at the path.
    EXPECT_EQ(first.CloseTable(), 0);
    EXPECT_EQ(FileBytes(path), saved);
}

// A second writer of the suite waits for the first one's lock and is then
// refused with the reason, before it reads anything; after the first one
// closed, it gets in.
TEST_F(CDataExcelTest, ASecondWriterIsRefusedWhileTheFirstHoldsTheWorkbook) {
    const std::string path = MakeDataBook("data.xls", 2);
    // Sets the wait for the writer lock to 200 ms, so the two refused opens below do not hold up
    // the suite for long.
    setenv("KORVEL_WRITER_LOCK_WAIT_MS", "200", 1);
    CData first, second, reader;
    ASSERT_EQ(first.Open(path, kExcel, 0, 0), 1);
    EXPECT_EQ(second.Open(path, kExcel, 0, 0), 0);
    EXPECT_EQ(second.m_lastError.code, kErrFileInUse);
    EXPECT_NE(second.m_lastError.description.find("another writer"), std::string::npos);
    EXPECT_EQ(reader.Open(path, kExcel, 0, 1), 1);  // readers never wait
    // The lock goes with the file a write puts in its place.
    ASSERT_EQ(first.OpenTable("Data$"), 1);
    ASSERT_EQ(first.SetStringValue(1, "První", 0), 1);
    ASSERT_EQ(first.CloseTable(), 1);
    // The first object has just written its table but is still open. The second must be kept out
    // here too, although the file at the path is a new one.
    EXPECT_EQ(second.Open(path, kExcel, 0, 0), 0);
    ASSERT_EQ(first.Close(), 1);
    EXPECT_EQ(second.Open(path, kExcel, 0, 0), 1);
    // The environment belongs to the whole process, so the setting is removed for the tests that
    // follow.
    unsetenv("KORVEL_WRITER_LOCK_WAIT_MS");
}

// Something at the workbook's path that cannot be read is never taken for a
// missing file, so it is never replaced by a workbook of ours.
TEST_F(CDataExcelTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A new workbook whose path meanwhile got a file that is no workbook to read.
    const std::string path = PathOf("new.xls");
    CData db;
    ASSERT_EQ(db.Create(path, kExcel), 1);
    db.AddColBeforeCreateTable("Věta", kDbLong, 0, -2);
    ASSERT_EQ(db.CreateTable("Data"), 1);
    // mkfifo fails if the name exists, so its success also shows that Create and CreateTable have
    // put nothing at the path yet.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(db.CloseTable(), 0);
    EXPECT_TRUE(fs::is_fifo(path));
    db.Close();

    // A path whose state cannot be learned (a link to itself) is not a new
    // workbook to open.
    const std::string loop = PathOf("loop.xls");
    // Following this link fails with ELOOP, not with "no such file", so the open cannot conclude
    // that the path is free.
    fs::create_symlink(loop, loop);
    for (int readOnly : {0, 1}) {
        CData again;
        EXPECT_EQ(again.Open(loop, kExcel, 0, readOnly), 0) << "read-only " << readOnly;
        EXPECT_EQ(again.IsOpen(), 0);
    }
    // is_symlink looks at the link itself without following it, so it works even though the link
    // leads nowhere.
    EXPECT_TRUE(fs::is_symlink(loop));
}

TEST_F(CDataExcelTest, CorruptFilesAreRefusedAndLeftAlone) {
    const std::string good = MakeDataBook("good.xls", 20);
    const auto bytes = FileBytes(good);
    // In order: an empty file, 5000 bytes without any structure, the first 512 bytes alone, which
    // is just the compound file header, and a workbook cut off at half its length.
    std::vector<std::vector<std::uint8_t>> damaged = {
        {}, std::vector<std::uint8_t>(5000, 0xAB), {bytes.begin(), bytes.begin() + 512},
        {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)}};
    // Headers whose first FAT sector and whose directory lie far beyond the file.
    for (std::size_t offset : {0x4C, 0x30}) {
        // The four bytes form the little-endian sector number 0x0FFFFFF0. With sectors of 512
        // bytes that points about 137 GB into the file, so a reader has to check it against the
        // file size before seeking or allocating.
        auto outOfRange = bytes;
        outOfRange[offset] = 0xF0;
        outOfRange[offset + 1] = 0xFF;
        outOfRange[offset + 2] = 0xFF;
        outOfRange[offset + 3] = 0x0F;
        damaged.push_back(outOfRange);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        const std::string path = PathOf("bad" + std::to_string(i) + ".xls");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged[i].data()), static_cast<std::streamsize>(damaged[i].size()));
        // The writable mode matters most here: a damaged file must not be taken for an empty
        // workbook and saved over.
        for (int readOnly : {0, 1}) {
            CData db;
            EXPECT_EQ(db.Open(path, kExcel, 0, readOnly), 0) << i;
            EXPECT_EQ(db.IsOpen(), 0);
            db.Close();
        }
        EXPECT_EQ(FileBytes(path), damaged[i]) << i;
    }
    CData db;
    EXPECT_EQ(db.Open(PathOf("missing.xls"), kExcel, 0, 1), 0);
    // The file itself is good, as the next line shows. HDR=NO is refused because the first row of
    // a sheet is always read as the column names.
    EXPECT_EQ(db.Open(good, "Excel 8.0;HDR=NO", 0, 1), 0);
    EXPECT_EQ(db.Open(good, "Excel 8.0;HDR=YES", 0, 1), 1);
}

TEST_F(CDataExcelTest, FarApartCellsDoNotBlowUpAndAreKeptOnSave) {
    XlsWorkbook wb;
    XlsSheet far;
    far.name = "Daleko";
    far.At(0, 0) = DbValue::Text("A");
    // The last cell of an Excel 97 sheet, row 65536 and column 256 counted from one. Two filled
    // cells thus span 65536 * 256 = 16,777,216 cells.
    far.At(65535, 255) = DbValue::Real(1);
    XlsSheet small;
    small.name = "Malý";
    small.At(0, 0) = DbValue::Text("B");
    small.At(1, 0) = DbValue::Real(2);
    wb.sheets.push_back(std::move(far));
    wb.sheets.push_back(std::move(small));
    const std::string path = WriteWorkbook("far.xls", wb);
    EXPECT_LT(fs::file_size(path), 2u * 1024 * 1024);  // a small file ...

    orvia::RecordingMessageHost host;
    CData db;
    db.SetMessageHost(&host);
    db.m_bShowErrors = 1;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    EXPECT_EQ(db.OpenTable("Daleko$"), 0);  // ... whose 16 Mi-cell table is refused
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find("Daleko"), std::string::npos);
    ASSERT_EQ(db.OpenTable("Malý$"), 1);
    // Row 0 of the table is row 1 of the sheet, below the heading. The 2 stored there becomes the
    // 3 checked at the end.
    ASSERT_EQ(db.SetStringValue(0, "3", 0), 1);
    ASSERT_EQ(db.Close(), 1);

    XlsWorkbook back;
    std::string error;
    // Read with the BIFF8 reader, because CData refuses to open the sheet "Daleko" and could not
    // show its cells.
    ASSERT_TRUE(xls::ReadXlsFile(path, back, error)) << error;
    ASSERT_EQ(back.sheets.size(), 2u);
    // Saving an edit of one sheet rewrites the whole workbook, so the sheet that was refused as a
    // table must still be carried over with its far cell.
    const DbValue* kept = back.sheets[0].Find(65535, 255);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(*kept, DbValue::Real(1));
    EXPECT_EQ(*back.sheets[1].Find(1, 0), DbValue::Real(3));
}

}  // namespace
}  // namespace korvel::testing
