/*
 * Follows luminaires from a drawing into a room: an identification text is split into numbers,
 * blocks are gathered into lighting systems, and a commit puts these in place of the room's own.
 * The second half covers one source of such blocks, attribute extraction: its template, its
 * commands, and the reading of its output from text and from file. The last case runs the whole
 * path through a scripted command channel. The fixture supplies a document with catalogue records
 * and a room that already has one system, so a case can tell an untouched room from a replaced
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "cad/attribute_extraction.h"
#include "cad/import_commit.h"
#include "cad/line_dxf.h"
#include "document/tests/doc_fixture.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

using document::test::DocFixture;
using model::CVector;

// An identification text as the drawing writes it (tokens 7 to 12 after six
// fixed ones).
std::string IdText(long letter, long number, long w, long rec, long lw, long lrec) {
    // The order is label letter and number, luminaire workbook and record, light-source workbook
    // and record; -1 -1 in the first two means no label.
    return Format("0 0 0 0 -50 -50 %ld %ld %ld %ld %ld %ld", letter, number, w, rec, lw, lrec);
}

// The double blank leaves an empty token that reads 0 and shifts the rest: 1 becomes the number, 2
// the luminaire workbook and 12 its record. A value too large for 32 bits is held at 2147483647.
TEST(BlockIdentifiers, TokensSevenToTwelve) {
    struct Case {
        const char* text;
        BlockIdentifiers ids;
    } cases[] = {
        {"0 0 0 0 -50 -50 1 2 12 7 2 3", {1, 2, 12, 7, 2, 3}},
        {"0 0 0 0 -50 -50 -1 -1 12 7 0 0", {-1, -1, 12, 7, 0, 0}},
        {"0 0 0 0 -50 -50 3", {3, 0, 0, 0, 0, 0}},             // missing tokens read 0
        {"0 0 0 0 -50 -50 x 4abc 12 7", {0, 4, 12, 7, 0, 0}},   // a number begins the token, or it is 0
        {"0 0 0 0 -50 -50  1 2 12 7 2", {0, 1, 2, 12, 7, 2}},   // split at single blanks: an empty token
        {"0 0 0 0 -50 -50 1 2 99999999999999 7 2 3", {1, 2, 2147483647, 7, 2, 3}},  // kept within 32 bits
        {"", {}},
    };
    for (const Case& c : cases) {
        const BlockIdentifiers got = ReadBlockIdentifiers(c.text);
        EXPECT_EQ(got.letter, c.ids.letter) << c.text;
        EXPECT_EQ(got.number, c.ids.number) << c.text;
        EXPECT_EQ(got.luminaireWorkbook, c.ids.luminaireWorkbook) << c.text;
        EXPECT_EQ(got.luminaireRecord, c.ids.luminaireRecord) << c.text;
        EXPECT_EQ(got.lampWorkbook, c.ids.lampWorkbook) << c.text;
        EXPECT_EQ(got.lampRecord, c.ids.lampRecord) << c.text;
    }
}

// A document with two luminaires of workbook 12 and two light sources of workbook 2. The cases
// reach record 7 by its numbers, and record 40 by the label A2 and its catalogue code.
class LuminaireImportTest : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        // Source names the standard light source as workbook-record: 2-3 is record 3 of workbook
        // 2, added below.
        loader.AddLuminaire(12, 7).Source = "2-3";
        loader.AddLuminaire(12, 40).Code = 5002;  // catalogue code 5002 of workbook 12
        loader.luminaires[{12, 40}].Source = "2-3";
        loader.AddLamp(2, 3, 5000);
        loader.AddLamp(2, 9, 3000);
        // The two legend lists go together by position: label A2 leads to code 5002 of workbook
        // 12.
        doc->LegendLampCodes = {"12-5002"};
        doc->LegendLampNames = {"A2"};
        room.Origin = {10, 0, 0};
        room.LampSystems = {SystemWith(7, 3)};  // what the room had before
    }

    // The lookup takes the catalogue's place and logs its calls: it answers 40 for 12-5002 and 0
    // for the rest. It keeps a pointer to the fixture, so the result must not outlive the case.
    ImportedSystems Importer() {
        return ImportedSystems(*doc, [this](long workbook, long code) {
            codeLookups.push_back(Format("%ld-%ld", workbook, code));
            return workbook == 12 && code == 5002 ? 40L : 0L;
        });
    }

    model::CRoom room;
    std::vector<std::string> codeLookups;
};

TEST_F(LuminaireImportTest, BlocksOfOneTypeAndHeightFormOneSystem) {
    ImportedSystems systems = Importer();
    const std::string text = IdText(-1, -1, 12, 7, 0, 0);
    EXPECT_TRUE(systems.Add(FlatBlock(text, {1, 1, 2.5}, 90)));
    // 2.5 and 2.5000001 count as one height, 2.6 does not. The different turn does not split the
    // system, whose Rotation stays that of its first block.
    EXPECT_TRUE(systems.Add(FlatBlock(text, {2, 1, 2.5000001}, 180)));
    EXPECT_TRUE(systems.Add(FlatBlock(text, {3, 1, 2.6}, 90)));
    const auto& s = systems.Systems();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Name, "Soustava svítidel 1");
    EXPECT_EQ(s[1].Name, "Soustava svítidel 2");
    EXPECT_EQ(s[0].LuminaireCount, 2);
    ASSERT_EQ(s[0].Luminaires.size(), 2u);
    EXPECT_NEAR(s[0].Luminaires[1].C0Axis.x, -1, 1e-9) << "each luminaire keeps its own turn";
    EXPECT_EQ(s[0].Irregular, 1);
    EXPECT_EQ(s[0].Rotation, 90);
    EXPECT_EQ(s[0].LampDatabase, 2);
    EXPECT_EQ(s[0].LampRecord, 3) << "the luminaire's standard light source";
    EXPECT_EQ(room.LampSystems.size(), 1u) << "nothing reaches the room before the commit";
}

// For A2 the path is label, legend code 12-5002, lookup, record 40, whose Source gives light
// source 2-3. Without a label the workbook and record are taken directly, and a light-source
// record without its workbook is ignored.
TEST_F(LuminaireImportTest, IdentifiersAreResolvedByNumbersOrLabel) {
    struct Case {
        const char* what;
        std::string text;
        bool added;
        int record, lampWorkbook, lampRecord;
    } cases[] = {
        {"label A2 through the catalogue code", IdText(1, 2, 0, 0, 0, 0), true, 40, 2, 3},
        {"label B has no legend lamp", IdText(2, 0, 0, 0, 0, 0), false, 0, 0, 0},
        {"record 0 without a label is refused by the fetch", IdText(0, 0, 12, 0, 0, 0), false, 0, 0, 0},
        {"tokens 11 = 0 and 12 = 5 keep the standard light source", IdText(-1, -1, 12, 7, 0, 5), true, 7, 2, 3},
        {"both light-source tokens override", IdText(-1, -1, 12, 7, 2, 9), true, 7, 2, 9},
        {"no luminaire at all", IdText(0, 0, 0, 0, 2, 3), false, 0, 0, 0},
        {"a letter beyond any label", IdText(900, 0, 0, 0, 0, 0), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ImportedSystems systems = Importer();
        EXPECT_EQ(systems.Add(FlatBlock(c.text, {0, 0, 2.8}, 90)), c.added) << c.what;
        if (!c.added) continue;
        const model::CLampSystem& s = systems.Systems().at(0);
        EXPECT_EQ(s.LuminaireDatabase, 12) << c.what;
        EXPECT_EQ(s.LuminaireRecord, c.record) << c.what;
        EXPECT_EQ(s.LampDatabase, c.lampWorkbook) << c.what;
        EXPECT_EQ(s.LampRecord, c.lampRecord) << c.what;
    }
    // Just one of the seven texts reaches the lookup; label B and letter 900 fail before it.
    EXPECT_EQ(codeLookups, std::vector<std::string>{"12-5002"});
    ASSERT_FALSE(recording.messages.shown.empty());
    EXPECT_EQ(recording.messages.shown[0].text, "Není vybráno svítidlo !") << "the fetch of record 0";
}

TEST_F(LuminaireImportTest, CommitSnapshotsTheRoomFirst) {
    room.ResultsValid = room.SurfaceResultsValid = 1;
    const auto before = room.LampSystems;
    ImportedSystems systems = Importer();
    ASSERT_TRUE(systems.Add(FlatBlock(IdText(-1, -1, 12, 7, 0, 0), {1, 1, 2.5}, 90)));
    ASSERT_TRUE(CommitImportedSystems(*doc, room, systems, "plan.dxf"));
    ASSERT_EQ(room.LampSystems.size(), 1u);
    EXPECT_EQ(room.LampSystems[0].LuminaireRecord, 7);
    ASSERT_EQ(doc->UndoStack.size(), 1u);
    // The undo entry must hold the systems from before the replacement, so it has to be taken
    // first.
    EXPECT_EQ(doc->UndoStack[0].LampSystems, before);
    EXPECT_EQ(room.ResultsValid, 0);
    EXPECT_EQ(room.SurfaceResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
}

TEST_F(LuminaireImportTest, DrawingPointsBecomeRoomPositions) {
    CadSettings mm;
    mm.unitmm = 1;
    // 12500 mm are 12.5 m, less the room's origin at 10 gives 2.5.
    const CVector p = RoomPositionFromDrawing(mm, room, {12500, 3000, 2800});
    EXPECT_NEAR(p.x, 2.5, 1e-12);
    EXPECT_NEAR(p.y, 3.0, 1e-12);
    EXPECT_NEAR(p.z, 2.8, 1e-12);
    room.Length = 8;
    room.Width = 5;
    room.Origin.z = 0.5;
    // The box runs from the origin by length and width, (10 + 8) * 1000 = 18000; its top is a
    // fixed 100000 m, to which the origin's 0.5 is not added.
    const auto corners = SelectionCorners(mm, room);
    EXPECT_EQ(corners.first, (CVector{10000, 0, 500}));
    EXPECT_EQ(corners.second, (CVector{18000, 5000, 100000000}));
    CadSettings metres;
    metres.unitmm = 0;
    EXPECT_EQ(SelectionCorners(metres, room).second, (CVector{18, 5, 100000}));
}

// ---------------------------------------------------------------- attribute extraction

// The point's decimals follow the drawing's unit: whole millimetres either way.
TEST(AttributeExtraction, TemplateIsTheFiveFieldsInCrLfLines) {
    for (const bool millimetres : {true, false}) {
        SCOPED_TRACE(millimetres);
        const std::string t = ExtractionTemplate(millimetres);
        const std::string point = millimetres ? "N016000" : "N016003";
        // 25 characters for the attribute line and 4 * 24 for the others make 121. N016003 is a
        // number 16 wide with 3 decimals, which in metres are millimetres.
        EXPECT_EQ(t.size(), 121u);
        EXPECT_EQ(t.substr(0, 25), "SVITIDLO        C048000\r\n");
        EXPECT_EQ(t.substr(25, 24), "BL:X           " + point + "\r\n");
        EXPECT_EQ(t.substr(49, 24), "BL:Y           " + point + "\r\n");
        EXPECT_EQ(t.substr(73, 24), "BL:Z           " + point + "\r\n");
        EXPECT_EQ(t.substr(97), "BL:ORIENT      N016005\r\n");
    }
}

TEST(AttributeExtraction, CommandsSelectTheRoomBoxAndNameBothFiles) {
    // Dialogs are off just around the extraction, as both paths are typed; the quotes keep a path
    // with a blank, such as "a b", in one piece. The last argument chooses _o or _e.
    const auto lt = ExtractionCommands({{10000, 0, 0}, {20000, 6000, 100000000}}, "/t/Orvia.txt", "/t/OrviaExt.txt", true);
    ASSERT_EQ(lt.size(), 4u);
    EXPECT_EQ(lt[0], "_select _c 10000.000,0.000,0.000 20000.000,6000.000,100000000.000\n\n");
    EXPECT_EQ(lt[1], "_filedia 0 ");
    EXPECT_EQ(lt[2], "_-attext _o _p  _s \"/t/Orvia.txt\"\n\"/t/OrviaExt.txt\"\n");
    EXPECT_EQ(lt[3], "_filedia 1 ");
    EXPECT_EQ(ExtractionCommands({}, "a b", "c", false)[2], "_-attext _e _p  _s \"a b\"\n\"c\"\n");
}

// One SDF line: the attribute padded to 48 columns, four numbers of 16.
std::string SdfLine(const std::string& text, double x, double y, double z, double rotation) {
    // With a text of up to 48 characters the line has 48 + 4 * 16 = 112 columns: x starts at 48, y
    // at 64, z at 80 and the rotation at 96, counted from 0.
    return Format("%-48s%16.0f%16.0f%16.0f%16.5f", text.c_str(), x, y, z, rotation);
}

TEST(AttributeExtraction, OutputLinesAreReadByColumns) {
    const std::string forty = "0 0 0 0 -50 -50 -1 -1 12 7 2 3 xxxxxxxxxxxxxxx";  // 46 characters
    // CR LF, a bare line feed and the end of the text must each close a line. The last line has 28
    // characters and 20 blanks, so its 17 falls into the x column.
    const std::string bytes = SdfLine(forty, 12500, 3000, 2800, 300) + "\r\n" + "    \r\n" + "1234\n" +
                              SdfLine("0 0 0 0 -50 -50 1 2 12 7 2 3", -1, 2, 3, 0) + "\n" +
                              "0 0 0 0 -50 -50 1 2 12 7 2 3" + std::string(20, ' ') + "     17";  // truncated
    std::vector<ExtractedBlock> blocks;
    ASSERT_TRUE(ParseExtractionOutput(bytes, "OrviaExt.txt", blocks));
    ASSERT_EQ(blocks.size(), 3u) << "blank and four-digit lines are passed over";
    EXPECT_EQ(blocks[0].text, forty + "  ") << "the whole attribute column";
    EXPECT_EQ(blocks[0].x, 12500);
    EXPECT_EQ(blocks[0].rotation, 300);
    EXPECT_EQ(blocks[1].x, -1);
    EXPECT_EQ(blocks[2].x, 17) << "a field cut short reads what it has";
    EXPECT_EQ(blocks[2].y, 0) << "fields beyond the end read 0";
    EXPECT_EQ(blocks[2].rotation, 0);

    model::CRoom room;
    room.Origin = {10, 0, 0};
    CadSettings mm;
    // No unit is set: the defaults read millimetres, so 12500 less the origin of 10 m gives 2.5.
    const ImportedBlock b = BlockFromExtraction(mm, room, blocks[0]);
    EXPECT_EQ(b.turnAngle, 390) << "300 + 90, not reduced";
    // The model's degree constant is a little short: 390 degrees land 1e-6
    // off the axis of 30.
    EXPECT_NEAR(b.c0Axis.x, std::cos(30 * M_PI / 180), 1e-5);
    EXPECT_NEAR(b.c0Axis.y, 0.5, 1e-5);
    EXPECT_NEAR(b.position.x, 2.5, 1e-12);
}

// Line numbers in the message count blank lines too: in the text that is too wide, the bad line is
// the third. A refusal anywhere discards the good lines before it.
TEST(AttributeExtraction, HostileOutputIsRefusedWhole) {
    const std::string good = SdfLine("0 0 0 0 -50 -50 1 2 12 7 2 3", 1, 2, 3, 0);
    struct Case {
        const char* what;
        std::string bytes;
        int line;  // 0: accepted
        std::size_t blocks;
    } cases[] = {
        {"a letter in x", good + "\n" + std::string(48, 'a') + "      12x5      ", 2, 0},
        {"not a number", std::string(48, 'a') + "   nan", 1, 0},
        {"infinite", std::string(48, 'a') + "  1e999", 1, 0},
        {"two numbers in a field", std::string(48, 'a') + "   1 2", 1, 0},
        {"prose, no columns", "hello world, this is no extraction output\n", 1, 0},
        {"a text as wide as the attribute column", good + "\n\n" + std::string(48, 'a') + "\n", 3, 0},
        {"empty file", "", 0, 0},
        {"NUL bytes in the text", std::string("0 0\0 0", 6) + std::string(42, ' ') + "5", 0, 1},
        {"a line of 600 characters is read in two pieces", std::string(600, '7'), 0, 2},
    };
    for (const Case& c : cases) {
        // Starts with one entry: a refusal must leave it, an accepted text must replace it, down
        // to none for the empty file.
        std::vector<ExtractedBlock> blocks(1);
        const Status s = ParseExtractionOutput(c.bytes, "OrviaExt.txt", blocks);
        if (c.line == 0) {
            EXPECT_TRUE(s) << c.what;
            EXPECT_EQ(blocks.size(), c.blocks) << c.what;
            continue;
        }
        EXPECT_EQ(s.MessageId(), 63975) << c.what;
        EXPECT_EQ(s.Message(), Format("Soubor OrviaExt.txt není čitelný výstup extrakce atributů (řádek %d).", c.line))
            << c.what;
        EXPECT_EQ(blocks.size(), 1u) << "nothing read: " << c.what;
    }
}

// The file is read in chunks: lines that straddle them, CR LF ends and
// pieces of an overlong line read as the whole text does.
TEST(AttributeExtraction, TheFileReadsAsItsText) {
    std::string bytes;
    for (int k = 0; k < 1500; ++k) {
        // A line takes 114 bytes, so the file comes to about 174 kB; the overlong lines follow k =
        // 7, 507 and 1007.
        bytes += SdfLine(Format("0 0 0 0 -50 -50 1 2 12 %d 2 3", k), k, 2 * k, 2800, k % 360) + "\r\n";
        if (k % 500 == 7) bytes += std::string(1100, '5') + "\n";
    }
    const std::string folder = testing::TempDir() + "/orvia-attext-chunks";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/OrviaExt.txt";
    { std::ofstream(path, std::ios::binary) << bytes; }
    std::vector<ExtractedBlock> fromText, fromFile;
    ASSERT_TRUE(ParseExtractionOutput(bytes, "OrviaExt.txt", fromText));
    ASSERT_TRUE(ReadExtractionOutput(path, fromFile));
    ASSERT_EQ(fromFile.size(), 1500u + 3 * 3) << "each 1100 characters in three pieces";
    ASSERT_EQ(fromFile.size(), fromText.size());
    for (std::size_t k = 0; k < fromFile.size(); ++k) {
        EXPECT_EQ(fromFile[k].text, fromText[k].text) << k;
        EXPECT_EQ(CVector(fromFile[k].x, fromFile[k].y, fromFile[k].z), CVector(fromText[k].x, fromText[k].y, fromText[k].z)) << k;
        EXPECT_EQ(fromFile[k].rotation, fromText[k].rotation) << k;
    }
    EXPECT_EQ(fromFile.back().x, 1499);
    EXPECT_EQ(fromFile.back().y, 2998);
    std::filesystem::remove_all(folder);
}

TEST(AttributeExtraction, OversizedFilesFifosAndDevicesAreNotRead) {
    const std::string folder = testing::TempDir() + "/orvia-attext-big";
    std::filesystem::create_directories(folder);
    const std::string big = folder + "/OrviaExt.txt";
    { std::ofstream(big, std::ios::binary) << ""; }
    // One byte over 16 MiB; resizing sets the length without writing the content.
    std::filesystem::resize_file(big, (16u << 20) + 1);
    std::vector<ExtractedBlock> blocks;
    EXPECT_EQ(ReadExtractionOutput(big, blocks).MessageId(), 61446);
    EXPECT_EQ(ReadExtractionOutput(folder + "/missing.txt", blocks).MessageId(), 61446);
    // The device never reports an end, so a reader that went on to one would not return.
    EXPECT_EQ(ReadExtractionOutput("/dev/zero", blocks).MessageId(), 61446);
    std::filesystem::remove_all(folder);
}

// A channel whose CAD program writes the given output when the extraction
// command arrives, and may stop answering after a number of commands.
class ScriptedChannel : public CommandChannel {
public:
    // Counts the command before it decides: with answers = 2 the select and the _filedia pass, and
    // the third, the extraction, fails before any output is written.
    Status SendCommand(const std::string& command) override {
        sent.push_back(command);
        if (sent.size() > answers) return Status::Error(std::string("no answer"));
        if (command.rfind("_-attext", 0) == 0 && !output.empty()) {
            // The output path is the second quoted one, after the line feed that follows the
            // template's; the file is there before the call returns, so WaitUntilIdle has nothing
            // to wait for.
            const std::size_t q = command.find('"', command.find('\n')) + 1;
            std::ofstream(command.substr(q, command.find('"', q) - q), std::ios::binary) << output;
        }
        return Status::Ok();
    }
    Status WaitUntilIdle() override { return Status::Ok(); }
    std::vector<std::string> sent;
    std::string output;
    std::size_t answers = 99;
};

TEST_F(LuminaireImportTest, ImportReplacesTheSystemsOnlyWhenItSucceeds) {
    const std::string folder = testing::TempDir() + "/orvia-attext";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto before = room.LampSystems;
    const std::string line = SdfLine(IdText(-1, -1, 12, 7, 0, 0), 12500, 3000, 2800, 0);
    auto recordByCode = [](long, long) { return 0L; };

    ScriptedChannel stops;  // the program stops answering at the extraction
    stops.output = line;
    stops.answers = 2;
    EXPECT_FALSE(ImportByAttributeExtraction(*doc, room, stops, true, folder, recordByCode));
    ScriptedChannel damaged;  // an output with a damaged second line
    damaged.output = line + "\n" + std::string(48, 'x') + "    zz";
    EXPECT_EQ(ImportByAttributeExtraction(*doc, room, damaged, true, folder, recordByCode).MessageId(), 63975);
    ScriptedChannel silent;  // no output written
    // The import before this one wrote its damaged OrviaExt.txt to the same folder; that file must
    // not be taken for the output of this run.
    EXPECT_EQ(ImportByAttributeExtraction(*doc, room, silent, false, folder, recordByCode).Message(),
              "Nelze otevřít soubor " + folder + "/OrviaExt.txt ! (existuje ?)");
    EXPECT_EQ(room.LampSystems, before);
    EXPECT_TRUE(doc->UndoStack.empty());

    ScriptedChannel good;
    // Two equal lines are two luminaires of one system, not a duplicate to drop.
    good.output = line + "\r\n" + line + "\r\n";
    ASSERT_TRUE(ImportByAttributeExtraction(*doc, room, good, true, folder, recordByCode));
    ASSERT_EQ(room.LampSystems.size(), 1u);
    EXPECT_EQ(room.LampSystems[0].LuminaireCount, 2);
    EXPECT_NEAR(room.LampSystems[0].Origin.x, 2.5, 1e-12);
    EXPECT_EQ(doc->UndoStack.size(), 1u);
    std::string tpl;
    ASSERT_TRUE(ReadCadOutputFile(folder + "/Orvia.txt", tpl));
    EXPECT_EQ(tpl, ExtractionTemplate(doc->Settings.Unitmm == 1));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvia::cad
