// A road generated from the road dialog's entries, with the luminaire chosen
// there, calculated as the program calculates it: each lane's mean
// luminance against a hand computation with a long row of poles (the
// published road luminaire and the CIE R3 table of the shared test data),
// and the log naming the luminaires counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/road_generator.h"
#include "calc/engine/calc_run.h"
#include "calc/engine/run_evaluations.h"
#include "calc/engine/tests/road_reference.h"
#include "calc/engine/tests/synthetic_luminaires.h"
#include "luminaires/photometric_file.h"
#include "model/project_file.h"
#include "platform/format.h"
#include "platform/host_fakes.h"

namespace orvia::shell {
namespace {

namespace fs = std::filesystem;
namespace ref = calc::test;

std::string ShippedData() { return (fs::path(ORVIA_SOURCE_DIR) / "data").string(); }

TEST(GeneratedRoad, LanesLightAsAHandComputationWithALongRowSays) {
    SKIP_WITHOUT_ROAD_DATA();
    ref::ReferenceLuminaire table;
    ASSERT_EQ(ref::ReadReferenceLuminaire(ref::RoadLuminaireFile().string(), table), "");
    ref::ReferenceRTable r3;
    ASSERT_EQ(ref::ReadReferenceRTable(ref::R3TableFile().string(), r3), "");
    luminaires::CLuminaire luminaire;
    const auto read = luminaires::ReadLuminaireFile(ref::RoadLuminaireFile().string(), luminaire, nullptr);
    ASSERT_TRUE(read.ok) << read.error;

    struct Case {
        const char* spacing;  // millimetres, as the dialog's lists offer them
        const char* height;
        double s, h;
        int continued;  // luminaires of the row's continuation within five heights of the grid
    } cases[] = {
        {"35000", "10000", 35, 10, 0},  // a two-lane road of 7 m, poles 10 m high 35 m apart
        {"15000", "10000", 15, 10, 2},  // the generated road is shorter than five heights each way
    };
    for (const Case& c : cases) {
        RoadDesignTexts texts;
        texts.lanesRight = "1";
        texts.lanesLeft = "1";
        texts.laneWidth = "3500";
        texts.divider = "0";
        texts.surroundings = "3500";
        texts.spacing = c.spacing;
        texts.height = c.height;
        texts.surfaceClass = 3;
        texts.luminance = true;
        RoadDesign design;
        ASSERT_TRUE(ReadRoadDesign(texts, true, design));
        // The luminaire chosen in the dialog.
        RoadLuminaire chosen;
        chosen.luminaireDatabase = 1;
        chosen.luminaireRecord = 1;
        chosen.lampDatabase = 1;
        chosen.lampRecord = 1;
        chosen.text = "Uliční svítidlo 250 W";
        design.luminaire = chosen;
        model::CRoom room = BuildRoadRoom(design);

        calc::test::FakeServices services;
        services.luminaires[1] = luminaire;
        // A sodium lamp's life data, for the maintenance factor of the run.
        luminaires::CLamp lamp = calc::test::Lamp(table.lampFlux);
        lamp.Life = 16000;
        lamp.Gamma = 0.85;
        lamp.Tau = 20000;
        services.lamps[1] = lamp;
        services.projectType = model::kProjectRoads;
        RecordingHost host;
        const calc::CalcEvaluations evaluations = calc::MakeRunEvaluations(services, ShippedData(), host.host(), 2);
        const calc::RunReport report = calc::RunPointCalculation(services, evaluations, host.host(), room, {2, true});
        ASSERT_EQ(report.outcome, calc::CalcOutcome::Completed)
            << host.log.log << (host.messages.shown.empty() ? "" : host.messages.shown.front().text);
        EXPECT_TRUE(host.messages.shown.empty()) << host.messages.shown.front().text;

        // The log names the row and what of it was counted.
        const model::CLampSystem& row = room.LampSystems.front();
        const std::string counted = Format(": %ld v projektu a %d v pokračování řady", 
                                           static_cast<long>(row.Luminaires.size()), c.continued);
        EXPECT_NE(host.log.log.find("Jas počítán se svítidly soustavy " + row.Name + counted), std::string::npos)
            << host.log.log;

        // The hand computation: the same poles continued 500 m either way,
        // with the maintenance factor the calculation used.
        ref::ReferenceRow poles;
        poles.luminaire = &table;
        poles.flux = table.lampFlux;
        poles.factor = row.MaintenanceFactor * row.UncertaintyFactor;
        for (int k = -40; k <= 40; ++k) {
            const double x = 1 + k * c.s;
            if (x >= -500 && x <= 500 + room.Length) poles.positions.push_back({x, 3.5, c.h});
        }
        const double fieldStart = 1 + 2 * c.s;
        const ref::ReferenceLaneResult right = ref::ComputeReferenceLane(poles, r3, {fieldStart, c.s, 3.5, 3.5, false});
        const ref::ReferenceLaneResult left = ref::ComputeReferenceLane(poles, r3, {fieldStart, c.s, 7, 3.5, true});
        // Areas: the two carriageways, then lane 1 of each.
        ASSERT_EQ(room.WorkSystems[2].Name, "Jízdní pruh doprava 1");
        ASSERT_EQ(room.WorkSystems[3].Name, "Jízdní pruh doleva 1");
        EXPECT_NEAR(room.WorkSystems[2].MeanValues[13], right.mean, 0.10 * right.mean) << c.spacing;
        EXPECT_NEAR(room.WorkSystems[3].MeanValues[13], left.mean, 0.10 * left.mean) << c.spacing;
        EXPECT_GT(right.mean, 0.3) << "the row lights the road";
    }
}

}  // namespace
}  // namespace orvia::shell
