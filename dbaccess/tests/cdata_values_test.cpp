// Column-name convention, values as text and text as values.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "dbaccess/tests/cdata_fixture.h"

namespace korvel::testing {
namespace {

TEST(CDataNames, StoredNamesSplitIntoDisplayNameAndDecimals) {
    struct Case { const char* stored; const char* display; int decimals; };
    // The name is split at the last separator, so "A;B;3" gives "A;B" and 3. The suffix is read
    // leniently: "abc" counts as 0 and a leading blank is skipped. An empty or negative suffix, or
    // nothing before the separator, leaves the name whole with -2.
    const Case cases[] = {
        {"Cena;2", "Cena", 2},       {"A;B;3", "A;B", 3},     {";2", ";2", -2},
        {"Cena;", "Cena;", -2},      {"Výkon;0", "Výkon", 0}, {"X;abc", "X", 0},
        {"X;-1", "X;-1", -2},        {"Plain", "Plain", -2},  {"X; 4", "X", 4},
    };
    for (const auto& c : cases) {
        std::string display;
        // 99 is not an expected result in the table, so a split that left the output untouched
        // would fail.
        int decimals = 99;
        CData::SplitStoredColName(c.stored, ';', display, decimals);
        EXPECT_EQ(display, c.display) << c.stored;
        EXPECT_EQ(decimals, c.decimals) << c.stored;
    }
    // Going the other way, 0 is a real count and is written out, while -2 adds nothing. A text
    // column drops its count even when one is given.
    EXPECT_EQ(CData::MakeStoredColName("Cena", ';', kDbDouble, 2), "Cena;2");
    EXPECT_EQ(CData::MakeStoredColName("Cena", ';', kDbDouble, -2), "Cena");
    EXPECT_EQ(CData::MakeStoredColName("Výkon", ';', kDbLong, 0), "Výkon;0");
    EXPECT_EQ(CData::MakeStoredColName("Popis", ';', kDbText, 3), "Popis");
}

TEST(CDataNames, TypeCodesMapBothWays) {
    // The two arrays are parallel: entry i of one must map to entry i of the other in both
    // directions. A new type has to be added to both, and to the loop bound.
    const int dbTypes[] = {kDbBoolean, kDbByte, kDbInteger, kDbLong, kDbCurrency, kDbSingle, kDbDouble, kDbDate, kDbText};
    const int varTypes[] = {11, 17, 2, 3, 6, 4, 5, 7, 8};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(CData::DbTypeToVarType(dbTypes[i]), varTypes[i]);
        EXPECT_EQ(CData::VarTypeToDbType(varTypes[i]), dbTypes[i]);
    }
    // Memo shares the string code with text, so it can't join the arrays: the way back from 8
    // yields kDbText.
    EXPECT_EQ(CData::DbTypeToVarType(kDbMemo), kVtBstr);
    // Unknown codes are reported differently in each direction, 0 here and -1 on the way back.
    EXPECT_EQ(CData::DbTypeToVarType(11), 0);
    EXPECT_EQ(CData::VarTypeToDbType(kVtNull), -1);
    // Double counts as a number with both flags off. The first flag admits whole-number types such
    // as long, the second admits currency, and neither lets the other's type in. Text is refused
    // even with both set.
    EXPECT_EQ(CData::IsNumberType(kDbDouble, 0, 0), 1);
    EXPECT_EQ(CData::IsNumberType(kDbLong, 0, 1), 0);
    EXPECT_EQ(CData::IsNumberType(kDbLong, 1, 0), 1);
    EXPECT_EQ(CData::IsNumberType(kDbCurrency, 1, 0), 0);
    EXPECT_EQ(CData::IsNumberType(kDbCurrency, 0, 1), 1);
    EXPECT_EQ(CData::IsNumberType(kDbText, 1, 1), 0);
}

TEST(CDataNames, TranslationRewritesBracketedDisplayNamesOnly) {
    CData db;
    // The name lists are filled by hand, since translation needs only these members and no open
    // database.
    db.m_nColCount = 2;
    db.m_saColNames = {"Cena", "Svítidla"};
    db.m_saStoredColNames = {"Cena;2", "Svítidla;0"};
    // "Svítidla" is both a column and the table passed in, so its brackets after FROM must stay as
    // they are. The bare Cena, the unknown [Název] and the [Cena] inside the quoted pattern stay
    // too; only the two bracketed column references gain ";2".
    std::string sql = "SELECT [Cena], Cena FROM [Svítidla] WHERE [Cena] > 1 AND [Název] LIKE '*[Cena]*'";
    ASSERT_EQ(db.TranslateSQLColNamesToOriginal("Svítidla", sql), 1);
    EXPECT_EQ(sql, "SELECT [Cena;2], Cena FROM [Svítidla] WHERE [Cena;2] > 1 AND [Název] LIKE '*[Cena]*'");
    std::string criteria = "[Svítidla] = 3";
    // Without a table name nothing shields "Svítidla", so the same bracketed text is now taken as
    // the column and becomes "Svítidla;0".
    ASSERT_EQ(db.TranslateSQLColNamesToOriginal("", criteria), 1);
    EXPECT_EQ(criteria, "[Svítidla;0] = 3");
    EXPECT_EQ(db.GetColNameFromOriginal("Cena;2"), "Cena");
    EXPECT_EQ(db.GetOriginalFromColName("Cena"), "Cena;2");
    EXPECT_EQ(db.GetOriginalFromColName("X"), "");

    CData empty;
    std::string bracketed = "[A] = 1";
    // With no columns loaded, a bracketed name can't be resolved and the call fails, whereas text
    // without brackets needs no translation and succeeds.
    EXPECT_EQ(empty.TranslateSQLColNamesToOriginal("", bracketed), 0);
    std::string bare = "A = 1";
    EXPECT_EQ(empty.TranslateSQLColNamesToOriginal("", bare), 1);
}

class CDataTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The general and the money digits differ, 2 against 3, so that an expected text shows
        // which of them was used.
        CData::SetLocaleValues(',', 2, 3);
        db = std::make_unique<CData>();
        // Column 0 carries 1 decimal, column 1 none.
        db->m_nColCount = 2;
        db->m_aColDecimals = {1, -2};
    }
    // The injected values are static and would otherwise carry over into later tests in the same
    // process.
    void TearDown() override { CData::ResetLocaleValues(); }
    std::unique_ptr<CData> db;
};

TEST_F(CDataTextTest, LocaleValuesAreInjected) {
    EXPECT_EQ(db->m_cDecimalPoint, ',');
    EXPECT_EQ(db->m_nDecimalDigits, 2);
    EXPECT_EQ(db->m_nMoneyDecimalDigits, 3);
    EXPECT_EQ(CData::GetMoneyDecimalDigits(), 3);
}

TEST_F(CDataTextTest, NumberTexts) {
    // Negative decimals are codes. -1 takes the column's count, then the locale's, and six digits
    // if no column is given. -2 takes the locale's digits even though column 0 has a count of its
    // own. -3 gives six digits, and -4 gives the column's count or else six.
    struct Case { DbValue value; int decimals; int col; const char* text; };
    // Reals above 1e12 in size, or below 1e-12 but not zero, switch to exponent form; the two
    // limits themselves do not. Currency is an integer scaled by 10000, so 12345678 is 1234.5678
    // and shows as 1234.568 with three money digits. Integers ignore the decimals, and a date
    // shows only its day, dropping the .75 of 45000.75.
    const Case cases[] = {
        {DbValue::Real(2.5678), 2, -1, "2.57"},
        {DbValue::Real(2.5678), -1, 0, "2.6"},         // the column's decimals
        {DbValue::Real(2.5678), -1, 1, "2.57"},        // column without: the locale's
        {DbValue::Real(2.5678), -1, -1, "2.567800"},   // no column: six
        {DbValue::Real(2.5678), -4, 1, "2.567800"},
        {DbValue::Real(2.5678), -4, 0, "2.6"},
        {DbValue::Real(2.5678), -2, 0, "2.57"},
        {DbValue::Real(2.5678), -3, 0, "2.567800"},
        {DbValue::Real(2e12), 0, -1, "2e+12"},
        {DbValue::Real(1e12), 0, -1, "1000000000000"},
        {DbValue::Real(-2e12), 1, -1, "-2.0e+12"},
        {DbValue::Real(1e-13), -3, -1, "1.000000e-13"},
        {DbValue::Real(-1e-13), 2, -1, "-1.00e-13"},
        {DbValue::Real(1e-12), 3, -1, "0.000"},
        {DbValue::Real(0), -3, -1, "0.000000"},
        {DbValue::Real(1.5f, kVtR4), 1, -1, "1.5"},
        {DbValue::Currency(12345678), -2, -1, "1234.568"},  // currency: the locale's money digits
        {DbValue::Currency(12345678), 2, -1, "1234.57"},
        {DbValue::Int(-5, kVtI2), 2, -1, "-5"},
        {DbValue::Int(200, kVtUi1), 2, -1, "200"},
        {DbValue::Int(123456, kVtI4), 2, -1, "123456"},
        {DbValue::Bool(true), -1, -1, "Ano"},
        {DbValue::Bool(false), -1, -1, "Ne"},
        {DbValue::Text("Žluť"), 2, -1, "Žluť"},
        {DbValue::Null(), 2, -1, ""},
        {DbValue::Empty(), 2, -1, ""},
        {DbValue::Date(45000.75), -1, -1, "2023-03-15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db->VariantToString(c.value, c.decimals, c.col), c.text)
            << "type " << c.value.type << " decimals " << c.decimals << " col " << c.col;
    }
    // Zero switches the exponent form off, however large the number.
    db->m_bExponent = 0;
    EXPECT_EQ(db->VariantToString(DbValue::Real(2e12), 0, -1), "2000000000000");
    db->m_bExponent = 1;
    // The limit can be set per object: 101 is just over 100, and with no decimals its mantissa
    // 1.01 shrinks to 1.
    db->m_dExponentLimit = 100;
    EXPECT_EQ(db->VariantToString(DbValue::Real(101), 0, -1), "1e+02");
}

// Number texts are printf's "%.*f" / "%.*e": the C library itself is the
// reference, rounding ties, huge and tiny values, negative zero,
// infinities and NaN included, with a point and with the decimal comma of
// a Czech LC_NUMERIC.
TEST_F(CDataTextTest, NumberTextsMatchTheCLibrary) {
    // 0.125, 0.375 and 2.5 are exact in binary and give true ties, while 1.005 and 2.675 are
    // stored slightly below the tie and must round down at two decimals. Rounding by a decimal
    // shortcut would get one group or the other wrong.
    const double values[] = {0.0, -0.0, 0.125, 0.375, 2.5, -2.5, 1.005, 2.675, 1.0 / 3.0, -2.0 / 3.0, 123456.789,
                             9.999999, 0.0000005, 5e-7, 1e-12, 9.99e11, -9.99e11, 1e300, -1.7976931348623157e308,
                             4.9e-324, 1e22, 123456789012.5, HUGE_VAL, -HUGE_VAL, std::nan("")};
    auto printfText = [](const char* format, int precision, double v) {
        // The longest text is the largest double in fixed form: a sign, 309 digits, a point and
        // 100 decimals, 411 characters in all, so it is not cut off.
        char buffer[1024];
        std::snprintf(buffer, sizeof buffer, format, precision, v);
        return std::string(buffer);
    };
    auto check = [&] {
        for (const double v : values) {
            for (const int decimals : {0, 1, 2, 3, 6, 15, 17, 40, 100, 150}) {
                // Precision is capped at 100, so a request for 150 decimals must give the same
                // text as 100.
                const int precision = std::min(decimals, 100);
                db->m_bExponent = 0;
                EXPECT_EQ(db->VariantToString(DbValue::Real(v), decimals, -1), printfText("%.*f", precision, v))
                    << v << " " << decimals;
                db->m_bExponent = 1;
                db->m_dExponentLimit = 1;  // every value but 0 and +-1 in exponent form
                // NaN fails each of these comparisons and both zeros do too, so they are expected
                // in fixed form; the infinities count as out of range.
                const bool exponent = v > 1 || v < -1 || (v > 0 && v < 1) || (v < 0 && v > -1);
                EXPECT_EQ(db->VariantToString(DbValue::Real(v), decimals, -1),
                          printfText(exponent ? "%.*e" : "%.*f", precision, v))
                    << v << " " << decimals;
            }
        }
    };
    check();
    // The name is copied into a string because a later setlocale call may overwrite the buffer
    // that the pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8")) GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
    // check() leaves the exponent form on with limit 1, which would turn 2.5 into 2,50e+00.
    db->m_bExponent = 0;
    // The decimal sign of number texts follows LC_NUMERIC. The comma injected in SetUp has no part
    // in it, as NumberTexts expects points with that comma set.
    EXPECT_EQ(db->VariantToString(DbValue::Real(2.5), 2, -1), "2,50");
    check();
    // The C locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(CDataTextTest, TextToValue) {
    // Czech and English words for yes are accepted, whole or as a first letter. The other texts
    // tried below give false and not an error, the empty text and "-1" among them.
    for (const char* yes : {"a", "Ano", "y", "Yes", "t", "True", "p", "Pravda", "1"}) {
        EXPECT_EQ(db->StringToVariant(yes, kDbBoolean), DbValue::Bool(true)) << yes;
    }
    for (const char* no : {"n", "Ne", "0", "", "x", "-1"}) {
        EXPECT_EQ(db->StringToVariant(no, kDbBoolean), DbValue::Bool(false)) << no;
    }
    EXPECT_EQ(db->StringToVariant("12", kDbLong), DbValue::Int(12, kVtI4));
    EXPECT_EQ(db->StringToVariant("abc", kDbLong), DbValue::Int(0, kVtI4));
    // Both the comma and the point are read as a decimal sign.
    EXPECT_EQ(db->StringToVariant("2,5", kDbDouble), DbValue::Real(2.5));
    EXPECT_EQ(db->StringToVariant("2.5", kDbInteger), DbValue::Int(2, kVtI2));  // ties to even
    // Currency is held in ten-thousandths, so 12.5 becomes 125000.
    EXPECT_EQ(db->StringToVariant("12.5", kDbCurrency), DbValue::Currency(125000));
    // A value out of range becomes 0; it does not wrap to 300 - 256 = 44.
    EXPECT_EQ(db->StringToVariant("300", kDbByte), DbValue::Int(0, kVtUi1));  // overflow
    // Dates are day numbers with the time as a fraction, so noon of day 45366 is 45366.5.
    EXPECT_EQ(db->StringToVariant("15.3.2024", kDbDate), DbValue::Date(45366));
    EXPECT_EQ(db->StringToVariant("2024-03-15 12:00", kDbDate), DbValue::Date(45366.5));
    EXPECT_EQ(db->StringToVariant("text", kDbMemo), DbValue::Text("text"));
}

// --- Cells through both engines ---

class CDataCellTest : public CDataTest {
protected:
    // One row holding a column of every type, left current.
    void MakeTypes(CData& db) {
        ASSERT_EQ(db.Create(NewPath("types.mdb"), ""), 1);
        db.AddColBeforeCreateTable("B", kDbBoolean, 0, -2);
        db.AddColBeforeCreateTable("U", kDbByte, 0, -2);
        db.AddColBeforeCreateTable("I", kDbInteger, 0, -2);
        db.AddColBeforeCreateTable("L", kDbLong, 0, -2);
        db.AddColBeforeCreateTable("C", kDbCurrency, 0, -2);
        // Only these two columns carry decimals, and their counts differ, so a mix-up between
        // columns shows in the texts.
        db.AddColBeforeCreateTable("S", kDbSingle, 0, 2);
        db.AddColBeforeCreateTable("D", kDbDouble, 0, 3);
        db.AddColBeforeCreateTable("T", kDbDate, 0, -2);
        db.AddColBeforeCreateTable("X", kDbText, 5, -2);
        db.AddColBeforeCreateTable("M", kDbMemo, 0, -2);
        ASSERT_EQ(db.CreateTable("Typy"), 1);
        // The added row becomes the current one, which lets the tests pass -1 as the row.
        ASSERT_EQ(db.AddRow(), 1);
    }
};
KORVEL_ENGINES(CDataCellTest);

TEST_P(CDataCellTest, EveryTypeRoundTripsAsText) {
    CData db;
    MakeTypes(db);
    struct Case { const char* column; const char* written; const char* read; };
    static const std::string memo(300, 'm');  // longer than any text field
    // A null in the last field means the text comes back as written. Currency keeps four decimals,
    // 12.3457, and shows three. "Žluťo" takes seven bytes but fits a field of 5, since the size
    // counts characters. Order matters for columns written twice: "B" ends as "Ne", which is
    // checked again after reopening.
    const Case cases[] = {
        {"B", "Ano", "Ano"},       {"B", "nic", "Ne"},       {"U", "255", "255"},
        {"I", "-32768", "-32768"}, {"L", "2,4", "2"},        {"C", "12.34567", "12.346"},
        {"S", "1.25", "1.25"},     {"D", "2.5678", "2.568"}, {"T", "15.3.2024", "2024-03-15"},
        {"X", "Žluťo", "Žluťo"},   {"M", memo.c_str(), nullptr},
        {"L", "", "0"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(db.SetStringValue(c.column, c.written, -1), 1) << c.column << " " << c.written;
        std::string text;
        ASSERT_EQ(db.GetStringValue(c.column, text, -1, -1), 1);
        EXPECT_EQ(text, c.read ? c.read : c.written) << c.column;
    }
    // Values persist through the engine, not only in the dynaset.
    db.CloseTable();
    ASSERT_EQ(db.OpenTable("Typy"), 1);
    EXPECT_EQ(Text(db, db.GetColIndex("C")), "12.346");
    // Asking for six decimals brings back 2.567800, so the column's count of 3 shapes only the
    // display and the stored value keeps its digits.
    EXPECT_EQ(Text(db, db.GetColIndex("D"), 0, 6), "2.567800");
    EXPECT_EQ(Text(db, db.GetColIndex("B")), "Ne");
    EXPECT_EQ(db.m_aColTypes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 12}));
    // Fixed types report their width in bytes, text its declared length of 5, and memo 0 because
    // it has no limit to report.
    EXPECT_EQ(db.m_aColSizes, (std::vector<int>{1, 1, 2, 4, 8, 4, 8, 8, 5, 0}));
    EXPECT_EQ(db.m_aColDecimals, (std::vector<int>{-2, -2, -2, -2, -2, 2, 3, -2, -2, -2}));
}

TEST_P(CDataCellTest, RefusedWritesLeaveTheCell) {
    CData db;
    MakeTypes(db);
    ASSERT_EQ(db.SetStringValue("L", "42", -1), 1);
    ASSERT_EQ(db.SetStringValue("X", "abc", -1), 1);
    struct Case { const char* column; const char* written; };
    // A cell write is stricter than StringToVariant, which turns "abc" or an overflow into 0: here
    // the write is refused. The numbers lie just or well outside their type's range, "šestka" has
    // six characters for a field of 5, and 31 February is no date even in a leap year.
    const Case refused[] = {{"L", "abc"}, {"L", "3000000000"}, {"U", "256"}, {"U", "-1"},
                            {"I", "40000"}, {"X", "šestka"}, {"T", "31.2.2024"}};
    for (const auto& c : refused) EXPECT_EQ(db.SetStringValue(c.column, c.written, -1), 0) << c.column << c.written;
    EXPECT_EQ(Text(db, db.GetColIndex("L")), "42");
    EXPECT_EQ(Text(db, db.GetColIndex("X")), "abc");
    EXPECT_EQ(db.SetStringValue("Chybí", "1", -1), 0);
    // The table has ten columns, so index 10 is one past the last.
    EXPECT_EQ(db.SetStringValue(10, "1", -1), 0);
    EXPECT_EQ(db.SetStringValue(0, "1", 5), 0);  // no such row
}

TEST_P(CDataCellTest, ValuesAndRowPositions) {
    CData db;
    MakeSample(db);
    ASSERT_EQ(db.OpenTable("Svítidla"), 1);
    DbValue value;
    ASSERT_EQ(db.GetValue("Cena", value, 2), 1);
    EXPECT_EQ(value, DbValue::Real(100));
    // Reading with an explicit row also moves the current row there, and the following reads with
    // -1 depend on it.
    EXPECT_EQ(db.m_nCurrentRow, 2);
    // The last argument chooses the kind of name: 1 searches the stored names, 0 the display
    // names, where "Cena;2" does not exist.
    EXPECT_EQ(db.GetValue("Cena;2", value, -1, 1), 1);
    EXPECT_EQ(db.GetValue("Cena;2", value, -1, 0), 0);
    EXPECT_EQ(db.GetValue(-1, value, -1), 0);
    EXPECT_EQ(db.GetValue(0, value, 3), 0);
    // The failed reads, including row 3 of a three-row table, must not move the position.
    EXPECT_EQ(db.m_nCurrentRow, 2);
    EXPECT_EQ(Text(db, 2, 1), "3.25");
    EXPECT_EQ(Text(db, 2, 1, -2), "3.25");
    EXPECT_EQ(Text(db, 3, 1), "58");  // "Příkon;0"
    EXPECT_EQ(Text(db, 4, 1), "Ne");
    // The old content shows that a failed read empties the output, so a caller never mistakes a
    // previous text for the cell's.
    std::string text = "old";
    EXPECT_EQ(db.GetStringValue(-1, text, -1, -1), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(db.GetStringValue("Chybí", text, -1, -1), 0);

    // The value is converted to the column's type: text with a decimal comma becomes the double
    // 7.5.
    ASSERT_EQ(db.SetValue("Cena", DbValue::Text("7,5"), 0), 1);
    EXPECT_EQ(Text(db, 2, 0), "7.50");
    ASSERT_EQ(db.SetValue(1, DbValue::Int(12), 0), 1);  // a number into a text column
    EXPECT_EQ(Text(db, 1, 0), "12");
    ASSERT_EQ(db.SetValue(2, DbValue::Null(), 0), 1);
    ASSERT_EQ(db.GetValue(2, value, 0), 1);
    // Null and empty both pass, so the test does not depend on which of the two an engine returns
    // for a cleared cell.
    EXPECT_TRUE(value.IsNullOrEmpty());
    EXPECT_EQ(Text(db, 2, 0), "");
}

}  // namespace
}  // namespace korvel::testing
