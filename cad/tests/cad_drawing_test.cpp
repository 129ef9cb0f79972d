// The room drawn into a fake CAD program through the two automation
// channels: what ends up in its drawing and which commands it was sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cad/automation_drawing.h"
#include "cad/dispatch_ids.h"
#include "cad/tests/fake_cad.h"
#include "cad/tests/fake_cad_drawing.h"
#include "cad/tests/ramp_area.h"
#include "document/tests/doc_fixture.h"

namespace orvia::cad {
namespace {

using document::test::DocFixture;
using model::CVector;

// Used for the degree-to-radian conversions in the expected values.
constexpr double kPi = 3.14159265358979323846;

// The fake drawing, windows and connection are members, so what one Draw leaves behind is still
// there for the next Draw of the same test. Tests that compare two draws either rely on this or
// reset `drawing` in between.
class CadDrawingTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        // The numbers given here and to the lamp below come back at the end of the block's first
        // attribute, which the tests expect to end in "1 7 2 3".
        loader.AddLuminaire(1, 7).Block = "35";  // block PKN35
        loader.AddLamp(2, 3, 5000);
        loader.legendCodes = {"1-7"};
        loader.legendNames = {"A2"};
        doc->LoadLegendLamps();
        // Coordinates go out in millimetres unless a test sets this to 0 and gets metres.
        doc->Settings.Unitmm = 1;
        // With 50 here the tests expect a block scale of 100; with 0 the isolines lose their
        // labels.
        doc->Header().DxfScale = 50;
        // The 10 m shift shows whether positions inside the room are moved by its origin: x = 1.25
        // must arrive as 11250.
        room.Origin = {10, 0, 0};
        room.LampSystems.clear();
        room.WorkSystems.clear();
        room.ResultsValid = 1;
        view.ShowLuminaires = 1;
        // The tests read attributes by position, so the order matters: SVITIDLO is index 0 and
        // POPIS index 1. The texts given here are the defaults that a new insertion starts with.
        drawing.blocks["PKN35"] = {{"SVITIDLO", "?"}, {"POPIS", "X"}};
        state.mainWindow = 5;
    }

    // The reference leads into the room, so a test can still change the system before it draws.
    // Treat it as valid only until the next AddSystem.
    model::CLampSystem& AddSystem(std::vector<CVector> positions, CVector c0 = {0, 1, 0}) {
        return room.LampSystems.emplace_back(SystemWith(7, 3, positions, c0));
    }

    // Draws through the channel of the kind, with the fake program running.
    Status Draw(int kind, int secondFamily = 0) {
        // The same `drawing` is handed over on every call, so entities and commands of an earlier
        // Draw add up.
        RunProgram(drawing, automation, state, kind, secondFamily);
        // Only this kind goes through the IntelliCAD channel; the second family shares the AutoCAD
        // one and differs by `secondFamily`.
        const bool icadType = kind == kCadIntelliCad;
        // The legend labels come from the project's list of luminaire types.
        doc->Rooms() = {room};
        // Must follow the copy of the room into the document, because the list is built from the
        // document's rooms.
        doc->RebuildLuminaireLampList();
        const RoomDrawing in{*doc, room, view};
        if (icadType) {
            IcadDrawingChannel channel(*doc, state, windows, automation);
            return DrawRoom(in, channel);
        }
        AcadDrawingChannel channel(*doc, state, windows, automation);
        return DrawRoom(in, channel);
    }

    // The pointers lead into `drawing.entities`, so fetch them again after another Draw or after
    // replacing the drawing.
    std::vector<const FakeEntity*> Blocks() const {
        std::vector<const FakeEntity*> out;
        for (const FakeEntity& e : drawing.entities)
            if (e.kind == FakeEntity::Kind::BlockReference) out.push_back(&e);
        return out;
    }

    // `call` has the form the fake records: role name, dot, id in upper-case hexadecimal. "Doc.18"
    // is therefore id 24 of the document.
    int Calls(const std::string& call) const {
        return static_cast<int>(std::count(drawing.calls.begin(), drawing.calls.end(), call));
    }

    model::CRoom room;
    model::CViewSettings view;
    FakeDrawing drawing;
    FakeWindowSystem windows;
    FakeAutomation automation;
    CadConnection state;
};

TEST_F(CadDrawingTest, AutoCadTypeInsertsTheBlockWithItsTwoAttributes) {
    AddSystem({{1.25, 0, 2.8}}, {1, 0, 0});
    ASSERT_TRUE(Draw(kCadAutoCad));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    const FakeEntity& b = *blocks[0];
    EXPECT_EQ(b.block, "PKN35");
    // (10 + 1.25) m and 2.8 m, each times 1000.
    EXPECT_EQ(b.point, (Point3{11250, 0, 2800}));
    EXPECT_EQ(b.scale, 100);
    EXPECT_NEAR(b.rotation, 270 * kPi / 180, 1e-5) << "C0 along x: 270 degrees";
    EXPECT_EQ(b.layer, "KVX_LUMINAIRES");
    EXPECT_EQ(b.attributes[0].text, "0 0 0 0 -50 -50 1 2 1 7 2 3");
    EXPECT_EQ(b.attributes[1].text, "A2");
    // No isoline was drawn, yet the isoline layer is left current, since it is selected after the
    // luminaires.
    EXPECT_EQ(drawing.currentLayer, "KVX_IZO");
    EXPECT_EQ(drawing.layers, (std::vector<std::string>{"0", "KVX_LUMINAIRES", "KVX_IZO"}));
    EXPECT_EQ(drawing.commands, (std::vector<std::string>{"_redraw\n"}));
    EXPECT_TRUE(drawing.visible);
    EXPECT_EQ(doc->Header().DwgFile, "Hala.dwg");
    EXPECT_EQ(windows.foreground, (std::vector<WindowId>{5}));
}

TEST_F(CadDrawingTest, BothAutomationKindsNameTheProjectsDrawingFile) {
    for (int kind : {kCadAutoCad, kCadIntelliCad}) {
        // A different name is put in first, so that the draw has something to replace.
        doc->Header().DwgFile = "plan.dwg";
        doc->SetModifiedFlag(0);
        drawing.name = "C:\\Výkresy\\Hala 2.dwg";
        ASSERT_TRUE(Draw(kind)) << kind;
        EXPECT_EQ(doc->Header().DwgFile, "C:\\Výkresy\\Hala 2.dwg") << kind;
        EXPECT_EQ(doc->IsModified(), 1) << kind << ": a new name is a change to save";

        // The flag is cleared again so that the second draw alone decides the result.
        doc->SetModifiedFlag(0);
        ASSERT_TRUE(Draw(kind)) << kind;
        EXPECT_EQ(doc->IsModified(), 0) << kind << ": the same drawing again changes nothing";
    }
}

TEST_F(CadDrawingTest, AnExistingLayerIsTakenByItsExactName) {
    // The two names differ only in case; a search that ignores case would stop at the first one
    // and make the wrong layer current.
    drawing.layers = {"0", "kvx_luminaires", "KVX_LUMINAIRES"};
    view.ShowLuminaires = 0;  // the layer is made current all the same
    ASSERT_TRUE(Draw(kCadAutoCad));
    EXPECT_EQ(drawing.layers, (std::vector<std::string>{"0", "kvx_luminaires", "KVX_LUMINAIRES", "KVX_IZO"}));
    EXPECT_EQ(Calls("Layers.2"), 1) << "only KVX_IZO is added";
    EXPECT_EQ(Calls("Doc.18"), 2) << "KVX_LUMINAIRES, then KVX_IZO made current";
    EXPECT_TRUE(Blocks().empty());
}

TEST_F(CadDrawingTest, SecondFamilyTypesTheInsertionWithCoordinatesByUnit) {
    AddSystem({{1.234, 2.6, 2.8}});
    // With the origin at zero the typed coordinates are the luminaire's own position, without a
    // shift.
    room.Origin = {0, 0, 0};
    doc->Settings.Unitmm = 0;
    ASSERT_TRUE(Draw(kCadSecondFamily, 1));
    // Insertion, attribute edit and one closing command; the third is counted but its text is not
    // compared.
    ASSERT_EQ(drawing.commands.size(), 3u);
    EXPECT_EQ(drawing.commands[0],
              "_-insert PKN35\n_s 100 1.234000,2.600000,2.800000 0 0 0 0 0 -50 -50 1 2 1 7 2 3\n")
        << "metres keep their decimals";
    EXPECT_EQ(drawing.commands[1], "_attedit _y \nPOPIS\n\n_l  _v _r A2\n\n");
    EXPECT_TRUE(Blocks().empty()) << "no InsertBlock on this path";

    // Without this, index 0 below would still be the command typed in metres.
    drawing.commands.clear();
    doc->Settings.Unitmm = 1;
    ASSERT_TRUE(Draw(kCadSecondFamily, 1));
    // In millimetres 1.234 m is typed as 1234, without decimals.
    EXPECT_EQ(drawing.commands[0], "_-insert PKN35\n_s 100 1234,2600,2800 0 0 0 0 0 -50 -50 1 2 1 7 2 3\n");
}

TEST_F(CadDrawingTest, IntelliCadTypeKeepsTheDefaultLabelAndFindsItsLayer) {
    // The layer is there beforehand, so the fake's Add throws and the channel has to fall back on
    // Item.
    drawing.layers = {"0", "KVX_LUMINAIRES"};
    AddSystem({{1, 2, 3}});
    doc->Rooms() = {room};
    doc->RebuildLuminaireLampList();
    // Draw rebuilds this list once more; the empty marking has to survive that for the expectation
    // on the label to hold.
    doc->Project.LuminaireLamps[0].Marking = "";  // a type without a designation
    ASSERT_TRUE(Draw(kCadIntelliCad));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->point, (Point3{11000, 2000, 3000}));
    EXPECT_EQ(blocks[0]->layer, "KVX_LUMINAIRES") << "Add failed, Item found the layer";
    // The first 22 characters end just after "-1 -1 ", so the numbers behind them are not checked
    // here.
    EXPECT_EQ(blocks[0]->attributes[0].text.substr(0, 22), "0 0 0 0 -50 -50 -1 -1 ");
    EXPECT_EQ(blocks[0]->attributes[1].text, "X") << "an empty label leaves the block's default";
    EXPECT_EQ(drawing.commands, (std::vector<std::string>{"_-layer _n KVX_IZO\n_s KVX_IZO\n\n", "_regen\n"}));
}

TEST_F(CadDrawingTest, TiltedLuminairesTurnInOppositeSensesByFamily) {
    model::CLampSystem& s = AddSystem({{1, 2, 3}});
    s.GeneralOrientation = 1;
    const double t = 30 * kPi / 180;
    // A unit vector: sin 30 = 0.5 along x and cos 30 = 0.866 downwards.
    s.Luminaires[0].OpticalAxis = {std::sin(t), 0, -std::cos(t)};  // tilted 30 degrees towards +x
    s.Luminaires[0].C0Axis = {0, 1, 0};
    // With this set the block is expected at z = 0 although the luminaire hangs at 3 m.
    doc->Settings.Export0 = 1;
    ASSERT_TRUE(Draw(kCadAutoCad));
    // Both draws land in one drawing: blocks[0] comes from the AutoCAD type, blocks[1] from the
    // IntelliCAD type.
    ASSERT_TRUE(Draw(kCadIntelliCad));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->point[2], 0) << "at the room's base height";
    EXPECT_NEAR(blocks[0]->normal[0], -0.5, 1e-6) << "the block's normal points against the optical axis";
    EXPECT_NEAR(blocks[0]->normal[2], std::cos(t), 1e-6);
    EXPECT_NEAR(blocks[1]->normal[0], 0.5, 1e-6) << "the other sense about y";
}

TEST_F(CadDrawingTest, FailuresBeforeAndDuringTheDrawing) {
    AddSystem({{1, 1, 3}, {2, 1, 3}});
    // Registered but without a running object, which is the state the first check needs.
    automation.registered[state.cadProgId] = true;
    state.kind = kCadAutoCad;
    doc->RebuildLuminaireLampList();
    {
        // The channel is built by hand because Draw would start the program first.
        AcadDrawingChannel channel(*doc, state, windows, automation);
        EXPECT_EQ(DrawRoom({*doc, room, view}, channel).MessageId(), 61857) << "nothing running";
    }
    // The program runs but has no document, so asking it for the active one throws.
    drawing.open = false;
    EXPECT_EQ(Draw(kCadAutoCad).MessageId(), 61858);
    EXPECT_EQ(Draw(kCadIntelliCad).MessageId(), 61858);
    EXPECT_TRUE(drawing.entities.empty());

    drawing.open = true;
    drawing.blocks.clear();  // the program knows no such block
    const Status unknown = Draw(kCadAutoCad);
    EXPECT_EQ(unknown.Message(), "Blok PKN35 nebyl nalezen.");
    EXPECT_TRUE(drawing.commands.empty()) << "the drawing stopped at the first insertion";

    // The program refuses the drawing's model space: told, nothing drawn, no crash.
    drawing.blocks["PKN35"] = {{"SVITIDLO", "?"}, {"POPIS", "X"}};
    // The two families give the model space different ids, so each is refused under its own.
    for (const std::int32_t modelSpace : {acad::kModelSpace, icad::kModelSpace}) {
        char call[32];
        // The text must match what the fake's Invoke builds, including the upper-case hexadecimal,
        // or nothing is refused.
        std::snprintf(call, sizeof call, "Doc.%X", static_cast<unsigned>(modelSpace));
        // Assignment replaces the list, so only the current family's call is refused in each
        // round.
        drawing.refusedCalls = {call};
        const Status refused = Draw(modelSpace == acad::kModelSpace ? kCadAutoCad : kCadIntelliCad);
        EXPECT_EQ(refused.Message(), "Call refused") << call;
    }
    drawing.refusedCalls.clear();
    EXPECT_TRUE(drawing.entities.empty());

    drawing.blocks["PKN35"] = {{"SVITIDLO", ""}};  // one attribute only
    ASSERT_TRUE(Draw(kCadAutoCad));
    EXPECT_EQ(Blocks().size(), 2u);
    // One line for each of the two luminaires, and none from the failed draws above: a missing
    // attribute is logged and the drawing goes on.
    EXPECT_EQ(recording.log.lines.size(), 2u);
    EXPECT_EQ(recording.log.lines[0].find("Blok PKN35 nemá oba atributy"), 0u);
}

TEST_F(CadDrawingTest, TaskAreasGiveLabelsGlareMarksOrIsolines) {
    view.ShowLuminaires = 0;
    model::CWorkSystem area = test::RampArea({"150", "250"});
    area.ViewSettings.ShowIsolines = 1;
    area.ViewSettings.ShowPointValues = 1;
    room.WorkSystems.push_back(area);
    ASSERT_TRUE(Draw(kCadAutoCad));
    EXPECT_EQ(drawing.Count(FakeEntity::Kind::Line), 4u) << "two levels, two segments each";
    for (const FakeEntity& e : drawing.entities) {
        if (e.kind != FakeEntity::Kind::Line) continue;
        EXPECT_EQ(e.layer, "KVX_IZO");
        EXPECT_EQ(e.point[2], 0) << "at the origin's height";
        // The isolines cross the area 1.5 m and 2.5 m from the origin at x = 10 m.
        EXPECT_TRUE(e.point[0] == 11500 || e.point[0] == 12500) << e.point[0];
    }
    ASSERT_GE(drawing.commands.size(), 4u);
    EXPECT_EQ(drawing.commands[0], "_-layer _n KVX_TEXTS_94\n_s KVX_TEXTS_94\n\n");
    // The first label sits at the area's corner, so its x is the origin's 10 m, and its z of 850
    // differs from the isolines' 0.
    EXPECT_EQ(drawing.commands[2], "_-text _m 10000.000000,0.000000,850.000000 100 0 0.00\r");
    EXPECT_EQ(drawing.commands.size(), 2u + 15u + 3u) << "layer, colour, 15 labels, isoline layer, colour, redraw";

    // Results no longer current: nothing of the area.
    drawing = FakeDrawing();
    room.ResultsValid = 0;
    ASSERT_TRUE(Draw(kCadAutoCad));
    EXPECT_EQ(drawing.commands, (std::vector<std::string>{"_redraw\n"}));
}

TEST_F(CadDrawingTest, GlareMarksReplaceIsolinesAndScaleZeroDropsLabels) {
    view.ShowLuminaires = 0;
    model::CWorkSystem ugr = test::RampArea({"150", "250"});
    ugr.QuantityCode = 89;
    // Both options are switched on; the glare marks must win and no line may appear.
    ugr.ViewSettings.ShowGlareMarks = 1;
    ugr.ViewSettings.ShowIsolines = 1;
    ugr.ViewCount = 1;
    for (auto& p : ugr.Points) p.UGRByDirection = {22};
    room.WorkSystems.push_back(ugr);
    ASSERT_TRUE(Draw(kCadIntelliCad));
    EXPECT_EQ(drawing.Count(FakeEntity::Kind::Line), 0u);
    ASSERT_GE(drawing.commands.size(), 5u);
    EXPECT_EQ(drawing.commands[1], "_layer _n KVX_GLAREMARKS\n_s KVX_GLAREMARKS\n\n");
    EXPECT_EQ(drawing.commands[3].substr(0, 9), "_text _tl");
    EXPECT_EQ(drawing.commands[drawing.commands.size() - 2], "_color _bylayer\n");

    // The same area's isolines when glare marks are off; no labels at scale 0.
    drawing = FakeDrawing();
    // The area in the room is changed, not the local `ugr`, which was copied in when it was
    // pushed.
    room.WorkSystems[0].ViewSettings.ShowGlareMarks = 0;
    room.WorkSystems[0].QuantityCode = 94;
    // More levels give enough segments for at least one label, since every fifth gets one.
    room.WorkSystems[0].ViewSettings.IzoE = {"150", "160", "170", "180", "190", "250"};
    doc->Header().DxfScale = 0;
    ASSERT_TRUE(Draw(kCadIntelliCad));
    EXPECT_GE(drawing.Count(FakeEntity::Kind::Line), 5u);
    EXPECT_EQ(drawing.Count(FakeEntity::Kind::Text), 0u);
    // The same area again, now with a scale, so the labels depend on the scale alone.
    doc->Header().DxfScale = 50;
    drawing = FakeDrawing();
    ASSERT_TRUE(Draw(kCadIntelliCad));
    EXPECT_GE(drawing.Count(FakeEntity::Kind::Text), 1u) << "a label every fifth segment";
}

}  // namespace
}  // namespace orvia::cad
