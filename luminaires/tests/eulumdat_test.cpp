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
    EXPECT_EQ(r.lists.LampTypeText, "LED");
    EXPECT_EQ(r.working.Symmetry, 1);
    EXPECT_DOUBLE_EQ(r.working.PlaneSpacing, 15);
    EXPECT_DOUBLE_EQ(r.working.GammaStep, 5);
}

TEST(EulumdatRead, StoredPlanesFollowTheSymmetry) {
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
        EXPECT_EQ(r.lists.Intensities.size(), static_cast<std::size_t>(tc.planes) * 19);
    }
    // Symmetry 3 runs from C270 over C0 to C90.
    LdtDesc desc;
    desc.symmetry = 3;
    desc.storedPlanes = 13;
    const Read r = ReadText(MakeLdt(desc));
    EXPECT_DOUBLE_EQ(r.lists.CAngles.front(), 270);
    EXPECT_DOUBLE_EQ(r.lists.CAngles.back(), 450);
}

TEST(EulumdatRead, GammaAnglesMustRise) {
    LdtDesc desc;
    desc.gammaAngles = {"0", "5", "5", "10"};
    EXPECT_FALSE(ReadText(MakeLdt(desc)).result.ok);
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
    desc.values = {"12,5", "10", "8"};
    const Read r = ReadText(MakeLdt(desc));
    ASSERT_TRUE(r.result.ok);
    EXPECT_DOUBLE_EQ(r.lists.GammaAngles[1], 2.5);
    EXPECT_DOUBLE_EQ(r.lists.Intensities[0], 12);
}

TEST(EulumdatRead, ConversionFactorAndAbsolutePhotometry) {
    LdtDesc desc;
    desc.conversion = "2";
    EXPECT_DOUBLE_EQ(ReadText(MakeLdt(desc)).lists.Intensities[0], 200);
    desc.conversion = "1";
    desc.lampCount = -1;
    desc.lampFlux = "500";  // absolute: candelas per 500 lm of the luminaire
    const Read r = ReadText(MakeLdt(desc));
    ASSERT_TRUE(r.result.ok);
    EXPECT_DOUBLE_EQ(r.lists.Intensities[0], 200);
    EXPECT_EQ(r.working.LampCount, 1);
}

std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    TextLines lines(bytes);
    std::string_view line;
    while (lines.Next(line)) out.emplace_back(line);
    return out;
}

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
        for (int g = 0; g < kGammaAngleCount; ++g) lum.Intensity[c][g] = c * 1000 + g;
    }
    return lum;
}

// The C planes of block 30 in a written file (one per Ng values).
std::vector<int> WrittenPlanes(const std::string& bytes) {
    const auto lines = Lines(bytes);
    const int mc = ParseLeadingInt(lines[3]);
    const int ng = ParseLeadingInt(lines[5]);
    const std::size_t block30 = 26 + 6 + 10 + static_cast<std::size_t>(mc + ng);
    std::vector<int> planes;
    for (std::size_t i = block30; i < lines.size(); i += static_cast<std::size_t>(ng)) {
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
    EXPECT_EQ(lines[28], "2000");  // no light source: 2000 lm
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
    for (int c = 270; c <= 360; c += 15) expected.push_back(c);
    for (int c = 15; c <= 90; c += 15) expected.push_back(c);
    EXPECT_EQ(WrittenPlanes(bytes), expected);
}

TEST(EulumdatWrite, LightSourceLines) {
    CLamp lamp;
    lamp.LampType = "T16";
    lamp.LampPower = 28;
    lamp.Flux = 2600;
    CLuminaire lum = MarkedLuminaire(1);
    lum.LampCount = 2;
    std::string bytes;
    std::string error;
    ASSERT_TRUE(WriteEulumdat(lum, "Maker", &lamp, bytes, error));
    const auto lines = Lines(bytes);
    EXPECT_EQ(lines[26], "2");
    EXPECT_EQ(lines[27], "T16 28W");
    EXPECT_EQ(lines[28], "5200");
    EXPECT_EQ(lines[31], "56");
}

TEST(EulumdatWrite, RefusesUnusableStepsAndSymmetry) {
    std::string bytes;
    std::string error;
    CLuminaire lum = MarkedLuminaire(0);
    lum.PlaneSpacing = 0;
    EXPECT_FALSE(WriteEulumdat(lum, "M", nullptr, bytes, error));
    lum = MarkedLuminaire(0);
    lum.GammaStep = -5;
    EXPECT_FALSE(WriteEulumdat(lum, "M", nullptr, bytes, error));
    lum = MarkedLuminaire(5);
    EXPECT_FALSE(WriteEulumdat(lum, "M", nullptr, bytes, error));
}

TEST(EulumdatWrite, ReadBackGivesTheSameTable) {
    for (int symmetry = 0; symmetry <= 4; ++symmetry) {
        LdtDesc desc;
        desc.symmetry = symmetry;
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
        EXPECT_TRUE(a.Intensity == b.Intensity) << "symmetry " << symmetry;
        EXPECT_DOUBLE_EQ(a.Length, b.Length);
    }
}

TEST(EulumdatExport, NamesNeverReplaceFilesAndFailuresAreReported) {
    EXPECT_EQ(ProposedExportName("T5/28.1", true, 3), "T5-28_1_ldt_3");
    EXPECT_EQ(ProposedExportName("A\\B.c", false, 3), "A-B_c");

    const auto folder = std::filesystem::temp_directory_path() / ("orvia_ldt_export_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string first = FreeExportPath(folder.string(), "Lum");
    EXPECT_EQ(std::filesystem::path(first).filename(), "Lum.ldt");
    std::string error;
    ASSERT_TRUE(ExportEulumdat(MarkedLuminaire(1), "M", nullptr, first, error)) << error;
    EXPECT_EQ(std::filesystem::path(FreeExportPath(folder.string(), "Lum")).filename(), "Lum_2.ldt");

    EXPECT_FALSE(ExportEulumdat(MarkedLuminaire(1), "M", nullptr, (folder / "no/such/x.ldt").string(), error));
    EXPECT_EQ(error.rfind(LoadString(kIdsLdtWriteError), 0), 0u);
    std::filesystem::remove_all(folder);
}

TEST(SourceReference, SplitsWorkbookAndRecord) {
    std::int32_t wb = 0;
    std::int32_t rec = 0;
    ASSERT_TRUE(ParseSourceReference("12-345", wb, rec));
    EXPECT_EQ(wb, 12);
    EXPECT_EQ(rec, 345);
    EXPECT_FALSE(ParseSourceReference("", wb, rec));
}

}  // namespace
}  // namespace orvia::luminaires
