/*
 * Runs the text loaders on cells held in memory, so no workbook is needed. Row stands in for a
 * sheet row and Values writes the semicolon lists of an intensity cell. A catalogue row fills a
 * CLuminaire and names its intensity table; that name gives the C and gamma steps, and the sheet's
 * columns then fill Intensity[C][gamma] at whole degrees. Symmetry and ScaleFactor have to be set
 * before LoadIntensitySheet, because they shape the table it fills.
 */
#include "luminaires/record_texts.h"

#include <gtest/gtest.h>

#include <map>

#include "luminaires/luminaire_strings.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

// The lookup owns its map, so it stays valid after the caller's temporary is gone. A column not
// listed gives nullopt, which differs from a cell with empty text.
RowLookup Row(std::map<std::string, std::string> cells) {
    return [cells = std::move(cells)](std::string_view column) -> std::optional<std::string> {
        const auto it = cells.find(std::string(column));
        if (it == cells.end()) return std::nullopt;
        return it->second;
    };
}

// Every value ends with a semicolon, the last one too: Values(3, 100, 10) gives "100;110;120;".
// The count has to fit the column's gamma range; 0 to 180 by 5 takes 37 values.
std::string Values(int count, int first, int step) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(first + i * step) + ";";
    return text;
}

TEST(LuminaireCatalogue, ReadsFieldsAndAppliesDefaults) {
    CLuminaire lum;
    CatalogueTexts texts;
    const LoadStatus status = LoadLuminaireCatalogue(
        lum,
        Row({{"Typ", "A-1"}, {"Název", "Přisazené"}, {"Tamsel", "4711"}, {"Výkon", "36"}, {"Zdrojů", "2"},
             {"Prepocet", "0"}, {"RozmCelkové", "1200;0;80"}, {"Symetrie", "2"}, {"ÚhlyClonění", "30;0"},
             {"Table", "Tab2_150_50"}, {"J0_45_85", "1;2;3;4;5"}, {"Zdroj", "3-17"}}),
        12, 5, "KVX-0012.xls", texts);
    ASSERT_TRUE(status.ok);
    EXPECT_EQ(lum.RecordNo, 5);
    EXPECT_EQ(lum.WorkbookNo, 12);
    EXPECT_EQ(lum.Code, 4711);
    EXPECT_DOUBLE_EQ(lum.CodeValue, 4711);
    EXPECT_EQ(lum.Source, "3-17");
    // A "Prepocet" of 0 loads as factor 1; taken literally it would turn every intensity into 0.
    EXPECT_DOUBLE_EQ(lum.ScaleFactor, 1.0);
    // The cell is in millimetres and the field in metres: 1200 becomes 1.2.
    EXPECT_DOUBLE_EQ(lum.Length, 1.2);
    EXPECT_DOUBLE_EQ(lum.Width, 1.2);  // missing width: round, taken from the length
    EXPECT_EQ(lum.ShapeFlag, 1);
    // Without "RozmSvítící": luminous length 0, width and height 0.0001.
    EXPECT_DOUBLE_EQ(lum.LumLength, 0);
    EXPECT_DOUBLE_EQ(lum.LumWidth, 0.0001);
    EXPECT_DOUBLE_EQ(lum.LumHeight, 0.0001);
    EXPECT_EQ(lum.ShieldingAngle1, 30);
    // The second angle is 0 in the cell and takes over the first.
    EXPECT_EQ(lum.ShieldingAngle2, 30);
    EXPECT_EQ(texts.table, "Tab2_150_50");
    EXPECT_EQ(texts.c0Luminances, "1;2;3;4;5");
    EXPECT_EQ(texts.c90Luminances, "");
}

TEST(LuminaireCatalogue, MissingPrepocetMeansOneAndMissingTableFails) {
    CLuminaire lum;
    CatalogueTexts texts;
    const LoadStatus status = LoadLuminaireCatalogue(lum, Row({{"RozmCelkové", "100;50"}}), 1, 9, "f.xls", texts);
    // The fields are filled even though the load ends in failure, so they can be checked before
    // the status.
    EXPECT_DOUBLE_EQ(lum.ScaleFactor, 1.0);
    // Here the width of 50 is given, so the luminaire is not taken as round.
    EXPECT_EQ(lum.ShapeFlag, 0);
    EXPECT_DOUBLE_EQ(lum.Height, 0.1);  // missing height taken from the length
    ASSERT_FALSE(status.ok);
    EXPECT_EQ(status.messageId, kIdsIntensityTableUnknown);
    EXPECT_EQ(status.message, "Nelze zjistit tabulku svítivostí Table svítidlo 9 v souboru f.xls !");
}

TEST(IntensitySheet, SamplesAndInterpolatesBetweenGammaSteps) {
    CLuminaire lum;
    lum.Symmetry = 1;
    lum.ScaleFactor = 2;  // Prepocet 2: values doubled, fill from the doubled values
    // "Tab1_150_50" gives steps of 15 and 5 degrees in tenths; "I0_0_180_5" is plane C0 from gamma
    // 0 to 180.
    const LoadStatus status = LoadIntensitySheet(lum, "Tab1_150_50", {{"I0_0_180_5", Values(37, 100, 10)}}, "f");
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_DOUBLE_EQ(lum.GammaStep, 5);
    EXPECT_DOUBLE_EQ(lum.PlaneSpacing, 15);
    EXPECT_EQ(lum.Intensity[0][0], 200);
    EXPECT_EQ(lum.Intensity[0][5], 220);
    EXPECT_EQ(lum.Intensity[0][7], 228);  // 220 + 20 * 2 / 5
    EXPECT_EQ(lum.Intensity[0][180], 200 + 36 * 20);
    EXPECT_EQ(lum.MaxIntensity, 920);
    // Rotational symmetry copies plane 0 everywhere.
    EXPECT_EQ(lum.Intensity[123][7], 228);
}

TEST(IntensitySheet, FillsPlanesBetweenColumnsOnly) {
    CLuminaire lum;
    lum.Symmetry = 0;
    std::vector<SheetCell> cells;
    // Each plane holds its own C angle at every gamma, so an interpolated plane should read as its
    // own number wherever the columns around it rise evenly.
    for (int c : {0, 90, 180, 270}) cells.push_back({"I" + std::to_string(c) + "_0_180_5", Values(37, c, 0)});
    ASSERT_TRUE(LoadIntensitySheet(lum, "Tab0_900_50", cells, "f").ok);
    EXPECT_EQ(lum.Intensity[45][10], 45);
    EXPECT_EQ(lum.Intensity[200][10], 200);
    // Without a C360 column the planes above the last one stay empty.
    EXPECT_EQ(lum.Intensity[300][10], 0);
    cells.push_back({"I360_0_180_5", Values(37, 0, 0)});
    ASSERT_TRUE(LoadIntensitySheet(lum, "Tab0_900_50", cells, "f").ok);
    EXPECT_EQ(lum.Intensity[315][10], 135);  // 270 + (315-270) * (0-270) / 90
}

TEST(IntensitySheet, ColumnsSplitOverGammaRangesJoinUp) {
    CLuminaire lum;
    lum.Symmetry = 1;
    // The first column ends at gamma 90 with 180, the second starts at 95 with 190; no column
    // covers the degrees between.
    ASSERT_TRUE(LoadIntensitySheet(lum, "Tab1_150_50",
                                   {{"I0_0_90_5", Values(19, 0, 10)}, {"I0_95_180_5", Values(18, 190, 10)}}, "f")
                    .ok);
    // Interpolated across the seam: 180 + 10 * 2 / 5 = 184.
    EXPECT_EQ(lum.Intensity[0][92], 184);
    EXPECT_EQ(lum.Intensity[0][180], 360);
}

TEST(IntensitySheet, SymmetryTwoMirrorsPlanes) {
    CLuminaire lum;
    lum.Symmetry = 2;
    std::vector<SheetCell> cells;
    for (int c = 0; c <= 180; c += 15) cells.push_back({"I" + std::to_string(c) + "_0_180_5", Values(37, c, 1)});
    ASSERT_TRUE(LoadIntensitySheet(lum, "Tab2_150_50", cells, "f").ok);
    // Plane 200 mirrors to 360 - 200 = 160, which itself lies between the columns C150 and C165.
    for (int g = 0; g <= 180; ++g) ASSERT_EQ(lum.Intensity[200][g], lum.Intensity[160][g]);
}

// Samples at fractions of a degree: every whole degree is interpolated
// between the two samples around it, in gamma and in C. A linear ramp
// must come out exact.
TEST(IntensitySheet, FractionalAnglesInterpolateOntoWholeDegrees) {
    // The factors make every sample a whole number (4 * 0.5 = 2, 2 * 7.5 = 15), so writing it
    // without decimals loses nothing and the comparison can be exact.
    const auto ramp = [](double c, double g) { return 1000 - 4 * g + 2 * c; };
    const auto column = [&](double c, double step) {
        std::string text;
        // The small margin keeps the sample at 180 even if the product rounds to just above it.
        for (int k = 0; k * step <= 180 + 1e-9; ++k) text += Format("%.0f;", ramp(c, k * step));
        return text;
    };
    const struct {
        const char* table;
        int symmetry;
        double gammaStep;
        double planeSpacing;  // 0: one plane
    } cases[] = {
        {"Tab1_150_25", 1, 2.5, 0},
        {"Tab1_150_5", 1, 0.5, 0},
        {"Tab0_75_50", 0, 5, 7.5},
        {"Tab0_75_25", 0, 2.5, 7.5},
    };
    for (const auto& tc : cases) {
        std::vector<SheetCell> cells;
        if (tc.planeSpacing == 0) {
            // The column name says step 5 in every case, while the samples follow the table name's
            // step: 2.5 degrees gives 73 values. The table name must win.
            cells.push_back({"I0_0_180_5", column(0, tc.gammaStep)});
        } else {
            // C360 is included because the ramp does not close: it lies 720 above C0, so planes
            // 353 to 359 come out right only with a column of their own at 360.
            for (int k = 0; k * tc.planeSpacing <= 360; ++k) {
                const double c = k * tc.planeSpacing;
                // %g writes 7.5 as "I7.5_0_180_5" and 15 without decimals.
                cells.push_back({Format("I%g_0_180_5", c), column(c, tc.gammaStep)});
            }
        }
        CLuminaire lum;
        lum.Symmetry = tc.symmetry;
        ASSERT_TRUE(LoadIntensitySheet(lum, tc.table, cells, "f").ok) << tc.table;
        for (int c = 0; c < 360; ++c) {
            for (int g = 0; g <= 180; ++g) {
                const double expected = ramp(tc.planeSpacing == 0 ? 0 : c, g);
                ASSERT_EQ(lum.Intensity[c][g], expected) << tc.table << " C" << c << " gamma " << g;
            }
        }
    }
}

// Each case spoils one part of a name. A bad plane, gamma range or column form reports the column,
// while a zero or negative step reports the table.
TEST(IntensitySheet, RefusesUnusableNamesAndSteps) {
    const struct {
        std::string table;
        std::string column;
        int id;
    } cases[] = {
        {"Tab0_150_50", "I400_0_180_5", kIdsIntensityColumnName},
        {"Tab0_150_50", "I0_0_185_5", kIdsIntensityColumnName},
        {"Tab0_150_50", "I0_0", kIdsIntensityColumnName},
        {"Tab0_150_0", "I0_0_180_5", kIdsIntensityTableUnknown},
        {"Tab0_150_-50", "I0_0_180_5", kIdsIntensityTableUnknown},
        {"Tab0_0_50", "I0_0_180_5", kIdsIntensityTableUnknown},
    };
    for (const auto& tc : cases) {
        CLuminaire lum;
        const LoadStatus status = LoadIntensitySheet(lum, tc.table, {{tc.column, Values(37, 1, 0)}}, "f");
        EXPECT_FALSE(status.ok) << tc.table << " " << tc.column;
        EXPECT_EQ(status.messageId, tc.id) << tc.table << " " << tc.column;
    }
    CLuminaire lum;
    const LoadStatus status = LoadIntensitySheet(lum, "Tab0_150_50", {{"I400_0_180_5", "1;"}}, "f");
    EXPECT_EQ(status.message, "Nekompatibilní jméno sloupce 1-I400 0 180 5 !");
    // A cell without a value is an error with its own id, not an empty list of samples.
    const LoadStatus unreadable = LoadIntensitySheet(lum, "Tab0_150_50", {{"I0_0_180_5", std::nullopt}}, "f.xls");
    EXPECT_EQ(unreadable.messageId, kIdsIntensityCellUnreadable);
}

TEST(TableName, GivesStepsWithDefaults) {
    double c = 0;
    double g = 0;
    TableSteps("Tab3_75_25", c, g);
    EXPECT_DOUBLE_EQ(c, 7.5);
    EXPECT_DOUBLE_EQ(g, 2.5);
    // c and g still hold 7.5 and 2.5 here, so the check shows that the defaults are really written
    // for a name without steps.
    TableSteps("Svitivosti", c, g);
    EXPECT_DOUBLE_EQ(c, 30);
    EXPECT_DOUBLE_EQ(g, 5);
}

// Both decimal signs are read: "85,5" gives 85.5 and "12000.5" keeps its point.
TEST(LampRow, ReadsColumnsWithDecimalComma) {
    CLamp lamp;
    LoadLampRow(lamp,
                Row({{"Typ", "T8"}, {"Název", "Zářivka"}, {"Výkon", "36"}, {"Život", "15000"}, {"SvTok", "3350"},
                     {"Tau", "12000.5"}, {"Gama", "0,8"}, {"PodBarev", "85,5"}, {"Čirý", "1"}, {"Skupina", "10"}}),
                3, 17);
    EXPECT_EQ(lamp.LampWorkbookNo, 3);
    EXPECT_EQ(lamp.LampRecordNo, 17);
    EXPECT_EQ(lamp.LampGroup, 10);
    EXPECT_DOUBLE_EQ(lamp.ColourRendering, 85.5);
    EXPECT_DOUBLE_EQ(lamp.Gamma, 0.8);
    EXPECT_DOUBLE_EQ(lamp.Tau, 12000.5);
    EXPECT_EQ(lamp.Clear, 1);
}

}  // namespace
}  // namespace orvia::luminaires
