/*
 * Follows a legend setting from INI text to paired lamp lists. FindIniValue picks one value out of
 * the text, ParseLegendLamps cuts it into names and codes, and ReadLegendLamps does both for the
 * file that CompanionIniPath derives from the settings. The two lists run in parallel: the same
 * index in names and codes belongs to one entry. The last test takes the codes on to a record
 * lookup in the workbooks.
 */
#include "luminaires/legend_lamps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "luminaires/manufacturer_db.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/text_fields.h"
#include "platform/settings_store.h"

namespace orvia::luminaires {
namespace {

namespace fs = std::filesystem;

TEST(IniValue, FollowsTheUsualRules) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: no value
    };
    const Case cases[] = {
        {"[Settings]\nLegLamps=A;12-5 B;12-6\n", "A;12-5 B;12-6"},
        {"[settings]\r\n  leglamps =  A;1-2  \r\n", "A;1-2"},  // case, blanks, CR LF
        {"[ Settings ]\nLegLamps=\"A;1-2\"\n", "A;1-2"},       // one pair of quotes removed
        {"[Other]\nLegLamps=X\n[Settings]\nLegLamps=Y\n", "Y"},
        {"[Settings]\nLegLamps=first\nLegLamps=second\n", "first"},
        {"[Settings]\n;LegLamps=commented\n#LegLamps=too\n", nullptr},
        {"LegLamps=outside any section\n", nullptr},
        {"[Settings]\nLegLamps=\n", ""},
        {"[Settings]\nLegLampsX=1\nLeg=2\n", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto value = FindIniValue(c.text, "Settings", "LegLamps");
        // A key with nothing after "=" gives a present but empty value, while a missing key gives
        // none, so the two are checked apart.
        if (c.expected) {
            ASSERT_TRUE(value.has_value()) << c.text;
            EXPECT_EQ(*value, c.expected) << c.text;
        } else {
            EXPECT_FALSE(value.has_value()) << c.text;
        }
    }
}

TEST(LegendLamps, SplitsEntriesAtSingleBlanks) {
    // Cut at every blank, the text gives "A;12-5", "", "B;12-6", "C", ";3-1", "D;1-1;x" and two
    // empty pieces. Empty pieces make no entry, a missing half stays as "" to keep the lists
    // aligned, and the third field "x" is dropped.
    const LegendLamps lamps = ParseLegendLamps("A;12-5  B;12-6 C ;3-1 D;1-1;x  ");
    EXPECT_EQ(lamps.names, (std::vector<std::string>{"A", "B", "C", "", "D"}));
    EXPECT_EQ(lamps.codes, (std::vector<std::string>{"12-5", "12-6", "", "3-1", "1-1"}));
    EXPECT_TRUE(ParseLegendLamps("").names.empty());
}

TEST(LegendLamps, ReadsTheCompanionIniFoundThroughSettings) {
    testing::DataFolder folder;
    MemorySettingsStore settings;
    EXPECT_EQ(CompanionIniPath(settings), "");
    EXPECT_TRUE(ReadLegendLamps(settings).codes.empty());

    settings.SetString(kCompanionSection, kCompanionPathKey, folder.PathOf("modul"));
    const std::string ini = CompanionIniPath(settings);
    EXPECT_EQ(ini, folder.PathOf("modul/PKN/MVKD0037Xpkn.ini"));
    EXPECT_TRUE(ReadLegendLamps(settings).codes.empty());  // no file yet

    // An ofstream creates the file but not its folders, so they must exist first.
    fs::create_directories(folder.PathOf("modul/PKN"));
    // Windows-1250 bytes: "Č" is 0xC8.
    std::ofstream(ini, std::ios::binary) << "[Settings]\r\nLegLamps=\xC8;12-5 B1;12-6\r\n";
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before it is read here.
    const LegendLamps lamps = ReadLegendLamps(settings);
    EXPECT_EQ(lamps.names, (std::vector<std::string>{"Č", "B1"}));
    EXPECT_EQ(lamps.codes, (std::vector<std::string>{"12-5", "12-6"}));

    // At most 511 characters of the value are read.
    std::ofstream(ini, std::ios::binary) << "[Settings]\nLegLamps=" << std::string(600, 'x') << "\n";
    EXPECT_EQ(ReadIniValue(ini, "Settings", "LegLamps")->size(), 511u);
}

// Without the setting the program reads the sample legend file of its data
// folder; every mark there names a luminaire of the sample workbooks. A
// setting (even an empty one) wins over the default.
TEST(LegendLamps, SampleFileOfTheDataFolderIsTheDefault) {
    const std::string data = std::string(ORVIA_SOURCE_DIR) + "/data/";
    if (!fs::exists(data + "PKN/MVKD0037Xpkn.ini")) {
        // FAIL returns from the test, so the skip below is reached only outside CI.
        if (std::getenv("CI")) FAIL() << "no sample legend file in " << data;
        GTEST_SKIP() << "no sample legend file in " << data;
    }
    MemorySettingsStore settings;
    const LegendLamps lamps = ReadLegendLamps(settings, data);
    ASSERT_FALSE(lamps.names.empty());
    EXPECT_EQ(lamps.names.front(), "M600");
    EXPECT_EQ(lamps.codes.front(), "12-12007");
    VerifiedWorkbooks verified;
    // The workbooks are entered by number and path directly, without running the verification.
    for (const long n : {12L, 27L}) verified.Add(n, ResolveWorkbook({data, kDataFilePrefix}, n).path);
    const WorkbookAccess access{{data, kDataFilePrefix}, &verified, nullptr};
    for (const std::string& code : lamps.codes) {
        // "12-12007" means workbook 12, luminaire code 12007.
        const auto fields = SplitFields(code, '-');
        ASSERT_EQ(fields.size(), 2u) << code;
        LoadStatus status;
        EXPECT_GT(FindLuminaireRecordByCode(access, ParseLeadingInt(fields[0]), ParseLeadingInt(fields[1]), status), 0)
            << code;
    }
    settings.SetString(kCompanionSection, kCompanionPathKey, "");
    EXPECT_TRUE(ReadLegendLamps(settings, data).names.empty());
}

}  // namespace
}  // namespace orvia::luminaires
