/*
 * Runs the shell's CAD commands end to end against test doubles: ProjectFixture answers the file
 * dialogs and records messages, log lines and the wait state, while fake CAD programs are
 * installed through cad::SetCadPlatform. The round-trip tests send one luminaire from the room
 * into a drawing or file, move it on one side, read it back and check the room, the undo stack and
 * the tree selection. Other tests cover refused files, a missing program and the title block. The
 * installed platform is not part of ctx and outlives a single call, so a test that installs one
 * resets it through a local Restore object.
 */
#include "app/core/cad_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/tests/project_fixture.h"
#include "cad/cad_detection.h"
#include "cad/tests/fake_cad.h"
#include "cad/tests/fake_cad_drawing.h"
#include "cad/tests/lt_simulator.h"
#include "cad/line_dxf.h"
#include "cad/cad_session.h"
#include "cad/room_export.h"
#include "model/archive_record_io.h"
#include "platform/archive.h"
#include "platform/format.h"

namespace orvia::shell::test {
namespace {

using CadCommands = ProjectFixture;

// Takes one room through a cancelled dialog, a DXF export and a script export, in that order,
// because the message and wait counts add up over the calls. Luminaires and isolines are switched
// off first, so the expected output has no drawn content and can be checked by its frame alone.
TEST_F(CadCommands, ExportWritesTheShownRoomAndSaysSoForDxf) {
    Room().ViewSettings.ShowLuminaires = 0;
    Room().ViewSettings.ShowIsolines = 0;
    const std::filesystem::path folder = copyFolder / "out";
    std::filesystem::create_directories(folder);

    ui.saveAnswer = "";  // cancelled: nothing written, nothing said
    EXPECT_EQ(ExportRoomFile(*ctx, &Room(), &Room().ViewSettings, RoomFile::Dxf), CommandResult::Cancelled);
    EXPECT_EQ(ui.proposedName, ".dxf") << "a project never saved";
    EXPECT_EQ(ui.askedFolder, "");
    EXPECT_TRUE(recording.messages.shown.empty());

    ui.saveAnswer = (folder / "a.dxf").string();
    EXPECT_EQ(ExportRoomFile(*ctx, &Room(), &Room().ViewSettings, RoomFile::Dxf), CommandResult::Done);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(ui.saveAnswer, bytes));
    const std::string text(bytes.begin(), bytes.end());
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test. Together with the next line it pins both ends of the file; the ending has ENDSEC right
    // after ENTITIES, which proves that the section is empty.
    EXPECT_EQ(text.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n")) << text;
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, "Export proveden");
    // A success is told with the information icon, not the warning.
    EXPECT_EQ(recording.messages.shown[0].icon, MsgIcon::Information);
    // Depth 0 means each wait state entered was also left. The count of 1 covers both calls so
    // far, so the cancelled dialog must not have entered one.
    EXPECT_EQ(recording.busy.waitDepth, 0);
    EXPECT_EQ(recording.busy.waitCount, 1);

    ui.saveAnswer = (folder / "a.scr").string();
    EXPECT_EQ(ExportRoomFile(*ctx, &Room(), &Room().ViewSettings, RoomFile::Script), CommandResult::Done);
    EXPECT_EQ(std::filesystem::file_size(ui.saveAnswer), 0u) << "nothing shown: an empty script";
    EXPECT_EQ(recording.messages.shown.size(), 1u) << "no message after a script";
}

// The target name is taken by a directory created beforehand, so opening it for writing fails
// whatever rights the user running the test has. The command must then return Failed and name the
// full path in its single message.
TEST_F(CadCommands, UnwritableFileIsReportedAndNoRoomDoesNothing) {
    const std::filesystem::path folder = copyFolder / "a folder.dxf";
    std::filesystem::create_directories(folder);
    ui.saveAnswer = folder.string();
    EXPECT_EQ(ExportRoomFile(*ctx, &Room(), &Room().ViewSettings, RoomFile::Dxf), CommandResult::Failed);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text,
              "Nelze otevřít soubor " + folder.string() + " pro zápis ! (existuje složka ?)");
    // A null room is a valid call: it ends as NoEffect, which callers can tell apart from Failed
    // and Cancelled.
    EXPECT_EQ(ExportRoomFile(*ctx, nullptr, nullptr, RoomFile::Dxf), CommandResult::NoEffect);
}

TEST_F(CadCommands, NoCadProgramRunsHere) {
    cad::CadConnection state;
    // A stale kind from an earlier detection. DetectCad has to overwrite it with 0 even when it
    // returns false, or the document would go on naming a program that is not there.
    doc->CadKind = 5;
    EXPECT_FALSE(DetectCad(*doc, state));
    EXPECT_EQ(doc->CadKind, 0) << "the kind is always set";
}

// A full AutoCAD-type program beside the program: the drawing goes into it
// and its luminaire blocks come back as the room's systems.
// The room at the origin with one luminaire of block PKN35 at (2, 3, 2.8).
void PutOneLuminaire(document::FakeLuminaireLoader& loader, model::CRoom& room) {
    loader.AddLuminaire(1, 7).Block = "35";
    // The text pairs with the lamp added on the next line, database 2 and record 3, which are also
    // the LampDatabase and LampRecord of the system below. Keep the three in step when changing
    // one.
    loader.luminaires[{1, 7}].Source = "2-3";
    loader.AddLamp(2, 3, 5000);
    model::CLampSystem system;
    system.LuminaireDatabase = 1;
    system.LuminaireRecord = 7;
    system.LampDatabase = 2;
    system.LampRecord = 3;
    // Has to come after the records are set and before Luminaires[0] is written, because this call
    // fills the list that the next line indexes.
    system.ExpandToLuminaires();
    system.Luminaires[0].Position = {2, 3, 2.8};
    room.LampSystems = {system};
    // With the origin at zero, room and drawing coordinates differ only by the unit: 2 m becomes
    // 2000 in the drawing, and 4000 read back becomes 4 m.
    room.Origin = {0, 0, 0};
}

// A round trip through the automation interface: draw, move the block in the fake drawing, import,
// then try again with the drawing closed and at last with no platform. The steps build on each
// other through `state`, which keeps the connection made by the first draw.
TEST_F(CadCommands, DrawAndImportThroughTheDetectedProgram) {
    auto windows = std::make_shared<cad::FakeWindowSystem>();
    windows->AddTopLevel("AutoCAD 2010 - [Hala.dwg]");
    auto automation = std::make_shared<cad::FakeAutomation>();
    cad::FakeDrawing drawing;
    // The drawing holds the block definition PKN35, with its two attributes, before anything is
    // drawn. The luminaire set up by PutOneLuminaire has the Block text "35".
    drawing.blocks["PKN35"] = {{"SVITIDLO", ""}, {"POPIS", ""}};
    automation->registered["AutoCAD.Application"] = true;
    automation->running["AutoCAD.Application"] = drawing.Application(cad::CadFamily::AutoCad);
    cad::SetCadPlatform(windows, automation);
    // The destructor also runs when an ASSERT leaves the test early, so the fakes never stay
    // installed for the next test. Being declared after them, it is destroyed before the local
    // drawing goes away.
    struct Restore {
        ~Restore() { cad::SetCadPlatform(nullptr, nullptr); }
    } restore;

    PutOneLuminaire(loader, Room());
    doc->Header().DwgFile = "plan.dwg";
    // Cleared so that the IsModified check below can only see a change made by the draw command.
    // Storing the drawing's name, "Hala.dwg" in place of "plan.dwg", is such a change.
    doc->SetModifiedFlag(0);
    cad::CadConnection state;
    EXPECT_EQ(DrawRoomInCad(*ctx, &Room(), &Room().ViewSettings, state), CommandResult::Done);
    EXPECT_EQ(state.kind, cad::kCadAutoCad);
    EXPECT_EQ(doc->Header().DwgFile, "Hala.dwg") << "the drawing drawn into";
    EXPECT_EQ(doc->IsModified(), 1);
    ASSERT_EQ(drawing.Count(cad::FakeEntity::Kind::BlockReference), 1u);
    EXPECT_EQ(drawing.entities[0].point, (cad::Point3{2000, 3000, 2800}));
    EXPECT_EQ(recording.busy.waitDepth, 0);

    drawing.entities[0].point = {4000, 1000, 3000};  // the user moved it
    // The import is given no room, so the tree selection has to be set before the call.
    Select(0, ItemKind::Room, 0);
    EXPECT_EQ(ImportLuminairesFromCad(*ctx, state), CommandResult::Done);
    ASSERT_EQ(Room().LampSystems.size(), 1u);
    EXPECT_EQ(Room().LampSystems[0].Luminaires[0].Position, (model::CVector{4, 1, 3}));
    ASSERT_EQ(doc->UndoStack.size(), 1u) << "the snapshot outlives the tree's refill";
    // The undo entry holds the position from before the import, (2, 3, 2.8), while the room
    // already has (4, 1, 3). Were the snapshot taken after the change, both would be equal.
    EXPECT_EQ(doc->UndoStack[0].LampSystems.at(0).Luminaires.at(0).Position, (model::CVector{2, 3, 2.8}));
    EXPECT_EQ(tree.Caret(), tree.RoomItem(0));
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text.rfind("Import svítidel (grafický editor): načtené soustavy: 1 (svítidla: 1)", 0), 0u)
        << recording.messages.shown[0].text;

    drawing.open = false;
    // Emptied so that the count of 1 below belongs to the next import alone.
    recording.messages.shown.clear();
    EXPECT_EQ(ImportLuminairesFromCad(*ctx, state), CommandResult::Failed);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, "Není otevřen potřebný dokument,\notevřete si ho!");
    EXPECT_EQ(Room().LampSystems[0].Luminaires[0].Position, (model::CVector{4, 1, 3}));
    // Takes the platform away while `state` still remembers the earlier connection. Drawing must
    // then end as NoEffect and not rely on the remembered program.
    cad::SetCadPlatform(nullptr, nullptr);
    EXPECT_EQ(DrawRoomInCad(*ctx, &Room(), &Room().ViewSettings, state), CommandResult::NoEffect);
}

// No CAD program answers on this system: the import asks for a file (a
// DXF drawing here) and reads the room's luminaires from it.
TEST_F(CadCommands, WithoutACadProgramTheImportReadsAChosenFile) {
    PutOneLuminaire(loader, Room());
    Room().ViewSettings.ShowLuminaires = 1;
    Room().ViewSettings.ShowIsolines = 0;
    std::filesystem::create_directories(copyFolder);
    const std::filesystem::path path = copyFolder / "plan.dxf";
    // The file is written while the luminaire stands at (2, 3, 2.8). The room is changed to (1, 1,
    // 1) only afterwards, so finding x = 2 and y = 3 after the import proves that the values came
    // from the file.
    ASSERT_TRUE(cad::WriteExportFile(path.string(), cad::ExportDxfText({*doc, Room(), Room().ViewSettings})));
    Room().LampSystems[0].Luminaires[0].Position = {1, 1, 1};
    Select(0, ItemKind::Room, 0);
    cad::CadConnection state;

    ui.openAnswer = "";
    EXPECT_EQ(ImportLuminairesFromCad(*ctx, state), CommandResult::Cancelled);
    EXPECT_EQ(Room().LampSystems[0].Luminaires[0].Position, (model::CVector{1, 1, 1}));

    ui.openAnswer = path.string();
    EXPECT_EQ(ImportLuminairesFromCad(*ctx, state), CommandResult::Done);
    ASSERT_EQ(Room().LampSystems.size(), 1u);
    // The coordinates have been through DXF text and back, so they are compared with a tolerance
    // and not exactly.
    EXPECT_NEAR(Room().LampSystems[0].Luminaires[0].Position.x, 2, 1e-9);
    EXPECT_NEAR(Room().LampSystems[0].Luminaires[0].Position.y, 3, 1e-9);
    EXPECT_EQ(Room().LampSystems[0].LampRecord, 3);
    EXPECT_EQ(doc->UndoStack.size(), 1u);
    EXPECT_EQ(tree.Caret(), tree.RoomItem(0));
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text.rfind("Import svítidel (plan.dxf): načtené soustavy: 1 (svítidla: 1)", 0), 0u)
        << recording.messages.shown[0].text;
    ASSERT_FALSE(recording.log.lines.empty());
    // The message shown must also be the newest log line, word for word.
    EXPECT_EQ(recording.log.lines.back(), recording.messages.shown[0].text);

    // A file that is no extraction output, or brings more luminaires than a
    // system may hold, is refused naming why; the room stays as it was to the byte.
    auto roomBytes = [this] {
        // Serialises the whole room record, so comparing two results covers every stored field at
        // once, not just the luminaire positions.
        ArchiveWriter w;
        model::StoreRecord(Room(), w);
        return w.Take();
    };
    std::string many;
    // The identification part of one extraction line. It takes the luminaire's database and record
    // from the room just imported, so the lines name a known luminaire and the file is refused for
    // its count only.
    const std::string id = "0 0 0 0 -50 -50 -1 -1 " + std::to_string(Room().LampSystems[0].LuminaireDatabase) + " " +
                           std::to_string(Room().LampSystems[0].LuminaireRecord) + " 0 0";
    // Each line is the id padded to 48 characters and four numbers of 16, so 112 characters before
    // the line end. The loop makes 10001 of them, one more than the 10000 a system may hold.
    for (int k = 0; k < 10001; ++k) many += Format("%-48s%16.0f%16.0f%16.0f%16.5f\n", id.c_str(), 1.0, 2.0, 2.8, 0.0);
    const struct {
        std::string name, bytes, says;
    } refused[] = {
        {"junk.txt", "hello world…\n", "Soubor junk.txt není čitelný výstup extrakce atributů (řádek 1)."},
        {"many.txt", many, "s 10001 svítidly, program dovoluje nejvýše 10000 svítidel v soustavě"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // The stream below sits in a block of its own, so the file is flushed and closed before
        // the import opens it.
        const std::filesystem::path file = copyFolder / c.name;
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        const std::vector<std::uint8_t> before = roomBytes();
        // The undo depth is noted for each file, since a refused import must not leave a snapshot
        // behind.
        const std::size_t undo = doc->UndoStack.size();
        recording.messages.shown.clear();
        EXPECT_EQ(ImportLuminairesFromFile(*ctx, 0, file.string()), CommandResult::Failed);
        ASSERT_EQ(recording.messages.shown.size(), 1u);
        EXPECT_NE(recording.messages.shown[0].text.find(c.says), std::string::npos) << recording.messages.shown[0].text;
        EXPECT_EQ(roomBytes(), before);
        EXPECT_EQ(doc->UndoStack.size(), undo);
    }
    recording.messages.shown.clear();

    ui.saveAnswer = (copyFolder / "Orvia.txt").string();
    EXPECT_EQ(SaveExtractionTemplateCommand(*ctx), CommandResult::Done);
    EXPECT_EQ(ui.proposedName, "Orvia.txt");
    EXPECT_EQ(std::filesystem::file_size(ui.saveAnswer), 121u);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, "Šablona extrakce uložena do " + ui.saveAnswer + ".");
}

// Draws the title block through the automation interface with the two points supplied by a
// callback. A callback returning nullopt stands for a cancelled pick and must leave the drawing
// without a single command.
TEST_F(CadCommands, TitleBlockFromTwoPickedPoints) {
    auto windows = std::make_shared<cad::FakeWindowSystem>();
    windows->AddTopLevel("BricsCad V8 - [Hala.dwg]");
    auto automation = std::make_shared<cad::FakeAutomation>();
    cad::FakeDrawing drawing;
    automation->registered["Icad.Application"] = true;
    automation->running["Icad.Application"] = drawing.Application(cad::CadFamily::IntelliCad);
    cad::SetCadPlatform(windows, automation);
    struct Restore {
        ~Restore() { cad::SetCadPlatform(nullptr, nullptr); }
    } restore;
    doc->Header().DxfScale = 50;
    doc->Header().BuildingName = "Sklad\r2";
    cad::CadConnection state;
    PickTwoPoints cancelled = [] { return std::nullopt; };
    EXPECT_EQ(DrawTitleBlockCommand(*ctx, state, cancelled, {}), CommandResult::Cancelled);
    EXPECT_TRUE(drawing.commands.empty()) << "a cancelled pick draws nothing";

    // The points come in no particular corner order. At scale 50 the frame starts at (-30, 230),
    // which is 50 left of the smaller x, 20, and 150 above the larger y, 80. It measures 6000 by
    // 2100, or 120 by 42 times the scale.
    PickTwoPoints picked = [] { return std::make_pair(cad::Point2{100, 50}, cad::Point2{20, 80}); };
    EXPECT_EQ(DrawTitleBlockCommand(*ctx, state, picked, {}), CommandResult::Done);
    EXPECT_EQ(state.kind, cad::kCadIntelliCad);
    ASSERT_EQ(drawing.commands.size(), 16u);
    EXPECT_EQ(drawing.commands[2].substr(0, 33), "_-mtext 1770,-23 _h 100 @4250,200");
    EXPECT_EQ(drawing.commands[6], "_-mtext 1770,-623 _h 100 @4250,200 Sklad 2\r\r") << "a typed Enter becomes a blank";
    EXPECT_EQ(drawing.commands[13], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
}

// A program of the LT kind beside the program: the room typed into its
// command window, its luminaire blocks read back by attribute extraction,
// and the title block typed after two points picked there.
TEST_F(CadCommands, CommandWindowProgramDrawsImportsAndTypesTheTitleBlock) {
    cad::LtSimulator sim;
    // The aliasing constructor with an empty owner gives a shared_ptr that points at sim.windows
    // without owning it, so nothing deletes the member. It is valid only while `sim` lives;
    // `restore` is declared later and so resets the platform first.
    cad::SetCadPlatform(std::shared_ptr<cad::WindowSystem>(std::shared_ptr<void>(), &sim.windows), nullptr);
    struct Restore {
        ~Restore() { cad::SetCadPlatform(nullptr, nullptr); }
    } restore;
    PutOneLuminaire(loader, Room());
    doc->Settings.Unitmm = 1;
    doc->Header().DwgFile = "plan.dwg";
    doc->SetModifiedFlag(0);
    cad::CadConnection state;
    EXPECT_EQ(DrawRoomInCad(*ctx, &Room(), &Room().ViewSettings, state), CommandResult::Done);
    EXPECT_EQ(state.kind, cad::kCadLt);
    // Unlike the automation route, this one leaves the drawing's name and the modified flag alone,
    // because nothing in the document changed.
    EXPECT_EQ(doc->Header().DwgFile, "plan.dwg") << "the command window does not tell the drawing";
    EXPECT_EQ(doc->IsModified(), 0);
    // Settling comes before the simulator's drawing is read, so that the typed commands have been
    // worked off.
    sim.Settle();
    const auto blocks = sim.Entities("INSERT");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->points[0], (model::CVector{2000, 3000, 2800}));

    for (cad::LtSimulator::Entity& e : sim.drawing)
        if (e.kind == "INSERT") e.points[0] = {4000, 1000, 3000};  // the user moved it
    Select(0, ItemKind::Room, 0);
    EXPECT_EQ(ImportLuminairesFromCad(*ctx, state), CommandResult::Done);
    ASSERT_EQ(Room().LampSystems.size(), 1u);
    EXPECT_EQ(Room().LampSystems[0].Luminaires[0].Position, (model::CVector{4, 1, 3}));
    EXPECT_EQ(doc->UndoStack.size(), 1u);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text.rfind("Import svítidel (grafický editor): ", 0), 0u);
    recording.messages.shown.clear();

    cad::LtSession session(sim.windows, sim.mainWindow, false, cad::LineDxfPath());
    ASSERT_TRUE(session.Open(true));
    // Both picks must succeed; the first failure skips the second and returns nullopt, which the
    // command treats as cancelled.
    const PickTwoPoints pick = [&session]() -> std::optional<std::pair<cad::Point2, cad::Point2>> {
        cad::Point2 a, b;
        if (!session.PickPoint(a) || !session.PickPoint(b)) return std::nullopt;
        return std::make_pair(a, b);
    };
    const cad::TypedSender typed = [&session](const std::vector<std::string>& c) { return cad::TypeCommands(session, c); };
    sim.picks = {model::CVector{100, 50, 0}, model::CVector{20, 80, 0}};
    // Drops what the session typed while opening, so the indexes below count from the first pick.
    sim.transcript.clear();
    EXPECT_EQ(DrawTitleBlockCommand(*ctx, state, pick, typed), CommandResult::Done);
    // Two picks of six commands, the layer, six labels and the one value a
    // new project has (the program's), the frame.
    ASSERT_EQ(sim.transcript.size(), 12u + 1 + 6 + 1 + 3);
    // Index 12 follows the 12 pick commands. The 7 texts take 13 to 19, so the frame starts at 20
    // and its third line, at 22, is the last entry.
    EXPECT_EQ(sim.transcript[12], "_-layer _n KVX_LUMINAIRES\n_s KVX_LUMINAIRES\n\n");
    EXPECT_EQ(sim.transcript.back(), "_line 1670,230 @0,-2100\r\r");
    EXPECT_EQ(sim.transcript[20], "_line -30,230 @6000,0 @0,-2100 @-6000,0 @0,2100\r\r");
}

}  // namespace
}  // namespace orvia::shell::test
