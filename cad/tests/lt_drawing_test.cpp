// The room drawn into the simulated command-window program: the command
// texts it is typed, the drawing that results, and the luminaires that
// the import by attribute extraction reads back from it.
#include "cad/lt_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cad/attribute_extraction.h"
#include "cad/cad_session.h"
#include "cad/line_dxf.h"
#include "cad/tests/lt_simulator.h"
#include "cad/tests/ramp_area.h"
#include "document/tests/doc_fixture.h"

namespace orvia::cad {
namespace {

using document::test::DocFixture;
using model::CVector;

// Draws the fixture's room into the simulator through the command-window channel. A test fills
// room and view, calls Draw, and then compares sim.transcript, the texts typed, or calls
// sim.Settle and looks at the resulting entities.
class LtDrawingTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        loader.AddLuminaire(1, 7).Block = "35";  // block PKN35
        loader.luminaires[{1, 7}].Source = "2-3";
        loader.AddLamp(2, 3, 5000);
        loader.AddLamp(2, 4, 3000);
        // The code 1-7 names the luminaire added above, and its legend name A2 is what the drawing
        // later writes into the POPIS attribute. Both lists have to be filled before
        // LoadLegendLamps runs.
        loader.legendCodes = {"1-7"};
        loader.legendNames = {"A2"};
        doc->LoadLegendLamps();
        doc->Settings.Unitmm = 1;
        doc->Header().DxfScale = 50;
        room.Origin = {10, 0, 0};
        room.Length = 10;
        room.Width = 6;
        room.LampSystems.clear();
        room.WorkSystems.clear();
        room.ResultsValid = 1;
        view.ShowLuminaires = 1;
        view.ShowIsolines = 0;
    }

    // The reference points into room.LampSystems, so a further AddSystem may invalidate it.
    // Luminaire record 7 is fixed; lamp record 3 or 4 picks one of the lamps from SetUp.
    model::CLampSystem& AddSystem(std::vector<CVector> positions, CVector c0, int lampRecord = 3) {
        return room.LampSystems.emplace_back(SystemWith(7, lampRecord, positions, c0));
    }

    // The document receives a copy of room, so systems have to be added before this call. The lamp
    // list is rebuilt after the copy to match the new rooms.
    Status Draw() {
        doc->Rooms() = {room};
        doc->RebuildLuminaireLampList();
        LtDrawingChannel channel(*doc, sim.windows, sim.mainWindow, false);
        channel.Channel().limits.prompt = std::chrono::milliseconds(8000);
        return DrawRoom(RoomDrawing{*doc, room, view}, channel);
    }

    model::CRoom room;
    model::CViewSettings view;
    LtSimulator sim;
};

TEST_F(LtDrawingTest, LuminairesAreTypedAsInsertionsWithTheirLabels) {
    AddSystem({{1.25, 0, 2.8}}, {1, 0, 0});
    ASSERT_TRUE(Draw());
    // Room origin 10 plus 1.25 m gives x = 11250 mm. The angle is that of the C0 axis less 90
    // degrees: an axis along x gives -90, typed as 270. The insertion ends in 1 7 2 3, luminaire
    // 1-7 with lamp 2-3. The attedit window is relative to the last point, hence it follows the
    // insertion directly: x from 10600 to 11900 around 11250. The isoline layer is made even with
    // isolines switched off.
    const std::vector<std::string> expected = {
        "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n",
        "_-insert PKN35\n_s 100 11250,0,2800 270 0 0 0 0 -50 -50 1 2 1 7 2 3\n",
        "_-attedit _y \nPOPIS\n\n_c @-650,-650 @1300,1300  _v _r A2\n\n",
        "_-layer _n KVX_IZO\n\n",
        "_-layer _s KVX_IZO\n\n",
    };
    EXPECT_EQ(sim.transcript, expected);
    // The typed texts can be compared at once, but the entities are looked at only after the
    // simulator has settled.
    sim.Settle();
    const auto blocks = sim.Entities("INSERT");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->points[0], (CVector{11250, 0, 2800}));
    EXPECT_EQ(blocks[0]->rotation, 270);
    EXPECT_EQ(blocks[0]->layer, "KVX_LUMINAIRES");
    EXPECT_EQ(blocks[0]->attributes.at("SVITIDLO"), "0 0 0 0 -50 -50 1 2 1 7 2 3");
    EXPECT_EQ(blocks[0]->attributes.at("POPIS"), "A2") << "the crossing window around the insertion point";
    // The program had time before and after the insertion, and nowhere else.
    EXPECT_EQ(sim.windows.sleeps.size(), 2u);
    EXPECT_EQ(sim.windows.foreground, std::vector<WindowId>{sim.mainWindow});
}

TEST_F(LtDrawingTest, MetreDrawingsAreTypedWithDecimals) {
    doc->Settings.Unitmm = 0;
    AddSystem({{1.234, 2.6, 2.8}}, {0, 1, 0});
    ASSERT_TRUE(Draw());
    ASSERT_GE(sim.transcript.size(), 2u);
    // In metres the coordinates keep six decimals, 10 + 1.234 giving 11.234000, and a C0 axis
    // along y gives the angle 0.
    EXPECT_EQ(sim.transcript[1], "_-insert PKN35\n_s 100 11.234000,2.600000,2.800000 0 0 0 0 0 -50 -50 1 2 1 7 2 3\n");
    sim.Settle();
    EXPECT_EQ(sim.Entities("INSERT").at(0)->points[0], (CVector{11.234, 2.6, 2.8}));
}

TEST_F(LtDrawingTest, IsolinesAreLinesWithTurnedLabels) {
    view.ShowLuminaires = 0;
    // The ramp stretched to 7 rows: an isoline of 6 segments, long enough
    // for a label.
    model::CWorkSystem area = test::RampArea({"150"});
    area.Count2 = 7;
    area.Points.resize(35);
    // The second index runs fastest, so point (2, 3) lies at 2 * 7 + 3 = 17 and has 200 lx. All 7
    // points of one i share a value, which makes the 150 lx isoline straight at a constant x.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 7; ++k) area.Points[static_cast<std::size_t>(i * 7 + k)].Eh = 100.0 * i;
    area.ViewSettings.ShowIsolines = 1;
    area.ViewSettings.ShowLuminaires = 0;
    room.WorkSystems = {area};
    ASSERT_TRUE(Draw());
    sim.Settle();
    EXPECT_EQ(sim.transcript[0], "_-layer _n KVX_IZO\n\n") << "no luminaire layer when none is shown";
    const auto lines = sim.Entities("LINE");
    ASSERT_FALSE(lines.empty());
    for (const auto* l : lines) {
        EXPECT_EQ(l->points[0].x, 11500) << "the 150 lx level halfway between x = 1 and 2 m, room origin added";
        EXPECT_EQ(l->layer, "KVX_IZO");
    }
    const auto labels = sim.Entities("TEXT");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0]->text, "150");
    EXPECT_EQ(labels[0]->rotation, 90) << "turned along the segment";
    EXPECT_EQ(labels[0]->points[0].x, 11500 - 50) << "DxfScale across the segment";
}

// A round trip: the room is drawn, its systems are cleared, and the import has to rebuild them
// from the drawing alone. Both systems use luminaire 1-7 and differ in the lamp record, so finding
// two of them shows that they were not merged.
TEST_F(LtDrawingTest, DrawnLuminairesComeBackByTheImport) {
    AddSystem({{1.25, 2, 2.8}, {3.5, 2, 2.8}}, {1, 0, 0});
    AddSystem({{6, 4.5, 2.5}}, {0, 1, 0}, 4);
    // Copied up front as the reference for the comparison with what the import brings back.
    const std::vector<model::CLampSystem> drawn = room.LampSystems;
    ASSERT_TRUE(Draw());
    sim.Settle();

    LtSession session(sim.windows, sim.mainWindow, false, LineDxfPath());
    ASSERT_TRUE(session.Open(true));
    model::CRoom& target = doc->Rooms()[0];
    // Emptied so that everything compared below comes from the import and not from the copy Draw
    // put here.
    target.LampSystems.clear();
    ASSERT_TRUE(ImportByAttributeExtraction(*doc, target, session, true, PrivateTempFolder(),
                                            [](long, long) { return 0L; }));
    ASSERT_EQ(target.LampSystems.size(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        const model::CLampSystem& got = target.LampSystems[s];
        EXPECT_EQ(got.LuminaireDatabase, 1);
        EXPECT_EQ(got.LuminaireRecord, 7);
        EXPECT_EQ(got.LampRecord, drawn[s].LampRecord);
        ASSERT_EQ(got.Luminaires.size(), drawn[s].Luminaires.size());
        for (std::size_t k = 0; k < got.Luminaires.size(); ++k) {
            const model::COneLampSystem& a = got.Luminaires[k];
            const model::COneLampSystem& b = drawn[s].Luminaires[k];
            EXPECT_NEAR(a.Position.x, b.Position.x, 1e-9);
            EXPECT_NEAR(a.Position.y, b.Position.y, 1e-9);
            EXPECT_NEAR(a.Position.z, b.Position.z, 1e-9);
            // The axis comes back by way of the block's rotation angle, so its tolerance is wider
            // than that of the positions.
            EXPECT_NEAR(a.C0Axis.x, b.C0Axis.x, 1e-5);
            EXPECT_NEAR(a.C0Axis.y, b.C0Axis.y, 1e-5);
            EXPECT_EQ(a.OpticalAxis, (CVector{0, 0, -1}));
        }
    }
}

// Two luminaires leave plenty still to type, so a transcript of one entry shows that the drawing
// stopped at the first unanswered command and passed the failure on as message 63943.
TEST_F(LtDrawingTest, AProgramThatStopsAnsweringEndsTheDrawing) {
    AddSystem({{1.25, 0, 2.8}, {2.5, 0, 2.8}}, {1, 0, 0});
    sim.hung = true;
    EXPECT_EQ(Draw().MessageId(), 63943);
    EXPECT_EQ(sim.transcript.size(), 1u) << "nothing follows the layer the program never took";
}

}  // namespace
}  // namespace orvia::cad
