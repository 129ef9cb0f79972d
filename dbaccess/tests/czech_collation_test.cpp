/*
 * Checks the Czech text order and the case folding used with it. The order works in levels: base
 * letters first, then accents, then case, with "ch" and letters such as "č" and "ž" ranking as
 * letters of their own. The tests go from a sorted alphabet through hand-picked pairs to generated
 * letters, and end with a search over texts that tie easily. CompareCzech returns 0 only for
 * identical bytes, whereas the variants that ignore case treat "Č" and "č" as equal but still keep
 * accents apart.
 */
#include "dbaccess/czech_collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvel {
namespace {

// Encodes code points up to 0xFFFF, which covers the letters generated below. For č, 0x10D, the
// top bits give 0xC0 | 4 = 0xC4 and the low six give 0x80 | 0x0D = 0x8D.
std::string Utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Tests compare signs only, so the comparison is free to return any size of number.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(CzechCollation, AlphabetSortsInCzechOrder) {
    const std::vector<std::string> expected = {
        "1", "9", "a", "á", "b", "c", "č", "d", "ď", "e", "é", "ě", "f", "g", "h", "ch", "i", "í", "j", "k",
        "l", "m", "n", "ň", "o", "ó", "p", "q", "r", "ř", "s", "š", "t", "ť", "u", "ú", "ů", "v", "w",
        "x", "y", "ý", "z", "ž"};
    // Starting from the reverse order makes the sort do real work; a comparison that called
    // everything equal could not pass.
    std::vector<std::string> sorted(expected.rbegin(), expected.rend());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return CompareCzech(a, b) < 0; });
    EXPECT_EQ(sorted, expected);
}

TEST(CzechCollation, PairsCompareByLevel) {
    struct Case { const char* a; const char* b; int expected; const char* why; };
    // "Áa" and "Ab" show the levels: the first letters tie as a, so a before b decides and the
    // accent is never consulted.
    const Case cases[] = {
        {"C", "Č", -1, "č is a letter after c"},
        {"Čáp", "Dům", -1, "č before d"},
        {"Cyklus", "Čáp", -1, "any c-word before any č-word"},
        {"hrad", "chata", -1, "ch is a letter after h"},
        {"chata", "iglú", -1, "ch before i"},
        {"CHATA", "Hrad", 1, "the digraph in capitals too"},
        {"Áa", "Ab", -1, "á has the primary weight of a"},
        {"Ab", "Áa", 1, "... in both directions"},
        {"A", "Á", -1, "unaccented first when only accents differ"},
        {"Á", "a", 1, "accents decide before case"},
        {"a", "A", -1, "lower case before upper case"},
        {"e", "é", -1, "acute before caron"},
        {"é", "ě", -1, "acute before caron"},
        {"ú", "ů", -1, "acute before ring"},
        {"Ďábel", "Dýka", -1, "ď is d at the primary level"},
        {"Zub", "žába", -1, "ž is a letter after z"},
        {"r", "ř", -1, "ř after r"},
        {"ř", "s", -1, "ř before s"},
        {"9", "a", -1, "digits before letters"},
        {"a b", "ab", -1, "a blank before letters"},
        {"Abel", "Abelová", -1, "a prefix first"},
        {"Žluťoučký", "Žluťoučký", 0, "identical"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareCzech(c.a, c.b)), c.expected) << c.a << " vs " << c.b << ": " << c.why;
    }
}

// Upper- and lower-case forms of every Latin letter the tables know must share
// primary weight and accent: then an accent on a later letter decides, in
// whichever order the case forms stand.
TEST(CzechCollation, CaseVariantsDifferOnlyInCase) {
    for (char32_t cp = 0xC0; cp <= 0x17F; ++cp) {
        const char32_t lower = FoldCase(cp);
        // Codes that fold to themselves, such as lower-case letters and signs, have no pair to
        // compare.
        if (lower == cp) continue;
        const std::string up = Utf8(cp), low = Utf8(lower);
        EXPECT_GT(CompareCzech(up + "á", low + "a"), 0) << std::hex << static_cast<unsigned>(cp);
        // Case alone would put the lower-case form first, so a result above zero proves that the
        // later accent outranks case.
        EXPECT_GT(CompareCzech(low + "á", up + "a"), 0) << std::hex << static_cast<unsigned>(cp);
        EXPECT_GT(CompareCzech(up, low), 0) << std::hex << static_cast<unsigned>(cp);
        EXPECT_TRUE(EqualsIgnoreCase(up, low));
    }
}

// Sorting relies on a strict total order: antisymmetric, 0 only for equal
// bytes, transitive. Checked on texts built to tie on the earlier levels.
TEST(CzechCollation, OrderIsTotalAndDeterministic) {
    // Besides letters with close relatives, the list holds broken UTF-8: a lone lead byte, one
    // followed by "(", and a byte that is never valid. These must be ordered consistently as well,
    // or std::sort would have undefined behaviour on damaged data.
    const std::vector<std::string> texts = {
        "", "a", "A", "á", "Á", "ch", "Ch", "CH", "cH", "c", "č", "h", "ā", "ă", "Ā", "Ă", "ð", "Đ", "đ", "Ð",
        "ß", "ſ", "ss", "1", " ", "-", "\xC3", "\xC3(", "\xFF", "Ω", "ω", "Ж", "ж", "a b", "ab", "ı", "İ", "I"};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            const int ab = Sign(CompareCzech(a, b));
            EXPECT_EQ(ab, -Sign(CompareCzech(b, a))) << a << " | " << b;
            // Each text also meets itself here, so both halves are tested: equal bytes give 0 and
            // different bytes never do.
            EXPECT_EQ(ab == 0, a == b) << a << " | " << b;
            for (const auto& c : texts) {
                if (ab < 0 && CompareCzech(b, c) < 0) {
                    EXPECT_LT(CompareCzech(a, c), 0) << a << " | " << b << " | " << c;
                }
            }
        }
    }
}

TEST(CzechCollation, CaseInsensitiveEqualityKeepsAccents) {
    EXPECT_TRUE(EqualsIgnoreCase("ŽLUŤOUČKÝ KŮŇ", "žluťoučký kůň"));
    EXPECT_TRUE(EqualsIgnoreCase("ÄÖÜ ŁÓDŹ", "äöü łódź"));
    EXPECT_FALSE(EqualsIgnoreCase("cervena", "červená"));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
    EXPECT_EQ(CompareCzechIgnoreCase("ČÁP", "čáp"), 0);
    EXPECT_LT(CompareCzechIgnoreCase("ČÁP", "dům"), 0);
    // Ignoring case does not weaken the letter order: "č" still follows "c", whatever comes after
    // it.
    EXPECT_GT(CompareCzechIgnoreCase("čáp", "CIHLA"), 0);
}

}  // namespace
}  // namespace korvel
