// The luminaire import by attribute extraction through the command window
// of the simulated program: the commands it types, the blocks of the
// drawing it reads back, and the room kept whole when the program fails.
#include <gtest/gtest.h>

#include "cad/attribute_extraction.h"
#include "cad/cad_session.h"
#include "cad/line_dxf.h"
#include "cad/tests/lt_simulator.h"
#include "document/tests/doc_fixture.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

using model::CVector;

// A luminaire block of the drawing, as the drawing channels insert it.
LtSimulator::Entity Block(CVector at, double rotation, const std::string& text) {
    return {"INSERT", "KVX_LUMINAIRES", {at}, "", "PKN35", 100, rotation, {{"SVITIDLO", text}, {"POPIS", ""}}};
}

class LtImportTest : public document::test::DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        loader.AddLuminaire(1, 7).Source = "2-3";
        loader.AddLamp(2, 3, 5000);
        doc->Settings.Unitmm = 1;
        room.Origin = {10, 0, 0};
        room.Length = 10;
        room.Width = 6;
        ASSERT_TRUE(session.Open(true));
    }
    Status Import() {
        return ImportByAttributeExtraction(*doc, room, session, true, PrivateTempFolder(), [](long, long) { return 0L; });
    }
    LtSimulator sim;
    LtSession session{sim.windows, sim.mainWindow, false, LineDxfPath()};
    model::CRoom room;
};

TEST_F(LtImportTest, BlocksInTheRoomsBoxReplaceItsSystems) {
    const std::string text = "0 0 0 0 -50 -50 -1 -1 1 7 0 0";
    sim.drawing = {Block({12500, 3000, 2800}, 300, text), Block({30000, 3000, 2800}, 0, text),
                   Block({14000, 1000, 2800}, 0, text)};
    ASSERT_TRUE(Import());
    const std::string folder = PrivateTempFolder();
    const std::vector<std::string> expected = {
        "_select _c 10000.000,0.000,0.000 20000.000,6000.000,100000000.000\n\n", "_filedia 0 ",
        "_-attext _o _p  _s \"" + folder + "/Orvia.txt\"\n\"" + folder + "/OrviaExt.txt\"\n", "_filedia 1 "};
    EXPECT_EQ(sim.transcript, expected);
    EXPECT_EQ(sim.windows.sleeps.size(), 2u) << "one poll after the selection, one after the extraction";
    ASSERT_EQ(room.LampSystems.size(), 1u) << "the block beyond the room is not selected";
    const model::CLampSystem& s = room.LampSystems[0];
    EXPECT_EQ(s.LuminaireCount, 2);
    EXPECT_NEAR(s.Luminaires[0].Position.x, 2.5, 1e-12);
    EXPECT_NEAR(s.Luminaires[0].Position.y, 3.0, 1e-12);
    EXPECT_NEAR(s.Luminaires[0].Position.z, 2.8, 1e-12);
    EXPECT_EQ(s.Rotation, 390);
    EXPECT_NEAR(s.Luminaires[1].Position.x, 4.0, 1e-12);
}

TEST_F(LtImportTest, AProgramThatFailsLeavesTheRoomAsItWas) {
    room.LampSystems.resize(2);
    const auto before = room.LampSystems;
    sim.drawing = {Block({12500, 3000, 2800}, 0, "0 0 0 0 -50 -50 -1 -1 1 7 0 0")};
    sim.refused = {"_filedia 0"};  // the extraction would open a file dialog and write nothing
    EXPECT_EQ(Import().MessageId(), 61446);
    sim.refused.clear();
    sim.hung = true;  // the selection never ends
    session.Channel().limits.prompt = std::chrono::milliseconds(4000);
    EXPECT_EQ(Import().MessageId(), 63943);
    EXPECT_EQ(room.LampSystems, before);
    EXPECT_TRUE(doc->UndoStack.empty());
}

}  // namespace
}  // namespace orvia::cad
