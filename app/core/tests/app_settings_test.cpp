#include "app/core/app_settings.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(s.DataPrefix, "KVX-");
    EXPECT_EQ(s.ExcelConnect, "Excel 8.0");
    EXPECT_EQ(s.CalcMemoryMB, 1024);  // the default

    store.SetInt("Main", "CalcMemoryMB", 64);
    EXPECT_EQ(LoadAppSettings(store, defaults).CalcMemoryMB, 64);
    store.SetInt("Main", "CalcMemoryMB", -5);
    EXPECT_EQ(LoadAppSettings(store, defaults).CalcMemoryMB, 0);
}

TEST(AppSettingsTest, RecentFilesKeepFourNewestFirst) {
    MemorySettingsStore store;
    RecentFileList list;
    for (const char* f : {"a.orv", "b.orv", "c.orv", "d.orv", "e.orv"}) list.Add(f);
    list.Add("c.orv");  // moves to the front
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"c.orv", "e.orv", "d.orv", "b.orv"}));
    list.Save(store);
    EXPECT_EQ(store.GetString(RecentFileList::kSection, "File1", ""), "c.orv");

    RecentFileList again;
    again.Load(store);
    EXPECT_EQ(again.Files(), list.Files());
    again.Remove("e.orv");
    again.Save(store);
    EXPECT_FALSE(store.Has(RecentFileList::kSection, "File4"));
    RecentFileList third;
    third.Load(store);
    EXPECT_EQ(third.Files().size(), 3u);
}

}  // namespace
}  // namespace orvia::shell
