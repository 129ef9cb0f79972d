/*
 * Pins down how workbook file names are built from a number, parsed back, and looked up in a
 * folder. The name tests work on strings alone, while the lookup tests create files in a
 * DataFolder and compare the returned paths with PathOf. Expected paths keep the letter case of
 * the file as created, and fall back to the standard spelling when nothing is found.
 */
#include "luminaires/workbook_names.h"

#include <gtest/gtest.h>

#include "luminaires/tests/db_fixture.h"

namespace orvia::luminaires {
namespace {

using testing::DataFolder;

TEST(WorkbookNames, PaddedAndPlainForms) {
    EXPECT_EQ(PaddedWorkbookName("KVX-", 12), "KVX-0012.xls");
    EXPECT_EQ(PlainWorkbookName("KVX-", 12), "KVX-12.xls");
    // Padding is a minimum width of four digits, so 12345 is not cut and both forms give the same
    // name.
    EXPECT_EQ(PaddedWorkbookName("KVX-", 12345), PlainWorkbookName("KVX-", 12345));
}

TEST(WorkbookNames, NumberIsTheIntegerAfterTheLastHyphen) {
    // Parsing is lenient: digits are read up to the first other character, so "12a" gives 12. Zero
    // also stands for "no number", which makes KVX-0.xls indistinguishable from KVX-VYROBCI.xls
    // here.
    const std::pair<const char*, long> cases[] = {
        {"KVX-0012.xls", 12}, {"KVX-12.xls", 12}, {"kvx-7.XLS", 7},     {"KVX-VYROBCI.xls", 0},
        {"KVX-0.xls", 0},     {"KVX-12a.xls", 12}, {"A-B-33.xls", 33}, {"nohyphen.xls", 0},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(WorkbookNumberOfName(name), number) << name;
}

// Which file the one resolver picks: padded first, the plain name as a
// fallback, a report when both exist; letter case does not matter.
TEST(WorkbookNames, ResolverPrefersPaddedAndReportsBoth) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;  // empty: none
        bool ambiguous;
    };
    // All cases ask for number 12. The last one guards against prefix matching, since 120 and 1200
    // both begin with 12.
    const Case cases[] = {
        {{"KVX-0012.xls"}, "KVX-0012.xls", false},
        {{"KVX-12.xls"}, "KVX-12.xls", false},
        {{"KVX-0012.xls", "KVX-12.xls"}, "KVX-0012.xls", true},
        {{}, "", false},
        {{"kvx-0012.XLS"}, "kvx-0012.XLS", false},
        {{"KVX-120.xls", "KVX-1200.xls"}, "", false},  // other numbers only
    };
    for (const Case& c : cases) {
        DataFolder folder;
        for (const auto& f : c.files) folder.Touch(f);
        const WorkbookFile file = ResolveWorkbook(folder.Location(), 12);
        EXPECT_EQ(file.path, c.expected.empty() ? "" : folder.PathOf(c.expected)) << c.expected;
        EXPECT_EQ(file.Ambiguous(), c.ambiguous);
        // With no match, path is empty but PathOrPadded still yields the padded name in that
        // folder.
        EXPECT_EQ(file.PathOrPadded(), c.expected.empty() ? folder.PathOf("KVX-0012.xls") : file.path);
        if (c.ambiguous) {
            EXPECT_EQ(file.otherPath, folder.PathOf("KVX-12.xls"));
            EXPECT_NE(AmbiguityNote(file).find(folder.PathOf("KVX-12.xls")), std::string::npos);
        } else {
            EXPECT_EQ(AmbiguityNote(file), "");
        }
    }
}

TEST(WorkbookNames, ListingGivesEachNumberOnceAndSkipsTheFixedFiles) {
    DataFolder folder;
    // KVX-44a.xls must be left out although WorkbookNumberOfName accepts such a suffix, so the
    // listing is stricter than the parser.
    for (const char* name : {"KVX-0012.xls", "KVX-12.xls", "KVX-3.xls", "KVX-VYROBCI.xls", "KVX-SKUPINY.xls",
                             "KVX-0.xls", "KVX-44a.xls", "KVX-5.dat", "OTHER-6.xls", "kvx-1001.XLS"}) {
        folder.Touch(name);
    }
    const auto files = ListManufacturerWorkbooks(folder.Location());
    // Stops the test here on a wrong count, because the checks below index up to files[2]. The
    // order is by numeric value: 3 precedes 12, which a text sort would reverse.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].number, 3);
    EXPECT_EQ(files[1].number, 12);
    EXPECT_EQ(files[1].path, folder.PathOf("KVX-0012.xls"));
    EXPECT_TRUE(files[1].Ambiguous());
    EXPECT_EQ(files[2].number, 1001);
    EXPECT_EQ(files[2].path, folder.PathOf("kvx-1001.XLS"));
}

TEST(WorkbookNames, FixedFilesAreFoundRegardlessOfCase) {
    DataFolder folder;
    folder.Touch("kvx-vyrobci.XLS");
    EXPECT_EQ(ManufacturersWorkbookPath(folder.Location()), folder.PathOf("kvx-vyrobci.XLS"));
    EXPECT_EQ(IndexDatabaseFile(folder.Location()), folder.PathOf("KVX-Odkazy.mdb"));  // absent: as written
}

}  // namespace
}  // namespace orvia::luminaires
