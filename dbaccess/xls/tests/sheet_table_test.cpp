/*
 * Checks how a sheet becomes a typed table and how a table becomes a sheet. The first row names
 * the columns, and the kinds, formats and text lengths of the cells below decide each column's
 * type, with text as the fallback for mixtures. One test goes from table to sheet to workbook
 * bytes and back, which shows what the file format cannot keep. The rest cover the text form of
 * single values, which mixed columns depend on.
 */
#include "dbaccess/xls/sheet_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "dbaccess/xls/utf16.h"

namespace korvel::xls {
namespace {

// Builds a sheet of one column named "C". Data starts in row 1, so data[r] becomes row r of the
// table, and each data cell gets the given format.
XlsSheet Column(const std::vector<DbValue>& data, XlsNumberFormat format = {}) {
    XlsSheet s;
    s.name = "S";
    s.At(0, 0) = DbValue::Text("C");
    for (std::size_t r = 0; r < data.size(); ++r) {
        s.At(r + 1, 0) = data[r];
        s.SetFormat(r + 1, 0, format);
    }
    return s;
}

TEST(SheetTable, ColumnTypeRule) {
    const std::string longText(256, 'a');
    const XlsNumberFormat money{XlsNumberFormat::kCurrency, 2};
    struct Case {
        const char* what;
        XlsSheet sheet;
        int type;
        DbValue firstValue;
    };
    XlsSheet moneyAndPlain = Column({DbValue::Real(1.25), DbValue::Real(2)});
    // Only the first of the two numbers gets the currency format; one plain number turns the
    // column into doubles.
    moneyAndPlain.SetFormat(1, 0, money);
    // Currency values count ten-thousandths: 1.25 becomes 12500 and 0.0001 still fits as 1, but
    // 1.00005 would be 10000.5, so that column falls back to double rather than lose digits. Mixed
    // kinds become text, or memo if a text passes 255, and the first value is then expected in its
    // text form, such as "Ne" for false.
    const std::vector<Case> cases = {
        {"numbers", Column({DbValue::Real(1.5), DbValue(), DbValue::Real(-2)}), kDbDouble, DbValue::Real(1.5)},
        {"booleans", Column({DbValue::Bool(true), DbValue::Bool(false)}), kDbBoolean, DbValue::Bool(true)},
        {"dates", Column({DbValue::Date(45292), DbValue::Date(1.5)}), kDbDate, DbValue::Date(45292)},
        {"texts", Column({DbValue::Text("a"), DbValue::Text("b")}), kDbText, DbValue::Text("a")},
        {"a long text", Column({DbValue::Text("a"), DbValue::Text(longText)}), kDbMemo, DbValue::Text("a")},
        {"no data", Column({}), kDbText, DbValue()},
        {"only blanks and errors", Column({DbValue(), DbValue::Null()}), kDbText, DbValue::Null()},
        {"currency", Column({DbValue::Real(1.25), DbValue::Real(0.0001)}, money), kDbCurrency, DbValue::Currency(12500)},
        {"currency with finer digits", Column({DbValue::Real(1.00005)}, money), kDbDouble, DbValue::Real(1.00005)},
        {"currency and plain numbers", moneyAndPlain, kDbDouble, DbValue::Real(1.25)},
        {"numbers and texts", Column({DbValue::Real(0.1), DbValue::Text("x")}), kDbText, DbValue::Text("0.1")},
        {"booleans and numbers", Column({DbValue::Bool(false), DbValue::Real(3)}), kDbText, DbValue::Text("Ne")},
        {"dates and texts", Column({DbValue::Date(45292.5), DbValue::Text("x")}), kDbText,
         DbValue::Text("2024-01-01 12:00:00")},
        {"numbers and a long text", Column({DbValue::Real(1.0 / 3.0), DbValue::Text(longText)}), kDbMemo,
         DbValue::Text("0.3333333333333333")},
    };
    for (const Case& c : cases) {
        const DbTable t = SheetToTable(c.sheet);
        ASSERT_EQ(t.columns.size(), 1u) << c.what;
        EXPECT_EQ(t.columns[0].storedName, "C") << c.what;
        EXPECT_EQ(t.columns[0].type, c.type) << c.what;
        // The cases without a value may yield a table without rows, so row 0 is not looked at.
        if (!c.firstValue.IsNullOrEmpty()) {
            ASSERT_FALSE(t.rows.empty()) << c.what;
            EXPECT_EQ(t.rows[0][0], c.firstValue) << c.what;
        }
    }
}

// The 255-character limit of a text field counts UTF-16 units, as the
// file stores them: Czech letters take two bytes but one unit, a character
// beyond U+FFFF two units, and a malformed byte one U+FFFD.
TEST(SheetTable, TextLimitCountsUtf16Units) {
    std::string czech;
    for (int i = 0; i < 255; ++i) czech += "ž";  // 510 bytes, 255 units
    const std::string emoji = std::string(254, 'a') + "\xF0\x9F\x92\xA1";  // 256 units
    const std::string malformed = std::string(254, 'a') + "\xC5";      // 255 units
    struct Case { std::string text; int type; };
    const Case cases[] = {{czech, kDbText}, {emoji, kDbMemo}, {malformed, kDbText}, {malformed + "\xC5", kDbMemo}};
    for (const Case& c : cases) {
        EXPECT_EQ(SheetToTable(Column({DbValue::Text(c.text)})).columns[0].type, c.type) << c.text.size();
    }
    // Utf16Length has to agree with the real conversion on malformed input too, or a column's type
    // would rest on a wrong length. The extra strings are a cut-off three-byte sequence, an
    // encoded surrogate, a five-byte form that UTF-8 does not allow, and an empty text.
    for (const std::string& text : {czech, emoji, malformed, std::string("\xE2\x82"), std::string("\xED\xA0\x80x"),
                                     std::string("\xF8\x80\x80\x80\x80"), std::string()}) {
        EXPECT_EQ(Utf16Length(text), Utf8ToUtf16(text).size()) << text;
    }
}

TEST(SheetTable, ShapeOfTheTable) {
    XlsSheet s;
    s.name = "S";
    s.At(0, 0) = DbValue::Text("A");
    s.At(0, 2) = DbValue::Text("C");
    s.At(1, 0) = DbValue::Real(1);
    s.At(3, 3) = DbValue::Text("beyond the header");  // row 2 stays blank
    s.At(6, 1) = DbValue();                          // trailing blank rows
    const DbTable t = SheetToTable(s);
    // The cell in column 3 widens the table past its header. Columns without a name get "F" and
    // their number counted from 1, so index 1 is F2.
    ASSERT_EQ(t.columns.size(), 4u);
    EXPECT_EQ(t.columns[1].storedName, "F2");
    EXPECT_EQ(t.columns[3].storedName, "F4");
    // Sheet rows 1 to 3 remain. The blank row between data is kept as nulls, while rows 4 to 6 at
    // the end are dropped.
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[1], std::vector<DbValue>(4, DbValue::Null()));
    EXPECT_EQ(t.rows[2][3], DbValue::Text("beyond the header"));
    EXPECT_TRUE(SheetToTable(XlsSheet{}).columns.empty());
}

TEST(SheetTable, TableSurvivesAWorkbookRoundTrip) {
    DbTable t;
    t.columns = {{"Věta", kDbLong, 4}, {"Cena;2", kDbDouble, 8}, {"Název", kDbText, 255}, {"Platí", kDbBoolean, 1},
                 {"Datum", kDbDate, 8}, {"Poplatek", kDbCurrency, 8}, {"Popis", kDbMemo, 0}};
    const std::string memo(400, 'm');
    t.rows = {
        {DbValue::Int(1), DbValue::Real(12.5), DbValue::Text("Svítidlo"), DbValue::Bool(true), DbValue::Date(45292),
         DbValue::Currency(123456), DbValue::Text(memo)},
        {DbValue::Int(2), DbValue::Null(), DbValue::Text(""), DbValue::Bool(false), DbValue::Date(45293.25),
         DbValue::Currency(-1), DbValue::Null()},
    };
    XlsWorkbook wb;
    wb.sheets.push_back(TableToSheet(t, "Luminaires"));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildXlsBytes(wb, bytes, error)) << error;
    XlsWorkbook back;
    ASSERT_TRUE(ReadXlsBytes(bytes, back, error)) << error;
    ASSERT_EQ(back.sheets.size(), 1u);
    // The two decimals come from the ";2" at the end of the column's name.
    EXPECT_EQ(back.sheets[0].FormatAt(1, 1), (XlsNumberFormat{XlsNumberFormat::kNumber, 2}));
    const DbTable r = SheetToTable(back.sheets[0]);

    ASSERT_EQ(r.columns.size(), t.columns.size());
    // Only the first type differs from the table that went in: whole numbers return as doubles.
    const std::vector<int> types = {kDbDouble, kDbDouble, kDbText, kDbBoolean, kDbDate, kDbCurrency, kDbMemo};
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        EXPECT_EQ(r.columns[c].storedName, t.columns[c].storedName);
        EXPECT_EQ(r.columns[c].type, types[c]) << t.columns[c].storedName;
    }
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], (std::vector<DbValue>{DbValue::Real(1), DbValue::Real(12.5), DbValue::Text("Svítidlo"),
                                               DbValue::Bool(true), DbValue::Date(45292), DbValue::Currency(123456),
                                               DbValue::Text(memo)}));
    // The empty text returns as null, since an empty cell cannot tell the two apart. Currency(-1),
    // that is -0.0001, survives.
    EXPECT_EQ(r.rows[1], (std::vector<DbValue>{DbValue::Real(2), DbValue::Null(), DbValue::Null(), DbValue::Bool(false),
                                               DbValue::Date(45293.25), DbValue::Currency(-1), DbValue::Null()}));
}

// The decimals stand after the last semicolon. The result is -2 if there is no semicolon, nothing
// before or after it, or a negative number; a suffix that is no number, as in "a;b;x", counts as
// 0.
TEST(SheetTable, StoredNameDecimalsAndCellTexts) {
    EXPECT_EQ(StoredNameDecimals("Cena;2"), 2);
    EXPECT_EQ(StoredNameDecimals("Výkon;0"), 0);
    EXPECT_EQ(StoredNameDecimals("a;b;x"), 0);
    EXPECT_EQ(StoredNameDecimals(";2"), -2);
    EXPECT_EQ(StoredNameDecimals("Cena;"), -2);
    EXPECT_EQ(StoredNameDecimals("Cena;-1"), -2);
    EXPECT_EQ(StoredNameDecimals("Cena"), -2);
    EXPECT_EQ(CellText(DbValue::Real(0.1)), "0.1");
    EXPECT_EQ(CellText(DbValue::Real(1e21)), "1e+21");
    // Day 0 is 1899-12-30, and a date without a time of day is written without one.
    EXPECT_EQ(CellText(DbValue::Date(2)), "1900-01-01");
    EXPECT_EQ(CellText(DbValue::Date(-1)), "1899-12-29");
    EXPECT_EQ(CellText(DbValue::Date(45351 + 86399.0 / 86400)), "2024-02-29 23:59:59");
    // 0.999999 of a day is 86399.9 seconds, which rounds to 86400 and so carries into midnight of
    // the next day.
    EXPECT_EQ(CellText(DbValue::Date(45351.999999)), "2024-03-01") << "rounded to the second";
    EXPECT_EQ(CellText(DbValue::Currency(12345)), "1.2345");
    EXPECT_EQ(CellText(DbValue::Bool(true)), "Ano");
}

// A number's text is the shortest "%.*g" of 15 to 17 digits that reads
// back as the same double, as printf writes it.
TEST(SheetTable, NumberTextsAreTheShortestExactPrintfForms) {
    // The reference to compare with. Seventeen digits are enough for any finite double, so the
    // last return is left for NaN, which equals nothing. One third fails with 15 digits and
    // succeeds with 16.
    auto printfText = [](double v) {
        char text[64];
        for (int precision = 15; precision <= 17; ++precision) {
            std::snprintf(text, sizeof text, "%.*g", precision, v);
            if (std::strtod(text, nullptr) == v) return std::string(text);
        }
        return std::string(text);
    };
    // Covers the sign of negative zero, both ends of the double range, infinity, and
    // 0.30000000000000004, which needs all 17 digits. The search starts at 15 digits, so 5e-324 is
    // written as 4.94065645841247e-324.
    const double worked[] = {0.1, 1.0 / 3, 2.0 / 3, 1e21, 123456789012345678.0, -0.0, 5e-324, 1.7976931348623157e308,
                             0.30000000000000004, 100, -2.5e-7, std::numeric_limits<double>::infinity()};
    for (const double v : worked) EXPECT_EQ(CellText(DbValue::Real(v)), printfText(v)) << v;
    EXPECT_EQ(CellText(DbValue::Real(1.0 / 3)), "0.3333333333333333");
    std::mt19937_64 random(17);
    for (int k = 0; k < 20000; ++k) {
        double v = 0;
        // Random bit patterns reach all magnitudes, unlike random numbers from one interval. The
        // fixed seed repeats the same values in each run, and a failure prints the bits.
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(CellText(DbValue::Real(v)), printfText(v)) << bits;
    }
}

}  // namespace
}  // namespace korvel::xls
