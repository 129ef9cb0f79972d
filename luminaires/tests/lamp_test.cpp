/*
 * Checks the one-line text that describes a lamp, with its own or a given flux, and the values of
 * a new lamp.
 */
#include "luminaires/lamp.h"

#include <gtest/gtest.h>

namespace orvia::luminaires {
namespace {

TEST(LampDescription, ShowsOwnOrGivenFluxAndOptionalRa) {
    CLamp lamp;
    lamp.LampType = "T8";
    lamp.LampName = "Zářivka 36W";
    lamp.LampPower = 36;
    lamp.Flux = 3350.4;
    lamp.Life = 15000;
    lamp.ColourRendering = 85.4;
    // A flux of -1 selects the lamp's own 3350.4; the next call shows that 0 counts as given.
    EXPECT_EQ(lamp.GetDescription(-1), "T8,Zářivka 36W,36W,3350lm,15000hod,Ra 85");
    EXPECT_EQ(lamp.GetDescription(0), "T8,Zářivka 36W,36W,0lm,15000hod,Ra 85");
    // So small an Ra counts as none, but its comma stays.
    lamp.ColourRendering = 0.0005;
    EXPECT_EQ(lamp.GetDescription(2000), "T8,Zářivka 36W,36W,2000lm,15000hod,");
}

TEST(LampDefaults, AreEmpty) {
    const CLamp lamp;
    EXPECT_TRUE(lamp.LampType.empty());
    EXPECT_EQ(lamp.LampGroup, 0);
    EXPECT_EQ(lamp.Clear, 0);
    EXPECT_DOUBLE_EQ(lamp.ColourRendering, 0);
    EXPECT_EQ(lamp.Used, 1);
}

}  // namespace
}  // namespace orvia::luminaires
