// The points of a grid are shared out among the threads, but each point is
// summed by one thread in a fixed order: any number of threads must give
// the same bits.
#include <gtest/gtest.h>

#include "calc/engine/calc_run.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "platform/host_fakes.h"

namespace orvia::calc {
namespace {

model::CRoom SmallOffice() {
    model::CRoom room = test::EmptyRoom(6, 4, 3);
    room.Maxdel = 0.6;
    room.Numiter = 2;
    std::vector<model::CVector> positions;
    for (double x : {1.5, 4.5}) {
        for (double y : {1.0, 3.0}) positions.push_back({x, y, 2.9});
    }
    room.LampSystems.push_back(test::DownlightSystem(positions, 1, 0.8));
    model::CXSystem desk;
    desk.Origin = {2, 1.5, 0};
    desk.LengthVector = {1.6, 0, 0};
    desk.WidthVector = {0, 0.8, 0};
    desk.HeightVector = {0, 0, 0.75};
    desk.Transmittance = 0.3;
    room.XSystems.push_back(desk);
    model::CWorkSystem area = test::HorizontalArea({0.25, 0.25, 0.85}, 12, 8, 0.5);
    area.QuantityCode = 94;
    room.WorkSystems.push_back(area);
    return room;
}

model::CRoom RunWith(int threads) {
    test::FakeServices services;
    services.luminaires[1] = test::Batwing(200);
    services.luminaires[1].LumLength = 1.2;
    services.luminaires[1].LumWidth = 0.3;
    services.lamps[1] = test::Lamp(3000);
    services.testPoints = 1;
    RecordingHost host;
    model::CRoom room = SmallOffice();
    EXPECT_EQ(RunPointCalculation(services, {}, host.host(), room, {threads, true}).outcome, CalcOutcome::Completed);
    return room;
}

TEST(ThreadIdentity, OneAndEightThreadsGiveTheSameBits) {
    const model::CRoom one = RunWith(1);
    const model::CRoom eight = RunWith(8);
    EXPECT_GT(one.WorkSystems[0].MeanValues[5], 0);
    EXPECT_GT(one.WorkSystems[0].Points[0].EnReflected, 0);
    EXPECT_TRUE(one == eight);
}

}  // namespace
}  // namespace orvia::calc
