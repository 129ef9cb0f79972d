/*
 * Checks the loading of road reflection tables by class number, their captions and their
 * interpolation over beta and tan gamma. The shipped classes 1 to 6 are compared with nominal
 * figures. Class 9 is written by the tests from SyntheticFile, whose values follow a formula, so
 * that the expected result can be worked out at any point. Refused files are checked by the
 * message left in messages_, which tells a bad caption from a bad table.
 */
#include "calc/data/road_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/data/tests/data_file_fixture.h"
#include "platform/cp1250.h"

namespace orvia::calc {
namespace {

using testing::DataFolderTest;
using testing::SourceDataFolder;

class RoadTableTest : public DataFolderTest {
protected:
    LoadedRoadTable Shipped(int roadClass) {
        const auto loaded = LoadRoadTable(SourceDataFolder(), roadClass, messages_);
        EXPECT_TRUE(loaded) << "class " << roadClass << ": " << ::testing::PrintToString(Messages());
        return loaded.value_or(LoadedRoadTable{});
    }
};

// A small synthetic file: r = 100 * row + column, keys beta = 10 * column
// and tan gamma = row / 2.
std::string SyntheticFile(const std::string& caption = "@$ T1 - zkušební povrch (Q0 = 0.07)", int rows = 29) {
    // The header row starts with a corner field of 0, so the first beta key is the second number:
    // "0,0,10,20" and so on.
    std::string text = "@ test table\n" + caption + "\n0";
    for (int c = 0; c < kRoadTableColumns; ++c) text += "," + std::to_string(10 * c);
    text += "\n";
    for (int r = 0; r < rows; ++r) {
        text += std::to_string(r * 0.5);
        for (int c = 0; c < kRoadTableColumns; ++c) text += "," + std::to_string(100 * r + c);
        text += "\n";
    }
    // The loader expects CP1250 text but hands captions back in UTF-8, which is why the tests can
    // compare them with plain literals.
    return Utf8ToCp1250(text);
}

TEST_F(RoadTableTest, ShippedTablesKeepTheirClassesSpecularFactor) {
    // Class numbers 1-4 = R1-R4, 5-6 = C1-C2; nominal Q0 and S1 of each.
    struct Nominal { int number; const char* name; double q0; double s1; };
    const Nominal classes[] = {
        {1, "R1", 0.10, 0.25}, {2, "R2", 0.07, 0.58}, {3, "R3", 0.07, 1.11},
        {4, "R4", 0.08, 1.55}, {5, "C1", 0.10, 0.24}, {6, "C2", 0.07, 0.97},
    };
    for (const Nominal& n : classes) {
        SCOPED_TRACE(n.name);
        const LoadedRoadTable loaded = Shipped(n.number);
        EXPECT_DOUBLE_EQ(loaded.q0, n.q0);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The leading space is what follows "@$" in the file.
        EXPECT_EQ(loaded.caption.rfind(std::string(" ") + n.name + " - ", 0), 0u) << loaded.caption;
        // S1 is the value at tan gamma 2 over the value at 0, both at beta 0. A common scale such
        // as the division by Q0 cancels out.
        const double s1 = InterpolateRoadTable(loaded.table, 0.0, 2.0) / InterpolateRoadTable(loaded.table, 0.0, 0.0);
        // The tolerance is relative: for R3, with S1 1.11, about 1.077 to 1.143 passes.
        EXPECT_NEAR(s1 / n.s1, 1.0, 0.03) << "S1 " << s1;
    }
}

TEST_F(RoadTableTest, ShippedR3IsNormalisedToItsQ0) {
    // r * 1e4 = 294 at the foot of the luminaire, stored as 294 / (10 * 0.07).
    const LoadedRoadTable r3 = Shipped(3);
    EXPECT_DOUBLE_EQ(r3.table.values[0][0], 420.0);
    EXPECT_DOUBLE_EQ(InterpolateRoadTable(r3.table, 0.0, 0.0), 420.0);
    EXPECT_DOUBLE_EQ(r3.table.tanGammaKeys[28], 12.0);
    EXPECT_DOUBLE_EQ(r3.table.betaKeys[19], 180.0);
    // Despite its name, the function returns the caption of the class's file, not a file name.
    EXPECT_EQ(GetRoadTableFileName(SourceDataFolder(), 3), " R3 - asfalt s tmavým kamenivem, mírně zrcadlový (Q0 = 0.07)");
}

TEST_F(RoadTableTest, InterpolationBracketsAndEdges) {
    Write("KVX_JV9.dat", SyntheticFile());
    const auto loaded = LoadRoadTable(Folder(), 9, messages_);
    ASSERT_TRUE(loaded);
    const RoadTable& t = loaded->table;
    // r is linear in both keys: 100 * (2 tan gamma) + beta / 10.
    const auto exact = [](double beta, double tanGamma) { return 200.0 * tanGamma + beta / 10.0; };
    // Between rows 6 and 7 (tan gamma 3.0 and 3.5) and columns 2 and 3: the rows give 602.5 and
    // 702.5, and 0.6 of the way is 662.5. The result matches the file's own numbers, so loading
    // does not divide them by Q0.
    EXPECT_NEAR(InterpolateRoadTable(t, 25.0, 3.3), exact(25.0, 3.3), 1e-9);
    EXPECT_NEAR(InterpolateRoadTable(t, 190.0, 1.0), exact(190.0, 1.0), 1e-9);  // last pair extended
    EXPECT_NEAR(InterpolateRoadTable(t, -5.0, 1.0), exact(-5.0, 1.0), 1e-9);    // first pair extended
    // Below the first tan gamma key the line is extended too, and the result may be negative: here
    // -47.5.
    EXPECT_NEAR(InterpolateRoadTable(t, 25.0, -0.25), exact(25.0, -0.25), 1e-9);
    // At or beyond the last tan gamma key: the last row only.
    EXPECT_NEAR(InterpolateRoadTable(t, 25.0, 14.0), exact(25.0, 14.0), 1e-9);
    // Held at the last row this gives 2802.5; extending the line would give 8002.5.
    EXPECT_NEAR(InterpolateRoadTable(t, 25.0, 40.0), exact(25.0, 14.0), 1e-9);
    EXPECT_EQ(InterpolateRoadTable(t, std::numeric_limits<double>::quiet_NaN(), 1.0), 0.0);
}

TEST_F(RoadTableTest, CaptionGivesQ0AndTheSurfaceName) {
    Write("KVX_JV9.dat", SyntheticFile());
    const auto loaded = LoadRoadTable(Folder(), 9, messages_);
    ASSERT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(loaded->q0, 0.07);
    EXPECT_EQ(loaded->caption, " T1 - zkušební povrch (Q0 = 0.07)");
    EXPECT_EQ(GetRoadTableFileName(Folder(), 9), loaded->caption);
}

TEST_F(RoadTableTest, LfAndCrLfReadAlike) {
    const LoadedRoadTable crlf = Shipped(4);
    CopyShipped("KVX_JV4.dat", true);
    const auto lf = LoadRoadTable(Folder(), 4, messages_);
    ASSERT_TRUE(lf);
    EXPECT_EQ(lf->table.values, crlf.table.values);
    EXPECT_EQ(lf->q0, crlf.q0);
    EXPECT_EQ(lf->caption, crlf.caption);
    // The caption has its own reading function, so its handling of line ends is checked
    // separately.
    EXPECT_EQ(GetRoadTableFileName(Folder(), 4), crlf.caption);
}

TEST_F(RoadTableTest, FilesWithoutQ0OrWithShortTablesAreRefused) {
    std::string shortRow = SyntheticFile();
    // This also removes the final newline, so the short row ends with the file.
    shortRow.erase(shortRow.rfind(','));  // the last row loses its last value
    std::string descending = SyntheticFile();
    // Swaps the keys 10 and 20, so that the beta keys no longer rise.
    descending.replace(descending.find("\n0,0,10,20"), 10, "\n0,0,20,10");
    std::string negative = SyntheticFile();
    // 105 is the value of row 1, column 5.
    negative.replace(negative.find(",105,"), 5, ",-105,");

    const std::string path = Folder() + "/KVX_JV9.dat";
    const std::string readError = "Chyba při čtení ze souboru " + path + " !";
    const std::string noQ0 = "Soubor " + path + " neobsahuje v popisu kladnou hodnotu Q0 !";
    // The first five cases have a sound table, so only the caption can fail them. An empty file
    // has no caption either, yet it must count as a read error.
    const std::pair<std::string, std::string> cases[] = {
        {SyntheticFile("@ no caption"), noQ0},
        {SyntheticFile("@$ T1 (Q0 = 0)"), noQ0},
        {SyntheticFile("@$ T1 (Q0 = -0.07)"), noQ0},
        {SyntheticFile("@$ T1 (Q0 = x)"), noQ0},
        {SyntheticFile("@$ T1 - bez závorky"), noQ0},
        {SyntheticFile("@$ T1 (Q0 = 0.07)", 28), readError},
        {shortRow, readError},
        {descending, readError},
        {negative, readError},
        {"", readError},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        messages_.shown.clear();
        Write("KVX_JV9.dat", text);
        EXPECT_FALSE(LoadRoadTable(Folder(), 9, messages_));
        EXPECT_EQ(OnlyMessage(), message);
    }
}

TEST_F(RoadTableTest, MissingClassIsReportedAndHasNoCaption) {
    EXPECT_FALSE(LoadRoadTable(Folder(), 12, messages_));
    EXPECT_EQ(OnlyMessage(), "Nelze otevřít soubor " + Folder() + "/KVX_JV12.dat ! (existuje ?)");
    // The caption lookup takes no message host: a missing file gives an empty string.
    EXPECT_EQ(GetRoadTableFileName(Folder(), 12), "");
}

}  // namespace
}  // namespace orvia::calc
