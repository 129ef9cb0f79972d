/*
 * Fixes the values with which a luminaire enters a drawing as a block, from its identification
 * text to its layer names, by calling plain functions on inputs that each case builds for itself.
 */
#include "cad/luminaire_block.h"

#include <gtest/gtest.h>

#include "luminaires/luminaire.h"

namespace orvia::cad {
namespace {

// The letter becomes its place in the alphabet and the digits the number, so C12 gives 3 12. No
// digits give 0, an empty label -1 -1; the four arguments follow unchanged.
TEST(LuminaireBlock, IdentificationTextCarriesTheLegendLabel) {
    const struct {
        const char* label;
        const char* expected;
    } cases[] = {
        {"A", "0 0 0 0 -50 -50 1 0 3 17 2 5"},
        {"C12", "0 0 0 0 -50 -50 3 12 3 17 2 5"},
        {"B0", "0 0 0 0 -50 -50 2 0 3 17 2 5"},
        {"Bx", "0 0 0 0 -50 -50 2 0 3 17 2 5"},
        {"", "0 0 0 0 -50 -50 -1 -1 3 17 2 5"},
        {"A99999999999999999999", "0 0 0 0 -50 -50 1 999999999 3 17 2 5"},  // held, not overflowed
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLuminaireIdText(c.label, 3, 17, 2, 5), c.expected) << c.label;
}

// The turn counts anticlockwise from +y: -x gives 90, -y 180 and +x 270.
TEST(LuminaireBlock, PlanarRotationFromTheAxes) {
    // Degrees by the model's conversion factor, a hair off the exact value.
    EXPECT_NEAR(GetLuminairePlanarRotation({0, 0, -1}, {1, 0, 0}), 270, 1e-4);
    EXPECT_EQ(GetLuminairePlanarRotation({0, 0, -1}, {0, 1, 0}), 0);
    EXPECT_NEAR(GetLuminairePlanarRotation({0, 0, -1}, {-1, 0, 0}), 90, 1e-4);
    EXPECT_NEAR(GetLuminairePlanarRotation({0, 0, -1}, {0, -1, 0}), 180, 1e-4);
}

// Blocks 31, 35, 40 and 56 take the given scale; the other names, and a scale of 0, give 100.
TEST(LuminaireBlock, ScaleByTheBlockNumber) {
    const struct {
        int dxfScale;
        const char* block;
        double expected;
    } cases[] = {
        {50, "PKNX35", 50}, {50, "PKNX31", 50}, {50, "PKNX40", 50}, {25, "PKNX56", 25},
        {50, "PKNX50", 100}, {50, "PKNX41", 100}, {50, "PKN", 100}, {50, "PKN3", 100},
        {0, "PKNX35", 100},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLuminaireBlockScale(c.dxfScale, c.block), c.expected) << c.block;
}

TEST(LuminaireBlock, InsertionPointInDrawingUnits) {
    model::CRoom room;
    room.Origin = {10, 0, 3.0};
    model::COneLampSystem luminaire;
    luminaire.Position = {1.25, 0.5, 2.8};
    CadSettings s;
    s.unitmm = 1;
    // Room origin plus position, in millimetres: (10 + 1.25) * 1000 = 11250 and (3.0 + 2.8) * 1000
    // = 5800.
    model::CVector p = GetLuminaireInsertionPoint(s, room, luminaire);
    EXPECT_DOUBLE_EQ(p.x, 11250);
    EXPECT_DOUBLE_EQ(p.y, 500);
    EXPECT_DOUBLE_EQ(p.z, 5800);
    s.export0 = 1;
    // export0 leaves out the luminaire's own 2.8, so z is 3.0 * 1000.
    EXPECT_DOUBLE_EQ(GetLuminaireInsertionPoint(s, room, luminaire).z, 3000) << "at the room's floor height";
    s.unitmm = 0;
    EXPECT_DOUBLE_EQ(GetLuminaireInsertionPoint(s, room, luminaire).x, 11.25);
}

TEST(LuminaireBlock, BlockNameWithoutTrailingBlanksAndLayers) {
    luminaires::CLuminaire l;
    l.Block = "PKN35  ";
    EXPECT_EQ(LuminaireBlockName(l), "PKN35");
    l.Block = "P ";
    EXPECT_EQ(LuminaireBlockName(l), "") << "one character: no block in the database";
    EXPECT_EQ(TextsLayer(93), "KVX_TEXTS_93");
    EXPECT_EQ(LuminairesLayer(), "KVX_LUMINAIRES");
    EXPECT_EQ(IsolinesLayer(), "KVX_IZO");
    EXPECT_EQ(GlareMarksLayer(), "KVX_GLAREMARKS");
}

}  // namespace
}  // namespace orvia::cad
