// The record that the import writes for a photometric file, read back the
// way the workbook loader reads it: steps the table name cannot hold are
// resampled, planes at fractions of a degree keep their angle.
#include "luminaires/import_record.h"

#include <gtest/gtest.h>

#include "luminaires/eulumdat_reader.h"
#include "luminaires/tests/ldt_builder.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

using test::LdtDesc;
using test::MakeLdt;

double Ramp(double c, double gamma) { return 1000 - 4 * gamma + 2 * c; }

// One plane (rotational) or planes 0..360 by `deltaC`, gamma 0..180 by
// `deltaGamma`, holding the ramp above.
PhotometryLists RampLists(double deltaC, double deltaGamma) {
    PhotometryLists lists;
    for (int k = 0; deltaC > 0 && k * deltaC <= 360 + 1e-9; ++k) lists.CAngles.push_back(k * deltaC);
    if (lists.CAngles.empty()) lists.CAngles.push_back(0);
    for (int j = 0; j * deltaGamma <= 180 + 1e-9; ++j) lists.GammaAngles.push_back(j * deltaGamma);
    for (double c : lists.CAngles) {
        for (double g : lists.GammaAngles) lists.Intensities.push_back(Ramp(c, g));
    }
    lists.DeltaC = deltaC > 0 ? deltaC : 10000;
    lists.DeltaGamma = deltaGamma;
    lists.PlaneCount = static_cast<int>(lists.CAngles.size());
    lists.AngleCount = static_cast<int>(lists.GammaAngles.size());
    return lists;
}

CLuminaire Loaded(const PhotometryLists& lists, int symmetry, std::string* table = nullptr) {
    CLuminaire working;
    working.Symmetry = symmetry;
    const ImportRecord record = BuildImportRecord(working, lists, 1, "ramp.ldt", true);
    if (table) *table = record.table;
    CLuminaire lum;
    const LoadStatus status = LoadImportRecord(lum, record, 1, "f");
    EXPECT_TRUE(status.ok) << status.message;
    return lum;
}

TEST(ImportSteps, NameHoldsTenthsOfADegree) {
    const struct {
        double step;
        double held;
    } cases[] = {{5, 5}, {2.5, 2.5}, {0.5, 0.5}, {0.1, 0.1}, {0.7 - 0.6, 0.1}, {0.25, 0.2}, {0.26, 0.3}, {0.04, 0.1},
                 {7.5, 7.5}, {10000, 10000}};
    for (const auto& tc : cases) EXPECT_DOUBLE_EQ(StepTheNameHolds(tc.step), tc.held) << tc.step;
}

// A step the name cannot hold is resampled, not relabelled: a 0.25 degree
// file is stored on 0.2 degrees and loads with its own values.
TEST(ImportSteps, QuarterDegreeIsResampledOntoTheNamedStep) {
    std::string table;
    const CLuminaire lum = Loaded(RampLists(0, 0.25), 1, &table);
    EXPECT_EQ(table, "Tab1_100000_2");
    EXPECT_DOUBLE_EQ(lum.GammaStep, 0.2);
    EXPECT_EQ(lum.Intensity[0][90], 640);
    for (int g = 0; g <= 180; ++g) ASSERT_EQ(lum.Intensity[77][g], Ramp(0, g)) << g;
}

// Planes at x.5 degrees keep their angle in the column name and the whole
// degrees around them are interpolated.
TEST(ImportSteps, HalfDegreePlanesLoadExactlyAtEveryWholeDegree) {
    for (const double deltaGamma : {2.5, 0.5, 5.0}) {
        std::string table;
        const CLuminaire lum = Loaded(RampLists(7.5, deltaGamma), 0, &table);
        for (int c = 0; c < 360; ++c) {
            for (int g = 0; g <= 180; ++g) ASSERT_EQ(lum.Intensity[c][g], Ramp(c, g)) << table << " C" << c << " " << g;
        }
    }
}

// 0.1 degree steps computed from the angles lie just below 0.1; the file
// is read and stored on 0.1 degrees.
TEST(ImportSteps, TenthOfADegreeFileIsRead) {
    LdtDesc desc;
    desc.deltaGamma = "0.1";
    desc.gammaAngles.clear();
    desc.values.clear();
    for (int j = 0; j <= 1800; ++j) {
        desc.gammaAngles.push_back(Format("%.1f", j * 0.1));
        desc.values.push_back(Format("%.1f", Ramp(0, j * 0.1)));
    }
    CLuminaire working;
    PhotometryLists lists;
    const ReadResult read = ReadEulumdat(MakeLdt(desc), working, lists);
    ASSERT_TRUE(read.ok) << read.error;
    std::string table;
    const CLuminaire lum = Loaded(lists, 1, &table);
    EXPECT_EQ(table, "Tab1_150_1");
    for (int g = 0; g <= 180; ++g) ASSERT_EQ(lum.Intensity[0][g], Ramp(0, g)) << g;
}

// "ImportLamp" holds the lamp sets; the loader reads them back as written.
TEST(ImportLampSets, CellTextReadsBackAsWritten) {
    struct Case {
        const char* what;
        std::vector<LampSet> sets;
        const char* text;
    };
    const Case cases[] = {
        {"none", {}, ""},
        {"one set", {{2, "T 16 G5 54W", 8100, "tw/6500", "1B/86", 120}}, "2\tT 16 G5 54W\t8100\ttw/6500\t1B/86\t120"},
        {"two sets, decimals", {{1, "LED", 1983, "nw", "1A/>90", 17.6}, {1, "LED", 2643.5, "", "", 24.9}},
         "1\tLED\t1983\tnw\t1A/>90\t17.6\n1\tLED\t2643.5\t\t\t24.9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LampSetsText(c.sets), c.text) << c.what;
        EXPECT_EQ(ParseLampSets(c.text), c.sets) << c.what;
    }
    // Separators inside a text become blanks; a cell of older imports holds
    // the lamp type alone.
    EXPECT_EQ(ParseLampSets(LampSetsText({{1, "A\tB\nC", 10, "", "", 1}})),
              (std::vector<LampSet>{{1, "A B C", 10, "", "", 1}}));
    EXPECT_EQ(ParseLampSets("HIT 70W"), (std::vector<LampSet>{{0, "HIT 70W", 0, "", "", 0}}));
}

TEST(ImportLampSets, TheLoadedRecordCarriesTheSetsAndTheStoredPlanes) {
    LdtDesc desc;
    desc.lampFlux = "2500.5";
    desc.watts = "30.7";
    CLuminaire working;
    PhotometryLists lists;
    ASSERT_TRUE(ReadEulumdat(MakeLdt(desc), working, lists).ok);
    const ImportRecord record = BuildImportRecord(working, lists, 7, "a.ldt", true);
    CLuminaire lum;
    ASSERT_TRUE(LoadImportRecord(lum, record, 12, "KVX-12.xls").ok);
    EXPECT_EQ(lum.LampSets, (std::vector<LampSet>{{1, "LED", 2500.5, "4000", "80", 30.7}}));
    // One plane of the builder's values 100, 101, ... at gamma 0..90 by 5,
    // zeros from 95 on.
    ASSERT_EQ(lum.SheetPlanes.size(), 1u);
    ASSERT_EQ(lum.SheetPlanes[0].values.size(), 37u);
    EXPECT_EQ(lum.SheetPlanes[0].values[3], 103);
    EXPECT_EQ(lum.SheetPlanes[0].values[19], 0);
}

}  // namespace
}  // namespace orvia::luminaires
