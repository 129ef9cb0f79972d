/*
 * Pins the string table: known ids give their text, a missing id gives "#" and the id and is
 * reported to the handler in force, and the listed ids strictly rise. Handlers are scoped and
 * nest.
 */
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvia {
namespace {

TEST(StringTable, KnownIds) {
    EXPECT_EQ(LoadString(61711), "O.K.");
    EXPECT_EQ(LoadString(61921), "Brisko Orvia 6.3");
    EXPECT_EQ(LoadString(1), "Tabulo");
    // Compares only the text before the first line break; without one, find gives npos and substr
    // keeps the whole string.
    EXPECT_EQ(LoadString(128).substr(0, LoadString(128).find('\n')), "Brisko Orvia 6.3");
    EXPECT_TRUE(HasString(61711));
}

TEST(StringTable, MissingIdCallsHandlerAndGivesIdText) {
    std::vector<int> missed;
    {
        ScopedMissingStringHandler scoped([&missed](int id) { missed.push_back(id); });
        EXPECT_FALSE(HasString(-12345));
        EXPECT_EQ(LoadString(-12345), "#-12345");
        EXPECT_EQ(LoadString(61711), "O.K.");
    }
    // HasString is a question, not a miss; only the failed lookup reports.
    EXPECT_EQ(missed, std::vector<int>{-12345});
}

TEST(StringTable, ScopedHandlerRestoresThePreviousOne) {
    int outer = 0;
    int inner = 0;
    ScopedMissingStringHandler first([&outer](int) { ++outer; });
    {
        ScopedMissingStringHandler second([&inner](int) { ++inner; });
        LoadString(-1);
    }
    // The inner scope has ended, so this miss must reach the outer handler.
    LoadString(-1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
}

TEST(StringTable, IdsAreUnique) {
    const auto entries = AllStrings();
    ASSERT_FALSE(entries.empty());
    // Strictly rising neighbours prove uniqueness across the whole table.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_LT(entries[i - 1].id, entries[i].id) << "id " << entries[i].id << " appears more than once";
    }
}

}  // namespace
}  // namespace orvia
