#include "cipher/korvel_gen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A key whose code for byte b is ('A' + b / 26, 'A' + b % 26): easy to
// check by hand and different from the built-in key.
std::string TestKey() {
    std::string key;
    for (int b = 0; b < 256; ++b) {
        key += static_cast<char>('A' + b / 26);
        key += static_cast<char>('A' + b % 26);
    }
    return key;
}

CKorvelGen WithTestKey() {
    CKorvelGen gen;
    gen.SetKey(TestKey().c_str());
    return gen;
}

TEST(KorvelGen, DefaultsAreEmpty) {
    const CKorvelGen gen;
    EXPECT_EQ(gen.GroupCount(), 0);
    EXPECT_EQ(gen.GroupSeparator(), "");
    EXPECT_EQ(gen.Encrypt("AB"), "");  // no key yet
}

TEST(KorvelGen, SubstitutesEveryByteByItsPair) {
    const CKorvelGen gen = WithTestKey();
    EXPECT_EQ(gen.Encrypt("AB"), "CNCO");
    EXPECT_EQ(gen.Encrypt("AA"), "CNCN");  // equal bytes, equal pairs
    EXPECT_EQ(gen.Encrypt(std::string(1, '\0')), "AA");
    EXPECT_EQ(gen.Encrypt("\xFF"), "JV");
    const std::string digestText(59, '7');
    EXPECT_EQ(gen.Encrypt(digestText).size(), 118u);
}

TEST(KorvelGen, BytesAbove127UseUpperHalfOfKey) {
    const CKorvelGen gen = WithTestKey();
    EXPECT_EQ(gen.Encrypt("\xE8"), "IY");  // Windows-1250 'č'
    EXPECT_EQ(gen.Encrypt("\x80"), "EY");
}

TEST(KorvelGen, EmptyKeyOrEmptyInputGivesEmptyText) {
    CKorvelGen gen;
    gen.SetKey("");
    EXPECT_EQ(gen.Encrypt("anything"), "");
    gen.SetKey(nullptr);
    EXPECT_EQ(gen.Encrypt("anything"), "");
    EXPECT_EQ(WithTestKey().Encrypt(""), "");
}

TEST(KorvelGen, ShortKeyGivesWhatIsLeftOfIt) {
    CKorvelGen gen;
    gen.SetKey("ABCDE");  // codes: 0 "AB", 1 "CD", 2 "E", 3 and up nothing
    EXPECT_EQ(gen.Encrypt(std::string("\x00\x01\x02\x03\xE8", 5)), "ABCDE");
}

TEST(KorvelGen, SetKeyCopiesTheText) {
    std::string key = TestKey();
    CKorvelGen gen;
    gen.SetKey(key.c_str());
    key.assign(key.size(), 'Z');
    EXPECT_EQ(gen.Encrypt("AB"), "CNCO");
}

TEST(KorvelGen, GroupsOutputWithSeparatorsBetweenGroupsOnly) {
    struct Case {
        int count;
        const char* separator;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {2, "-", "AB", "CN-CO"},
        {4, "-", "ABAB", "CNCO-CNCO"},       // eight letters, none at the end
        {4, "-", "ABA", "CNCO-CN"},          // last group shorter
        {3, " / ", "AB", "CNC / O"},         // groups ignore pair boundaries
        {1, "", "AB", "CNCO"},
        {0, "-", "ABAB", "CNCOCNCO"},        // 0: no grouping
        {-1, "-", "ABAB", "CNCOCNCO"},
        {4, "-", "", ""},
    };
    for (const Case& c : cases) {
        CKorvelGen gen = WithTestKey();
        gen.SetGroups(c.count, c.separator);
        EXPECT_EQ(gen.Encrypt(c.input), c.expected) << "count " << c.count << " input " << c.input;
    }
}

}  // namespace
