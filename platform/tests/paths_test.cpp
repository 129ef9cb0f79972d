/*
 * Checks how paths are joined, how a file is found whatever the case of its name, and where the
 * default folders lie. The lookup tests work on real files in a temporary folder. The folder tests
 * steer the result through environment variables held by ScopedEnv objects, where null stands for
 * a variable that is not set. Tests that depend on where the program was built ask ProgramFolder.
 */
#include "platform/paths.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/tests/temp_folder.h"

namespace orvia {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at once, so the file exists on return. The parent folder must
// already be there.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(JoinPath, OneSlashBetween) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // Trailing slashes of either kind, one or several, become a single forward slash. An empty
    // folder adds none, since "/lamps.dat" would turn a relative name into an absolute one.
    const Case cases[] = {
        {"data", "lamps.dat", "data/lamps.dat"},
        {"data/", "lamps.dat", "data/lamps.dat"},
        {"data\\", "lamps.dat", "data/lamps.dat"},
        {"data//", "lamps.dat", "data/lamps.dat"},
        {"", "lamps.dat", "lamps.dat"},
        {"/", "lamps.dat", "/lamps.dat"},
        {"/home/u", "", "/home/u/"},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << '"' << c.folder << '"';
}

TEST(FindFileNoCase, FindsRegardlessOfCase) {
    testing::TempFolder folder;
    Touch(folder / "LUMEN.txt");
    fs::create_directory(folder / "Sub");

    // The result carries the name as it stands on disk, not as it was asked for.
    EXPECT_EQ(FindFileNoCase(folder.Path(), "lumen.TXT"), folder / "LUMEN.txt");
    EXPECT_EQ(FindFileNoCase(folder.Path() + "/", "LUMEN.txt"), folder / "LUMEN.txt");
    EXPECT_EQ(FindFileNoCase(folder.Path(), "missing.txt"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(folder.Path(), ""), std::nullopt);
    // Folders are not files.
    EXPECT_EQ(FindFileNoCase(folder.Path(), "sub"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(folder / "nowhere", "lumen.txt"), std::nullopt);
}

TEST(FindFileNoCase, ExactMatchPreferred) {
    testing::TempFolder folder;
    // The two names differ only in case, so this test needs a file system that tells them apart.
    Touch(folder / "Data.bin");
    Touch(folder / "DATA.BIN");

    EXPECT_EQ(FindFileNoCase(folder.Path(), "Data.bin"), folder / "Data.bin");
    EXPECT_EQ(FindFileNoCase(folder.Path(), "DATA.BIN"), folder / "DATA.BIN");
    // No exact match: the same choice on every run, whatever the listing order.
    EXPECT_EQ(FindFileNoCase(folder.Path(), "data.bin"), folder / "DATA.BIN");
}

TEST(FindFileNoCase, OnlyAsciiLettersFold) {
    testing::TempFolder folder;
    Touch(folder / "SVĚTLO.txt");
    EXPECT_EQ(FindFileNoCase(folder.Path(), "světlo.txt"), std::nullopt);
    // The accented letter is already a capital here, so folding the ASCII letters is enough for a
    // match.
    EXPECT_EQ(FindFileNoCase(folder.Path(), "svĚtlo.TXT"), folder / "SVĚTLO.txt");
}

TEST(DefaultFolders, FollowXdgVariables) {
    testing::ScopedEnv home("HOME", "/home/tester");
    {
        testing::ScopedEnv docs("XDG_DOCUMENTS_DIR", "/srv/docs");
        testing::ScopedEnv pics("XDG_PICTURES_DIR", "/srv/pics");
        testing::ScopedEnv data("ORVIA_DATA_DIR", "/srv/orvia/data");
        testing::ScopedEnv config("XDG_CONFIG_HOME", "/srv/config");
        const DefaultFolders folders = GetDefaultFolders();
        EXPECT_EQ(folders.documents, "/srv/docs/Orvia");
        // The pictures ship in the data folder, whatever the user's own pictures folder.
        EXPECT_EQ(folders.pictures, "/srv/orvia/data/pict");
        EXPECT_EQ(UserConfigFolder(), "/srv/config");
        EXPECT_EQ(folders.program, ProgramFolder());
    }
    {
        testing::ScopedEnv docs("XDG_DOCUMENTS_DIR", nullptr);
        testing::ScopedEnv pics("XDG_PICTURES_DIR", nullptr);
        // XDG ignores relative paths.
        testing::ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
        // With no usable variable left, both folders are built from HOME.
        const DefaultFolders folders = GetDefaultFolders();
        EXPECT_EQ(folders.documents, "/home/tester/Documents/Orvia");
        EXPECT_EQ(UserConfigFolder(), "/home/tester/.config");
    }
}

TEST(DefaultFolders, HomeFallsBackToUserDatabase) {
    testing::ScopedEnv home("HOME", nullptr);
    testing::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    const std::string folder = UserConfigFolder();
    // The home folder differs between machines, so only the shape is checked: an absolute path
    // that ends in .config.
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(fs::path(folder).filename(), ".config");
}

TEST(ProgramFolder, HoldsTheRunningTest) {
    const std::string folder = ProgramFolder();
    EXPECT_TRUE(fs::is_directory(folder));
    // This ties the test to the name of its executable; renaming the build target means changing
    // it here too.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "platform_tests"));
}

TEST(ShippedDataFolder, EnvironmentWins) {
    testing::ScopedEnv data("ORVIA_DATA_DIR", "/opt/orvia-data");
    EXPECT_EQ(ShippedDataFolder(), "/opt/orvia-data");
}

TEST(ShippedDataFolder, FindsTheSourceTreeFromTheBuildTree) {
    testing::ScopedEnv data("ORVIA_DATA_DIR", nullptr);
    const fs::path sourceData = fs::path(ORVIA_SOURCE_DIR) / "data";
    if (!fs::exists(sourceData / ".orvia-data")) GTEST_SKIP() << "no marked data folder in the source tree";
    // The search goes upward from the program, so it finds the source tree
    // only from a build folder inside it.
    const std::string source = fs::weakly_canonical(ORVIA_SOURCE_DIR).string() + "/";
    // A match at position 0 means the program lies below the source folder. The slash added to the
    // source path keeps a neighbour such as "orvia-build" from passing as "orvia". Both paths are
    // made canonical first, so symbolic links do not spoil the comparison.
    if (fs::weakly_canonical(ProgramFolder()).string().rfind(source, 0) != 0)
        GTEST_SKIP() << "the build folder lies outside the source tree";
    std::error_code ec;
    // Compares the folders themselves, not their spelling. With an error code, a path that does
    // not exist gives false instead of an exception.
    EXPECT_TRUE(fs::equivalent(ShippedDataFolder(), sourceData, ec)) << ShippedDataFolder();
}

}  // namespace
}  // namespace orvia
