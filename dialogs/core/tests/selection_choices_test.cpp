#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/core/selection_choices.h"

namespace orvia::dialogs {
namespace {

namespace fs = std::filesystem;

TEST(SelectionChoices, PreviewPictureKeepsItsAspectOrIsStretched) {
    struct Case {
        int areaW, areaH, picW, picH;
        bool keepAspect;
        PreviewRect expected;
    } cases[] = {
        // A 96 x 72 sample picture in a 168 x 150 preview: 168 wide,
        // 168 * 72 / 96 = 126 high, (150 - 126) / 2 = 12 from the top.
        {168, 150, 96, 72, true, {0, 12, 168, 126}},
        // Taller than the area: full height, centred across.
        {200, 100, 50, 100, true, {75, 0, 50, 100}},
        // Wider than high, but the area is wider still: the height limits
        // (200 x 100, not 300 x 150 spilling over the area).
        {300, 100, 100, 50, true, {50, 0, 200, 100}},
        // A bitmap fills the area.
        {200, 100, 50, 100, false, {0, 0, 200, 100}},
        // Nothing to draw.
        {200, 100, 0, 100, true, {}},
        {0, 100, 50, 100, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewPictureRect(c.areaW, c.areaH, c.picW, c.picH, c.keepAspect), c.expected)
            << c.areaW << "x" << c.areaH << " " << c.picW << "x" << c.picH;
    }
}

TEST(SelectionChoices, PreviewPictureFromTheMakersFolderThenThePicturesFolder) {
    const fs::path root = fs::temp_directory_path() / ("orvia-pict-" + std::to_string(getpid()));
    fs::create_directories(root / "12");
    std::ofstream(root / "12" / "own.jpg") << "x";
    std::ofstream(root / "shared.jpg") << "x";
    luminaires::CLuminaire lum;
    lum.WorkbookNo = 12;
    const struct {
        const char* picture;
        std::string expected;
    } cases[] = {
        {"own.jpg", (root / "12" / "own.jpg").string()},
        {"shared.jpg", (root / "shared.jpg").string()},
        {"missing.jpg", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        lum.Picture = c.picture;
        EXPECT_EQ(PreviewPicturePath(root.string(), lum), c.expected) << c.picture;
    }
    // The configured folder when it exists, else the data's own pictures.
    EXPECT_EQ(LuminairePicturesFolder(root.string(), "/data"), root.string());
    EXPECT_EQ(LuminairePicturesFolder("", "/data"), "/data/pict");
    EXPECT_EQ(LuminairePicturesFolder((root / "none").string(), "/data/"), "/data/pict");
    fs::remove_all(root);
}

TEST(SelectionChoices, UsedTypeEntersItsFluxOnlyWhenItDiffersFromTheLightSource) {
    luminaires::CLamp lamp;
    lamp.LampWorkbookNo = 12;
    lamp.LampRecordNo = 5;
    lamp.Flux = 3350;
    const std::vector<luminaires::CLamp> cache = {lamp};
    const struct {
        int lampRecord;
        double flux;
        bool enterFlux;
        const char* text;
    } cases[] = {
        {5, 3350.2, true, "3350"},   // 0.2 lm more than the light source: own flux
        {5, 3350.05, false, "3350"}, // within 0.1 lm: the light source's own
        {5, 2800, true, "2800"},
        {6, 2000, true, "2000"},     // light source not cached: kept as entered
        {6, 0, false, "0"},
    };
    for (const auto& c : cases) {
        model::CLampSystem system;
        model::CLuminaireLamp type;
        type.LuminaireDatabase = 12;
        type.LuminaireRecord = 4;
        type.LampDatabase = 12;
        type.LampRecord = c.lampRecord;
        type.Flux = c.flux;
        const UsedTypeFlux got = TakeUsedLuminaireType(system, type, cache);
        EXPECT_EQ(got.enterFlux, c.enterFlux) << c.flux;
        EXPECT_EQ(got.fluxText, c.text);
        EXPECT_EQ(system.UseOwnFlux, c.enterFlux ? 1 : 0);
        EXPECT_EQ(system.OwnFlux, c.flux);
        EXPECT_EQ(system.LuminaireDatabase, 12);
        EXPECT_EQ(system.LuminaireRecord, 4);
        EXPECT_EQ(system.LampDatabase, 12);
        EXPECT_EQ(system.LampRecord, c.lampRecord);
    }
}

}  // namespace
}  // namespace orvia::dialogs
