#include "cad/room_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cad/tests/ramp_area.h"
#include "document/tests/doc_fixture.h"
#include "platform/archive.h"

namespace orvia::cad {
namespace {

using document::test::DocFixture;
using model::CVector;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The part of the file from its ENTITIES section on.
std::string Entities(const std::string& dxf) { return dxf.substr(dxf.find("ENTITIES\r\n")); }
// The block definitions.
std::string Blocks(const std::string& dxf) {
    const std::size_t start = dxf.find("BLOCKS\r\n");
    return dxf.substr(start, dxf.find("ENTITIES\r\n") - start);
}

// The values of the groups with the code, in file order.
std::vector<std::string> GroupValues(const std::string& dxf, const std::string& code) {
    std::vector<std::string> values;
    const std::string key = "\r\n" + code + "\r\n";
    for (std::size_t at = dxf.find(key); at != std::string::npos; at = dxf.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        values.push_back(dxf.substr(start, dxf.find("\r\n", start) - start));
    }
    return values;
}

class RoomExportTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        luminaires::CLuminaire& l = loader.AddLuminaire(1, 7);
        l.Block = "35";  // the document adds the prefix "PKN"
        l.Length = 1.2;
        l.Width = 0.3;
        l.Height = 0.1;
        luminaires::CLuminaire& round = loader.AddLuminaire(1, 8);
        round.Block = "";
        round.Length = round.Width = 0.4;
        round.Height = 0.2;
        round.ShapeFlag = 1;
        loader.AddLamp(2, 3, 5000);
        doc->Settings.Unitmm = 1;
        doc->Header().DxfScale = 50;
        room.Origin = {10, 0, 0};
        room.LampSystems.clear();
        room.WorkSystems.clear();  // a new room has a task area of its own
        view.ShowLuminaires = 1;
        view.ShowIsolines = 0;
    }

    model::CLampSystem& AddSystem(int record, std::vector<CVector> positions) {
        model::CLampSystem& s = room.LampSystems.emplace_back(SystemWith(record, 3));
        s.Luminaires.clear();
        for (const CVector& p : positions) {
            model::COneLampSystem one;
            one.Position = p;
            one.OpticalAxis = {0, 0, -1};
            one.C0Axis = {0, 1, 0};
            s.Luminaires.push_back(one);
        }
        return s;
    }

    model::CWorkSystem& AddRampArea(std::vector<std::string> levels) {
        return room.WorkSystems.emplace_back(test::RampArea(std::move(levels)));
    }

    RoomExport Input() { return {*doc, room, view}; }

    model::CRoom room;
    model::CViewSettings view;
};

TEST_F(RoomExportTest, ScriptInsertsTheBlockAtTheRoomPoint) {
    AddSystem(7, {{1.25, 0, 2.8}});
    EXPECT_EQ(ExportScriptText(Input()),
              "_layer _n KVX_LUMINAIRES _s KVX_LUMINAIRES \r\n"
              "_-insert PKN35 11250.000,0.000,2800.000 100 100 0 \r\n");
}

TEST_F(RoomExportTest, ScriptWithNothingShownIsEmptyAndWithoutSystemsOnlyTheLayer) {
    AddSystem(7, {{1.25, 0, 2.8}});
    view.ShowLuminaires = 0;
    EXPECT_EQ(ExportScriptText(Input()), "");
    view.ShowLuminaires = 1;
    room.LampSystems.clear();
    EXPECT_EQ(ExportScriptText(Input()), "_layer _n KVX_LUMINAIRES _s KVX_LUMINAIRES \r\n");
}

TEST_F(RoomExportTest, SwitchedOffSystemsAndLuminairesAreLeftOut) {
    model::CLampSystem& off = AddSystem(7, {{1, 1, 2.8}});
    off.Excluded = 1;
    model::CLampSystem& partly = AddSystem(7, {{2, 1, 2.8}, {3, 1, 2.8}});
    partly.Luminaires[0].Off = 1;
    const std::string script = ExportScriptText(Input());
    EXPECT_EQ(Count(script, "_-insert"), 1);
    EXPECT_NE(script.find("13000.000,1000.000"), std::string::npos);
    const std::string dxf = ExportDxfText(Input());
    EXPECT_EQ(Count(dxf, "LINE\r\n"), 12) << "one box";
    EXPECT_EQ(Count(dxf, "INSERT\r\n"), 1);
}

TEST_F(RoomExportTest, LuminaireWithoutBlockIsLoggedAndLeftOut) {
    AddSystem(8, {{1, 1, 2.8}});
    AddSystem(7, {{2, 1, 2.8}});
    const std::string script = ExportScriptText(Input());
    EXPECT_EQ(Count(script, "_-insert"), 1);
    ASSERT_EQ(recording.log.lines.size(), 1u);
    EXPECT_EQ(recording.log.lines[0], "Není definováno v databázi jméno bloku svítidla T8 !");
}

TEST_F(RoomExportTest, SystemWithoutLuminaireIsLeftOutNotReadFromTheCache) {
    // A system whose numbers are unset: the cache index stays -1.
    model::CLampSystem& none = AddSystem(7, {{1, 1, 2.8}});
    none.LuminaireRecord = 0;
    doc->LuminaireCache.emplace_back();  // what index -1 must never reach past
    EXPECT_EQ(ExportScriptText(Input()), "_layer _n KVX_LUMINAIRES _s KVX_LUMINAIRES \r\n");
    const std::string dxf = ExportDxfText(Input());
    EXPECT_EQ(Count(dxf, "BLOCK\r\n"), 0);
    EXPECT_EQ(Entities(dxf), "ENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

// The outline lies in the block, in the frame of a luminaire aimed down
// and not turned (C along x, C0 along y); the insertion turns it.
TEST_F(RoomExportTest, BoxRisesAgainstTheOpticalAxisInsideItsBlock) {
    model::CLampSystem& s = AddSystem(7, {{2.5, 1, 3}});
    s.Luminaires[0].C0Axis = {1, 0, 0};  // C = A x B = (0, -1, 0): the length runs along -y
    const std::string dxf = ExportDxfText(Input());
    const std::string blocks = Blocks(dxf);
    ASSERT_EQ(Count(blocks, "LINE\r\n"), 12);
    EXPECT_EQ(GroupValues(blocks, "  2")[0], "PKN35");
    // P0 = -(L C + W B) / 2 in millimetres; P1 = P0 + L C; the second line
    // runs up to P1' = P1 - H A, 100 mm higher.
    const auto xs = GroupValues(blocks, " 10"), ys = GroupValues(blocks, " 20"), zs = GroupValues(blocks, " 30");
    EXPECT_EQ(xs[1] + " " + ys[1] + " " + zs[1], "-600.000000 -150.000000 0.000000");
    EXPECT_EQ(GroupValues(blocks, " 11")[0] + " " + GroupValues(blocks, " 21")[0], "600.000000 -150.000000");
    EXPECT_EQ(GroupValues(blocks, " 31")[1], "100.000000");
    EXPECT_EQ(GroupValues(blocks, " 62")[0], "4");

    // The insert: at the luminaire in room coordinates, turned by 270
    // degrees (C along -y), the identification text, then the label.
    const std::string entities = Entities(dxf);
    EXPECT_EQ(GroupValues(entities, "  8")[0], "KVX_LUMINAIRES");
    EXPECT_EQ(GroupValues(entities, " 10")[0] + " " + GroupValues(entities, " 20")[0] + " " +
                  GroupValues(entities, " 30")[0],
              "2500.000000 1000.000000 3000.000000");
    EXPECT_EQ(GroupValues(entities, " 50")[0], "270.000000");
    EXPECT_EQ(GroupValues(entities, "  2"), (std::vector<std::string>{"PKN35", "SVITIDLO", "POPIS"}));
    EXPECT_EQ(GroupValues(entities, "  1")[0], "0 0 0 0 -50 -50 -1 -1 1 7 2 3");
    EXPECT_EQ(Count(entities, "210\r\n"), 0) << "aimed straight down: no normal";
}

// A luminaire aimed off the vertical: its block lies in the plane against
// the optical axis, the point in that plane's coordinates.
TEST_F(RoomExportTest, ATiltedLuminairesBlockLiesInItsOwnPlane) {
    model::CLampSystem& s = AddSystem(7, {{2, 1, 3}});
    s.Luminaires[0].OpticalAxis = {1, 0, 0};  // aimed along x
    s.Luminaires[0].C0Axis = {0, 0, 1};
    const std::string entities = Entities(ExportDxfText(Input()));
    // Normal (-1, 0, 0); by the arbitrary axis rule Ax = (0, -1, 0) and
    // Ay = (0, 0, 1): the point (2000, 1000, 3000) is (-1000, 3000, -2000).
    EXPECT_EQ(GroupValues(entities, "210")[0] + " " + GroupValues(entities, "220")[0] + " " +
                  GroupValues(entities, "230")[0],
              "-1.000000 0.000000 0.000000");
    EXPECT_EQ(GroupValues(entities, " 10")[0] + " " + GroupValues(entities, " 20")[0] + " " +
                  GroupValues(entities, " 30")[0],
              "-1000.000000 3000.000000 -2000.000000");
    // C = A x B = (0, -1, 0) = Ax: no turn in the plane.
    EXPECT_EQ(GroupValues(entities, " 50")[0], "0.000000");
}

// A system whose light source cannot be loaded is told once, not once per
// luminaire; its luminaires are drawn all the same.
TEST_F(RoomExportTest, AMissingLightSourceIsToldOncePerSystem) {
    model::CLampSystem& s = AddSystem(7, {{1, 1, 3}, {2, 1, 3}, {3, 1, 3}});
    s.LampRecord = 0;  // "Není vybrán světelný zdroj !"
    const std::string dxf = ExportDxfText(Input());
    EXPECT_EQ(Count(dxf, "INSERT\r\n"), 3);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, "Není vybrán světelný zdroj !");
    EXPECT_EQ(GroupValues(Entities(dxf), "  1")[0], "0 0 0 0 -50 -50 -1 -1 1 7 2 0");
}

TEST_F(RoomExportTest, RoundLuminaireIsACylinderOfThreeLinesPerStep) {
    AddSystem(8, {{1, 1, 3}});
    doc->Settings.CylIncrement = 30;
    EXPECT_EQ(Count(ExportDxfText(Input()), "LINE\r\n"), 39);
    doc->Settings.CylIncrement = 7;  // 0 to 357 degrees: the circle stays open
    EXPECT_EQ(Count(ExportDxfText(Input()), "LINE\r\n"), 156);
    doc->Settings.CylIncrement = 0.2;  // set by hand below the range: one degree, not an endless loop
    EXPECT_EQ(Count(ExportDxfText(Input()), "LINE\r\n"), 3 * 361);
}

TEST_F(RoomExportTest, IsolinesWithALabelEveryFifthSegmentAcrossLevels) {
    view.ShowLuminaires = 0;
    view.ShowIsolines = 1;
    view.ShowE = 1;
    // Each crossed level is one line of two segments along y; 1000 is not
    // crossed and keeps the count: the fifth segment is the first of 250.
    AddRampArea({"50", "150", "1000", "250", "350"});
    const std::string dxf = Entities(ExportDxfText(Input()));
    EXPECT_EQ(Count(dxf, "LINE\r\n"), 8);
    EXPECT_EQ(Count(dxf, "TEXT\r\n"), 1);
    EXPECT_EQ(GroupValues(dxf, "  1"), std::vector<std::string>{"250"});
    EXPECT_EQ(GroupValues(dxf, " 62"), (std::vector<std::string>{"3", "3", "3", "3", "3", "7", "3", "3", "3"}));
    // Beside the vertical segment at x = 2.5 m, DxfScale (50) to its left;
    // room coordinates, no origin.
    EXPECT_EQ(GroupValues(dxf, " 11")[5], "2450.000000");
    EXPECT_EQ(GroupValues(dxf, " 40"), std::vector<std::string>{"100.0"});

    const std::string script = ExportScriptText(Input());
    EXPECT_EQ(script.rfind("_layer _n KVX_IZO _s KVX_IZO \r\n_line 10500.000,", 0), 0u) << script;
    EXPECT_EQ(Count(script, "_line "), 8);
    EXPECT_EQ(Count(script, "_-text _c 12450,"), 1) << "origin added to the label too";

    room.WorkSystems[0].Excluded = 1;
    EXPECT_EQ(Count(ExportDxfText(Input()), "LINE\r\n"), 0);
    room.WorkSystems[0].Excluded = 0;
    view.ShowE = 0;  // the view does not show illuminance areas
    EXPECT_EQ(Count(ExportScriptText(Input()), "_line "), 0);
}

TEST_F(RoomExportTest, FailedWriteLeavesTheFileAndNamesIt) {
    const std::string folder = ::testing::TempDir() + "/cad-export-write";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/sub.dxf");
    const Status s = WriteExportFile(folder + "/sub.dxf", "bytes");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.Message(), "Nelze otevřít soubor " + folder + "/sub.dxf pro zápis ! (existuje složka ?)");
    ASSERT_TRUE(WriteExportFile(folder + "/a.dxf", "bytes"));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadFileBytes(folder + "/a.dxf", back));
    EXPECT_EQ(std::string(back.begin(), back.end()), "bytes");
}

TEST(ExportNames, ProposedNameAndFolder) {
    EXPECT_EQ(ProposedExportName("/home/a/projekt.orv", ".dxf"), "projekt.dxf");
    EXPECT_EQ(ProposedExportName("", ".scr"), ".scr");
    EXPECT_EQ(ProjectFolder("/home/a/projekt.orv"), "/home/a");
    EXPECT_EQ(ProjectFolder(""), "");
}

}  // namespace
}  // namespace orvia::cad
