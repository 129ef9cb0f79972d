/*
 * Checks the IES reader on small files put together from a header, the line of counts and sizes,
 * the two angle lists and the candela values. Each text goes through ReadText, which also records
 * the messages the reader shows. Most tests look at the working luminaire and the lists straight
 * after reading; the mirror symmetry and resampling tests carry on through the import record to
 * the full table of whole degrees.
 */
#include "luminaires/ies_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "luminaires/import_record.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/tests/ldt_builder.h"
#include "platform/host_fakes.h"

namespace orvia::luminaires {
namespace {

using test::MakeIes;

struct Read {
    CLuminaire working;
    PhotometryLists lists;
    ReadResult result;
    RecordingMessageHost messages;
};

// Returned by pointer, so the struct with its message host is not copied or moved after the reader
// has used it.
std::unique_ptr<Read> ReadText(const std::string& text) {
    auto r = std::make_unique<Read>();
    r->result = ReadIes(text, r->working, r->lists, &r->messages);
    return r;
}

// The blank after "Downlight 1" matters: the reader drops it, while the one after the bracket
// stays in the name.
const char* kHeader = "IESNA:LM-63-2002\n[TEST] T1\n[LUMINAIRE] Downlight 1 \n[LAMPCAT] LED-20\nTILT=NONE\n";

TEST(IesRead, KeywordsDimensionsAndValues) {
    // The line holds lamps, lumens, factor, vertical and horizontal counts, photometric type,
    // unit, then width, length and height. Unit 2 is metres, so the length 0.6 becomes 600 mm.
    const auto r = ReadText(MakeIes(kHeader, "1 1000 1 3 1 1 2 0.2 0.6 0.05", "0 45 90", "0", "500   400 100"));
    ASSERT_TRUE(r->result.ok) << r->result.error;
    EXPECT_EQ(r->working.Name, " Downlight 1");  // the leading blank stays
    EXPECT_EQ(r->working.Type, " LED-20");  // "[LAMPCAT] LED-20": the blank stays
    EXPECT_EQ(r->working.LampCount, 1);
    EXPECT_DOUBLE_EQ(r->working.Length, 600);
    EXPECT_DOUBLE_EQ(r->working.LumWidth, 200);
    EXPECT_DOUBLE_EQ(r->working.Height, 50);
    EXPECT_EQ(r->working.Symmetry, 1);
    const std::vector<double> expected = {500, 400, 100};
    EXPECT_EQ(r->lists.Intensities, expected);
}

TEST(IesRead, KeywordsFromTheFirstLineAndUnbracketedRemarks) {
    const auto r = ReadText(MakeIes("[TEST] 1\nSCCSid remark\n[LUMINAIRE] A\n continued keyword text\nTILT=NONE\n",
                                    "2 1000 1 2 1 1 2 0 0 0", "0 90", "0", "500 100"));
    ASSERT_TRUE(r->result.ok) << r->result.error;
    // The unbracketed line after the keyword is passed over and not joined to the name.
    EXPECT_EQ(r->working.Name, " A");
    EXPECT_DOUBLE_EQ(r->lists.Intensities[0], 250);  // two lamps of 1000 lm halve the values
}

TEST(IesRead, TiltBlocks) {
    // INCLUDE: its block is skipped by its counts, however it is wrapped.
    const auto included = ReadText(MakeIes("IESNA:LM-63-2002\nTILT=INCLUDE\n1\n3\n0 45\n90\n1 0.9 0.8\n",
                                           "1 1000 1 2 1 1 2 0 0 0", "0 90", "0", "300 200"));
    // The block holds the lamp geometry 1, the count 3, three angles wrapped over two lines and
    // three factors. Skipping by lines would take a tilt number for the lamp count. The factors
    // are not applied: 300 stays 300.
    ASSERT_TRUE(included->result.ok) << included->result.error;
    EXPECT_DOUBLE_EQ(included->lists.Intensities[0], 300);
    // A tilt file name puts nothing into this file.
    const auto named = ReadText(MakeIes("IESNA:LM-63-2002\nTILT=lamp.tlt\n", "1 1000 1 2 1 1 2 0 0 0", "0 90", "0",
                                        "300 200"));
    ASSERT_TRUE(named->result.ok) << named->result.error;
    EXPECT_DOUBLE_EQ(named->lists.Intensities[1], 200);
}

TEST(IesRead, OnlyTypeCPhotometry) {
    // The sixth number is the photometric type; 2 stands for type B.
    const auto r = ReadText(MakeIes(kHeader, "1 1000 1 2 1 2 2 0 0 0", "0 90", "0", "1 2"));
    EXPECT_FALSE(r->result.ok);
    ASSERT_EQ(r->messages.shown.size(), 1u);
    EXPECT_EQ(r->messages.shown[0].text, kPhotometryTypeUnreadable);
}

TEST(IesRead, SymmetryFromHorizontalAngles) {
    // The range of the horizontal angles decides: up to 90 a quarter, up to 180 a half, a single
    // angle rotational. Ranges from 90 to 270 and from -90 to 90 both mean symmetry 3, and a list
    // ending at 350 still counts as a full turn.
    const struct {
        const char* horizontal;
        int count;
        int symmetry;
    } cases[] = {{"0 90", 2, 4}, {"0", 1, 1}, {"0 90 180", 3, 2}, {"0 90 180 270 350", 5, 0},
                 {"90 180 270", 3, 3}, {"-90 0 90", 3, 3}, {"0 90 180 270 360", 5, 0}};
    for (const auto& tc : cases) {
        std::string values;
        // Two vertical angles per plane, so twice as many values as horizontal angles.
        for (int i = 0; i < tc.count * 2; ++i) values += "100 ";
        const auto r = ReadText(MakeIes(kHeader, "1 1000 1 2 " + std::to_string(tc.count) + " 1 2 0 0 0", "0 90",
                                        tc.horizontal, values));
        ASSERT_TRUE(r->result.ok) << tc.horizontal << ": " << r->result.error;
        EXPECT_EQ(r->working.Symmetry, tc.symmetry) << tc.horizontal;
    }
}

TEST(IesRead, MirrorSymmetricDataLandsOnTheRightPlanes) {
    // Planes C90, C180, C270 with distinct values; symmetric about C90-C270,
    // so C0 lights like C180 and C45 like C135.
    const auto r = ReadText(MakeIes(kHeader, "1 1000 1 2 3 1 2 0 0 0", "0 90", "90 180 270", "900 900 1800 1800 2700 2700"));
    ASSERT_TRUE(r->result.ok) << r->result.error;
    CLuminaire lum;
    ASSERT_TRUE(LoadImportRecord(lum, BuildImportRecord(r->working, r->lists, 1, "a.ies", false), 1, "f").ok);
    EXPECT_EQ(lum.Intensity[90][0], 900);
    EXPECT_EQ(lum.Intensity[180][0], 1800);
    EXPECT_EQ(lum.Intensity[0][0], 1800);
    EXPECT_EQ(lum.Intensity[270][0], 2700);
    // C135 lies midway between C90 and C180: (900 + 1800) / 2 = 1350, and C45 mirrors it. In the
    // same way C225 is (1800 + 2700) / 2 = 2250 and C315 mirrors that.
    EXPECT_EQ(lum.Intensity[135][0], 1350);
    EXPECT_EQ(lum.Intensity[45][0], 1350);
    EXPECT_EQ(lum.Intensity[225][0], 2250);
    EXPECT_EQ(lum.Intensity[315][0], 2250);
}

// The values are scaled to 1000 lm of the lamps, so a total flux of zero leaves nothing to divide
// by.
TEST(IesRead, RefusesNoLampsOrNoLumens) {
    EXPECT_FALSE(ReadText(MakeIes(kHeader, "0 1000 1 2 1 1 2 0 0 0", "0 90", "0", "1 2"))->result.ok);
    EXPECT_FALSE(ReadText(MakeIes(kHeader, "1 0 1 2 1 1 2 0 0 0", "0 90", "0", "1 2"))->result.ok);
}

TEST(IesRead, AbsolutePhotometryIsScaledToItsOwnFlux) {
    // Lumens of -1 mark absolute photometry; the factor 2 that follows turns the values of 50 into
    // 100 cd.
    const auto r = ReadText(MakeIes(kHeader, "1 -1 2 2 1 1 2 0 0 0", "0 180", "0", "50 50"));
    ASSERT_TRUE(r->result.ok) << r->result.error;
    // 100 cd everywhere is 100 * 4 pi lm: per 1000 lm that is 1000 / 4 pi.
    EXPECT_NEAR(r->lists.Intensities[0], 1000 / (4 * M_PI), 0.001);
}

TEST(IesRead, FeetAndRoundOpenings) {
    // Unit 1 is feet: the length 2 * 304.8 gives 609.6 mm and the width 1 gives 304.8.
    const auto feet = ReadText(MakeIes(kHeader, "1 1000 1 2 1 1 1 1 2 0.5", "0 90", "0", "1 2"));
    ASSERT_TRUE(feet->result.ok);
    EXPECT_NEAR(feet->working.Length, 609.6, 1e-9);
    EXPECT_NEAR(feet->working.Width, 304.8, 1e-9);
    // A negative width with zero length describes a round opening of that diameter, kept as length
    // 120 and width 0.
    const auto round = ReadText(MakeIes(kHeader, "1 1000 1 2 1 1 2 -0.12 0 0", "0 90", "0", "1 2"));
    ASSERT_TRUE(round->result.ok);
    EXPECT_NEAR(round->working.Length, 120, 1e-9);
    EXPECT_DOUBLE_EQ(round->working.Width, 0);
}

TEST(IesImport, UnevenVerticalAnglesAreResampledAndPadded) {
    const auto r = ReadText(MakeIes("IESNA:LM-63-2002\nTILT=NONE\n", "1 1000 1 4 1 1 2 0 0 0", "90 95 100 110", "0", "0 50 100 200"));
    ASSERT_TRUE(r->result.ok) << r->result.error;
    // The smallest gap between the angles sets the step, so 105 has to be filled in between 100
    // and 110.
    EXPECT_DOUBLE_EQ(r->working.GammaStep, 5);
    const ImportRecord record = BuildImportRecord(r->working, r->lists, 7, "/tmp/Up.ies", false);
    EXPECT_EQ(record.table, "Tab1_100000_50");
    // A single plane was read, so the record has one cell, which holds the samples from 0 to 180.
    ASSERT_EQ(record.cells.size(), 1u);
    EXPECT_EQ(record.cells[0].column, "I0_0_180_5");
    // Nothing below 90: zeros, not the 90-degree values moved down to 0.
    EXPECT_EQ(record.cells[0].text->substr(0, 8), "0;0;0;0;");
    CLuminaire lum;
    ASSERT_TRUE(LoadImportRecord(lum, record, 3, "f").ok);
    // Midway between 100 at 100 degrees and 200 at 110 degrees. The next check uses C77, which the
    // file does not list, to show that the padding reaches the other planes too.
    EXPECT_EQ(lum.Intensity[0][105], 150);
    EXPECT_EQ(lum.Intensity[77][45], 0);
    EXPECT_EQ(lum.Type, "Up.ies");  // a one-character type gives way to the file name
    EXPECT_EQ(lum.RecordNo, 7);
}

}  // namespace
}  // namespace orvia::luminaires
