#include "platform/cp1250.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace orvia {
namespace {

bool IsUndefinedByte(int b) {
    return b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

TEST(Cp1250, EveryDefinedByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        if (IsUndefinedByte(b)) continue;
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Cp1250ToUtf8(byte);
        EXPECT_NE(utf8, "\xEF\xBF\xBD") << "byte " << b;
        EXPECT_TRUE(IsCp1250Mappable(utf8)) << "byte " << b;
        EXPECT_EQ(Utf8ToCp1250(utf8), byte) << "byte " << b;
    }
}

TEST(Cp1250, DistinctBytesGiveDistinctCharacters) {
    // A table typo that maps two bytes to one character would still round
    // trip one of them; check the upper half is one-to-one.
    std::set<std::string> seen;
    for (int b = 0x80; b < 256; ++b) {
        if (IsUndefinedByte(b)) continue;
        EXPECT_TRUE(seen.insert(Cp1250ToUtf8(std::string(1, static_cast<char>(b)))).second) << "byte " << b;
    }
}

TEST(Cp1250, KnownPairs) {
    struct Case { unsigned char byte; const char* utf8; };
    const Case cases[] = {
        {0xE8, "č"}, {0x8A, "Š"}, {0xB9, "ą"}, {0x80, "€"}, {0x9E, "ž"}, {0xF8, "ř"},
        {0xD9, "Ů"}, {0xA0, "\xC2\xA0"}, {0xFF, "˙"}, {0x96, "–"}, {0x41, "A"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1250ToUtf8(byte), c.utf8) << "byte " << int(c.byte);
        EXPECT_EQ(Utf8ToCp1250(c.utf8), byte) << c.utf8;
    }
    EXPECT_EQ(Utf8ToCp1250("Příliš žluťoučký kůň"), "P\xF8\xEDli\x9A \x9Elu\x9D" "ou\xE8k\xFD k\xF9\xF2");
}

TEST(Cp1250, UndefinedBytesDecodeToReplacementCharacter) {
    EXPECT_EQ(Cp1250ToUtf8("a\x81\x83\x88\x90\x98z"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
    // The replacement character itself has no byte.
    EXPECT_EQ(Utf8ToCp1250("\xEF\xBF\xBD"), "?");
}

TEST(Cp1250, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1250("a中b"), "a?b");
    EXPECT_EQ(Utf8ToCp1250("ñ"), "?");          // Latin-1 letter outside the code page
    EXPECT_EQ(Utf8ToCp1250("\xF0\x9F\x98\x80"), "?");  // four-byte emoji
    EXPECT_FALSE(IsCp1250Mappable("a中b"));
    EXPECT_TRUE(IsCp1250Mappable("Žlutý kůň €"));
    EXPECT_TRUE(IsCp1250Mappable(""));
}

TEST(Cp1250, MalformedUtf8BecomesOneQuestionMarkPerBrokenSequence) {
    struct Case { const char* utf8; const char* bytes; };
    const Case cases[] = {
        {"a\x80z", "a?z"},                  // stray continuation byte
        {"a\xC4z", "a?z"},                  // lead byte without continuation
        {"a\xC4", "a?"},                    // cut off at the end
        {"a\xE2\x82z", "a?z"},              // three-byte sequence cut short
        {"\xC0\xAF", "??"},                 // overlong '/'
        {"\xE0\x80\xAF", "???"},            // overlong, three bytes
        {"\xED\xA0\x80", "???"},            // UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"},       // above U+10FFFF
        {"\xFF\xFE", "??"},                 // bytes never valid in UTF-8
        {"\xC4\x8D\xC4", "\xE8?"},          // good 'č' then a broken one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToCp1250(c.utf8), c.bytes) << c.bytes;
        EXPECT_FALSE(IsCp1250Mappable(c.utf8)) << c.bytes;
    }
}

TEST(Cp1250, CompareOrdersByUnsignedBytes) {
    EXPECT_EQ(CompareCp1250("abc", "abc"), 0);
    EXPECT_EQ(CompareCp1250("", ""), 0);
    EXPECT_LT(CompareCp1250("ab", "abc"), 0);
    EXPECT_GT(CompareCp1250("abc", "ab"), 0);
    EXPECT_LT(CompareCp1250("Z", "a"), 0);
    // Bytes above 0x7F sort after ASCII (unsigned), and by their code-page
    // value, not by code point: 'č' (0xE8, U+010D) before 'ý' (0xFD, U+00FD).
    EXPECT_LT(CompareCp1250("z", "č"), 0);
    EXPECT_LT(CompareCp1250("č", "ý"), 0);
    EXPECT_GT(CompareCp1250("ý", "č"), 0);
    // 'Š' (0x8A) before 'Á' (0xC1) although U+0160 > U+00C1.
    EXPECT_LT(CompareCp1250("Š", "Á"), 0);
    // Texts that store the same bytes compare equal.
    EXPECT_EQ(CompareCp1250("a中", "a?"), 0);
}

}  // namespace
}  // namespace orvia
