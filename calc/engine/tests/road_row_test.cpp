// A regular array over a road is continued along the road, whichever of its
// two indices runs along it: the same luminaires give the same luminance,
// uniformities and threshold increment however the array is indexed, and an
// array of one pole along the road is not continued at all. The road
// luminaire and the R3 table of the shared test data, 10 m poles 35 m apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/engine/calc_run.h"
#include "calc/engine/run_evaluations.h"
#include "calc/engine/tests/road_reference.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "luminaires/photometric_file.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"
#include "platform/host_fakes.h"

namespace orvia::calc {
namespace {

using model::CVector;

constexpr double kSpacing = 35, kHeight = 10, kLane = 3.5;

std::string ShippedData() { return (std::filesystem::path(ORVIA_SOURCE_DIR) / "data").string(); }

// How a case lays out its luminaires: a regular array, or single
// luminaires where `positions` is not empty.
struct Layout {
    CVector origin;
    CVector spacing1;
    int count1;
    CVector spacing2;
    int count2;
    std::vector<CVector> positions;
};

// One 3.5 m lane between the poles at x = 0 and x = 35, on R3: ten rows,
// three points across, the observer 60 m before the field.
model::CRoom LaneUnder(const Layout& layout) {
    model::CRoom room = test::EmptyRoom(kSpacing, 12, 12);
    room.IndirectCalculation = 0;
    room.CalcJ = 1;
    room.RoadSurfaceClass = 3;
    room.MaintenanceMethod = 2;
    model::CLampSystem poles = test::DownlightSystem(layout.positions, 1, 0.8);
    poles.Name = "Stožáry";
    poles.Irregular = layout.positions.empty() ? 0 : 1;
    poles.Origin = layout.positions.empty() ? layout.origin : layout.positions.front();
    poles.Spacing1 = layout.spacing1;
    poles.Count1 = layout.count1;
    poles.Spacing2 = layout.spacing2;
    poles.Count2 = layout.count2;
    // Straight down, C0 along the road, as the single luminaires.
    poles.OpticalAxis = {0, 0, -1};
    poles.C0Axis = {1, 0, 0};
    if (layout.positions.empty()) poles.ExpandToLuminaires();
    room.LampSystems = {poles};
    model::CWorkSystem lane = test::HorizontalArea({kSpacing / 20, kLane / 6, 0}, 10, 3, 1.0, "Pruh");
    lane.Edge1 = {kSpacing / 10, 0, 0};
    lane.Edge2 = {0, kLane / 3, 0};
    lane.QuantityCode = model::quantity::kRoadLuminance;
    lane.CameraPoint = {-60, kLane / 2, 1.5};
    lane.RoadDirection = 1;
    lane.CalcTI = 1;
    room.WorkSystems = {lane};
    return room;
}

TEST(RoadRow, TheSameLuminairesGiveTheSameRoadFiguresHoweverTheArrayIsIndexed) {
    SKIP_WITHOUT_ROAD_DATA();
    luminaires::CLuminaire luminaire;
    const auto read = luminaires::ReadLuminaireFile(test::RoadLuminaireFile().string(), luminaire, nullptr);
    ASSERT_TRUE(read.ok) << read.error;
    test::FakeServices services;
    services.luminaires[1] = luminaire;
    services.lamps[1] = test::Lamp(33200);
    services.projectType = model::kProjectRoads;

    const CVector along{kSpacing, 0, 0}, back{-kSpacing, 0, 0}, across{0, 9, 0}, none{};
    struct Case {
        const char* what;
        Layout layout;
        const char* counted;  // what the log says of the row
        const char* sameAs;   // the case whose figures it must give
        bool sameTi = true;   // TI too (single luminaires are not extended for it)
    };
    const Case cases[] = {
        // Four poles, two each side of the lane, at (0, -1), (35, -1), (0, 8), (35, 8).
        {"four, the first index along the road", {{0, -1, kHeight}, along, 2, across, 2, {}}, ": 4 v projektu a 4 v pokr",
         nullptr},
        {"four, the second index along the road", {{0, -1, kHeight}, across, 2, along, 2, {}},
         ": 4 v projektu a 4 v pokr", "four, the first index along the road"},
        {"four, the row along -x", {{kSpacing, 8, kHeight}, back, 2, {0, -9, 0}, 2, {}}, ": 4 v projektu a 4 v pokr",
         "four, the first index along the road"},
        // What the continuation stands for, given by hand: the poles one
        // spacing before and after, within five heights of the lane.
        {"four, continued by hand as single luminaires",
         {{},
          none,
          1,
          none,
          1,
          {{-35, -1, kHeight}, {0, -1, kHeight}, {35, -1, kHeight}, {70, -1, kHeight},
           {-35, 8, kHeight}, {0, 8, kHeight}, {35, 8, kHeight}, {70, 8, kHeight}}},
         ": 8 v projektu a 0 v pokr",
         "four, the first index along the road",
         false},
        // One pole at (17.5, -1): a regular system that keeps its spacings
        // stands for itself alone, as the single luminaire does.
        {"one pole", {{}, none, 1, none, 1, {{17.5, -1, kHeight}}}, ": 1 v projektu a 0 v pokr", nullptr},
        {"one pole keeping a spacing along the road", {{17.5, -1, kHeight}, along, 1, across, 1, {}},
         ": 1 v projektu a 0 v pokr", "one pole"},
        {"one pole keeping a spacing across the road", {{17.5, -1, kHeight}, across, 1, along, 1, {}},
         ": 1 v projektu a 0 v pokr", "one pole"},
    };
    struct Figures {
        double lav, uo, ul, ti;
    };
    std::vector<std::pair<std::string, Figures>> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::CRoom room = LaneUnder(c.layout);
        RecordingHost host;
        const CalcEvaluations evaluations = MakeRunEvaluations(services, ShippedData(), host.host(), 2);
        const RunReport report = RunPointCalculation(services, evaluations, host.host(), room, {2, true});
        ASSERT_EQ(report.outcome, CalcOutcome::Completed) << host.log.log;
        EXPECT_NE(host.log.log.find(c.counted), std::string::npos) << host.log.log;
        const model::CWorkSystem& lane = room.WorkSystems.front();
        const Figures f{lane.MeanValues[13], lane.Uniformity, lane.UniformityLongitudinal, lane.TI};
        EXPECT_GT(f.lav, 0.1);
        EXPECT_GT(f.ti, 1.0);
        seen.push_back({c.what, f});
        if (!c.sameAs) continue;
        const auto* same = &seen.front().second;
        for (const auto& [what, figures] : seen) {
            if (what == c.sameAs) same = &figures;
        }
        EXPECT_NEAR(f.lav, same->lav, 1e-6 * same->lav);
        EXPECT_NEAR(f.uo, same->uo, 1e-6 * same->uo);
        EXPECT_NEAR(f.ul, same->ul, 1e-6 * same->ul);
        if (c.sameTi) {
            EXPECT_NEAR(f.ti, same->ti, 1e-6 * same->ti);
        }
    }
}

}  // namespace
}  // namespace orvia::calc
