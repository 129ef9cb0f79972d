// Luminaires read back from a CAD drawing by automation against the fake
// CAD program, including a drawing made by our own drawing channels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "cad/automation_drawing.h"
#include "cad/automation_import.h"
#include "cad/tests/fake_cad.h"
#include "cad/tests/fake_cad_drawing.h"
#include "document/tests/doc_fixture.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

using document::test::DocFixture;
using model::CVector;

// The turn is the rotation plus 90 degrees, with 360 taken off only above 360: 300 gives 390 and
// so 30, while 270 gives 360 and stays. The rotation goes in as radians and the turn comes out in
// degrees.
TEST(AutomationImport, TurnOfABlock) {
    EXPECT_NEAR(TurnOfRotation(model::DegToRad(300)), 30, 1e-9);
    EXPECT_NEAR(TurnOfRotation(model::DegToRad(270)), 360, 1e-9) << "exactly 360 is not reduced";
    EXPECT_NEAR(TurnOfRotation(0), 90, 1e-9);
}

// Sets up a document with two luminaires and two lamps, an empty room, and a fake drawing that can
// be offered as the running program of either family.
class AutomationImportTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        loader.AddLuminaire(1, 7).Source = "2-3";
        // Records 7 and 8 share the block "35", so a block's name cannot tell them apart and the
        // import has to go by the identification text.
        loader.luminaires[{1, 7}].Block = "35";
        loader.AddLuminaire(1, 8).Source = "2-3";
        loader.luminaires[{1, 8}].Block = "35";
        loader.AddLamp(2, 3, 5000);
        loader.AddLamp(2, 5, 3000);
        loader.legendCodes = {"1-8"};
        loader.legendNames = {"A2"};
        doc->LoadLegendLamps();
        doc->Settings.Unitmm = 1;
        // In millimetres the room covers x from 10000 to 20000 and y from 0 to 6000; the block
        // positions in the tests are chosen against these bounds.
        room.Origin = {10, 0, 0};
        room.Length = 10;
        room.Width = 6;
        room.LampSystems.clear();
        room.WorkSystems.clear();
        state.mainWindow = 5;
    }

    // Registers the family's program and puts the fake drawing behind it as the running instance.
    // The optional step runs last and can still change the drawing.
    void Run(bool icadType, std::function<void(FakeDrawing&)> prepare = {}) {
        const std::string progId = icadType ? state.icadProgId : state.cadProgId;
        automation.registered[progId] = true;
        automation.running[progId] = drawing.Application(icadType ? CadFamily::IntelliCad : CadFamily::AutoCad);
        if (prepare) prepare(drawing);
    }
    // Calls Run first, so the drawing is offered anew under the right family even when the test
    // has just used the other one.
    Status Import(bool icadType) {
        Run(icadType);
        const RecordByCode byCode = [this](long w, long c) { return doc->FindRecordByCode(w, c); };
        return icadType ? ImportCadLuminaires(*doc, room, state, windows, automation, byCode)
                        : ImportCadBlockReferences(*doc, room, state, windows, automation, byCode);
    }

    model::CRoom room;
    FakeDrawing drawing;
    FakeWindowSystem windows;
    FakeAutomation automation;
    CadConnection state;
};

// Draws the room through the channel of the family, then imports it into
// an empty copy of the room: numbers, positions and C0 axes come back.
TEST_F(AutomationImportTest, DrawThenImportRestoresTheLuminaires) {
    // Builds a system with one luminaire per position, all with the same C0 axis. The list must
    // not be empty, since its first point becomes the system's origin.
    auto system = [&](int record, std::vector<CVector> at, CVector c0) {
        model::CLampSystem s = SystemWith(record, 3);
        s.Luminaires.clear();
        for (const CVector& p : at) {
            model::COneLampSystem one;
            one.Position = p;
            one.C0Axis = c0;
            s.Luminaires.push_back(one);
        }
        s.Origin = at[0];
        return s;
    };
    // The two systems differ in record, height and C0 axis, one along y and one at 0.5 radians, so
    // a mix-up between them would show.
    room.LampSystems = {system(7, {{1.25, 2, 2.8}, {3.5, 2, 2.8}}, {0, 1, 0}),
                        system(8, {{6, 4.5, 2.5}}, {std::cos(0.5), std::sin(0.5), 0})};
    for (bool icadType : {false, true}) {
        // A new drawing for each family keeps the blocks of the first pass out of the second.
        drawing = FakeDrawing();
        drawing.blocks["PKN35"] = {{"SVITIDLO", ""}, {"POPIS", ""}};
        const std::vector<model::CLampSystem> drawn = room.LampSystems;
        doc->RebuildLuminaireLampList();
        Run(icadType);
        model::CViewSettings view;
        if (icadType) {
            IcadDrawingChannel channel(*doc, state, windows, automation);
            ASSERT_TRUE(DrawRoom({*doc, room, view}, channel));
        } else {
            AcadDrawingChannel channel(*doc, state, windows, automation);
            ASSERT_TRUE(DrawRoom({*doc, room, view}, channel));
        }
        // Both extra blocks carry a well-formed identification text. This one stands at x 0, left
        // of the room's start at 10000, so only its place can rule it out; the one below stands
        // inside the room and has to be told by its block name or attribute tag.
        drawing.AddBlock("PKN35", {0, 0, 0}, 0, {"0 0 0 0 -50 -50 -1 -1 1 7 2 3"});  // outside the room
        drawing.blocks["DVERE"] = {{"CISLO", "0 0 0 0 -50 -50 -1 -1 1 7 2 3"}};
        drawing.AddBlock("DVERE", {12000, 1000, 0}, 0, {});  // not a luminaire block

        // Emptied before the import, so whatever the room holds afterwards was read from the
        // drawing.
        room.LampSystems.clear();
        ASSERT_TRUE(Import(icadType)) << icadType;
        ASSERT_EQ(room.LampSystems.size(), 2u) << icadType;
        for (std::size_t s = 0; s < 2; ++s) {
            const model::CLampSystem& got = room.LampSystems[s];
            EXPECT_EQ(got.LuminaireRecord, drawn[s].LuminaireRecord);
            EXPECT_EQ(got.LampDatabase, 2);
            EXPECT_EQ(got.LampRecord, 3);
            ASSERT_EQ(got.Luminaires.size(), drawn[s].Luminaires.size());
            for (std::size_t i = 0; i < got.Luminaires.size(); ++i) {
                const auto& a = got.Luminaires[i];
                const auto& b = drawn[s].Luminaires[i];
                // Positions make the whole way there and back: 1.25 is drawn at (1.25 + 10) * 1000
                // = 11250 and has to return as 1.25 from the room's origin.
                EXPECT_NEAR(a.Position.x, b.Position.x, 1e-9);
                EXPECT_NEAR(a.Position.y, b.Position.y, 1e-9);
                EXPECT_NEAR(a.Position.z, b.Position.z, 1e-9);
                EXPECT_NEAR(a.C0Axis.x, b.C0Axis.x, 1e-6) << icadType;
                EXPECT_NEAR(a.C0Axis.y, b.C0Axis.y, 1e-6) << icadType;
                EXPECT_EQ(a.OpticalAxis, (CVector{0, 0, -1}));
            }
        }
        EXPECT_EQ(doc->UndoStack.back().LampSystems.size(), 0u) << "the snapshot holds the room before";
        EXPECT_EQ(room.ResultsValid, 0);
        // Puts the drawn systems back so that the second family starts from the same room.
        room.LampSystems = drawn;
    }
}

TEST_F(AutomationImportTest, AFailureMidImportLeavesTheRoomAsItWas) {
    room.LampSystems = {SystemWith(8, 3)};
    const std::vector<model::CLampSystem> before = room.LampSystems;
    drawing.blocks["PKN35"] = {{"SVITIDLO", ""}, {"POPIS", ""}};
    drawing.AddBlock("PKN35", {11000, 1000, 2800}, 0, {"0 0 0 0 -50 -50 -1 -1 1 7 2 3"});
    drawing.AddBlock("PKN35", {12000, 1000, 2800}, 0, {"0 0 0 0 -50 -50 -1 -1 1 7 2 3"});
    // The second block is the unreadable one, so the import fails after it has already met a good
    // block. Neither the room nor the undo stack may show a trace of that first block.
    drawing.entities[1].unreadable = true;
    for (bool icadType : {false, true}) {
        const Status s = Import(icadType);
        EXPECT_EQ(s.Message(), "Objekt je poškozen.");
        EXPECT_EQ(room.LampSystems, before);
        EXPECT_TRUE(doc->UndoStack.empty());
    }

    FakeAutomation none;
    // Registered but not running gives 61857. The import ends before it needs a record, so an
    // empty lookup function is enough here.
    none.registered[state.cadProgId] = true;
    EXPECT_EQ(ImportCadBlockReferences(*doc, room, state, windows, none, {}).MessageId(), 61857);
    // The program runs but has no drawing open, which both families report as 61858.
    drawing.open = false;
    EXPECT_EQ(Import(false).MessageId(), 61858);
    EXPECT_EQ(Import(true).MessageId(), 61858);
    EXPECT_EQ(room.LampSystems, before);
}

TEST_F(AutomationImportTest, IntelliCadSelectionSetIsMadeAfreshAndTiltedBlocksKeepTheirAxis) {
    drawing.blocks["PKN35"] = {{"SVITIDLO", ""}, {"POPIS", ""}};
    const std::size_t b = drawing.AddBlock("PKN35", {11000, 1000, 2800}, 0, {"0 0 0 0 -50 -50 -1 -1 1 7 2 3"});
    // A tilted normal. The IntelliCAD import gives a vertical axis all the same, while the AutoCAD
    // import gives the reversed normal, (-0.2, 0, -0.98).
    drawing.entities[b].normal = {0.2, 0, 0.98};
    drawing.selectionSets["Orvia"] = {};  // an earlier version's import left it
    ASSERT_TRUE(Import(true));
    ASSERT_TRUE(Import(true)) << "each import adds a set of a name of its own";
    // The set that was there before and one from each of the two imports make three.
    EXPECT_EQ(drawing.selectionSets.size(), 3u);
    // Nothing but the interface's own calls: no lookup or removal of a set.
    for (const std::string& call : drawing.calls) EXPECT_EQ(call.find("SelectionSets.0"), std::string::npos) << call;
    for (const std::string& call : drawing.calls) EXPECT_EQ(call.find(".60020010"), std::string::npos) << call;
    EXPECT_EQ(room.LampSystems[0].Luminaires[0].OpticalAxis, (CVector{0, 0, -1})) << "no tilt on this path";
    // The block's 11000 is 11 metres, less the origin's 10. The height is 2800 / 1000, as the
    // origin lies at 0.
    EXPECT_NEAR(room.LampSystems[0].Luminaires[0].Position.x, 1, 1e-12);
    EXPECT_NEAR(room.LampSystems[0].Luminaires[0].Position.z, 2.8, 1e-12);

    // The room is not emptied first, so finding the tilted axis at index 0 also shows that an
    // import replaces the systems of the one before.
    ASSERT_TRUE(Import(false));
    EXPECT_EQ(room.LampSystems[0].Luminaires[0].OpticalAxis, (CVector{-0.2, 0, -0.98}));
    EXPECT_EQ(room.LampSystems[0].GeneralOrientation, 1);
}

// The second family lets the program write the blocks into the extraction
// output by the commands it is sent; the fake writes the SDF lines of its
// luminaire blocks when the extraction command arrives.
TEST_F(AutomationImportTest, SecondFamilyImportsByAttributeExtraction) {
    drawing.blocks["PKN35"] = {{"SVITIDLO", ""}, {"POPIS", ""}};
    drawing.AddBlock("PKN35", {11000, 1000, 2800}, 0, {"0 0 0 0 -50 -50 -1 -1 1 7 2 3"});
    drawing.AddBlock("PKN35", {12500, 1000, 2800}, 0, {"0 0 0 0 -50 -50 -1 -1 1 7 2 3"});
    std::string output;
    drawing.onCommand = [&](const std::string& command) {
        // The other commands of the sequence pass without effect; only the extraction writes a
        // file.
        if (command.rfind("_-attext _e _p  _s \"", 0) != 0) return;
        // The second quoted path is the output.
        const std::size_t open = command.find('"', command.find('"', command.find('"') + 1) + 1);
        // Two quotes enclose the first path, so the third opens the second path, and the text up
        // to the fourth is taken.
        output = command.substr(open + 1, command.find('"', open + 1) - open - 1);
        // Opened as binary so that the CR LF in the format reaches the file unchanged on every
        // platform.
        std::ofstream out(output, std::ios::binary);
        // Each line has fixed columns: 48 characters of identification text, then x, y, z and the
        // rotation at 16 each, 112 in all. Every entity is written, whatever was selected.
        for (const FakeEntity& e : drawing.entities)
            out << Format("%-48s%16.3f%16.3f%16.3f%16.3f\r\n", e.attributes[0].text.c_str(), e.point[0], e.point[1],
                          e.point[2], e.rotation);
    };
    state.kind = kCadSecondFamily;
    state.secondFamily = 1;
    automation.registered[state.cadProgId] = true;
    automation.running[state.cadProgId] = drawing.Application(CadFamily::AutoCad, true);
    const RecordByCode byCode = [this](long w, long c) { return doc->FindRecordByCode(w, c); };
    ASSERT_TRUE(ImportCadLuminairesByAttext(*doc, room, state, windows, automation, byCode));
    ASSERT_EQ(drawing.commands.size(), 4u);
    // The selection box is the room in millimetres: x from 10 * 1000 to (10 + 10) * 1000, and y
    // from 0 to 6 * 1000.
    EXPECT_EQ(drawing.commands[0], "_select _c 10000.000,0.000,0.000 20000.000,6000.000,100000000.000\n\n");
    // Filled only when the extraction command matched the expected beginning, so this shows that
    // the command was really sent.
    EXPECT_FALSE(output.empty());
    ASSERT_EQ(room.LampSystems.size(), 1u);
    ASSERT_EQ(room.LampSystems[0].Luminaires.size(), 2u);
    // 12500 / 1000 - 10 = 2.5.
    EXPECT_NEAR(room.LampSystems[0].Luminaires[1].Position.x, 2.5, 1e-9);
    EXPECT_NEAR(room.LampSystems[0].Luminaires[1].Position.z, 2.8, 1e-9);

    // With the drawing closed the import fails, and the two luminaires of the earlier import have
    // to stay in the room.
    drawing.open = false;
    EXPECT_EQ(ImportCadLuminairesByAttext(*doc, room, state, windows, automation, byCode).MessageId(), 61858);
    EXPECT_EQ(room.LampSystems[0].Luminaires.size(), 2u);
}

}  // namespace
}  // namespace orvia::cad
