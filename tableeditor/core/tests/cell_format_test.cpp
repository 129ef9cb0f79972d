/*
 * Checks how stored cell texts turn into shown texts, how texts are ordered for sorting, and how a
 * row style string is parsed and written back. Tables of inputs go straight to the formatting and
 * comparing functions, while two tests take the longer path: TableData fills a TableView, which is
 * then sorted or computed and read back through its grid. The current language pack and the C
 * locale are shared by the whole process, so the tests that change them reset them at their end.
 */
#include "tableeditor/core/cell_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "dbaccess/czech_collation.h"
#include "platform/cp1250.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/computed_column.h"
#include "tableeditor/core/table_view.h"

namespace tabulo {
namespace {

// Built by hand rather than from a language pack, so the expected texts below do not depend on the
// pack in use.
CellFormatContext Czech() {
    CellFormatContext c;
    c.locale.decimalPoint = ',';
    c.locale.thousands = " ";
    // Both defaults are 2, so kDefaultDecimals shows two places for Double and for Currency: "1
    // 234,5" becomes "1 234,50".
    c.decimals = 2;
    c.moneyDecimals = 2;
    c.trueText = "Ano";
    c.falseText = "Ne";
    return c;
}

// Whole-number types ignore the decimals asked for: "2.6" in an Integer column with 5 decimals
// shows "3". The tie 58.25 at one place goes up to "58,3", where rounding half to even would give
// 58,2. A value that rounds to zero loses its minus sign. A text that is no number is shown as it
// stands, but one that is no date shows empty.
TEST(FormatValueText, ByColumnType) {
    const CellFormatContext cz = Czech();
    struct Case {
        const char* text;
        int type;
        int decimals;
        const char* shown;
    } cases[] = {
        {"a", kTypeBoolean, 0, "Ano"},        {"Y", kTypeBoolean, 0, "Ano"},
        {"1", kTypeBoolean, 0, "Ano"},        {"0", kTypeBoolean, 0, "Ne"},
        {"n", kTypeBoolean, 0, "Ne"},         {"", kTypeBoolean, 0, ""},
        {"2,6", kTypeLong, 0, "3"},           {"2.6", kTypeInteger, 5, "3"},
        {"1234567", kTypeLong, 0, "1 234 567"}, {"58.25", kTypeDouble, 1, "58,3"},
        {"58,25", kTypeDouble, kDefaultDecimals, "58,25"}, {"1 234,5", kTypeCurrency, kDefaultDecimals, "1 234,50"},
        {"-0,004", kTypeSingle, 2, "0,00"},   {"n/a", kTypeDouble, 2, "n/a"},
        {"2024-03-05", kTypeDate, 0, "5.3.2024"}, {"31.2.2024", kTypeDate, 0, ""},
        {"zítra", kTypeDate, 0, ""},          {"ab  ", kTypeText, 0, "ab  "},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatValueText(c.text, c.type, c.decimals, cz), c.shown) << c.text;
}

TEST(Collation, CzechOrderWithTheDigraph) {
    const Collation cz(kCzechCollatingText);
    std::vector<std::string> words = {"ivan", "chata", "hrad", "Čáp", "cesta", "žába", "zima", "Chrám", "10", "ábel", "abeceda"};
    std::sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) { return cz.Compare(a, b) < 0; });
    // "Ch" is one letter placed after "h", so "hrad" comes before both "Chrám" and "chata". The
    // capital digraph has its own place ahead of the small one and the first letter decides, so
    // "Chrám" precedes "chata" although "r" follows "a".
    EXPECT_EQ(words, (std::vector<std::string>{"10", "abeceda", "ábel", "cesta", "Čáp", "hrad", "Chrám", "chata", "ivan",
                                               "zima", "žába"}));
    EXPECT_EQ(cz.Compare("ab", "ab"), 0);
    // A text that is the beginning of another comes first.
    EXPECT_LT(cz.Compare("ab", "abc"), 0);
    // Characters the text lacks never tie with one another or with letters.
    EXPECT_NE(cz.Compare("€", "‰"), 0);
    EXPECT_GT(cz.Compare("€", "ž"), 0);
}

// Every letter of code page 1250 has its own place: a letter missing from
// the collating text would rank by its code and could tie with one there.
TEST(Collation, ShippedTextsCoverEveryLetterOfTheCodePage) {
    for (const char* lang : {"cs", "en"}) {
        LanguagePack pack;
        ASSERT_TRUE(LanguagePack::Load(std::string(ORVIA_SOURCE_DIR) + "/tableeditor/lang/tabulo-" + lang + ".lang", pack).ok());
        // String 1066 is the collating text, the same entry the header sort takes its order from.
        const Collation collation(pack.Text(1066));
        std::vector<std::u32string> letters = collation.Letters();
        // 0x41 is "A", the first letter; the bytes below it are control characters, digits and
        // punctuation.
        for (int byte = 0x41; byte <= 0xFF; ++byte) {
            const std::string utf8 = orvia::Cp1250ToUtf8(std::string(1, static_cast<char>(byte)));
            std::size_t pos = 0;
            const char32_t cp = korvel::NextCodePoint(utf8, pos);
            // A character counts as a letter if folding changes it, or if another listed letter
            // folds onto it. One half finds one case and the other half its partner, whichever way
            // folding goes. If both cases were missing from the text, the one that folding changes
            // would still be caught.
            const bool cased = korvel::FoldCase(cp) != cp ||
                               std::any_of(letters.begin(), letters.end(), [&](const std::u32string& l) {
                                   return l.size() == 1 && l[0] != cp && korvel::FoldCase(l[0]) == cp;
                               });
            // "ß" has no capital in the code page, so the case test cannot find it and it is let
            // through by name.
            if (!cased && cp != U'ß') continue;
            EXPECT_NE(std::find(letters.begin(), letters.end(), std::u32string(1, cp)), letters.end())
                << lang << " lacks " << utf8;
        }
    }
}

TEST(CompareCellTexts, AStrictOrderForEveryColumnType) {
    const CColumnInfo number(kTypeDouble, 0, 2);
    const CColumnInfo date(kTypeDate, 0, 0);
    // By value, not by text: as text "9" would come after "10".
    EXPECT_LT(CompareCellTexts("9", "10", &number), 0);
    EXPECT_LT(CompareCellTexts("2,5", "10", &number), 0);
    EXPECT_LT(CompareCellTexts("10", "x", &number), 0);  // no number: after all numbers
    EXPECT_LT(CompareCellTexts("", "1", &number), 0);
    EXPECT_LT(CompareCellTexts("1.2.2024", "2024-03-15", &date), 0);
    EXPECT_LT(CompareCellTexts("", "1.1.2024", &date), 0);
    // Dates that do not parse sort after all valid ones, and not equal to
    // each other: the sort's comparison stays a strict order.
    EXPECT_LT(CompareCellTexts("1.1.2030", "bad", &date), 0);
    EXPECT_GT(CompareCellTexts("bad", "1.1.2000", &date), 0);
    EXPECT_NE(CompareCellTexts("bad", "worse", &date), 0);
    // Swapping the arguments must give the exact negative, not merely another nonzero result.
    EXPECT_EQ(CompareCellTexts("worse", "bad", &date), -CompareCellTexts("bad", "worse", &date));
}

// The order is looked up when Sort runs, so a new pack takes effect on a view that is already
// filled. Table column 0 is grid column 1, because the grid's first row and column hold headings.
TEST(CompareCellTexts, TheHeaderSortFollowsThePackInUse) {
    TableData t;
    t.AddColumn("Name", CColumnInfo(kTypeText, 255, -2));
    const std::vector<std::string> words = {"ivan", "chata", "hrad"};
    for (std::size_t r = 0; r < words.size(); ++r) t.SetText(static_cast<int>(r), 0, words[r]);
    LanguagePack pack;
    pack.strings[1066] = "abcdefghChchijklmnopqrstuvwxyz";
    SetCurrentPack(pack);
    TableView v;
    v.Fill(t);
    v.Sort(1, true);
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"hrad", "chata", "ivan"}));
    pack.strings[1066] = "abcdefghijklmnopqrstuvwxyz";  // no digraph: "ch" sorts under c
    SetCurrentPack(pack);
    v.Sort(1, true);
    EXPECT_EQ(v.Grid().ColumnTexts(1), (std::vector<std::string>{"chata", "hrad", "ivan"}));
    // Reset, or later tests in this process would sort by the shortened alphabet.
    SetCurrentPack(LanguagePack());
}

// The four parts are text colour, back colour, flags and size change. An empty colour reads as -1,
// "T" is bold and "K" italic, and a leading "/" marks a page break.
TEST(CellStyle, ParsedAndWritten) {
    CellStyle s;
    ASSERT_TRUE(ParseCellStyle("ff0000||TK|2", s));
    EXPECT_EQ(s.textColor, 0xFF0000);
    EXPECT_EQ(s.backColor, -1);
    EXPECT_TRUE(s.bold);
    EXPECT_TRUE(s.italic);
    EXPECT_FALSE(s.underline);
    EXPECT_EQ(s.sizeDelta, 2);
    EXPECT_FALSE(s.pageBreak);
    EXPECT_EQ(FormatCellStyle(s), "ff0000||TK|2");

    // The same object is parsed into again, so the bold flag left by the first style has to be
    // cleared.
    ASSERT_TRUE(ParseCellStyle("/00ff00|||0", s));
    EXPECT_TRUE(s.pageBreak);
    EXPECT_EQ(s.textColor, 0x00FF00);
    EXPECT_FALSE(s.bold);
    EXPECT_FALSE(ParseCellStyle("ff0000|", s));  // fewer than three "|": nothing applies
    EXPECT_TRUE(s.IsDefault());
    // The page break is kept even when the rest of the style is refused.
    EXPECT_FALSE(ParseCellStyle("/", s));
    EXPECT_TRUE(s.pageBreak);
}

// The program runs with the user's locale, whose C conversions may want a
// decimal comma (Qt sets it): number texts are still read in full.
TEST(FormatValueText, TheProcessLocaleDoesNotCutNumbers) {
    // Copied into a string, since a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma";
    }
    const CellFormatContext cz = Czech();
    // A conversion that follows this locale would stop at the point, read 58 and show "58,0".
    EXPECT_EQ(FormatValueText("58.25", kTypeDouble, 1, cz), "58,3");
    EXPECT_EQ(FormatValueText("58,25", kTypeDouble, 2, cz), "58,25");
    TableData t;
    t.AddColumn("P", CColumnInfo(kTypeDouble, 0, 2));
    t.SetText(0, 0, "2,50");
    TableView v;
    v.Fill(t);
    std::vector<std::string> problems;
    COptions options;
    ComputeColumn(v, "X*1,5+I", {}, cz.locale, options, problems);
    EXPECT_EQ(v.Grid().Text(1, 1), "4,75");
    std::setlocale(LC_NUMERIC, old.c_str());
}

}  // namespace
}  // namespace tabulo
