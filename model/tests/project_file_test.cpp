/*
 * Checks how whole projects are stored and loaded, in memory and through a path. Most tests build
 * a ProjectFile, store it with Store or with ProjectBytes at an older version, and read it back
 * through the helper Loaded. They cover full equality at the current version, the growth of
 * EditingTime, the conversion of older files and the members such files leave untouched. Failed
 * loads and saves must report a message, and a failed load must not change the rooms.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/model_strings.h"
#include "model/project_file.h"
#include "model/tests/test_project.h"
#include "platform/common_string_ids.h"

namespace orvia::model {
namespace {

using test::ProjectBytes;
using test::RichProject;

// The start project is taken by value, so a test can load over an already filled project and still
// reuse the original. A failed load is recorded by EXPECT_TRUE, but the function still returns.
ProjectFile Loaded(const std::vector<std::uint8_t>& bytes, ProjectFile start = ProjectFile()) {
    Status status;
    EXPECT_TRUE((status = start.LoadBytes(bytes, "test.orv"))) << status.Message();
    return start;
}

TEST(ProjectFile, StoresAndLoadsEveryStoredMember) {
    ProjectFile project = RichProject();
    project.OpenTime = 5000;
    // Storing at the same time as OpenTime adds nothing to EditingTime; any later time would break
    // the equality below.
    const auto bytes = project.Store(5000);
    ProjectFile loaded = Loaded(bytes);
    // OpenTime belongs to the session, so it is copied across before the objects are compared.
    loaded.OpenTime = project.OpenTime;
    EXPECT_EQ(loaded, project);
    EXPECT_EQ(loaded.Store(5000), bytes);
    EXPECT_EQ(g_nFileVersion, kCurrentFileVersion);
}

TEST(ProjectFile, EditingTimeGrowsByTheTimeSinceOpening) {
    ProjectFile project;
    project.Header.EditingTime = 3600;
    project.OpenTime = 1000;
    // 3600 + (1600 - 1000) = 4200. The next store gives 3600 + 900 = 4500 and not 5100, because
    // Store puts the sum in the bytes and leaves the project's own header alone.
    EXPECT_EQ(Loaded(project.Store(1600)).Header.EditingTime, 4200u);
    EXPECT_EQ(Loaded(project.Store(1900)).Header.EditingTime, 4500u);
    EXPECT_EQ(project.Header.EditingTime, 3600u);
    // A clock set back adds nothing.
    EXPECT_EQ(Loaded(project.Store(10)).Header.EditingTime, 3600u);
}

TEST(ProjectFile, LimitMethodSwitchIsClearedByEveryLoad) {
    ProjectFile project;
    project.Header.LuminanceLimitMethod = 1;
    const auto bytes = project.Store(project.OpenTime);
    EXPECT_EQ(Loaded(bytes).Header.LuminanceLimitMethod, 0);
    ProjectFile asStored;
    Status status;
    ASSERT_TRUE((status = asStored.LoadBytes(bytes, "x", LoadOptions{true})));
    EXPECT_EQ(asStored.Header.LuminanceLimitMethod, 1);
}

TEST(ProjectFile, OlderHeadersKeepTheMembersTheyLack) {
    ProjectFile file;
    file.Header.ProjectName = "v souboru";
    file.Header.DwgFile = "soubor.dwg";
    file.Header.OutScale = 7;
    // Without rooms the bytes are just the version, the header fields and a room count of 0, so
    // the header size can be checked on its own.
    file.Rooms.clear();
    // 1013: version, fields 4-29, 33-38, 43, 44, room count.
    const auto bytes1013 = ProjectBytes(file, 1013);
    EXPECT_EQ(bytes1013.size(), 4u + 136u + 4u);

    // Every value set here differs from the one in the file, so each check tells whether a member
    // was read or kept. OutScale is the counterpart: its 7 must come from the file.
    ProjectFile open;
    open.Header.ProjectName = "otevřený";
    open.Header.ProjectType = kProjectRoads;
    open.Header.ProjectDate = "dnes";
    open.Header.EditingTime = 77;
    open.Header.DwgFile = "otevřený.dwg";
    open.LuminaireLamps.resize(2);
    ProjectFile loaded = Loaded(bytes1013, open);
    EXPECT_EQ(loaded.Header.ProjectName, "otevřený");
    EXPECT_EQ(loaded.Header.ProjectType, kProjectRoads);
    EXPECT_EQ(loaded.Header.ProjectDate, "dnes");
    EXPECT_EQ(loaded.Header.EditingTime, 77u);
    EXPECT_EQ(loaded.LuminaireLamps.size(), 2u);
    EXPECT_EQ(loaded.Header.OutScale, 7);
    EXPECT_EQ(loaded.FileVersion, 1013);

    // 1019: no drawing, building or second scale copies.
    ProjectFile loaded1019 = Loaded(ProjectBytes(file, 1019), open);
    // A 1019 file already holds ProjectName but not DwgFile, so one is replaced and the other
    // kept.
    EXPECT_EQ(loaded1019.Header.DwgFile, "otevřený.dwg");
    EXPECT_EQ(loaded1019.Header.ProjectName, "v souboru");
    EXPECT_EQ(loaded1019.Header.OutScale, 7);
}

TEST(ProjectFile, SecondScaleCopiesWin) {
    ProjectFile file;
    file.Header.DxfScale = 25;
    auto bytes = file.Store(file.OpenTime);
    // The copies stand right before the room count (no rooms here).
    const std::size_t dxfCopy = bytes.size() - 4 - 8;
    // The last 4 bytes are the room count and the 8 before them two 4-byte scales, DxfScale first.
    // Changing its low byte from 25 to 99 leaves the earlier copy at 25, so the result shows which
    // copy is used.
    bytes[dxfCopy] = 99;
    EXPECT_EQ(Loaded(bytes).Header.DxfScale, 99);
}

TEST(ProjectFile, WallsCalcOfOlderFilesFollowsTheProjectType) {
    for (int type : {kProjectInterior, kProjectOutdoor, kProjectRoads}) {
        ProjectFile file = RichProject();
        file.Header.ProjectType = type;
        // Neither 7 nor 0.5 is a result of the conversion. A 1022 file must therefore give
        // WallsCalc from the project type and MinDimArray 0.05, while a current file must give
        // back both values as they are.
        for (auto& room : file.Rooms) room.MinDimArray = 0.5, room.WallsCalc = 7;
        const ProjectFile old = Loaded(ProjectBytes(file, kFileVersion1022));
        const ProjectFile current = Loaded(file.Store(file.OpenTime));
        for (std::size_t i = 0; i < file.Rooms.size(); ++i) {
            EXPECT_EQ(old.Rooms[i].WallsCalc, type == kProjectInterior ? 1 : 0);
            EXPECT_EQ(old.Rooms[i].MinDimArray, 0.05);
            EXPECT_EQ(current.Rooms[i].WallsCalc, 7);
            EXPECT_EQ(current.Rooms[i].MinDimArray, 0.5);
        }
    }
}

TEST(ProjectFile, SavesToAPathAndLoadsItBack) {
    const auto dir = std::filesystem::temp_directory_path() / "orvia_model_test";
    // An existing directory is no error here, so a folder left by a run that stopped at an ASSERT
    // does no harm.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "projekt.orv").string();
    ProjectFile project = RichProject();
    Status status;
    ASSERT_TRUE((status = project.Save(path, project.OpenTime))) << status.Message();
    ProjectFile loaded;
    ASSERT_TRUE((status = loaded.Load(path))) << status.Message();
    EXPECT_EQ(loaded.Rooms, project.Rooms);

    // The target is filled before the failing load, so an object cleared too early would show.
    ProjectFile untouched = RichProject();
    EXPECT_FALSE((status = untouched.Load((dir / "chybí.orv").string())));
    EXPECT_EQ(status.MessageId(), kIdsFileUnreadable);
    EXPECT_NE(status.Message().find("chybí.orv"), std::string::npos);
    EXPECT_EQ(untouched.Rooms, project.Rooms);

    // The folder in this path is not created, so the file cannot be opened for writing.
    EXPECT_FALSE((status = project.Save((dir / "není" / "x.orv").string(), 0)));
    EXPECT_EQ(status.MessageId(), kIdsFileNotSaved);
    EXPECT_NE(status.Message().find("nelze uložit"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvia::model
