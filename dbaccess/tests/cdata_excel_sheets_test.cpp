// Sheets added, replaced and deleted through CData in a workbook of another
// program: every other sheet keeps its records (formulas, shared formulas,
// formats, notes, merged ranges, widths) and its place; what cannot be
// carried is refused with the file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "dbaccess/cdata.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/tests/temp_folder.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;
using xls::testing::FileBytes;
using Records = std::map<std::string, std::vector<std::uint8_t>>;

constexpr const char* kExcel = "Excel 8.0";

bool NeedPython(const char* module) {
    if (xls::testing::HavePythonModule(module)) return true;
    if (std::getenv("CI")) ADD_FAILURE() << "python3-" << module << " is missing";
    return false;
}

// xlrd's view of the workbook: the sheet names in order, then one line per
// cell, width, merged range and note of every sheet but `except`.
std::vector<std::string> XlrdView(const std::string& path, const std::string& except) {
    std::vector<std::string> lines;
    std::string output;
    EXPECT_TRUE(xls::testing::XlrdFormattingDump(path, lines, output)) << output;
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (line.find("\t" + except + "\t") == std::string::npos) kept.push_back(line);
    }
    std::string names;
    EXPECT_TRUE(xls::testing::RunPython("import xlrd\nprint('|'.join(xlrd.open_workbook('" + path +
                                            "').sheet_names()))\n",
                                        names))
        << names;
    if (!names.empty() && names.back() == '\n') names.pop_back();
    kept.insert(kept.begin(), names);
    return kept;
}

// The records of every sheet but `except`, by place.
Records RecordsBut(const std::string& path, const std::string& except) {
    Records out;
    for (auto& [key, bytes] : xls::testing::SheetRecords(path)) {
        if (key.rfind(except + "\t", 0) != 0) out[key] = bytes;
    }
    return out;
}

void WriteTable(CData& db, const std::string& table, bool replace) {
    db.AddColBeforeCreateTable("Kód", kDbText, 20, -2);
    db.AddColBeforeCreateTable("Počet", kDbDouble, 8, 1);
    ASSERT_EQ(replace ? db.ReplaceTable(table) : db.CreateTable(table), 1) << db.m_lastError.description;
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(db.AddRow(), 1);
        ASSERT_EQ(db.SetStringValue(0, "K" + std::to_string(r), -1), 1);
        ASSERT_EQ(db.SetValue(1, DbValue::Real(r + 0.5), -1), 1);
    }
    ASSERT_EQ(db.CloseTable(), 1);
}

struct SheetCase {
    const char* what;
    const char* touched;  // the sheet the operation changes
    const char* order;    // the sheets afterwards, as xlrd lists them
};

// Added (goes last), replaced (keeps its place) and deleted: a spreadsheet
// program's workbook keeps every other sheet as it was, record for record
// and as xlrd sees it with its formatting.
TEST(CDataExcelSheets, OtherSheetsKeepTheirRecordsAndPlaces) {
    const SheetCase cases[] = {
        {"add", "Nový", "Luminaires|Lamps|Oddíly|Tab1_150_25|Tab1_150_50|Tab4_150_50|Nový"},
        {"replace", "Oddíly", "Luminaires|Lamps|Oddíly|Tab1_150_25|Tab1_150_50|Tab4_150_50"},
        {"delete", "Tab1_150_25", "Luminaires|Lamps|Oddíly|Tab1_150_50|Tab4_150_50"},
    };
    const bool xlrd = NeedPython("xlrd");
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        orvia::testing::TempFolder dir;
        const std::string path = dir / "rich.xls";
        fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
        const Records before = RecordsBut(path, c.touched);
        const std::vector<std::string> seen = xlrd ? XlrdView(path, c.touched) : std::vector<std::string>{};

        CData db;
        ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
        if (std::string(c.what) == "delete") {
            ASSERT_EQ(db.DeleteTable(std::string(c.touched) + "$"), 1) << db.m_lastError.description;
        } else {
            WriteTable(db, c.touched, std::string(c.what) == "replace");
        }
        ASSERT_EQ(db.Close(), 1) << db.m_lastError.description;

        EXPECT_TRUE(RecordsBut(path, c.touched) == before);
        if (!xlrd) continue;
        std::vector<std::string> now = XlrdView(path, c.touched);
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(now.front(), c.order);
        now.front() = seen.front();
        EXPECT_EQ(now, seen);
        if (std::string(c.what) == "delete") continue;
        // The written sheet: its values and the column's decimals.
        std::string out;
        ASSERT_TRUE(xls::testing::RunPython(
            "import xlrd\nb = xlrd.open_workbook('" + path + "', formatting_info=True)\n"
            "s = b.sheet_by_name('" + c.touched + "')\n"
            "print(s.nrows, s.row_values(0), s.row_values(3))\n"
            "print(b.format_map[b.xf_list[s.cell_xf_index(2, 1)].format_key].format_str)\n",
            out)) << out;
        EXPECT_EQ(out, "4 ['Kód', 'Počet;1'] ['K2', 2.5]\n0.0\n");
    }
}

// Formulas of one sheet that refer to another (by EXTERNSHEET): deleting a
// sheet before both moves the references with the sheets; deleting the
// sheet they point at is refused and the file stays byte for byte.
TEST(CDataExcelSheets, SheetReferencesMoveOrRefuse) {
    if (!NeedPython("xlwt") || !NeedPython("xlrd")) return;
    orvia::testing::TempFolder dir;
    const std::string path = dir / "refs.xls";
    std::string out;
    ASSERT_TRUE(xls::testing::RunPython("import xlwt\nwb = xlwt.Workbook(encoding='utf-8')\n"
                                        "first = wb.add_sheet('Úvod')\nfirst.write(0, 0, 'Úvod')\n"
                                        "a = wb.add_sheet('Vzorce')\na.write(0, 0, 'Součet')\n"
                                        "b = wb.add_sheet('Data')\nb.write(0, 0, 'Hodnota')\nb.write(1, 0, 21)\n"
                                        "a.write(1, 0, xlwt.Formula('Data!A2*2'))\n"
                                        "wb.save('" + path + "')\n",
                                        out))
        << out;
    const std::string xti = "import xlrd\nb = xlrd.open_workbook('" + path +
                            "')\nprint(b.sheet_names(), [tuple(x[1:]) for x in b._externsheet_info])\n";

    const auto original = FileBytes(path);
    {
        CData db;
        ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
        EXPECT_EQ(db.DeleteTable("Data$"), 0);
        EXPECT_NE(db.m_lastError.description.find("Data"), std::string::npos) << db.m_lastError.description;
        EXPECT_NE(db.m_lastError.description.find(path), std::string::npos) << db.m_lastError.description;
        db.Close();
    }
    EXPECT_TRUE(FileBytes(path) == original);

    ASSERT_TRUE(xls::testing::RunPython(xti, out)) << out;
    EXPECT_EQ(out, "['Úvod', 'Vzorce', 'Data'] [(65534, 65534), (2, 2)]\n");
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.DeleteTable("Úvod$"), 1) << db.m_lastError.description;
    ASSERT_EQ(db.Close(), 1);
    ASSERT_TRUE(xls::testing::RunPython(xti, out)) << out;
    EXPECT_EQ(out, "['Vzorce', 'Data'] [(65534, 65534), (1, 1)]\n");
}

// The read-only attribute is the table editor's edit lock: a writer that
// runs as root (as CI does, for whom every write is allowed) still leaves
// the workbook alone, and says why.
TEST(CDataExcelSheets, AReadOnlyWorkbookIsNotWrittenEvenByRoot) {
    orvia::testing::TempFolder dir;
    const std::string path = dir / "rich.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = FileBytes(path);
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(db.AddRow(), 1);
    ASSERT_EQ(db.SetStringValue("Název", "Nové svítidlo", -1), 1);
    EXPECT_EQ(db.Close(), 0);
    EXPECT_NE(db.m_lastError.description.find("read-only"), std::string::npos) << db.m_lastError.description;
    EXPECT_TRUE(FileBytes(path) == before);
}

// A column added to a spreadsheet program's sheet: its heading goes after
// the last one and looks like it, its cells are written with the sheet's
// other edits in one write, and every record but the sheet's extent and
// the two rows that grew stays as it was, in this sheet and the others.
TEST(CDataExcelSheets, AnAddedColumnKeepsEveryOtherRecord) {
    orvia::testing::TempFolder dir;
    const std::string path = dir / "rich.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
    const auto original = FileBytes(path);
    const auto before = xls::testing::SheetRecords(path);
    const bool xlrd = NeedPython("xlrd");
    const std::vector<std::string> seen = xlrd ? XlrdView(path, "-") : std::vector<std::string>{};

    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    db.HoldWrites(true);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    const int width = db.m_nColCount;
    ASSERT_EQ(width, 34);
    ASSERT_EQ(db.AddColumn("Poznámka", kDbMemo, 0, -2), 1) << db.m_lastError.description;
    EXPECT_EQ(db.GetColIndex("Poznámka"), width);
    EXPECT_EQ(db.m_nColCount, width + 1);
    ASSERT_EQ(db.SetStringValue("Poznámka", "ověřeno", 1), 1);
    ASSERT_EQ(db.CloseTable(), 1);
    EXPECT_TRUE(FileBytes(path) == original);  // held for the one write of Close
    ASSERT_EQ(db.Close(), 1) << db.m_lastError.description;

    std::vector<std::string> changed;
    const auto after = xls::testing::SheetRecords(path);
    for (const auto& [key, bytes] : before) {
        const auto it = after.find(key);
        if (it == after.end() || it->second != bytes) changed.push_back(key);
    }
    // DIMENSIONS, and the ROW records of the heading row and of row 2,
    // whose last column moved.
    EXPECT_EQ(changed, (std::vector<std::string>{"Luminaires\t#0200.0", "Luminaires\t0", "Luminaires\t2"}));
    EXPECT_EQ(after.size(), before.size() + 2);
    if (!xlrd) return;
    // xlrd sees every cell, width, note and row as before, and the new ones.
    const std::vector<std::string> now = XlrdView(path, "-");
    std::vector<std::string> gone;
    for (const std::string& line : seen) {
        if (std::find(now.begin(), now.end(), line) == now.end()) gone.push_back(line);
    }
    EXPECT_TRUE(gone.empty()) << ::testing::PrintToString(gone);
    std::string out;
    ASSERT_TRUE(xls::testing::RunPython(
        "import xlrd\ns = xlrd.open_workbook('" + path + "', formatting_info=True).sheet_by_name('Luminaires')\n"
        "print(s.ncols, s.cell_value(0, 34), s.cell_value(2, 34), s.cell_xf_index(0, 34) == s.cell_xf_index(0, 33))\n",
        out)) << out;
    EXPECT_EQ(out, "35 Poznámka ověřeno True\n");
}

// Where a column cannot be added the call says so and the file stays byte
// for byte as it was.
TEST(CDataExcelSheets, AColumnIsAddedOnlyWhereItCan) {
    struct Case {
        const char* what;
        const char* file;
        int readOnly;
        bool openTable;
        const char* name;
        const char* error;  // part of the engine's text
    };
    const Case cases[] = {
        {"a name the sheet has", "rich.xls", 0, true, "Název", "already exists"},
        {"no open table", "rich.xls", 0, false, "Poznámka", ""},
        {"a workbook opened read-only", "rich.xls", 1, true, "Poznámka", "read-only"},
        {"a sheet of 256 columns", "full.xls", 0, true, "Poznámka", "256 columns"},
        {"a database that is no workbook", "jet.mdb", 0, true, "Poznámka", "cannot be added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orvia::testing::TempFolder dir;
        const std::string path = dir / c.file;
        const std::string file = c.file;
        std::string connect = kExcel, table = "Luminaires$";
        if (file == "rich.xls") {
            fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
        } else {
            CData made;
            if (file == "jet.mdb") {
                connect.clear();
                table = "Luminaires";
            }
            ASSERT_EQ(made.Create(path, connect), 1);
            const int columns = file == "full.xls" ? 256 : 1;
            for (int i = 0; i < columns; ++i) made.AddColBeforeCreateTable("C" + std::to_string(i), kDbText, 20, -2);
            ASSERT_EQ(made.CreateTable("Luminaires"), 1) << made.m_lastError.description;
            ASSERT_EQ(made.AddRow(), 1);
            ASSERT_EQ(made.SetStringValue(0, "A", -1), 1);
            ASSERT_EQ(made.Close(), 1) << made.m_lastError.description;
        }
        const auto original = FileBytes(path);
        CData db;
        ASSERT_EQ(db.Open(path, connect, 0, c.readOnly), 1);
        if (c.openTable) {
            ASSERT_EQ(db.OpenTable(table), 1);
        }
        const int width = db.m_nColCount;
        EXPECT_EQ(db.AddColumn(c.name, kDbText, 255, -2), 0);
        EXPECT_NE(db.m_lastError.description.find(c.error), std::string::npos) << db.m_lastError.description;
        EXPECT_EQ(db.m_nColCount, width);
        db.Close();
        EXPECT_TRUE(FileBytes(path) == original);
    }
}

}  // namespace
}  // namespace korvel::testing
