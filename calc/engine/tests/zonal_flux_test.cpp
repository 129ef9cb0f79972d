#include "calc/engine/zonal_flux.h"

#include <gtest/gtest.h>

#include "calc/engine/tests/synthetic_luminaires.h"

namespace orvia::calc {
namespace {

TEST(ZonalFlux, UpwardShareOfDownlightsAndIsotropicLuminaires) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.LampSystems.push_back(test::DownlightSystem({{1, 1, 2}, {2, 2, 2}}));
    const luminaires::CLuminaire down = test::Cosine(300);
    const luminaires::CLuminaire iso = test::Isotropic(80);
    PhotometryTable table{{&down, 1000}};
    EXPECT_EQ(UpwardFluxRatio(room, table), 0);
    table[0].luminaire = &iso;
    EXPECT_NEAR(UpwardFluxRatio(room, table), 0.5, 1e-12);
    EXPECT_EQ(CalcSystemFlux(room.LampSystems[0], table[0], 91), 0);

    // A system with twice the luminaires sends twice the light; switched-off
    // systems and luminaires send none.
    room.LampSystems.push_back(test::DownlightSystem({{3, 3, 2}}));
    table.push_back({&iso, 1000});
    const double two = CalcSystemFlux(room.LampSystems[0], table[0], -89);
    EXPECT_NEAR(two / CalcSystemFlux(room.LampSystems[1], table[1], -89), 2.0, 1e-12);
    room.LampSystems[1].Luminaires[0].Off = 1;
    room.LampSystems[0].Excluded = 1;
    EXPECT_EQ(CalcRoomFlux(room, table, -89), 0);
    EXPECT_EQ(UpwardFluxRatio(room, table), 0);  // no light at all: 0, not NaN
}

}  // namespace
}  // namespace orvia::calc
