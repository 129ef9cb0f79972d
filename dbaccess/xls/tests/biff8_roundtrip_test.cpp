/*
 * Writes workbooks in BIFF8 form, to a file or to a byte vector, reads them back and expects the
 * same sheets, cells and formats. Writer and reader report failure by returning false with a
 * reason in a string, so the refusal and truncation tests check results and not exceptions. The
 * refusal test writes over a path that already holds a good workbook, which shows whether a failed
 * write leaves the old file alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sys/stat.h>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/tests/temp_folder.h"

namespace korvel::xls {
namespace {

using testing::FileBytes;

// Dumps one sheet at a time so that a mismatch names its sheet. The hidden flag and the decimals
// of a format need checks of their own. A failed ASSERT leaves this helper but not the calling
// test.
void ExpectSameCells(const XlsWorkbook& a, const XlsWorkbook& b) {
    ASSERT_EQ(a.sheets.size(), b.sheets.size());
    for (std::size_t i = 0; i < a.sheets.size(); ++i) {
        EXPECT_EQ(a.sheets[i].name, b.sheets[i].name);
        EXPECT_EQ(testing::DumpLines({{a.sheets[i]}}), testing::DumpLines({{b.sheets[i]}})) << a.sheets[i].name;
    }
}

TEST(Biff8RoundTrip, SampleWorkbookKeepsValuesAndFormats) {
    orvia::testing::TempFolder dir;
    const std::string path = dir / "KVX-0012.xls";
    XlsWorkbook wb = testing::SampleWorkbook();
    wb.sheets[1].hidden = true;
    std::string error;
    ASSERT_TRUE(WriteXlsFile(path, wb, error)) << error;

    XlsWorkbook back;
    ASSERT_TRUE(ReadXlsFile(path, back, error)) << error;
    ASSERT_EQ(back.sheets.size(), 2u);
    EXPECT_EQ(back.sheets[0].name, "Luminaires");
    EXPECT_EQ(back.sheets[1].name, "Oddíly");
    EXPECT_FALSE(back.sheets[0].hidden);
    EXPECT_TRUE(back.sheets[1].hidden);
    ExpectSameCells(wb, back);

    const XlsSheet& s = back.sheets[0];
    EXPECT_EQ(s.cells[1][7].type, kVtDate);
    EXPECT_EQ(s.cells[2][7].d, 45292.75);
    EXPECT_EQ(s.FormatAt(1, 7).kind, XlsNumberFormat::kDate);
    EXPECT_EQ(s.FormatAt(1, 3), (XlsNumberFormat{XlsNumberFormat::kCurrency, 2}));
    EXPECT_EQ(s.FormatAt(1, 4), (XlsNumberFormat{XlsNumberFormat::kNumber, 3}));
    EXPECT_EQ(s.FormatAt(1, 2), (XlsNumberFormat{XlsNumberFormat::kNumber, 0}));
    // Compared without tolerance: a third does not fit the shortened RK form of a number, so all
    // eight bytes must survive.
    EXPECT_EQ(s.cells[2][4].d, 1.0 / 3.0);
    EXPECT_EQ(s.cells[3][4].d, 1e-300);
    // Sizes are UTF-8 bytes: the ten characters take 14 bytes, so 30 repeats give 420.
    EXPECT_EQ(s.cells[2][6].s.size(), std::string("Žluťoučký ").size() * 30);
    EXPECT_EQ(s.cells[0][3].s, "Cena;2");
    EXPECT_EQ(back.sheets[1].cells[2][1].s, "Venkovní – 中文 𝄞");
}

TEST(Biff8RoundTrip, LargeWorkbookAndLongStringsAcrossContinueRecords) {
    XlsWorkbook wb = testing::LargeWorkbook(5000, 40);
    // Texts longer than one record, compressed and UTF-16, force the
    // shared strings to split inside a string.
    XlsSheet& s = wb.sheets[0];
    // A BIFF8 record holds at most 8224 bytes of data. These 20000 one-byte characters need at
    // least three records, and so do the 9000 letters below, which lie outside Latin-1 and take
    // 18000 bytes as UTF-16.
    s.At(1, 40) = DbValue::Text(std::string(20000, 'x'));
    std::string wide;
    for (int i = 0; i < 9000; ++i) wide += "ř";
    s.At(2, 40) = DbValue::Text(wide);
    // The longest text a cell may hold; one character more is refused in the next test.
    s.At(3, 40) = DbValue::Text(std::string(32767, 'y'));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildXlsBytes(wb, bytes, error)) << error;
    XlsWorkbook back;
    ASSERT_TRUE(ReadXlsBytes(bytes, back, error)) << error;
    ExpectSameCells(wb, back);
}

TEST(Biff8RoundTrip, RefusesWhatExcelCannotHoldAndKeepsTheOldFile) {
    orvia::testing::TempFolder dir;
    const std::string path = dir / "book.xls";
    std::string error;
    ASSERT_TRUE(WriteXlsFile(path, testing::SampleWorkbook(), error)) << error;
    const auto before = FileBytes(path);

    struct Case {
        const char* what;
        std::function<void(XlsWorkbook&)> change;
        const char* named = "";  // what the reason must name
    };
    // Rows and columns count from 0, so At(6, 1) is cell B7, column 256 is the 257th and row 65536
    // the 65537th. Most cases sit one step past a limit. Sheet names clash without regard to case,
    // as "LUMINAIRES" does with the sample's "Luminaires".
    const std::vector<Case> cases = {
        {"text over 32767 characters", [](XlsWorkbook& w) { w.sheets[0].At(6, 1) = DbValue::Text(std::string(32768, 'a')); },
         "cell B7"},
        // 16 385 rows of 256 cells: more than the reader reads again.
        {"more cells than a sheet may hold",
         [](XlsWorkbook& w) {
             // One filled cell per row is enough, because the limit counts the spanned rectangle:
             // 16385 * 256 = 4194560, just over 4194304.
             for (std::size_t r = 0; r <= 16384; ++r) w.sheets[0].At(r, 255) = DbValue::Real(1);
         },
         "spans more than 4194304 cells"},
        {"257th column", [](XlsWorkbook& w) { w.sheets[0].At(1, 256) = DbValue::Real(1); }},
        {"65537th row", [](XlsWorkbook& w) { w.sheets[0].At(65536, 0) = DbValue::Real(1); }},
        {"not a number", [](XlsWorkbook& w) { w.sheets[0].At(1, 1) = DbValue::Real(std::nan("")); }},
        {"sheet name with a colon", [](XlsWorkbook& w) { w.sheets[0].name = "A:B"; }},
        {"sheet name of 32 characters", [](XlsWorkbook& w) { w.sheets[0].name = std::string(32, 'a'); }},
        {"two sheets of one name", [](XlsWorkbook& w) { w.sheets[1].name = "LUMINAIRES"; }},
        {"no sheet", [](XlsWorkbook& w) { w.sheets.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh workbook for each case, so that one change cannot cause the refusal of the next.
        XlsWorkbook wb = testing::SampleWorkbook();
        c.change(wb);
        EXPECT_FALSE(WriteXlsFile(path, wb, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(FileBytes(path), before) << c.what;
    }
}

TEST(Biff8RoundTrip, ReadingLeavesTheFileUntouched) {
    orvia::testing::TempFolder dir;
    const std::string path = dir / "book.xls";
    std::string error;
    ASSERT_TRUE(WriteXlsFile(path, testing::SampleWorkbook(), error)) << error;
    struct stat st1 {};
    ASSERT_EQ(::stat(path.c_str(), &st1), 0);
    const auto before = FileBytes(path);
    for (int i = 0; i < 3; ++i) {
        XlsWorkbook wb;
        ASSERT_TRUE(ReadXlsFile(path, wb, error)) << error;
    }
    struct stat st2 {};
    ASSERT_EQ(::stat(path.c_str(), &st2), 0);
    EXPECT_EQ(FileBytes(path), before);
    // Equal times, down to the nanosecond, also rule out a rewrite with the same bytes.
    EXPECT_EQ(st1.st_mtim.tv_sec, st2.st_mtim.tv_sec);
    EXPECT_EQ(st1.st_mtim.tv_nsec, st2.st_mtim.tv_nsec);
}

TEST(Biff8RoundTrip, TruncatedWorkbooksFailWithoutCrashing) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildXlsBytes(testing::SampleWorkbook(), bytes, error)) << error;
    // The cuts leave nothing, part of the header, the 512-byte header alone, part of the data
    // after it, half the file, and all but the last byte.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{512}, std::size_t{1000},
                             bytes.size() / 2, bytes.size() - 1}) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        XlsWorkbook wb;
        EXPECT_FALSE(ReadXlsBytes(cut, wb, error)) << size;
    }
    XlsWorkbook wb;
    EXPECT_FALSE(ReadXlsFile("/nonexistent/folder/book.xls", wb, error));
}

}  // namespace
}  // namespace korvel::xls
