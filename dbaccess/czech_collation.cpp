#include "dbaccess/czech_collation.h"

#include <array>
#include <cstdint>
#include <vector>

// The Czech order used for every text comparison of the table engine.
//
// A text is cut into collation elements, one per character, except that "ch"
// (in any letter case) is one element, the letter after "h". Each element has
// a primary weight, an accent and a case; two texts are compared level by
// level, the next level consulted only when all elements agree on the
// previous one:
//
//   1. Primary: blanks, punctuation and symbols first (by code point), then
//      the digits 0-9, then the letters in the order of the Czech alphabet
//        a b c č d e f g h ch i j k l m n o p q r ř s š t u v w x y z ž
//      where č, ř, š and ž are letters of their own, while á, ď, é, ě, í, ň,
//      ó, ť, ú, ů, ý (and the accented letters of other Latin languages, such
//      as ä, ö, ü, ł) count as their base letter at this level. Letters of
//      other scripts follow ž by code point, case folded. A text that is a
//      prefix of another comes first.
//   2. Accents: per element, unaccented first, then acute, caron, ring,
//      grave, circumflex, tilde, diaeresis and the rarer marks
//      (so "e" < "é" < "ě", "u" < "ú" < "ů").
//   3. Case: per element, lower case before upper case.
//   4. Bytes: the UTF-8 bytes, so that only identical texts compare equal and
//      the order is total; sorting is therefore deterministic.
//
// So "Č" sorts after every "C..." and before "D", "chata" after "hrad",
// "Ábel" after "Abel" only by its accent yet before "Abrahám", and "abc"
// before "Abc".

namespace korvel {
namespace {

// Accent codes (level 2), in their sort order.
enum Accent : std::uint8_t {
    kNone = 0, kAcute, kCaron, kRing, kGrave, kCircumflex, kTilde, kDiaeresis,
    kMacron, kBreve, kOgonek, kDot, kCedilla, kStroke, kDoubleAcute, kOther, kEth, kSharpS,
};

// Base letter ('A'..'Z' upper case, 'a'..'z' lower case; '*' a symbol, '#' a
// letter outside the Latin alphabet) and accent code ('0'-'9', 'a'-'h' = 10-17)
// of U+00C0..U+00FF and U+0100..U+017F. Lower case of a Latin-1 upper-case
// letter is cp + 0x20; in Latin Extended-A every upper-case letter is directly
// followed by its lower-case one (except U+0130 and U+0178, handled apart).
constexpr std::string_view kLatin1Base =
    "AAAAAAACEEEEIIII" "DNOOOOO*OUUUUY#s" "aaaaaaaceeeeiiii" "dnooooo*ouuuuy#y";
constexpr std::string_view kLatin1Accent =
    "415673fc41574157" "g641567-d41571-h" "415673fc41574157" "g641567-d41571-7";
constexpr std::string_view kExtABase =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs";
constexpr std::string_view kExtAAccent =
    "8899aa1155bb2222" "dd8899bbaa225599" "bbcc55dd668899aa" "0bff55ccf11cc22b"
    "bdd11cc22gff8899" "eeff11cc221155cc" "22cc22dd66889933" "eeaa5555711bb22f";
static_assert(kLatin1Base.size() == 64 && kLatin1Accent.size() == 64);
static_assert(kExtABase.size() == 128 && kExtAAccent.size() == 128);

// Position of each ASCII letter in the Czech alphabet (č, ch, ř, š, ž take
// the gaps: č 3, ch 9, ř 20, š 22, ž 30).
constexpr std::array<std::uint8_t, 26> kLetterRank = {
    0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29};
constexpr std::uint8_t kRankCh = 9;

// Primary weight classes, kept apart in the high bits.
constexpr std::uint32_t kClassSymbol = 0u << 21;
constexpr std::uint32_t kClassDigit = 1u << 21;
constexpr std::uint32_t kClassLatin = 2u << 21;
constexpr std::uint32_t kClassOtherLetter = 3u << 21;

struct LatinLetter {
    char base = 0;  // 0 when cp is not a Latin letter
    std::uint8_t accent = kNone;
};

std::uint8_t AccentCode(char c) {
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
}

LatinLetter LookUpLatin(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return {static_cast<char>(cp), kNone};
    std::string_view base, accent;
    std::size_t index = 0;
    if (cp >= 0xC0 && cp <= 0xFF) {
        base = kLatin1Base; accent = kLatin1Accent; index = cp - 0xC0;
    } else if (cp >= 0x100 && cp <= 0x17F) {
        base = kExtABase; accent = kExtAAccent; index = cp - 0x100;
    } else {
        return {};
    }
    const char b = base[index];
    if (b == '*' || b == '#') return {};
    return {b, AccentCode(accent[index])};
}

bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
char LowerAscii(char c) { return IsUpperAscii(c) ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSymbol(char32_t cp) {
    if (cp < 0x80) return !((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9'));
    return cp < 0xC0 || cp == 0xD7 || cp == 0xF7 || (cp >= 0x300 && cp <= 0x36F) ||
           (cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) || cp == 0xFFFD;
}

struct Element {
    std::uint32_t primary = 0;
    std::uint8_t accent = kNone;
    std::uint8_t upper = 0;
};

Element LatinElement(LatinLetter letter) {
    const char lower = LowerAscii(letter.base);
    std::uint8_t rank = kLetterRank[static_cast<std::size_t>(lower - 'a')];
    std::uint8_t accent = letter.accent;
    // č, ř, š, ž are letters of their own, sorted right after their base.
    if (accent == kCaron && (lower == 'c' || lower == 'r' || lower == 's' || lower == 'z')) {
        ++rank;
        accent = kNone;
    }
    return {kClassLatin | rank, accent, static_cast<std::uint8_t>(IsUpperAscii(letter.base) ? 1 : 0)};
}

std::vector<Element> Elements(std::string_view text) {
    std::vector<Element> out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = NextCodePoint(text, pos);
        if (cp == 'c' || cp == 'C') {
            if (pos < text.size() && (text[pos] == 'h' || text[pos] == 'H')) {
                ++pos;
                out.push_back({kClassLatin | kRankCh, kNone, static_cast<std::uint8_t>(cp == 'C' ? 1 : 0)});
                continue;
            }
        }
        if (cp >= '0' && cp <= '9') {
            out.push_back({kClassDigit | static_cast<std::uint32_t>(cp - '0'), kNone, 0});
        } else if (const LatinLetter letter = LookUpLatin(cp); letter.base != 0) {
            out.push_back(LatinElement(letter));
        } else if (IsSymbol(cp)) {
            out.push_back({kClassSymbol | static_cast<std::uint32_t>(cp), kNone, 0});
        } else {
            const char32_t folded = FoldCase(cp);
            out.push_back({kClassOtherLetter | static_cast<std::uint32_t>(folded), kNone,
                           static_cast<std::uint8_t>(folded != cp ? 1 : 0)});
        }
    }
    return out;
}

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Compares one level of two keys; the levels have equal length when a level
// after the primary one is compared.
template <typename T>
int CompareLevel(const std::vector<T>& a, const std::vector<T>& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
    else { ++pos; return 0xFFFD; }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(pos + static_cast<std::size_t>(k));
        if ((c & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return 0xFFFD; }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

char32_t FoldCase(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 0x20 : cp;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    if (cp == 0x130) return 'i';
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x100 && cp <= 0x17F) return IsUpperAscii(kExtABase[cp - 0x100]) ? cp + 1 : cp;
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 0x20;  // Greek capitals
    if (cp >= 0x410 && cp <= 0x42F) return cp + 0x20;                 // Cyrillic А..Я
    if (cp >= 0x400 && cp <= 0x40F) return cp + 0x50;                 // Cyrillic Ѐ..Џ
    return cp;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
    }
    return i == a.size() && j == b.size();
}

CzechSortKey::CzechSortKey(std::string_view text) : text_(text) {
    const std::vector<Element> elements = Elements(text);
    primary_.reserve(elements.size());
    accent_.reserve(elements.size());
    upper_.reserve(elements.size());
    for (const Element& e : elements) {
        primary_.push_back(e.primary);
        accent_.push_back(e.accent);
        upper_.push_back(e.upper);
    }
}

int CompareCzech(const CzechSortKey& a, const CzechSortKey& b) {
    if (a.text_ == b.text_) return 0;
    if (const int c = CompareLevel(a.primary_, b.primary_); c != 0) return c;
    if (const int c = CompareLevel(a.accent_, b.accent_); c != 0) return c;
    if (const int c = CompareLevel(a.upper_, b.upper_); c != 0) return c;
    return a.text_ < b.text_ ? -1 : 1;
}

int CompareCzech(std::string_view a, std::string_view b) {
    if (a == b) return 0;
    return CompareCzech(CzechSortKey(a), CzechSortKey(b));
}

int CompareCzechIgnoreCase(std::string_view a, std::string_view b) {
    return EqualsIgnoreCase(a, b) ? 0 : CompareCzech(a, b);
}

bool IsLetter(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    return !IsSymbol(cp);
}

}  // namespace korvel
