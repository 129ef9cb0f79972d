// The published photometric files of the shared test data: every one loads
// with the properties it is known for, and every EULUMDAT file survives
// export and re-import with the same intensity table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "luminaires/eulumdat_reader.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/import_record.h"
#include "luminaires/photometric_file.h"

namespace orvia::luminaires {
namespace {

std::filesystem::path PhotometryFolder() { return std::filesystem::path(ORVIA_TESTDATA_DIR) / "photometry"; }

// Missing data skips on a workstation and fails in CI.
#define SKIP_WITHOUT_TESTDATA()                                                                  \
    if (!std::filesystem::is_directory(PhotometryFolder())) {                                    \
        if (std::getenv("CI")) FAIL() << "test data missing: " << PhotometryFolder().string();   \
        GTEST_SKIP() << "no photometric test data at " << PhotometryFolder().string();           \
    }

struct FileCase {
    const char* file;
    int symmetry;
    double planeSpacing;
    double gammaStep;
    int lampCount;
};

const FileCase kFiles[] = {
    {"ldt-sym0-asymmetric-downlight.ldt", 0, 10, 5, 1},
    {"ldt-sym0-uplight-nonequidistant-gamma.ldt", 0, 15, 2, 1},
    {"ldt-sym1-rotational-downlight.ldt", 1, 15, 5, 1},
    {"ldt-sym1-absolute-photometry-synthetic.ldt", 1, 10000, 2.5, 2},
    {"ldt-sym2-floodlight-nonequidistant-gamma.ldt", 2, 5, 1, 1},
    {"ldt-sym3-road-luminaire-nonequidistant-c-gamma.ldt", 3, 5, 2.5, 1},
    {"ldt-sym4-fluorescent-two-lamps.ldt", 4, 15, 5, 2},
    {"ldt-sym4-two-lamp-sets.ldt", 4, 2.5, 2.5, 1},
    {"ies1995-absolute-round-opening-synthetic.ies", 1, 10000, 2.5, 1},
    {"ies2002-absolute-multiplier-round-opening.ies", 1, 10000, 0.5, 1},
    {"ies2002-floodlight-round-opening-0-360.ies", 0, 45, 1, 1},
    {"ies2002-tilt-include-synthetic.ies", 1, 10000, 22.5, 1},
    {"iesna95-quadrant-up-down-feet.ies", 4, 22.5, 2.5, 2},
};

CLuminaire Load(const std::string& file) {
    CLuminaire lum;
    const auto result = ReadLuminaireFile((PhotometryFolder() / file).string(), lum, nullptr);
    EXPECT_TRUE(result.ok) << file << ": " << result.error;
    return lum;
}

// The intensity lines of a written file (after 42 header lines and the
// C and gamma angle lists).
std::vector<std::string> Block30(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    const std::size_t start = 42 + std::stoul(lines.at(3)) + std::stoul(lines.at(5));
    return {lines.begin() + static_cast<std::ptrdiff_t>(start), lines.end()};
}

TEST(PhotometryFiles, EveryFileLoadsWithItsSymmetryAndSteps) {
    SKIP_WITHOUT_TESTDATA();
    for (const FileCase& tc : kFiles) {
        const CLuminaire lum = Load(tc.file);
        EXPECT_EQ(lum.Symmetry, tc.symmetry) << tc.file;
        EXPECT_DOUBLE_EQ(lum.PlaneSpacing, tc.planeSpacing) << tc.file;
        EXPECT_DOUBLE_EQ(lum.GammaStep, tc.gammaStep) << tc.file;
        EXPECT_EQ(lum.LampCount, tc.lampCount) << tc.file;
        EXPECT_GT(lum.MaxIntensity, 0) << tc.file;
        const double flux = lum.ComputeFlux();
        EXPECT_GT(flux, 1) << tc.file;
        // Synthetic files are not always consistent with their lamp flux.
        EXPECT_LT(flux, 400) << tc.file;
    }
}

TEST(PhotometryFiles, KnownPropertiesOfSingleFiles) {
    SKIP_WITHOUT_TESTDATA();
    // Round luminaire: no width in the file, drawn as a cylinder of 530 mm.
    const CLuminaire round = Load("ldt-sym1-rotational-downlight.ldt");
    EXPECT_EQ(round.ShapeFlag, 1);
    EXPECT_DOUBLE_EQ(round.Length, 0.53);
    EXPECT_DOUBLE_EQ(round.Width, 0.53);
    EXPECT_EQ(round.Efficiency, 100);

    // Light output ratio 1.74 % downwards: nearly all light above 90 degrees.
    const CLuminaire up = Load("ldt-sym0-uplight-nonequidistant-gamma.ldt");
    EXPECT_LT(up.GetIntensity(30, 45) * 20, up.GetIntensity(30, 150));

    // Feet converted: 4.04 x 0.85 ft opening.
    const CLuminaire feet = Load("iesna95-quadrant-up-down-feet.ies");
    EXPECT_DOUBLE_EQ(feet.Length, 1.231);
    EXPECT_DOUBLE_EQ(feet.Width, 0.259);
    // Two lamps of 2900 lm: 778.4 cd are 134 cd per 1000 lm.
    EXPECT_EQ(feet.Intensity[0][0], 134);

    // TILT=INCLUDE skipped: one lamp of 1000 lm, 1000 cd at nadir.
    EXPECT_EQ(Load("ies2002-tilt-include-synthetic.ies").Intensity[45][0], 1000);

    // Absolute photometry is taken per 1000 lm of the luminaire's own flux.
    for (const char* file : {"ies1995-absolute-round-opening-synthetic.ies", "ies2002-absolute-multiplier-round-opening.ies"}) {
        const CLuminaire abs = Load(file);
        EXPECT_NEAR(abs.ComputeFlux(), 100, 5) << file;
        EXPECT_NE(abs.ShapeFlag, 0) << file;  // round opening: drawn as a cylinder
        EXPECT_DOUBLE_EQ(abs.Width, abs.Length) << file;
    }
    EXPECT_DOUBLE_EQ(Load("ies2002-absolute-multiplier-round-opening.ies").Length, 0.3);
}

// Import, then load: at every angle of the file that is a whole degree of
// C and gamma, the table holds the file's value (rounded to whole cd/klm).
// The files' steps include 0.5, 1, 2.5 and 5 degrees of gamma and 2.5, 5
// and 15 degrees of C.
TEST(PhotometryFiles, ValuesAtTheFilesOwnAnglesSurviveImportAndLoad) {
    SKIP_WITHOUT_TESTDATA();
    for (const FileCase& tc : kFiles) {
        CLuminaire lum;
        const LuminaireFileResult read = ReadLuminaireFile((PhotometryFolder() / tc.file).string(), lum, nullptr);
        ASSERT_TRUE(read.ok) << tc.file;
        const PhotometryLists& lists = read.lists;
        const std::size_t n = lists.GammaAngles.size();
        int compared = 0;
        for (std::size_t p = 0; p < lists.CAngles.size(); ++p) {
            const double listC = lists.CAngles[p];
            if (listC != std::round(listC)) continue;
            const int c = static_cast<int>(listC) % 360;  // 270..450 for symmetry 3
            for (std::size_t q = 0; q < n; ++q) {
                const double g = lists.GammaAngles[q];
                if (g != std::round(g)) continue;
                ASSERT_NEAR(lum.Intensity[c][static_cast<int>(g)], lists.Intensities[p * n + q], 0.5)
                    << tc.file << " C" << listC << " gamma " << g;
                ++compared;
            }
        }
        EXPECT_GT(compared, 2) << tc.file;
    }
}

TEST(PhotometryFiles, EulumdatExportAndReimportKeepTheTable) {
    SKIP_WITHOUT_TESTDATA();
    for (const FileCase& tc : kFiles) {
        if (FormatOfPath(tc.file) != PhotometricFormat::Eulumdat) continue;
        const CLuminaire first = Load(tc.file);
        std::string bytes;
        std::string error;
        ASSERT_TRUE(WriteEulumdat(first, "Maker", nullptr, bytes, error)) << tc.file << ": " << error;
        CLuminaire working;
        PhotometryLists lists;
        const ReadResult read = ReadEulumdat(bytes, working, lists);
        ASSERT_TRUE(read.ok) << tc.file << ": " << read.error;
        CLuminaire second;
        ASSERT_TRUE(LoadImportRecord(second, BuildImportRecord(working, lists, 1, tc.file, true), 0, tc.file).ok);
        EXPECT_EQ(first.Symmetry, second.Symmetry) << tc.file;
        EXPECT_DOUBLE_EQ(first.Length, second.Length) << tc.file;
        const bool wholeSteps = tc.planeSpacing == std::round(tc.planeSpacing) && tc.gammaStep == std::round(tc.gammaStep);
        if (wholeSteps) {
            EXPECT_TRUE(first.Intensity == second.Intensity) << tc.file;
            // And the second export writes the same block 30 as the first.
            std::string again;
            ASSERT_TRUE(WriteEulumdat(second, "Maker", nullptr, again, error));
            EXPECT_EQ(Block30(bytes), Block30(again)) << tc.file;
        } else {
            // Between whole degrees the file carries the table's
            // interpolation; at the whole degrees of its grid it is exact.
            for (int c = 0; c < 360; c += 5) {
                for (int g = 0; g <= 180; g += 5) {
                    ASSERT_EQ(first.Intensity[c][g], second.Intensity[c][g]) << tc.file << " C" << c << " " << g;
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvia::luminaires
