// Workbooks of other programs written through CData: what nobody changed
// stays in the file as it was, cell by cell and record by record, and
// values keep the kind of their cells.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "dbaccess/cdata.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/tests/temp_folder.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;
using xls::testing::FileBytes;

constexpr const char* kExcel = "Excel 8.0";

// The sample manufacturer workbook as a spreadsheet program saved it (see
// dbaccess/xls/tests/data/make_rich_workbook.py).
std::string CopyRich(const orvia::testing::TempFolder& dir) {
    const std::string path = dir / "rich.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
    return path;
}

bool NeedXlrd() {
    if (xls::testing::HavePythonModule("xlrd")) return true;
    if (std::getenv("CI")) ADD_FAILURE() << "python3-xlrd is missing";
    return false;
}

std::vector<std::string> Xlrd(const std::string& path) {
    std::vector<std::string> lines;
    std::string output;
    EXPECT_TRUE(xls::testing::XlrdFormattingDump(path, lines, output)) << output;
    return lines;
}

// Lines of `a` missing from `b`.
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> out;
    for (const std::string& line : a) {
        if (std::find(b.begin(), b.end(), line) == b.end()) out.push_back(line);
    }
    return out;
}

using Records = std::map<std::string, std::vector<std::uint8_t>>;

// Keys whose records differ (or exist in one file only), cells' keys only
// unless `all`.
std::vector<std::string> Changed(const Records& a, const Records& b) {
    std::vector<std::string> keys;
    for (const auto& [key, bytes] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second != bytes) keys.push_back(key);
    }
    for (const auto& [key, bytes] : b) {
        if (a.find(key) == a.end()) keys.push_back(key);
    }
    return keys;
}

TEST(CDataExcelKeep, OpeningForWritingAndClosingChangesNoByte) {
    orvia::testing::TempFolder dir;
    const std::string path = CopyRich(dir);
    const auto before = FileBytes(path);
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(db.CloseTable(), 1);
    ASSERT_EQ(db.Close(), 1);
    EXPECT_TRUE(FileBytes(path) == before);
}

// One text cell edited: an independent reader sees exactly that cell
// changed, with its old format; every other record of the file (formulas,
// the note, column widths, merged range, the other sheets) is as it was.
TEST(CDataExcelKeep, OneCellEditChangesOnlyThatCell) {
    orvia::testing::TempFolder dir;
    const std::string path = CopyRich(dir);
    const Records recordsBefore = xls::testing::SheetRecords(path);
    const bool xlrd = NeedXlrd();
    const std::vector<std::string> before = xlrd ? Xlrd(path) : std::vector<std::string>{};

    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(db.SetStringValue("Název", "Přejmenované svítidlo", 1), 1);  // sheet row 2, column F
    ASSERT_EQ(db.Close(), 1);

    const Records recordsAfter = xls::testing::SheetRecords(path);
    EXPECT_EQ(Changed(recordsBefore, recordsAfter), (std::vector<std::string>{"Luminaires\t2\t5"}));
    const auto& cell = recordsAfter.at("Luminaires\t2\t5");
    EXPECT_EQ(cell[0], 0xFD);  // LABELSST
    EXPECT_EQ(cell[8], recordsBefore.at("Luminaires\t2\t5")[8]);  // the XF
    if (!xlrd) return;
    const std::vector<std::string> after = Xlrd(path);
    const auto gone = Missing(before, after);
    const auto added = Missing(after, before);
    ASSERT_EQ(gone.size(), 1u) << ::testing::PrintToString(gone);
    ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(added);
    EXPECT_EQ(gone[0].substr(0, gone[0].find("\t1\t'")), added[0].substr(0, added[0].find("\t1\t'")));
    EXPECT_NE(added[0].find("\tLuminaires\t2\t5\t1\t'Přejmenované svítidlo'\t"), std::string::npos) << added[0];

    // A spreadsheet program opens it too (where one is installed).
    if (::access("/usr/bin/soffice", X_OK) != 0) return;
    const std::string command = "cd '" + dir.Path() + "' && HOME='" + dir.Path() +
                                "' /usr/bin/soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir out rich.xls >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto csv = FileBytes(dir / "out/rich.csv");
    EXPECT_NE(std::string(csv.begin(), csv.end()).find("Přejmenované svítidlo"), std::string::npos);
}

// A column that one "n/a" makes Text keeps its numbers as numbers, also the
// one written back; the numeric header stays a number; a number under
// [Magenta]0.00 is a number, not a date; #N/A stays an error.
TEST(CDataExcelKeep, CellsKeepTheirKinds) {
    orvia::testing::TempFolder dir;
    const std::string path = CopyRich(dir);
    CData db;
    ASSERT_EQ(db.Open(path, kExcel, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    const int value = db.GetColIndex("Hodnota");
    const int shown = db.GetColIndex("Barva");
    ASSERT_GE(value, 0);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(db.m_aColTypes[static_cast<std::size_t>(value)], kDbText);
    EXPECT_EQ(db.m_aColTypes[static_cast<std::size_t>(shown)], kDbDouble);
    EXPECT_GE(db.GetColIndex("2024"), 0);
    DbValue magenta;
    ASSERT_EQ(db.GetValue(shown, magenta, 0), 1);
    EXPECT_EQ(magenta.type, kVtR8);
    EXPECT_EQ(magenta.d, 1234.5);
    ASSERT_EQ(db.SetStringValue(value, "25.5", 1), 1);  // was 20.5: stays a number
    ASSERT_EQ(db.SetStringValue(value, "neznámá", 2), 1);  // a text
    ASSERT_EQ(db.Close(), 1);
    if (!NeedXlrd()) return;
    const std::vector<std::string> lines = Xlrd(path);
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("cell\tLuminaires\t1\t29\t2\t10.5\t"));
    EXPECT_TRUE(has("cell\tLuminaires\t2\t29\t2\t25.5\t"));
    EXPECT_TRUE(has("cell\tLuminaires\t3\t29\t1\t'neznámá'\t"));
    EXPECT_TRUE(has("cell\tLuminaires\t4\t29\t1\t'n/a'\t"));
    EXPECT_TRUE(has("cell\tLuminaires\t0\t30\t2\t2024.0\t"));
    EXPECT_TRUE(has("cell\tLuminaires\t3\t33\t5\t42\t"));  // #N/A
}

}  // namespace
}  // namespace korvel::testing
