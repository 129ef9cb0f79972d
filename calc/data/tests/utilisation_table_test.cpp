/*
 * Checks the loading of the zonal multipliers and their interpolation by cavity ratio and spacing.
 * The shipped file is tested against a formula and for its trends over zones and cavity ratios.
 * Exact positions are tested with SyntheticFile, where a share encodes its own spacing, zone and
 * ratio, so a value stored in the wrong place shows up. Share gives the matching expected value.
 */
#include "calc/data/utilisation_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/data/tests/data_file_fixture.h"

namespace orvia::calc {
namespace {

using testing::DataFolderTest;
using testing::SourceDataFolder;

class UtilisationTableTest : public DataFolderTest {};

// 27 data lines with comments and empty lines between them; the share of
// spacing line s, zone z and cavity ratio k is (10 * s + z) / 100 + k / 1000.
std::string SyntheticFile(int dataLines = 27) {
    std::string text = "@ synthetic\n\n";
    for (int n = 0; n < dataLines; ++n) {
        const int z = n / 3, s = n % 3;
        text += "@ zone " + std::to_string(z) + "\n";
        for (int k = 1; k <= 10; ++k) text += (k > 1 ? "," : "") + std::to_string((10 * s + z) / 100.0 + k / 1000.0);
        text += "\n";
    }
    return text;
}

// Takes a fractional k as well: the synthetic shares are linear in k, so straight-line
// interpolation must land on the same formula.
double Share(int s, int z, double k) { return (10 * s + z) / 100.0 + k / 1000.0; }

TEST_F(UtilisationTableTest, ShippedTableHoldsTheZonalMultipliers) {
    const auto table = LoadUtilisationTable(SourceDataFolder(), messages_);
    ASSERT_TRUE(table) << ::testing::PrintToString(Messages());
    // Zone 40-50 degrees at room cavity ratio 5: e^(-0.136 * 5^1.16), whatever the spacing.
    for (double s : {0.3, 0.4, 0.55, 0.85, 1.2}) EXPECT_DOUBLE_EQ(ZonalShare(*table, 4, s, 5.0), 0.4149) << s;
    // The tolerance is half a unit in the fourth decimal, enough for a table value rounded to
    // 0.4149.
    EXPECT_NEAR(ZonalShare(*table, 4, 0.7, 5.0), std::exp(-0.136 * std::pow(5.0, 1.16)), 5e-5);
    // Straight down everything reaches the working plane; steeper zones lose more with a taller cavity.
    EXPECT_DOUBLE_EQ(ZonalShare(*table, 0, 0.7, 10.0), 1.0);
    // Starts at 1 because zone 0 has no zone before it to compare with.
    for (int z = 1; z < kUtilisationZones; ++z) {
        EXPECT_LT(ZonalShare(*table, z, 0.7, 3.0), ZonalShare(*table, z, 0.7, 2.0)) << "zone " << z;
        EXPECT_LE(ZonalShare(*table, z, 0.7, 2.0), ZonalShare(*table, z - 1, 0.7, 2.0)) << "zone " << z;
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(UtilisationTableTest, InterpolatesAlongCavityRatioThenSpacing) {
    // The extra line would be refused as data, so a successful load shows that reading stops after
    // 27 data lines.
    Write("kvx_str.dat", SyntheticFile() + "not read\n");
    const auto table = LoadUtilisationTable(Folder(), messages_);
    ASSERT_TRUE(table);
    EXPECT_DOUBLE_EQ(table->shares[2][8][9], Share(2, 8, 10));
    // Cavity ratio: 1 below 1, 10 from 10 on, straight between whole ratios.
    EXPECT_NEAR(ZonalShare(*table, 3, 0.3, 0.2), Share(0, 3, 1), 1e-12);
    EXPECT_NEAR(ZonalShare(*table, 3, 0.3, -4.0), Share(0, 3, 1), 1e-12);
    EXPECT_NEAR(ZonalShare(*table, 3, 0.3, 12.0), Share(0, 3, 10), 1e-12);
    // A ratio this large does not fit an int, so it has to be caught before the conversion.
    EXPECT_NEAR(ZonalShare(*table, 3, 0.3, 1e300), Share(0, 3, 10), 1e-12);
    EXPECT_NEAR(ZonalShare(*table, 3, 0.3, 5.25), Share(0, 3, 5.25), 1e-12);
    // Spacing: the end lines outside 0.4..1.0, straight between them.
    EXPECT_NEAR(ZonalShare(*table, 3, 1.5, 5.0), Share(2, 3, 5), 1e-12);
    // The looser tolerance is needed because the spacing brackets are single-precision constants.
    // Half-way between 0.035 and 0.135 is 0.085.
    EXPECT_NEAR(ZonalShare(*table, 3, 0.55, 5.0), (Share(0, 3, 5) + Share(1, 3, 5)) / 2, 1e-6);
    EXPECT_NEAR(ZonalShare(*table, 3, 0.85, 5.0), (Share(1, 3, 5) + Share(2, 3, 5)) / 2, 1e-6);
    EXPECT_EQ(ZonalShare(*table, 9, 0.7, 5.0), 0.0);
    EXPECT_EQ(ZonalShare(*table, -1, 0.7, 5.0), 0.0);
}

TEST_F(UtilisationTableTest, LfAndCrLfReadAlike) {
    const auto crlf = LoadUtilisationTable(SourceDataFolder(), messages_);
    CopyShipped("kvx_str.dat", true);
    const auto lf = LoadUtilisationTable(Folder(), messages_);
    ASSERT_TRUE(crlf && lf);
    EXPECT_EQ(lf->shares, crlf->shares);
}

TEST_F(UtilisationTableTest, ShortOrDamagedFilesAreRefused) {
    std::string shortLine = SyntheticFile();
    // Cuts the last number but puts the newline back, leaving a complete 27th line of nine
    // numbers.
    shortLine.replace(shortLine.rfind(','), shortLine.size() - shortLine.rfind(','), "\n");
    std::string tooLarge = SyntheticFile();
    // The first match is the very first share: spacing 0, zone 0, ratio 1.
    tooLarge.replace(tooLarge.find("0.001000,"), 8, "1.5");

    const std::string message = "Chyba při čtení ze souboru " + Folder() + "/kvx_str.dat !";
    const std::pair<const char*, std::string> cases[] = {
        {"26 lines", SyntheticFile(26)}, {"short line", shortLine}, {"share above 1", tooLarge}, {"empty", ""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        messages_.shown.clear();
        Write("kvx_str.dat", text);
        EXPECT_FALSE(LoadUtilisationTable(Folder(), messages_));
        EXPECT_EQ(OnlyMessage(), message);
    }
    messages_.shown.clear();
    // The last case left an empty file behind, which would give the read error instead of the open
    // error.
    std::filesystem::remove(Folder() + "/kvx_str.dat");
    EXPECT_FALSE(LoadUtilisationTable(Folder(), messages_));
    EXPECT_EQ(OnlyMessage(), "Nelze otevřít soubor " + Folder() + "/kvx_str.dat ! (existuje ?)");
}

}  // namespace
}  // namespace orvia::calc
