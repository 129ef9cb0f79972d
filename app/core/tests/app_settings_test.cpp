/*
 * Checks how the application settings and the list of recent files are read from and written to a
 * settings store. The tests work on their own MemorySettingsStore objects, so they share no values
 * with each other or with the user's settings.
 */
#include "app/core/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvia::shell {
namespace {

TEST(AppSettingsTest, FoldersFromMainEndInOneSeparator) {
    MemorySettingsStore store;
    store.SetString("Main", "PathData", "/srv/orvia/data");
    store.SetString("Main", "PathDoc", "/home/a/projekty/");
    store.SetString("Main", "Footer", "Patička");
    const DefaultFolders defaults{"/usr/share/orvia/data", "/usr/bin", "/home/a/Documents/Orvia", ""};
    const AppSettings s = LoadAppSettings(store, defaults);
    EXPECT_EQ(s.PathData, "/srv/orvia/data/");
    EXPECT_EQ(s.PathDoc, "/home/a/projekty/");   // not doubled
    EXPECT_EQ(s.PathExe, "/usr/bin/");           // the default
    EXPECT_EQ(s.PathPict, "");                   // unset stays unset
    EXPECT_EQ(s.Footer, "Patička");
    // Neither the store nor the defaults give this value or the next, so LoadAppSettings supplies
    // both itself.
    EXPECT_EQ(s.DataPrefix, "KVX-");
    EXPECT_EQ(s.ExcelConnect, "Excel 8.0");
    EXPECT_EQ(s.CalcMemoryMB, 1024);  // the default

    store.SetInt("Main", "CalcMemoryMB", 64);
    EXPECT_EQ(LoadAppSettings(store, defaults).CalcMemoryMB, 64);
    // A negative size is read as 0, not as the default 1024 used for a missing entry.
    store.SetInt("Main", "CalcMemoryMB", -5);
    EXPECT_EQ(LoadAppSettings(store, defaults).CalcMemoryMB, 0);
}

TEST(AppSettingsTest, RecentFilesKeepFourNewestFirst) {
    MemorySettingsStore store;
    RecentFileList list;
    for (const char* f : {"/p/a.orv", "/p/b.orv", "/p/c.orv", "/p/d.orv", "/p/e.orv"}) list.Add(f);
    list.Add("/p/c.orv");  // moves to the front
    // Four files are kept, so /p/a.orv fell out when /p/e.orv came. Adding /p/c.orv again turned
    // e, d, c, b into c, e, d, b without dropping another.
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/p/c.orv", "/p/e.orv", "/p/d.orv", "/p/b.orv"}));
    list.Save(store);
    EXPECT_EQ(store.GetString(RecentFileList::kSection, "File1", ""), "/p/c.orv");

    RecentFileList again;
    again.Load(store);
    EXPECT_EQ(again.Files(), list.Files());
    again.Remove("/p/e.orv");
    again.Save(store);
    // The first save left /p/b.orv under File4; saving the shorter list has to erase that entry,
    // or it would linger in the store.
    EXPECT_FALSE(store.Has(RecentFileList::kSection, "File4"));
    RecentFileList third;
    third.Load(store);
    EXPECT_EQ(third.Files().size(), 3u);
}

// A project named relatively on the command line, then saved under its
// full path, is one entry; so are the names with "." and "..".
TEST(AppSettingsTest, RecentFilesListEachFileOnceByItsCanonicalPath) {
    // The expected paths are built from the working directory, so the test can run from different
    // folders.
    const std::string here = std::filesystem::current_path().string();
    RecentFileList list;
    list.Add("projekt.orv");
    list.Add(here + "/projekt.orv");
    list.Add("./projekt.orv");
    list.Add("/p/q/../kancelar.orv");
    list.Add("/p/./kancelar.orv");
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/p/kancelar.orv", here + "/projekt.orv"}));
    // Remove has to resolve its argument as Add does, or the relative name would not match the
    // stored full path.
    list.Remove("projekt.orv");
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/p/kancelar.orv"}));
    // A list stored by an older run with a relative name reads as one entry.
    MemorySettingsStore store;
    store.SetString(RecentFileList::kSection, "File1", "projekt.orv");
    store.SetString(RecentFileList::kSection, "File2", here + "/projekt.orv");
    RecentFileList stored;
    stored.Load(store);
    EXPECT_EQ(stored.Files(), (std::vector<std::string>{here + "/projekt.orv"}));
    EXPECT_EQ(CanonicalFilePath(""), "");
}

}  // namespace
}  // namespace orvia::shell
