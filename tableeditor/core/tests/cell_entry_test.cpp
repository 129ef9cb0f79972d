// A cell's text is checked where it is typed: numbers in the user's form
// are kept in the stored form, dates in one form, anything else refused with
// the column and the row named. Dates read from a workbook show the same
// text whatever the process's locale.
#include "tableeditor/core/cell_entry.h"

#include <gtest/gtest.h>

#include <clocale>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

class CellEntryTest : public ::testing::Test {
protected:
    void SetUp() override { testing::UseCzechPack(); }
};

TEST_F(CellEntryTest, NumbersDatesAndRefusals) {
    NumberLocale czech;  // decimal comma, no-break space grouping
    NumberLocale plain;
    plain.decimalPoint = '.';
    plain.thousands.clear();
    const struct {
        const char* typed;
        int type;
        const NumberLocale* locale;
        const char* kept;     // nullptr: refused
        const char* refusal;  // the message when refused
    } cases[] = {
        {"1 234,5", kTypeDouble, &czech, "1234.5", ""},
        {"12,5", kTypeDouble, &czech, "12.5", ""},
        {"12.5", kTypeDouble, &czech, "12.5", ""},
        {"1\xC2\xA0" "234", kTypeLong, &czech, "1234", ""},
        {"-0,25", kTypeCurrency, &czech, "-0.25", ""},
        {"1 234,5", kTypeDouble, &plain, "1234.5", ""},
        {"12.5", kTypeSingle, &plain, "12.5", ""},
        {"  ", kTypeDouble, &czech, "", ""},
        {"abc", kTypeDouble, &czech, nullptr, "Sloupec Výkon, řádek 3: „abc“ není číslo."},
        {"1,2,3", kTypeDouble, &czech, nullptr, "Sloupec Výkon, řádek 3: „1,2,3“ není číslo."},
        {"12 W", kTypeDouble, &plain, nullptr, "Sloupec Výkon, řádek 3: „12 W“ není číslo."},
        {"300", kTypeByte, &czech, nullptr, "Sloupec Výkon, řádek 3: 300 je mimo rozsah sloupce (0 až 255)."},
        {"40000", kTypeInteger, &czech, nullptr,
         "Sloupec Výkon, řádek 3: 40000 je mimo rozsah sloupce (-32768 až 32767)."},
        {"2024-03-15", kTypeDate, &czech, "15.3.2024", ""},
        {"5.1.2026", kTypeDate, &plain, "5.1.2026", ""},
        {"31.2.2024", kTypeDate, &czech, nullptr, "Sloupec Výkon, řádek 3: „31.2.2024“ není datum (d.m.rrrr)."},
        {"abc", kTypeText, &czech, "abc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const CellEntry entry = CheckCellEntry(c.typed, CColumnInfo(c.type, 0, -2), "Výkon", 3, *c.locale);
        EXPECT_EQ(entry.accepted, c.kept != nullptr);
        EXPECT_EQ(entry.text, c.kept ? c.kept : "");
        EXPECT_EQ(entry.refusal, c.refusal);
    }
}

TEST_F(CellEntryTest, StoredDatesHaveOneTextWithTheirTime) {
    EXPECT_EQ(DateValueText(45366), "15.3.2024");
    EXPECT_EQ(DateValueText(45366.5), "15.3.2024 12:00");
    EXPECT_EQ(DateValueText(45366 + 3725.0 / 86400), "15.3.2024 01:02:05");
    EXPECT_EQ(DateValueText(2), "1.1.1900");
}

// A date column reads, shows and saves the same dates under every locale.
TEST_F(CellEntryTest, ADateColumnKeepsItsDatesUnderEveryLocale) {
    orvia::testing::TempFolder dir;
    for (const char* locale : {"C.UTF-8", "cs_CZ.UTF-8", "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        if (!std::setlocale(LC_ALL, locale)) {
            // The scripts generate the Czech locale; the English one may be missing.
            if (std::string(locale) == "en_US.UTF-8") continue;
            FAIL() << "no " << locale << " locale";
        }
        const std::string book = dir / (std::string("dates-") + locale + ".xls");
        testing::MakeWorkbook(book,
                              {{"Lamps", {"Name", "Made"}, {10, 8}, {-2, -2}, {{"A", "15.3.2024"}, {"B", "2026-01-03"}}}});
        DocumentServices services;
        services.editLock = false;
        TableDocument doc(services);
        std::string table = "Lamps$";
        ASSERT_TRUE(doc.Open(book, table).ok());
        EXPECT_EQ(doc.Table().Text(0, 1), "15.3.2024");
        EXPECT_EQ(doc.Table().Text(1, 1), "3.1.2026");
        // An edited date and an untouched one both save as dates.
        doc.Table().rows[0][1].text = "16.3.2024";
        doc.Table().rows[0][1].edited = true;
        ASSERT_TRUE(doc.Save(book).ok());
        CData db;
        ASSERT_EQ(db.Open(book, "Excel 8.0", 0, 0), 1);
        ASSERT_EQ(db.OpenTable("Lamps$", "", 0), 1);
        korvel::DbValue first;
        korvel::DbValue second;
        db.GetValue(1, first, 0);
        db.GetValue(1, second, 1);
        EXPECT_EQ(first, korvel::DbValue::Date(45367));
        EXPECT_EQ(second, korvel::DbValue::Date(46025));
    }
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace tabulo
