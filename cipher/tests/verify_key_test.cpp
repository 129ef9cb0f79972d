/*
 * Checks the built-in verification key, the choice between it and a site's own key, and the path
 * of the settings file. The key is tested both directly and through the cipher that uses it.
 */
#include "cipher/verify_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cipher/korvel_gen.h"
#include "platform/settings_store.h"

namespace {

TEST(VerifyKey, DefaultIsAValidKeyWithDistinctCodes) {
    const std::string key = orvia::DefaultVerifyKey();
    ASSERT_TRUE(orvia::IsValidVerifyKey(key));
    // Distinct codes: two different digest texts never encipher alike.
    std::set<std::string> codes;
    // Stepping by two takes one code per byte value; the assertion above guarantees an even
    // length, so no code is cut short.
    for (std::size_t i = 0; i < key.size(); i += 2) codes.insert(key.substr(i, 2));
    EXPECT_EQ(codes.size(), 256u);
}

TEST(VerifyKey, DefaultGivesFullLengthVerificationText) {
    CKorvelGen gen;
    gen.SetKey(orvia::DefaultVerifyKey().c_str());
    const std::string digestText =
        "DA 39 A3 EE 5E 6B 4B 0D 32 55 BF EF 95 60 18 90 AF D8 07 09";
    const std::string serial = gen.Encrypt(digestText);
    // The text has 20 two-digit groups and 19 spaces, 59 characters, and each becomes two letters:
    // 2 * 59 = 118.
    EXPECT_EQ(serial.size(), 118u);
    EXPECT_EQ(serial.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
}

TEST(VerifyKey, SettingOverridesDefaultOnlyWhenValid) {
    const std::string siteKey(512, 'Q');
    const std::string def = orvia::DefaultVerifyKey();
    struct Case {
        const char* what;
        bool present;
        std::string value;
        std::string expected;
    };
    // The lengths 511 and 513 sit on either side of the required 512. An empty stored value must
    // act like an absent one.
    const Case cases[] = {
        {"absent", false, "", def},
        {"valid", true, siteKey, siteKey},
        {"empty", true, "", def},
        {"too short", true, std::string(511, 'Q'), def},
        {"too long", true, std::string(513, 'Q'), def},
        {"lower case", true, std::string(512, 'q'), def},
    };
    for (const Case& c : cases) {
        orvia::MemorySettingsStore store;
        if (c.present) store.SetString("Main", "VerifyKey", c.value);
        EXPECT_EQ(orvia::VerifyKeyFrom(store), c.expected) << c.what;
    }
}

// The site key lives in the lighting program's own settings file, whichever
// program reads it.
TEST(VerifyKey, SiteKeyIsInTheLightingProgramsSettings) {
    EXPECT_EQ(orvia::SiteKeySettingsPath(), orvia::IniSettingsStore::PathFor("Korvel", "Brisko Orvia 6.3"));
}

}  // namespace
