#include <gtest/gtest.h>

#include "model/new_project.h"
#include "platform/settings_store.h"

namespace orvia::model {
namespace {

TEST(NewProject, EmptySettingsGiveTheDefaults) {
    MemorySettingsStore empty;
    const ProjectFile p = NewProject(kProjectInterior, empty);
    EXPECT_EQ(p.Header.OutScale, 0);
    EXPECT_EQ(p.Header.DxfScale, 50);
    EXPECT_EQ(p.Header.BaseFont, "Arial");
    EXPECT_EQ(p.Header.HeightFont, 9);
    EXPECT_EQ(p.Header.LeftMargin, 15);
    EXPECT_EQ(p.Header.PrintRoomext, 0);
    EXPECT_EQ(p.Header.PrintContent, 1);
    ASSERT_EQ(p.Rooms.size(), 1u);
    const CRoom& room = p.Rooms[0];
    EXPECT_EQ(room.Name, "Místnost");
    EXPECT_EQ(room.CalcO, 1);
    EXPECT_EQ(room.WallsCalc, 1);
    EXPECT_EQ(room.ViewSettings.IzoE, CViewSettings().IzoE);
}

TEST(NewProject, OutdoorValues) {
    MemorySettingsStore settings;
    settings.SetInt(kSettingsSection, "PrintStream", 1);
    settings.SetInt(kSettingsSection, "Color1", 0x112233);
    settings.SetString(kSettingsSection, "Projektant", "Ing. Dvořák");
    ProjectHeader previous;
    previous.ProjectName = "předchozí";
    previous.ProjectDesigner = "někdo";
    const ProjectFile p = NewProject(kProjectOutdoor, settings, previous);
    EXPECT_EQ(p.Header.ProjectName, "předchozí");
    EXPECT_EQ(p.Header.ProjectDesigner, "Ing. Dvořák");
    EXPECT_EQ(p.Header.PrintStream, 0);
    EXPECT_EQ(p.Header.ProjectType, kProjectOutdoor);
    const CRoom& room = p.Rooms.at(0);
    EXPECT_EQ(room.Name, "Prostor");
    EXPECT_EQ(room.CalcGR, 1);
    EXPECT_EQ(room.CalcO, 0);
    EXPECT_EQ(room.IndirectCalculation, 0);
    EXPECT_EQ(room.WallsCalc, 0);
    EXPECT_EQ(room.WallReflectance2, 0.01);
    EXPECT_EQ(room.FloorReflectance, 0.3);
    EXPECT_EQ(room.EnvironmentClass, 3);
    EXPECT_EQ(room.LampSystems[0].Origin.z, 0);
    EXPECT_EQ(room.ViewSettings.Color1, 0x112233u);
    EXPECT_TRUE(NewProject(kProjectRoads, settings).Rooms.empty());
}

TEST(NewProject, IsolineLevelsKeepOnlyPositiveNumbers) {
    MemorySettingsStore settings;
    settings.SetString(kSettingsSection, "IzoE", "100 200 abc 0 300 ");
    std::vector<std::string> levels = {"1"};
    ReadIsolineLevels(settings, "IzoE", levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"100", "200", "300"}));
    levels = {"1", "2"};
    ReadIsolineLevels(settings, "IzoG", levels);
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace orvia::model
