#include "app/core/cad_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/tests/project_fixture.h"
#include "cad/cad_detection.h"
#include "platform/archive.h"

namespace orvia::shell::test {
namespace {

using CadCommands = ProjectFixture;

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
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text, "Export proveden");
    EXPECT_EQ(recording.busy.waitDepth, 0);
    EXPECT_EQ(recording.busy.waitCount, 1);

    ui.saveAnswer = (folder / "a.scr").string();
    EXPECT_EQ(ExportRoomFile(*ctx, &Room(), &Room().ViewSettings, RoomFile::Script), CommandResult::Done);
    EXPECT_EQ(std::filesystem::file_size(ui.saveAnswer), 0u) << "nothing shown: an empty script";
    EXPECT_EQ(recording.messages.shown.size(), 1u) << "no message after a script";
}

TEST_F(CadCommands, UnwritableFileIsReportedAndNoRoomDoesNothing) {
    const std::filesystem::path folder = copyFolder / "a folder.dxf";
    std::filesystem::create_directories(folder);
    ui.saveAnswer = folder.string();
    EXPECT_EQ(ExportRoomFile(*ctx, &Room(), &Room().ViewSettings, RoomFile::Dxf), CommandResult::Failed);
    ASSERT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(recording.messages.shown[0].text,
              "Nelze otevřít soubor " + folder.string() + " pro zápis ! (existuje složka ?)");
    EXPECT_EQ(ExportRoomFile(*ctx, nullptr, nullptr, RoomFile::Dxf), CommandResult::NoEffect);
}

TEST_F(CadCommands, NoCadProgramRunsHere) {
    cad::CadConnection state;
    doc->CadKind = 5;
    EXPECT_FALSE(DetectCad(*doc, state));
    EXPECT_EQ(doc->CadKind, 0) << "the kind is always set";
}

}  // namespace
}  // namespace orvia::shell::test
