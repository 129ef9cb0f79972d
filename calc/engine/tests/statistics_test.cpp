#include "calc/engine/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/engine/tests/synthetic_luminaires.h"
#include "calc/not_computed.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"

namespace orvia::calc {
namespace {

model::CWorkSystem AreaWithEh(std::vector<double> values, int count2 = 1) {
    model::CWorkSystem a = test::HorizontalArea({0, 0, 0}, static_cast<int>(values.size()) / count2, count2, 1);
    for (std::size_t k = 0; k < values.size(); ++k) {
        a.Points[k].Eh = values[k];
        a.Points[k].EnDirect = values[k];
        a.Points[k].EnDirectInitial = values[k] / 0.8;
    }
    return a;
}

TEST(Statistics, MinMeanMaxUniformityAndMaintenance) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    room.WorkSystems.push_back(AreaWithEh({100, 200, 300, 400}));
    room.WorkSystems.push_back(AreaWithEh({5, 5}));
    for (auto& p : room.WorkSystems[1].Points) p.Excluded = 1;  // all inside obstacles
    room.WorkSystems.push_back(AreaWithEh({300}));
    room.WorkSystems.push_back(AreaWithEh({0.0005}));
    room.WorkSystems[3].Uniformity = 0.7;
    CalcStatistics(room, model::kProjectInterior);

    const auto& a = room.WorkSystems[0];
    EXPECT_EQ(a.MinValues[5], 100);
    EXPECT_EQ(a.MaxValues[5], 400);
    EXPECT_EQ(a.MeanValues[5], 250);
    EXPECT_DOUBLE_EQ(a.Uniformity, 0.4);
    EXPECT_DOUBLE_EQ(a.EffectiveMaintenanceFactor, 0.8);
    const auto& empty = room.WorkSystems[1];
    EXPECT_EQ(empty.MinValues[5], kNoMinimum);
    EXPECT_EQ(empty.MaxValues[5], 0);
    EXPECT_EQ(empty.MeanValues[5], 0);
    EXPECT_EQ(room.WorkSystems[2].Uniformity, 1);  // the area after still gets its statistics
    EXPECT_EQ(room.WorkSystems[3].Uniformity, 0);  // a mean of no light gives no uniformity
}

TEST(Statistics, DaylightInTheMainValue) {
    model::CWorkSystem area = AreaWithEh({300});
    area.Points[0].DaylightFactor = 2;
    area.ViewSettings.AddDaylight = 1;
    area.ViewSettings.OutdoorIlluminance = 20000;
    EXPECT_EQ(MainValue(area, area.Points[0]), 700);
    area.ViewSettings.DaylightOnly = 1;
    EXPECT_EQ(MainValue(area, area.Points[0]), 400);
}

TEST(Statistics, RoadLanesFoldIntoTheirCarriageway) {
    model::CRoom room = test::EmptyRoom(100, 10, 3);
    room.LanesB = 2;
    room.LanesA = 0;
    // Carriageway and two lanes, each 4 rows of 6 points across (3 per lane).
    for (int a = 0; a < 3; ++a) {
        model::CWorkSystem area = test::HorizontalArea({0, 0, 0}, 4, 6, 1);
        area.QuantityCode = model::quantity::kRoadLuminance;
        area.CalcTI = a == 0 ? 0 : 1;
        for (int k = 0; k < 24; ++k) area.Points[static_cast<std::size_t>(k)].RoadLuminance = 2.0 + a;
        room.WorkSystems.push_back(area);
    }
    room.WorkSystems[1].Points[5].RoadLuminance = 0.5;
    // Lane 2's own centre line (column 4) is darker in one row.
    room.WorkSystems[2].Points[6 + 4].RoadLuminance = 1.0;
    room.WorkSystems[2].Points[6 + 1].RoadLuminance = 0.1;  // not on lane 2's centre line
    int calls = 0;
    std::vector<int> observerColumns;
    CalcStatistics(room, model::kProjectRoads, [&](const model::CRoom&, model::CWorkSystem& area, int column) {
        area.TI = 5.0 + (++calls);
        observerColumns.push_back(column);
        return true;
    });
    // Each lane's observer on that lane's own centre line.
    EXPECT_EQ(observerColumns, (std::vector<int>{1, 4}));
    const auto& carriageway = room.WorkSystems[0];
    EXPECT_EQ(carriageway.Points[5].RoadLuminance, 0.5);
    EXPECT_EQ(carriageway.Points[0].RoadLuminance, 2.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(carriageway.TI, 7.0);  // the largest of itself and its lanes
    const auto& lane2 = room.WorkSystems[2];
    EXPECT_DOUBLE_EQ(lane2.UniformityLongitudinal, 1.0 / 4.0);
    EXPECT_LE(carriageway.UniformityLongitudinal, lane2.UniformityLongitudinal);

    // One point across: no centre line, and no NaN.
    model::CRoom narrow = test::EmptyRoom(100, 10, 3);
    narrow.WorkSystems.push_back(test::HorizontalArea({0, 0, 0}, 3, 1, 1));
    narrow.WorkSystems[0].QuantityCode = model::quantity::kRoadLuminance;
    CalcStatistics(narrow, model::kProjectRoads);
    EXPECT_EQ(narrow.WorkSystems[0].UniformityLongitudinal, 0);
    EXPECT_EQ(narrow.WorkSystems[0].Uniformity, 0);
}

// The longitudinal uniformity is the lowest over the highest luminance on
// the lane's centre line (the middle of three columns), whatever the rest
// of the lane holds.
TEST(Statistics, LongitudinalUniformityIsLowestOverHighestOnTheCentreLine) {
    struct Case {
        std::vector<double> centreLine;
        double expected;
    };
    const Case cases[] = {
        {{0.5, 1.0, 0.75, 1.0}, 0.5},   // a lane at 0.50 (min/mean would say 0.615)
        {{0.8, 0.8, 0.8}, 1.0},         // even
        {{0.2, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 0.2},  // one dark row
        {{0.0, 0.0, 0.0}, 0.0},         // dark: no division by zero
        {{1.2}, 1.0},                   // a single row
    };
    for (const Case& c : cases) {
        model::CRoom room = test::EmptyRoom(100, 10, 3);
        const int rows = static_cast<int>(c.centreLine.size());
        model::CWorkSystem area = test::HorizontalArea({0, 0, 0}, rows, 3, 1);
        area.QuantityCode = model::quantity::kRoadLuminance;
        for (int i = 0; i < rows; ++i) {
            area.Points[static_cast<std::size_t>(3 * i)].RoadLuminance = 5.0;  // brighter edge column
            area.Points[static_cast<std::size_t>(3 * i + 1)].RoadLuminance = c.centreLine[static_cast<std::size_t>(i)];
            area.Points[static_cast<std::size_t>(3 * i + 2)].RoadLuminance = 0.01;  // darker edge column
        }
        room.WorkSystems.push_back(area);
        CalcStatistics(room, model::kProjectRoads);
        EXPECT_DOUBLE_EQ(room.WorkSystems[0].UniformityLongitudinal, c.expected)
            << ::testing::PrintToString(c.centreLine);
    }
}

TEST(Statistics, RatingsNotComputedAreLeftOut) {
    model::CRoom room = test::EmptyRoom(10, 10, 3);
    // Some points rated, one not: only the rated points count.
    room.WorkSystems.push_back(AreaWithEh({100, 100, 100}));
    const double ugr[] = {19, kNotComputed, 22};
    const double gr[] = {kNotComputed, 40, 50};
    for (std::size_t k = 0; k < 3; ++k) {
        room.WorkSystems[0].Points[k].UGR = ugr[k];
        room.WorkSystems[0].Points[k].GR = gr[k];
    }
    // No point rated: the area's ratings stay "not computed", while its
    // illuminance statistics are taken as ever.
    room.WorkSystems.push_back(AreaWithEh({100, 200}));
    for (auto& p : room.WorkSystems[1].Points) p.UGR = p.GR = kNotComputed;
    CalcStatistics(room, model::kProjectInterior);

    const auto& some = room.WorkSystems[0];
    EXPECT_EQ(some.MinValues[12], 19);
    EXPECT_EQ(some.MeanValues[12], 20.5);
    EXPECT_EQ(some.MaxValues[12], 22);
    EXPECT_EQ(some.GRMin, 40);
    EXPECT_EQ(some.GRMean, 45);
    EXPECT_EQ(some.GRMax, 50);
    const auto& none = room.WorkSystems[1];
    for (double v : {none.MinValues[12], none.MeanValues[12], none.MaxValues[12], none.GRMin, none.GRMean,
                     none.GRMax}) {
        EXPECT_TRUE(IsNotComputed(v)) << v;
    }
    EXPECT_EQ(none.MeanValues[5], 150);
}

// A road made by the generator can stand in a project of any type: its
// lanes fold and its TI is computed all the same, and an area whose TI is
// not computed holds "not computed", never what the file brought.
TEST(Statistics, ARoadGetsItsThresholdIncrementInAProjectOfAnyType) {
    struct Case {
        const char* what;
        int projectType;
        int lanes;  // LanesB, as the generator leaves it
        int code;   // the task areas' quantity
        bool road;
    };
    const Case cases[] = {
        {"road project", model::kProjectRoads, 1, model::quantity::kRoadLuminance, true},
        {"indoor project with a generated road", model::kProjectInterior, 1, model::quantity::kRoadLuminance, true},
        {"outdoor project with a generated road", model::kProjectOutdoor, 1, model::quantity::kRoadLuminance, true},
        {"outdoor project, a road-luminance area of its own", model::kProjectOutdoor, 0,
         model::quantity::kRoadLuminance, true},
        {"indoor project without a road", model::kProjectInterior, 0, model::quantity::kHorizontal, false},
    };
    constexpr double kStale = 99;
    for (const Case& c : cases) {
        model::CRoom room = test::EmptyRoom(100, 10, 3);
        room.LanesB = c.lanes;
        // The carriageway (no TI of its own) and its lane.
        for (int a = 0; a < 2; ++a) {
            model::CWorkSystem area = test::HorizontalArea({0, 0, 0}, 2, 3, 1);
            area.QuantityCode = c.code;
            area.CalcTI = a;
            area.TI = kStale;
            for (auto& p : area.Points) p.RoadLuminance = 2.0;
            room.WorkSystems.push_back(area);
        }
        room.WorkSystems[1].Points[4].RoadLuminance = 0.5;
        int calls = 0;
        CalcStatistics(room, c.projectType, [&](const model::CRoom&, model::CWorkSystem& area, int column) {
            ++calls;
            area.TI = 12.5 + column;  // the lane's centre line is column 1
            return true;
        });
        EXPECT_EQ(calls, c.road ? 1 : 0) << c.what;
        const double lane = c.road ? 13.5 : kNotComputed;
        EXPECT_EQ(room.WorkSystems[1].TI, lane) << c.what;
        EXPECT_EQ(room.WorkSystems[0].TI, c.lanes > 0 ? lane : kNotComputed) << c.what;
        EXPECT_EQ(room.WorkSystems[0].Points[4].RoadLuminance, c.lanes > 0 ? 0.5 : 2.0) << c.what << ": lanes folded";
    }
}

TEST(Statistics, CarriagewayTakesTheLargestComputedThresholdIncrement) {
    struct Case {
        const char* what;
        double ti[3];  // carriageway, lane 1, lane 2
        double expected;
    };
    const Case cases[] = {
        {"one lane not computed", {kNotComputed, 8, kNotComputed}, 8},
        {"none computed", {kNotComputed, kNotComputed, kNotComputed}, kNotComputed},
        {"all computed", {3, 8, 6}, 8},
    };
    for (const Case& c : cases) {
        model::CRoom room = test::EmptyRoom(100, 10, 3);
        room.LanesB = 2;
        for (int a = 0; a < 3; ++a) {
            model::CWorkSystem area = test::HorizontalArea({0, 0, 0}, 2, 3, 1);
            area.QuantityCode = model::quantity::kRoadLuminance;
            area.CalcTI = 1;
            room.WorkSystems.push_back(area);
        }
        int k = 0;
        CalcStatistics(room, model::kProjectRoads, [&](const model::CRoom&, model::CWorkSystem& area, int) {
            area.TI = c.ti[k++];
            return true;
        });
        EXPECT_EQ(room.WorkSystems[0].TI, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace orvia::calc
