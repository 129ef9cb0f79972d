// The luminaire import through a file: the reader of a DXF drawing's
// luminaire blocks, and the import of a drawing or an extraction output
// into a room.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/drawing_blocks.h"
#include "cad/extraction_file.h"
#include "cad/line_dxf.h"
#include "cad/dxf_writer.h"
#include "cad/file_import.h"
#include "cad/room_export.h"
#include "document/tests/doc_fixture.h"
#include "platform/format.h"
#include "platform/tests/temp_folder.h"

namespace orvia::cad {
namespace {

using document::test::DocFixture;
using model::CVector;

// A DXF text from its groups ("code", "value", ...), LF ended.
std::string Dxf(const std::vector<std::string>& groups) {
    // Each group element becomes a line of its own, so the element at index n stands on line n + 1
    // of the file. The line numbers expected in the refusal messages are counted this way.
    std::string out;
    for (const std::string& line : groups) out += line + "\n";
    return out;
}

// One INSERT with the attributes of the tags, each with the text "id <tag>".
std::vector<std::string> Insert(std::vector<std::string> extra, const std::vector<std::string>& tags) {
    // The eight default groups take sixteen lines. The text of group 1 comes before the tag of
    // group 2 in the attributes below, so a reader cannot judge an attribute until it has read
    // both.
    std::vector<std::string> g = {"0", "INSERT", "8", "KVX_LUMINAIRES", "66", "1", "2", "PKN35",
                                  "10", "1500", "20", "2000", "30", "2800", "50", "30"};
    // The extra groups follow the defaults, so a code given again stands twice in the insert. The
    // tests rely on the later value winning: an extra "66", "0" withdraws the announced
    // attributes, and an extra "10", "x" spoils the coordinate.
    g.insert(g.end(), extra.begin(), extra.end());
    for (const std::string& tag : tags) {
        const std::vector<std::string> a = {"0", "ATTRIB", "8", "0", "1", "id " + tag, "2", tag, "70", "0"};
        g.insert(g.end(), a.begin(), a.end());
    }
    // The sequence end is written even when no tags were given, so whatever follows the insert
    // starts as an entity of its own.
    g.insert(g.end(), {"0", "SEQEND"});
    return g;
}

std::vector<std::string> Section(const std::string& name, const std::vector<std::string>& body) {
    std::vector<std::string> g = {"0", "SECTION", "2", name};
    g.insert(g.end(), body.begin(), body.end());
    g.insert(g.end(), {"0", "ENDSEC"});
    return g;
}

// Joins the sections in the order given and closes the file with EOF. An empty body is allowed and
// gives a section without entities.
std::string File(const std::vector<std::vector<std::string>>& sections) {
    std::vector<std::string> g;
    for (const auto& s : sections) g.insert(g.end(), s.begin(), s.end());
    g.insert(g.end(), {"0", "EOF"});
    return Dxf(g);
}

// Six inserts go in, five in different ways unfit, and a single block must come out. Each skipped
// one differs from a good insert in one respect, so a failure points at the rule that broke.
TEST(DrawingBlocks, OnlyModelSpaceInsertsWhoseFirstAttributeIsTheIdentification) {
    const std::vector<std::string> header = {"9", "$ACADVER", "1", "AC1015", "9", "$INSUNITS", "70", "6"};
    // A release-2000 insert: handles and class markers between the groups.
    const std::vector<std::string> r2000 = {"5", "2A", "100", "AcDbEntity", "100", "AcDbBlockReference"};
    // The second attribute, POPIS, must neither replace the identification nor be joined to it:
    // the text expected below is "id SVITIDLO" alone.
    std::vector<std::string> entities = Insert(r2000, {"SVITIDLO", "POPIS"});
    for (const auto& skipped : {Insert({"67", "1"}, {"SVITIDLO"}),      // paper space
                                Insert({}, {"POPIS", "SVITIDLO"}),      // not first
                                Insert({}, {"svitidlo"}),               // letter case kept
                                Insert({"66", "0"}, {"SVITIDLO"})})     // attributes not announced
        entities.insert(entities.end(), skipped.begin(), skipped.end());
    // A LINE has groups 10 and 20 just as an INSERT has, yet it must add no block.
    const std::vector<std::string> line = {"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "1"};
    entities.insert(entities.end(), line.begin(), line.end());
    // A block definition's own insert is not in the model space.
    const std::vector<std::string> blocks = {"0", "BLOCK", "2", "X", "0", "INSERT", "66", "1", "2", "Y",
                                             "0", "ATTRIB", "1", "nested", "2", "SVITIDLO", "0", "SEQEND",
                                             "0", "ENDBLK"};
    DrawingBlocks out;
    ASSERT_TRUE(ParseDrawingBlocks(File({Section("HEADER", header), Section("BLOCKS", blocks),
                                         Section("ENTITIES", entities)}),
                                   "a.dxf", out));
    // The unit is passed on as the header's bare code, and the coordinates below stay in drawing
    // units. The conversion to metres is left to MetresPerDrawingUnit and BlockFromDrawing.
    EXPECT_EQ(out.units, 6);
    ASSERT_EQ(out.blocks.size(), 1u);
    const DrawingBlock& b = out.blocks[0];
    EXPECT_EQ(b.text, "id SVITIDLO");
    EXPECT_EQ(CVector(b.x, b.y, b.z), CVector(1500, 2000, 2800));
    EXPECT_EQ(b.rotation, 30);
    // The insert has no groups 210 to 230, so the normal is the default one, straight up.
    EXPECT_EQ(CVector(b.nx, b.ny, b.nz), CVector(0, 0, 1));
}

TEST(DrawingBlocks, ARefusedFileNamesItsLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"coordinate", File({Section("ENTITIES", Insert({"10", "x"}, {"SVITIDLO"}))}),
         "Soubor a.dxf není čitelný výkres DXF (řádek 22)."},
        {"normal of length 0",
         File({Section("ENTITIES", Insert({"210", "0", "220", "0", "230", "0"}, {"SVITIDLO"}))}),
         "Soubor a.dxf není čitelný výkres DXF (řádek 26)."},
        {"code", "0\nSECTION\nx\nENTITIES\n", "Soubor a.dxf není čitelný výkres DXF (řádek 3)."},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "Soubor a.dxf není čitelný výkres DXF (řádek 1)."},
        {"long line", "0\n" + std::string(600, 'S') + "\n", "Soubor a.dxf není čitelný výkres DXF (řádek 2)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawingBlocks out;
        // A value that no case sets, so that any write to the output before the refusal shows up
        // in the check below.
        out.units = 99;
        const Status s = ParseDrawingBlocks(c.bytes, "a.dxf", out);
        EXPECT_EQ(s.Message(), c.message);
        EXPECT_EQ(out.units, 99) << "nothing read from a refused file";
    }
}

TEST(DrawingBlocks, TheDrawingsUnitInMetres) {
    CadSettings mm;
    CadSettings m;
    // The project is in metres here, while the other settings keep the default millimetres. A unit
    // named by the drawing must win over the project's: code 4 gives 0.001 even with this one.
    m.unitmm = 0;
    EXPECT_EQ(MetresPerDrawingUnit(4, m), 0.001);
    EXPECT_EQ(MetresPerDrawingUnit(6, mm), 1.0);
    EXPECT_EQ(MetresPerDrawingUnit(5, mm), 0.01);
    EXPECT_EQ(MetresPerDrawingUnit(0, mm), 0.001);  // none named: the project's
    EXPECT_EQ(MetresPerDrawingUnit(0, m), 1.0);
    EXPECT_EQ(MetresPerDrawingUnit(13, m), 1.0);  // microns and the like: the project's too
    // A unit code beyond any number of units is no unit named.
    DrawingBlocks out;
    // The number is well formed but far outside the range of an int. The file must still be
    // accepted, with the unit code read as 0, which leaves the choice to the project's unit.
    const std::vector<std::string> header = {"9", "$INSUNITS", "70", "4.33e116"};
    ASSERT_TRUE(ParseDrawingBlocks(File({Section("HEADER", header)}), "v.dxf", out).ok());
    EXPECT_EQ(out.units, 0);
}

// Flat blocks turn as the automation import turns them; a mirrored one
// (normal down) still lies flat with its outline where the drawing has it.
TEST(DrawingBlocks, FlatTiltedAndMirroredBlocks) {
    // The expected turn angle is the direction of the block's x axis plus 90 degrees, brought
    // below 360: 300 + 90 = 390, so 30. The C0 axis points the same way, to (cos 30°, sin 30°).
    DrawingBlock flat;
    flat.x = 2500;
    flat.y = 1000;
    flat.z = 3000;
    flat.rotation = 300;
    ImportedBlock b = BlockFromDrawing(flat, 0.001);
    EXPECT_NEAR(b.position.x, 2.5, 1e-12);
    EXPECT_NEAR(b.turnAngle, 30, 1e-9);
    EXPECT_NEAR(b.c0Axis.x, std::cos(M_PI / 6), 1e-12);
    EXPECT_NEAR(b.c0Axis.y, std::sin(M_PI / 6), 1e-12);
    EXPECT_FALSE(b.generalOrientation);

    // With the normal down, the coordinates of the drawing count in a plane whose x axis is -x and
    // whose height runs downwards, so 2500 and 3000 become -2.5 and -3. The block's x axis then
    // points to 180 degrees, and 180 + 90 gives the turn of 270. The light still goes down, not up
    // against the normal as for a tilted block.
    DrawingBlock mirrored = flat;
    mirrored.nz = -1;
    mirrored.rotation = 0;
    b = BlockFromDrawing(mirrored, 0.001);
    EXPECT_NEAR(b.position.x, -2.5, 1e-12);  // the plane's x axis runs along -x
    EXPECT_NEAR(b.position.z, -3.0, 1e-12);
    EXPECT_EQ(b.opticalAxis, CVector(0, 0, -1));
    EXPECT_NEAR(b.turnAngle, 270, 1e-9);  // C along -x

    // For the normal (-1, 0, 0), DXF's arbitrary axis rule gives the plane's x axis as (0, -1, 0)
    // and its y axis as (0, 0, 1). The point is then -1000 · (0, -1, 0) + 3000 · (0, 0, 1) - 2000
    // · (-1, 0, 0) = (2000, 1000, 3000), which is (2, 1, 3) in metres. The optical axis is the
    // normal reversed, and C0 is the plane's y axis.
    DrawingBlock tilted;
    tilted.nx = -1;
    tilted.nz = 0;
    tilted.x = -1000;
    tilted.y = 3000;
    tilted.z = -2000;
    b = BlockFromDrawing(tilted, 0.001);
    EXPECT_NEAR(b.position.x, 2, 1e-12);
    EXPECT_NEAR(b.position.y, 1, 1e-12);
    EXPECT_NEAR(b.position.z, 3, 1e-12);
    EXPECT_EQ(b.opticalAxis, CVector(1, 0, 0));
    EXPECT_NEAR(b.c0Axis.z, 1, 1e-12);
    EXPECT_TRUE(b.generalOrientation);
}

// One line of an extraction output (drawing millimetres), as the template
// makes the CAD program write it.
std::string ExtractionLine(const std::string& text, double x, double y, double z = 2800) {
    // The columns have fixed widths: 48 for the text, padded on the right, then four of 16 for x,
    // y, z and the rotation, which is 0 here. Coordinates are rounded to whole millimetres, so
    // tests should pass whole numbers.
    return Format("%-48s%16.0f%16.0f%16.0f%16.5f\r\n", text.c_str(), x, y, z, 0.0);
}

// Gives each test a new interior project with one room, one luminaire and two light sources, and a
// temporary folder for the files. The tests either export the room and import the result or write
// a file by hand, then compare the room, the undo stack and the messages.
class FileImportTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        doc->NewDocument(model::kProjectInterior);
        // Luminaire 7 is the one the identifications "... 1 7 ..." of the tests point to. Its
        // standard light source is "2-3"; source 4, added below, lets a test tell a source read
        // from the file from the standard one.
        luminaires::CLuminaire& l = loader.AddLuminaire(1, 7);
        l.Block = "35";
        l.Length = 1.2;
        l.Width = 0.3;
        l.Height = 0.1;
        l.Source = "2-3";
        loader.AddLamp(2, 3, 5000);
        loader.AddLamp(2, 4, 3000);
        // Drawings that name no unit, and the extraction outputs, are taken in millimetres unless
        // a test changes this.
        doc->Settings.Unitmm = 1;
        doc->Header().DxfScale = 50;
        // The origin differs from zero so that a mix-up of room and drawing coordinates shows. In
        // an extraction output the plan of 8 by 5 m spans x from 10000 to 18000 and y from 0 to
        // 5000.
        doc->Rooms()[0].Origin = {10, 0, 0};
        doc->Rooms()[0].Length = 8;
        doc->Rooms()[0].Width = 5;
        doc->Rooms()[0].WorkSystems.clear();
        // The luminaires must be switched on in the view, since the export is what puts their
        // blocks into the files the tests import.
        view.ShowLuminaires = 1;
        view.ShowIsolines = 0;
    }

    model::CRoom& Room() { return doc->Rooms()[0]; }

    // Hands the Status back unchecked, so that a test can ask for success or compare the text of a
    // refusal.
    Status Import(const std::string& path) {
        return ImportLuminairesFromFile(*doc, Room(), path, [](long, long) { return 0L; });
    }

    model::CViewSettings view;
    orvia::testing::TempFolder folder;
};

// Our own DXF back, in room coordinates: the same luminaires, light
// sources and aiming, a tilted one included; an undo snapshot first.
TEST_F(FileImportTest, TheExportedDrawingComesBackAsItWasDrawn) {
    // Light source 4 is not the standard one, so it comes back only if the drawing really carries
    // it.
    model::CLampSystem flat = SystemWith(7, 4, {{1, 1, 2.8}, {2, 1, 2.8}}, {0, 1, 0});
    flat.Luminaires[1].C0Axis = {1, 0, 0};
    model::CLampSystem aimed = SystemWith(7, 3, {{3, 2, 2.8}}, {0, 0, 1});
    aimed.GeneralOrientation = 1;
    // The two axes are perpendicular, 1 · 1 + 0 · 0 + (-1) · 1 = 0, and of unit length, so they
    // can be compared directly with what the import computes.
    aimed.Luminaires[0].OpticalAxis = model::UnitVector({1, 0, -1});
    aimed.Luminaires[0].C0Axis = model::UnitVector({1, 0, 1});
    Room().LampSystems = {flat, aimed};
    const std::vector<model::CLampSystem> before = Room().LampSystems;
    const std::string path = folder.Write("room.dxf", ExportDxfText({*doc, Room(), view}));
    // Cleared after the export, so that everything found in the room below must have come from the
    // file.
    Room().LampSystems.clear();

    ASSERT_TRUE(Import(path));
    ASSERT_EQ(Room().LampSystems.size(), 2u);
    EXPECT_EQ(doc->UndoStack.size(), 1u);
    // Systems and luminaires are compared index by index, so their order in the drawing is part of
    // what must survive.
    for (std::size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const model::CLampSystem& got = Room().LampSystems[s];
        EXPECT_EQ(got.LuminaireRecord, 7);
        EXPECT_EQ(got.LampRecord, before[s].LampRecord);
        EXPECT_EQ(got.GeneralOrientation, before[s].GeneralOrientation);
        ASSERT_EQ(got.Luminaires.size(), before[s].Luminaires.size());
        for (std::size_t k = 0; k < got.Luminaires.size(); ++k) {
            const model::COneLampSystem& a = got.Luminaires[k];
            const model::COneLampSystem& b = before[s].Luminaires[k];
            for (const auto& [x, y] : {std::pair{a.Position, b.Position}, std::pair{a.OpticalAxis, b.OpticalAxis},
                                       std::pair{a.C0Axis, b.C0Axis}}) {
                EXPECT_NEAR(x.x, y.x, 1e-9);
                EXPECT_NEAR(x.y, y.y, 1e-9);
                EXPECT_NEAR(x.z, y.z, 1e-9);
            }
        }
    }
}

// A wrong file must not empty the room; blocks outside the plan are told.
TEST_F(FileImportTest, WhatTheRoomDoesNotGetIsToldAndNoRoomIsEmptied) {
    // The room is 8 m long, so the luminaire at x = 1 lies in the plan and the one at x = 9
    // outside it.
    Room().LampSystems = {SystemWith(7, 3, {{1, 1, 2.8}, {9, 1, 2.8}}, {0, 1, 0})};
    const std::string both = folder.Write("both.dxf", ExportDxfText({*doc, Room(), view}));
    // Only the luminaire at x = 9 remains. The second drawing therefore has no block in the plan,
    // and the room still holds a luminaire that a wrong refusal could lose.
    Room().LampSystems[0].Luminaires.erase(Room().LampSystems[0].Luminaires.begin());
    const std::string outside = folder.Write("outside.dxf", ExportDxfText({*doc, Room(), view}));
    const std::string none = folder.Write("none.dxf", File({Section("ENTITIES", {})}));
    // A file of blanks alone counts as an output without blocks, not as an unreadable one; compare
    // the message for the junk file.
    const std::string empty = folder.Write("empty.txt", std::string("    \r\n"));
    const std::string junk = folder.Write("junk.txt", "hello world… this is no drawing\n");
    // Extraction lines: the drawing's coordinates, the room's origin (10 m) in them.
    const std::string offPlan = folder.Write("off.txt", ExtractionLine("0 0 0 0 -50 -50 -1 -1 1 7 0 0", 1500, 2000));
    // At 11500 the block is 1.5 m into the room, so it is refused for its luminaire 99 alone. The
    // line before has a known luminaire, but 1500 lies 8.5 m short of the origin.
    const std::string unknown = folder.Write("unknown.txt", ExtractionLine("0 0 0 0 -50 -50 -1 -1 1 99 0 0", 11500, 2000));
    const std::vector<model::CLampSystem> kept = Room().LampSystems;
    struct Case {
        std::string path;
        std::string message;
    };
    const Case refused[] = {
        {outside, "Žádný z 1 bloků svítidel ze souboru outside.dxf neleží v půdorysu místnosti; svítidla místnosti "
                  "zůstala beze změny."},
        {none, "Soubor none.dxf neobsahuje žádný blok svítidla (atribut SVITIDLO); svítidla místnosti zůstala beze "
               "změny."},
        {empty, "Soubor empty.txt neobsahuje žádný blok svítidla (atribut SVITIDLO); svítidla místnosti zůstala "
                "beze změny."},
        {folder.Path() + "/missing.dxf", "Nelze otevřít soubor " + folder.Path() + "/missing.dxf ! (existuje ?)"},
        {junk, "Soubor junk.txt není čitelný výstup extrakce atributů (řádek 1)."},
        {offPlan, "Žádný z 1 bloků svítidel ze souboru off.txt neleží v půdorysu místnosti; svítidla místnosti "
                  "zůstala beze změny."},
        {unknown, "Ze souboru unknown.txt nelze načíst žádné svítidlo (u 1 bloků nelze načíst svítidlo nebo zdroj); "
                  "svítidla místnosti zůstala beze změny."},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Import(c.path).Message(), c.message);
        EXPECT_EQ(Room().LampSystems, kept);
    }
    // The snapshot for undo may be taken only once the import is certain to change the room; seven
    // refusals must leave none behind.
    EXPECT_TRUE(doc->UndoStack.empty());

    // One block of two is in the plan, which is enough for the import to go ahead. It replaces the
    // system with the luminaire at x = 9, and the newcomer takes over that luminaire's mode
    // factors although it stands elsewhere, hence the 1 in the summary.
    ASSERT_TRUE(Import(both));
    ASSERT_EQ(Room().LampSystems.size(), 1u);
    EXPECT_EQ(Room().LampSystems[0].Luminaires.size(), 1u);
    const std::string summary =
        "Import svítidel (both.dxf): načtené soustavy: 1 (svítidla: 1), nahrazené soustavy: 1 (svítidla: 1); "
        "svítidla, která si ponechala své činitele režimů osvětlení: 1, ostatní svítí ve všech režimech naplno; "
        "vynechané bloky: 0 (svítidlo nebo zdroj nelze načíst), 1 (mimo půdorys místnosti).";
    // The warning about the blocks outside comes before the summary, and both are logged; the
    // summary is also the last message shown.
    EXPECT_EQ(recording.log.lines,
              (std::vector<std::string>{
                  "1 bloků svítidel ze souboru both.dxf leží mimo půdorys místnosti a nebyly načteny.", summary}));
    ASSERT_FALSE(recording.messages.shown.empty());
    EXPECT_EQ(recording.messages.shown.back().text, summary);
}

// More luminaires in a system, or more systems in the room, than a project
// may hold are refused naming the limit; at the limit the room takes them.
TEST_F(FileImportTest, TheModelsLimitsHoldBeforeTheRoomChanges) {
    Room().LampSystems = {SystemWith(7, 3, {{1, 1, 2.8}}, {0, 1, 0})};
    const std::vector<model::CLampSystem> kept = Room().LampSystems;
    // n lines in the plan, at one height or each at its own.
    auto lines = [&](int n, bool ownHeights) {
        std::string text;
        // The grid keeps every luminaire in the plan: x runs from 10100 to 17000, and for k =
        // 10000 the row is 142, so y is 100 + 142 · 30 = 4360, below 5000. Thus only the counts
        // can cause the refusal. A height of its own puts each luminaire into a separate system,
        // while a common height puts them all into one.
        for (int k = 0; k < n; ++k)
            text += ExtractionLine("0 0 0 0 -50 -50 -1 -1 1 7 0 0", 10100 + (k % 70) * 100, 100 + (k / 70) * 30,
                                   ownHeights ? 1000 + k : 2800);
        // The name holds both parameters, because the two refused files have the same number of
        // lines and the second would otherwise overwrite the first.
        return folder.Write(Format("lines-%d-%d.txt", n, ownHeights ? 1 : 0), text);
    };
    const struct {
        std::string path;
        std::string message;
    } refused[] = {
        {lines(10001, false), "Import by vytvořil soustavu \"Soustava svítidel 1\" s 10001 svítidly, program dovoluje "
                              "nejvýše 10000 svítidel v soustavě; svítidla místnosti zůstala beze změny."},
        {lines(10001, true), "Import by vytvořil víc soustav svítidel, než program v jedné místnosti dovoluje (nejvýše "
                             "10000); svítidla místnosti zůstala beze změny."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Import(c.path).Message(), c.message);
        EXPECT_EQ(Room().LampSystems, kept);
        EXPECT_TRUE(doc->UndoStack.empty());
    }
    // Exactly the limit must pass, one luminaire fewer than the refused file.
    ASSERT_TRUE(Import(lines(10000, false)));
    ASSERT_EQ(Room().LampSystems.size(), 1u);
    EXPECT_EQ(Room().LampSystems[0].Luminaires.size(), 10000u);
    // The stored count has to agree with the length of the list.
    EXPECT_EQ(Room().LampSystems[0].LuminaireCount, 10000);
}

// A drawing carries no lighting modes: what the luminaires had in the room
// stays with them when the drawing brings them back, moved or not.
TEST_F(FileImportTest, EachLuminaireKeepsItsModeFactors) {
    // With two modes, each luminaire has two factors, and one that is new to the room gets 1 in
    // both.
    Room().Modes.resize(2);
    model::CLampSystem had = SystemWith(7, 3, {{1, 1, 2.8}, {2, 1, 2.8}, {3, 1, 2.8}, {4, 1, 2.8}}, {0, 1, 0});
    const std::vector<double> factors[] = {{1, 0.5}, {0, 1}, {0.3, 0.7}, {0.2, 0.2}};
    for (std::size_t k = 0; k < 4; ++k) had.Luminaires[k].ModeFactors = factors[k];
    had.Luminaires[3].Off = 1;  // switched off: not drawn
    // A second system with another light source, there to show that factors are matched within a
    // system and do not stray into the neighbour.
    const model::CLampSystem other = SystemWith(7, 4, {{1, 4, 2.8}}, {0, 1, 0});
    const std::vector<double> fresh = {1, 1};
    const struct {
        const char* what;
        std::vector<CVector> drawn;  // the luminaires of the first system in the drawing
        std::vector<std::vector<double>> expected;
    } cases[] = {
        {"second moved, one added", {{1, 1, 2.8}, {2, 2, 2.8}, {3, 1, 2.8}, {5, 1, 2.8}},
         {factors[0], factors[1], factors[2], fresh}},
        {"first deleted: the others by their places", {{2, 1, 2.8}, {3, 1, 2.8}}, {factors[1], factors[2]}},
        {"all moved: by the order", {{1, 2, 2.8}, {2, 2, 2.8}, {3, 2, 2.8}}, {factors[0], factors[1], factors[2]}},
    };
    // Places are matched first, and the order serves those left over. In the first case, 1 and 3
    // are found by place and the moved one gets the factors of 2. The added one gets fresh
    // factors, not the 0.2 of the luminaire switched off. In the second case, the order alone
    // would wrongly give the factors of 1 and 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model::CLampSystem drawing = SystemWith(7, 3, c.drawn, {0, 1, 0});
        Room().LampSystems = {drawing, other};
        const std::string path = folder.Write("modes.dxf", ExportDxfText({*doc, Room(), view}));
        model::CLampSystem otherHad = other;
        otherHad.Luminaires[0].ModeFactors = {0, 0.4};
        // The room gets its former luminaires back before the import, since the factors can only
        // come from what the room holds at that moment. The drawing was made from systems without
        // them.
        Room().LampSystems = {had, otherHad};
        ASSERT_TRUE(Import(path));
        ASSERT_EQ(Room().LampSystems.size(), 2u);
        const model::CLampSystem& got = Room().LampSystems[0];
        ASSERT_EQ(got.Luminaires.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) EXPECT_EQ(got.Luminaires[k].ModeFactors, c.expected[k]) << k;
        EXPECT_EQ(Room().LampSystems[1].Luminaires[0].ModeFactors, (std::vector<double>{0, 0.4}));
    }
}

// A drawing in metres into a millimetre project, by its header; the
// extraction output has the room's origin in it and the project's unit.
TEST_F(FileImportTest, UnitsByTheHeaderAndTheExtractionWithTheOrigin) {
    std::string metres;
    // The header names metres against the project's millimetres. Were it ignored, the x of 1.5
    // would come out as 0.0015 m.
    DxfWriteHeader(metres, kDxfMetres);
    DxfWriteSectionStart(metres, "ENTITIES");
    DxfPlacement at;
    at.x = 1.5;
    at.y = 2;
    at.z = 2.8;
    DxfWriteInsert(metres, "PKN35", at, "0");
    // The light source is given as "0 0" here, so this drawing names none; the extraction line
    // below asks for source 4 with "2 4".
    DxfWriteAttribute(metres, "SVITIDLO", "0 0 0 0 -50 -50 -1 -1 1 7 0 0", 1, false, at, "0");
    DxfWriteSequenceEnd(metres, "0");
    DxfWriteSectionEnd(metres);
    DxfWriteEndOfFile(metres);
    const std::string extraction =
        Format("%-48s%16.0f%16.0f%16.0f%16.5f\r\n", "0 0 0 0 -50 -50 -1 -1 1 7 2 4", 11500.0, 2000.0, 2800.0, 0.0);
    // Both files must give the same position: the drawing has 1.5 m in room coordinates, and the
    // extraction has 11500 mm less the origin's 10 m. The extraction comes last, because the check
    // after the loop looks at its light source.
    for (const std::string& path : {folder.Write("m.dxf", metres), folder.Write("OrviaExt.txt", extraction)}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Import(path));
        ASSERT_EQ(Room().LampSystems.size(), 1u);
        const CVector p = Room().LampSystems[0].Luminaires[0].Position;
        EXPECT_NEAR(p.x, 1.5, 1e-9);
        EXPECT_NEAR(p.y, 2, 1e-9);
        EXPECT_NEAR(p.z, 2.8, 1e-9);
    }
    EXPECT_EQ(Room().LampSystems[0].LampRecord, 4);  // the extraction's light source, not the standard one
}

TEST_F(FileImportTest, TheTemplateIsSavedForTheProjectsUnit) {
    // A project in metres must get the metre template, the one ExtractionTemplate returns for
    // false.
    doc->Settings.Unitmm = 0;
    ASSERT_TRUE(SaveExtractionTemplate(CadSettingsOf(*doc), folder.Path() + "/Orvia.txt"));
    std::string bytes;
    ASSERT_TRUE(ReadCadOutputFile(folder.Path() + "/Orvia.txt", bytes));
    EXPECT_EQ(bytes, ExtractionTemplate(false));
    // The path is the folder itself, which cannot be opened as a file for writing, so saving must
    // report an error by its message number.
    EXPECT_EQ(SaveExtractionTemplate(CadSettingsOf(*doc), folder.Path()).MessageId(), 61495);
}

}  // namespace
}  // namespace orvia::cad
