/*
 * Exercises the EULUMDAT reader, the writer and the export to disk. The read tests turn a
 * described file into text, parse it and check the working luminaire, whose lengths are in
 * millimetres, and the photometry lists. The write tests start from a luminaire whose intensities
 * encode their own plane and gamma, so the planes chosen for the file can be read off the values.
 * A round trip joins both halves through the import record, and the export test works in a
 * temporary folder of its own.
 */
#include "luminaires/eulumdat_reader.h"
#include "luminaires/eulumdat_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "luminaires/import_record.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/text_fields.h"
#include "luminaires/text_lines.h"
#include "platform/string_table.h"
#include "luminaires/tests/ldt_builder.h"

namespace orvia::luminaires {
namespace {

using test::LdtDesc;
using test::MakeLdt;

// Keeps both outputs of ReadEulumdat next to its verdict. The tests assert result.ok before they
// rely on the lists where a refusal would leave nothing to check.
struct Read {
    CLuminaire working;
    PhotometryLists lists;
    ReadResult result;
};

Read ReadText(const std::string& text) {
    Read r;
    r.result = ReadEulumdat(text, r.working, r.lists);
    return r;
}

TEST(EulumdatRead, HeaderFieldsAndLampSet) {
    LdtDesc desc;
    // Byte ED is the letter í in Windows-1250; the expected name below is UTF-8, so this also
    // checks the conversion of the code page.
    desc.name = "Stropn\xed svietidlo";  // Windows-1250 bytes
    desc.eol = "\r\n";
    const Read r = ReadText(MakeLdt(desc));
    ASSERT_TRUE(r.result.ok) << r.result.error;
    EXPECT_EQ(r.working.Name, "Stropní svietidlo");
    EXPECT_EQ(r.working.Type, "DL-1");
    EXPECT_EQ(r.working.Line11Text, "file.ldt");
    EXPECT_DOUBLE_EQ(r.working.Length, 600);
    EXPECT_DOUBLE_EQ(r.working.LumLength, 580);
    EXPECT_EQ(r.working.Efficiency, 75);
    EXPECT_EQ(r.working.LampCount, 1);
    EXPECT_EQ(r.working.Power, 36);
    EXPECT_EQ(r.lists.LampSets, (std::vector<LampSet>{{1, "LED", 1000, "4000", "80", 36}}));
    EXPECT_EQ(r.working.Symmetry, 1);
    EXPECT_DOUBLE_EQ(r.working.PlaneSpacing, 15);
    EXPECT_DOUBLE_EQ(r.working.GammaStep, 5);
}

TEST(EulumdatRead, StoredPlanesFollowTheSymmetry) {
    // With planes 15 degrees apart a full turn stores 360 / 15 = 24 planes, rotational symmetry
    // one, a half turn 180 / 15 + 1 = 13 and a quarter 90 / 15 + 1 = 7. Both ends count in the
    // half and the quarter, while C360 is not stored beside C0.
    const struct {
        int symmetry;
        int planes;
    } cases[] = {{0, 24}, {1, 1}, {2, 13}, {3, 13}, {4, 7}};
    for (const auto& tc : cases) {
        LdtDesc desc;
        desc.symmetry = tc.symmetry;
        desc.storedPlanes = tc.planes;
        const Read r = ReadText(MakeLdt(desc));
        ASSERT_TRUE(r.result.ok) << tc.symmetry << ": " << r.result.error;
        EXPECT_EQ(r.lists.PlaneCount, tc.planes) << tc.symmetry;
        // Each stored plane brings 19 gamma values, so symmetry 2 gives 13 * 19 = 247 intensities.
        EXPECT_EQ(r.lists.Intensities.size(), static_cast<std::size_t>(tc.planes) * 19);
    }
    // Symmetry 3 runs from C270 over C0 to C90.
    LdtDesc desc;
    desc.symmetry = 3;
    desc.storedPlanes = 13;
    const Read r = ReadText(MakeLdt(desc));
    // The angles run on past 360 so that the list keeps rising: 270 + 12 * 15 = 450, which stands
    // for C90.
    EXPECT_DOUBLE_EQ(r.lists.CAngles.front(), 270);
    EXPECT_DOUBLE_EQ(r.lists.CAngles.back(), 450);
}

TEST(EulumdatRead, GammaAnglesMustRise) {
    LdtDesc desc;
    // The repeated 5 leaves a gap of zero between neighbours, which the reader must refuse.
    desc.gammaAngles = {"0", "5", "5", "10"};
    EXPECT_FALSE(ReadText(MakeLdt(desc)).result.ok);
    // Uneven but rising angles are accepted and resampled to the 5 degree step, which adds the
    // missing 15.
    desc.gammaAngles = {"0", "5", "10", "20"};
    const Read r = ReadText(MakeLdt(desc));
    ASSERT_TRUE(r.result.ok);
    const std::vector<double> expected = {0, 5, 10, 15, 20};
    EXPECT_EQ(r.lists.GammaAngles, expected);
    EXPECT_DOUBLE_EQ(r.lists.Intensities[3], 102.5);  // between 10 (102) and 20 (103)
}

TEST(EulumdatRead, DecimalCommasOnlyInStepsAndAngles) {
    LdtDesc desc;
    desc.deltaGamma = "2,5";
    desc.gammaAngles = {"0", "2,5", "5"};
    // An intensity is read up to its comma, so "12,5" counts as 12, whereas "2,5" as a step or an
    // angle is 2.5.
    desc.values = {"12,5", "10", "8"};
    const Read r = ReadText(MakeLdt(desc));
    ASSERT_TRUE(r.result.ok);
    EXPECT_DOUBLE_EQ(r.lists.GammaAngles[1], 2.5);
    EXPECT_DOUBLE_EQ(r.lists.Intensities[0], 12);
}

TEST(EulumdatRead, ConversionFactorAndAbsolutePhotometry) {
    LdtDesc desc;
    desc.conversion = "2";
    // The first intensity of the default description is 100, so a conversion factor of 2 gives
    // 200.
    EXPECT_DOUBLE_EQ(ReadText(MakeLdt(desc)).lists.Intensities[0], 200);
    desc.conversion = "1";
    // A negative lamp count marks absolute photometry. The values are then rescaled to 1000 lm,
    // 100 * 1000 / 500 = 200, and the count is kept without its sign.
    desc.lampCount = -1;
    desc.lampFlux = "500";  // absolute: candelas per 500 lm of the luminaire
    const Read r = ReadText(MakeLdt(desc));
    ASSERT_TRUE(r.result.ok);
    EXPECT_DOUBLE_EQ(r.lists.Intensities[0], 200);
    EXPECT_EQ(r.working.LampCount, 1);
}

// Copies each line into a string of its own, so the result does not depend on the lifetime of the
// bytes passed in.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    TextLines lines(bytes);
    std::string_view line;
    while (lines.Next(line)) out.emplace_back(line);
    return out;
}

// Builds a luminaire whose table tells where each value came from. Sizes are in metres here, while
// the file holds millimetres, so the length 1.2 is expected as 1200.
CLuminaire MarkedLuminaire(int symmetry) {
    CLuminaire lum;
    lum.Symmetry = symmetry;
    lum.PlaneSpacing = 15;
    lum.GammaStep = 5;
    lum.Type = "T5/28.1";
    lum.Length = 1.2;
    lum.Width = 0.2;
    lum.CatalogueOverall = {1.2, 0.2, 0.05};
    for (int c = 0; c < kCPlaneCount; ++c) {
        // Planes and gammas are indexed by whole degrees: C90 at gamma 5 holds 90005, and an
        // integer division by 1000 gives the plane back.
        for (int g = 0; g < kGammaAngleCount; ++g) lum.Intensity[c][g] = c * 1000 + g;
    }
    return lum;
}

// The C planes of block 30 in a written file (one per Ng values).
std::vector<int> WrittenPlanes(const std::string& bytes) {
    const auto lines = Lines(bytes);
    const int mc = ParseLeadingInt(lines[3]);
    const int ng = ParseLeadingInt(lines[5]);
    // Index of the first intensity: 26 lines up to the number of lamp sets, 6 for one set, 10
    // direct ratios, then the C and gamma angles. With 24 planes and 37 gammas that is 42 + 61 =
    // 103. A file with more than one lamp set would need 6 further lines for each.
    const std::size_t block30 = 26 + 6 + 10 + static_cast<std::size_t>(mc + ng);
    std::vector<int> planes;
    for (std::size_t i = block30; i < lines.size(); i += static_cast<std::size_t>(ng)) {
        // The stride of ng lands on the gamma 0 value of each plane, which is the plane number
        // times 1000.
        planes.push_back(ParseLeadingInt(lines[i]) / 1000);
    }
    return planes;
}

TEST(EulumdatWrite, PlanesBySymmetry) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(WriteEulumdat(MarkedLuminaire(0), "Maker", nullptr, bytes, error));
    auto lines = Lines(bytes);
    EXPECT_EQ(lines[3], "24");
    EXPECT_EQ(lines[5], "37");
    EXPECT_EQ(lines[11], "Korvel");
    EXPECT_EQ(lines[12], "1200");
    EXPECT_EQ(lines[28], "1000");  // no lamp data: the 1000 lm of the table's cd/klm
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    std::vector<int> expected;
    for (int c = 0; c < 360; c += 15) expected.push_back(c);
    EXPECT_EQ(WrittenPlanes(bytes), expected);

    ASSERT_TRUE(WriteEulumdat(MarkedLuminaire(2), "Maker", nullptr, bytes, error));
    EXPECT_EQ(WrittenPlanes(bytes).size(), 13u);
    ASSERT_TRUE(WriteEulumdat(MarkedLuminaire(4), "Maker", nullptr, bytes, error));
    EXPECT_EQ(WrittenPlanes(bytes).back(), 90);
    ASSERT_TRUE(WriteEulumdat(MarkedLuminaire(3), "Maker", nullptr, bytes, error));
    expected.clear();
    // Symmetry 3 starts at C270 and passes through the plane stored at index 360, not index 0; the
    // marks tell the two apart. Seven planes up to 360 and six after it make 13.
    for (int c = 270; c <= 360; c += 15) expected.push_back(c);
    for (int c = 15; c <= 90; c += 15) expected.push_back(c);
    EXPECT_EQ(WrittenPlanes(bytes), expected);
}

// Lines 26 to 26f: the lamp sets an import kept, else the catalogue light
// source, else the table's own 1000 lm with a notice; never a made-up flux.
TEST(EulumdatWrite, LampSetLines) {
    // Per lamp 2600 lm and 28 W; the luminaire below holds two, hence 5200 lm and 56 W in the
    // expected lines, or 140 W for the 70 W type.
    CLamp t16;
    t16.LampType = "T16";
    t16.LampPower = 28;
    t16.Flux = 2600;
    CLamp st70 = t16;
    st70.LampType = "ST 70W";
    st70.LampPower = 70;
    const std::vector<LampSet> twoSets = {{1, "LED Module", 1983, "nw", "1A/>90", 17.6},
                                          {1, "LED Module", 2643, "nw", "1A/>90", 24.9}};
    struct Case {
        const char* what;
        const CLamp* lamp;
        std::vector<LampSet> kept;
        std::vector<std::string> lines;  // from line 26 on
        bool notice;
    };
    // The catalogue type gets its wattage appended, "T16" becoming "T16 28W", unless it names it
    // already. In the last row the kept set has neither count nor flux: its type survives, but the
    // flux falls back to 1000 lm and the notice is due.
    const Case cases[] = {
        {"catalogue light source", &t16, {}, {"1", "2", "T16 28W", "5200", "", "", "56"}, false},
        {"its type names the wattage", &st70, {}, {"1", "2", "ST 70W", "5200", "", "", "140"}, false},
        {"kept sets win over the catalogue", &t16, twoSets,
         {"2", "1", "LED Module", "1983", "nw", "1A/>90", "17.6", "1", "LED Module", "2643", "nw", "1A/>90", "24.9"},
         false},
        {"no lamp data", nullptr, {}, {"1", "2", "", "1000", "", "", "60"}, true},
        {"an older import kept the type alone", nullptr, {{0, "HIT 70W", 0, "", "", 0}},
         {"1", "2", "HIT 70W", "1000", "", "", "60"}, true},
    };
    for (const Case& c : cases) {
        CLuminaire lum = MarkedLuminaire(1);
        lum.Type = "DL-2";
        lum.LampCount = 2;
        // Without a usable lamp or set the power comes from here: 2 lamps of 30 W give the 60 in
        // the expected lines.
        lum.Power = 30;
        lum.LampSets = c.kept;
        std::string bytes, error, notice;
        ASSERT_TRUE(WriteEulumdat(lum, "Maker", c.lamp, bytes, error, nullptr, &notice)) << c.what;
        const auto lines = Lines(bytes);
        const std::vector<std::string> lampLines(lines.begin() + 25, lines.begin() + 25 + c.lines.size());
        EXPECT_EQ(lampLines, c.lines) << c.what;
        // The line after the expected ones must be the first direct ratio, which catches a lamp
        // line too many that the comparison above would miss.
        EXPECT_EQ(lines[25 + c.lines.size()], "0.000") << c.what << ": the direct ratios follow";
        if (c.notice) {
            EXPECT_EQ(notice, "Svítidlo DL-2 nemá údaje o světelných zdrojích: soubor udává tok 1000 lm, ke kterému "
                              "se vztahují jeho svítivosti (cd/klm).") << c.what;
        } else {
            EXPECT_EQ(notice, "") << c.what;
        }
    }
}

// Line 2 from the symmetry and the shape: 1 a point source symmetric about
// the vertical axis, 2 a linear luminaire, 3 any other point source.
TEST(EulumdatWrite, TypeIndicatorFollowsSymmetryAndShape) {
    struct Case {
        int symmetry;
        Dimensions luminous, overall;  // metres, as the catalogue gives them
        const char* ityp;
    };
    // The limit lies at a length of four times the width: 1.2 / 0.3 = 4 is linear, 1.1 / 0.3 =
    // 3.67 is not. A zero width, as in the road lantern, means a round opening and must not pass
    // for an endlessly long one.
    const Case cases[] = {
        {1, {0.2, 0, 0}, {0.25, 0, 0.1}, "1"},       // round downlight
        {1, {1.2, 0.1, 0}, {1.2, 0.1, 0.1}, "1"},    // rotational whatever its shape
        {4, {1.17, 0.09, 0}, {1.17, 0.09, 0}, "2"},  // fluorescent batten
        {2, {1.2, 0.3, 0}, {1.25, 0.3, 0.1}, "2"},   // four times as long as wide
        {2, {1.1, 0.3, 0}, {1.1, 0.3, 0.1}, "3"},    // not quite
        {0, {0.6, 0.6, 0}, {0.62, 0.62, 0.1}, "3"},  // square panel
        {3, {0.47, 0, 0.14}, {0.62, 0, 0.8}, "3"},   // round road lantern
        {4, {0, 0, 0}, {1.5, 0.1, 0.1}, "2"},        // no luminous sizes: the body's
        {2, {0, 0, 0}, {0, 0, 0}, "3"},              // nothing known
    };
    for (const Case& c : cases) {
        CLuminaire lum = MarkedLuminaire(c.symmetry);
        // Both sizes are overwritten, since MarkedLuminaire sets overall ones of 1.2 by 0.2 that
        // would make the row without any sizes come out as linear.
        lum.CatalogueLuminous = c.luminous;
        lum.CatalogueOverall = c.overall;
        std::string bytes, error;
        ASSERT_TRUE(WriteEulumdat(lum, "M", nullptr, bytes, error));
        EXPECT_EQ(Lines(bytes)[1], c.ityp) << "symmetry " << c.symmetry << ", " << c.luminous.length << " x "
                                           << c.luminous.width;
    }
}

TEST(EulumdatWrite, RefusesUnusableStepsAndSymmetry) {
    std::string bytes;
    std::string error;
    CLuminaire lum = MarkedLuminaire(0);
    lum.PlaneSpacing = 0;
    EXPECT_FALSE(WriteEulumdat(lum, "M", nullptr, bytes, error));
    // Starting from a fresh luminaire leaves one bad field per check, so a refusal cannot stem
    // from the previous change.
    lum = MarkedLuminaire(0);
    lum.GammaStep = -5;
    EXPECT_FALSE(WriteEulumdat(lum, "M", nullptr, bytes, error));
    lum = MarkedLuminaire(5);
    EXPECT_FALSE(WriteEulumdat(lum, "M", nullptr, bytes, error));
}

// Reads, imports, writes, reads and imports again for each symmetry, then compares the two full
// tables. Since the file holds only the planes the symmetry needs, this covers both leaving planes
// out and filling them in again.
TEST(EulumdatWrite, ReadBackGivesTheSameTable) {
    for (int symmetry = 0; symmetry <= 4; ++symmetry) {
        LdtDesc desc;
        desc.symmetry = symmetry;
        // The plane count has to match the symmetry at 15 degree spacing, or the first read would
        // already fail.
        desc.storedPlanes = symmetry == 0 ? 24 : symmetry == 1 ? 1 : symmetry == 4 ? 7 : 13;
        Read first = ReadText(MakeLdt(desc));
        ASSERT_TRUE(first.result.ok);
        CLuminaire a;
        ASSERT_TRUE(LoadImportRecord(a, BuildImportRecord(first.working, first.lists, 1, "x.ldt", true), 1, "f").ok);
        std::string bytes;
        std::string error;
        ASSERT_TRUE(WriteEulumdat(a, "M", nullptr, bytes, error));
        Read second = ReadText(bytes);
        ASSERT_TRUE(second.result.ok) << second.result.error;
        CLuminaire b;
        ASSERT_TRUE(LoadImportRecord(b, BuildImportRecord(second.working, second.lists, 1, "x.ldt", true), 1, "f").ok);
        // Exact equality: writing and rereading may not change an intensity even in its last
        // digit.
        EXPECT_TRUE(a.Intensity == b.Intensity) << "symmetry " << symmetry;
        EXPECT_DOUBLE_EQ(a.Length, b.Length);
    }
}

TEST(EulumdatExport, NamesNeverReplaceFilesAndFailuresAreReported) {
    // Slashes and backslashes become dashes and dots become underscores, so a type cannot add a
    // folder or an extension to the path. The suffix with the number appears only when the flag is
    // true.
    EXPECT_EQ(ProposedExportName("T5/28.1", true, 3), "T5-28_1_ldt_3");
    EXPECT_EQ(ProposedExportName("A\\B.c", false, 3), "A-B_c");

    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal clears what a run with the same id left behind.
    const auto folder = std::filesystem::temp_directory_path() / ("orvia_ldt_export_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string first = FreeExportPath(folder.string(), "Lum");
    EXPECT_EQ(std::filesystem::path(first).filename(), "Lum.ldt");
    std::string error;
    ASSERT_TRUE(ExportEulumdat(MarkedLuminaire(1), "M", nullptr, first, error)) << error;
    // The first export now occupies Lum.ldt, so the same request has to move on to a numbered
    // name.
    EXPECT_EQ(std::filesystem::path(FreeExportPath(folder.string(), "Lum")).filename(), "Lum_2.ldt");

    // The parent folders do not exist and the export is expected to fail, not to create them.
    EXPECT_FALSE(ExportEulumdat(MarkedLuminaire(1), "M", nullptr, (folder / "no/such/x.ldt").string(), error));
    // A match at position 0 tests the start of the message alone; what follows the fixed text is
    // left open.
    EXPECT_EQ(error.rfind(LoadString(kIdsLdtWriteError), 0), 0u);
    std::filesystem::remove_all(folder);
}

TEST(SourceReference, SplitsWorkbookAndRecord) {
    std::int32_t wb = 0;
    std::int32_t rec = 0;
    ASSERT_TRUE(ParseSourceReference("12-345", wb, rec));
    EXPECT_EQ(wb, 12);
    EXPECT_EQ(rec, 345);
    // An empty reference is refused, not read as workbook 0 and record 0.
    EXPECT_FALSE(ParseSourceReference("", wb, rec));
}

}  // namespace
}  // namespace orvia::luminaires
