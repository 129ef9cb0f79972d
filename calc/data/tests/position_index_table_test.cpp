/*
 * Checks that the position index table loads and interpolates as expected: a lateral and a
 * vertical offset go in, and an index comes out, or -1 outside the table. The value tests read the
 * shipped file from the source data folder. The tests of line ends, damaged files and a missing
 * file load from the fixture's own folder instead. Load errors collect in the shared messages_,
 * where the tests read them back.
 */
#include "calc/data/position_index_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/data/tests/data_file_fixture.h"

namespace orvia::calc {
namespace {

using testing::DataFolderTest;
using testing::SourceDataFolder;

class PositionIndexTableTest : public DataFolderTest {
protected:
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
    // recorded here and the caller goes on with a default table instead of an empty optional.
    PositionIndexTable Shipped() {
        const auto table = LoadPositionIndexTable(SourceDataFolder(), messages_);
        EXPECT_TRUE(table) << ::testing::PrintToString(Messages());
        return table.value_or(PositionIndexTable{});
    }
};

TEST_F(PositionIndexTableTest, ShippedTableHasTheGuthValues) {
    const PositionIndexTable t = Shipped();
    EXPECT_DOUBLE_EQ(InterpolatePositionIndex(t, 0.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(t.values[0][0], 1.0);
    EXPECT_DOUBLE_EQ(InterpolatePositionIndex(t, 0.0, 0.5), 2.86);
    EXPECT_NEAR(InterpolatePositionIndex(t, 1.0, 1.0), 7.03, 0.005);
    // Half-way between two columns is their mean.
    EXPECT_NEAR(InterpolatePositionIndex(t, 0.0, 0.15), (t.values[0][1] + t.values[0][2]) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(t.lateralKeys[30], 3.0);
    EXPECT_DOUBLE_EQ(t.verticalKeys[19], 1.9);
}

TEST_F(PositionIndexTableTest, IndexGrowsWithDistanceFromTheLineOfSight) {
    // Along every ray from the line of sight, the index rises from 1.
    const PositionIndexTable t = Shipped();
    for (int degrees = 0; degrees <= 90; degrees += 10) {
        const double ct = std::cos(degrees * M_PI / 180), sh = std::sin(degrees * M_PI / 180);
        double previous = 1.0;
        // There is no distance limit: the loop ends only when the lookup turns negative past the
        // table's edge.
        for (double d = 0.05;; d += 0.05) {
            const double p = InterpolatePositionIndex(t, d * ct, d * sh);
            if (p < 0) break;  // left the table
            EXPECT_GT(p, previous) << degrees << " deg, distance " << d;
            previous = p;
        }
        // Catches a ray that ends at once, where previous would still be 1.0 and nothing would
        // have been compared.
        EXPECT_GT(previous, 3.0) << degrees << " deg";
    }
}

TEST_F(PositionIndexTableTest, DirectionsOutsideTheTableHaveNoIndex) {
    const PositionIndexTable t = Shipped();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The table stops just short of its last keys: 2.9999 is already outside, while 2.9998 below
    // still has an index.
    const std::pair<double, double> outside[] = {
        {-0.1, 0.5}, {0.5, -0.1}, {2.9999, 0.5}, {3.0, 0.0}, {0.5, 1.8999}, {0.0, 1.9}, {nan, 0.5}, {0.5, nan},
    };
    for (const auto& [x, y] : outside) EXPECT_EQ(InterpolatePositionIndex(t, x, y), -1.0) << x << ", " << y;
    EXPECT_GT(InterpolatePositionIndex(t, 2.9998, 1.8998), 0.0);
}

TEST_F(PositionIndexTableTest, LfAndCrLfReadAlike) {
    const PositionIndexTable crlf = Shipped();
    CopyShipped("KVX-PI.dat", true);
    const auto lf = LoadPositionIndexTable(Folder(), messages_);
    ASSERT_TRUE(lf);
    EXPECT_EQ(lf->values, crlf.values);
    EXPECT_EQ(lf->lateralKeys, crlf.lateralKeys);
    EXPECT_EQ(lf->verticalKeys, crlf.verticalKeys);
}

TEST_F(PositionIndexTableTest, DamagedFilesAreRefused) {
    const std::string good = testing::ToLf(testing::ReadBytes(SourceDataFolder() + "/KVX-PI.dat"));
    ASSERT_FALSE(good.empty());
    // The search starts before the final newline, so it finds the one that ends the row before the
    // last. For "a\nb\n" it finds offset 1, and the last row starts at 2.
    const std::size_t lastLine = good.rfind('\n', good.size() - 2) + 1;
    const std::size_t lastTab = good.rfind('\t');
    std::string wrongKey = good;
    wrongKey.replace(good.find("\n0.1\t") + 1, 3, "0.2");
    std::string notNumber = good;
    // The length leaves out the final newline, so only the last field changes and the row stays
    // complete.
    notNumber.replace(lastTab + 1, good.size() - lastTab - 2, "x");

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, good.find('\n') + 1)},
        {"30 rows", good.substr(0, lastLine)},
        {"last field missing", good.substr(0, lastTab) + "\n"},
        {"field not a number", notNumber},
        {"row key off the grid", wrongKey},
    };
    const std::string path = Folder() + "/KVX-PI.dat";
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // Messages add up over the cases, so the previous one must go before OnlyMessage is asked
        // again.
        messages_.shown.clear();
        Write("KVX-PI.dat", text);
        EXPECT_FALSE(LoadPositionIndexTable(Folder(), messages_));
        EXPECT_EQ(OnlyMessage(), "Chyba při čtení ze souboru " + path + " !");
    }
}

TEST_F(PositionIndexTableTest, MissingFileIsReportedWithItsPath) {
    EXPECT_FALSE(LoadPositionIndexTable(Folder(), messages_));
    EXPECT_EQ(OnlyMessage(), "Nelze otevřít soubor " + Folder() + "/KVX-PI.dat ! (existuje ?)");
}

}  // namespace
}  // namespace orvia::calc
