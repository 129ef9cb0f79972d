#include "model/new_project.h"

#include <sstream>

#include "model/model_strings.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::model {
namespace {

void ReadInt(const SettingsStore& s, const char* name, std::int32_t& value) {
    value = s.GetInt(kSettingsSection, name, value);
}

void ReadColour(const SettingsStore& s, const char* name, std::uint32_t& value) {
    value = static_cast<std::uint32_t>(
        s.GetInt(kSettingsSection, name, static_cast<int>(value)));
}

// The stored document members, in the order the settings are read.
void ReadHeaderSettings(const SettingsStore& s, ProjectHeader& h) {
    for (auto [name, member] : std::initializer_list<std::pair<const char*, std::int32_t*>>{
             {"PrintHeadpage", &h.PrintHeadpage},
             {"PrintHeadprogram", &h.PrintHeadprogram},
             {"PrintRoomdim", &h.PrintRoomdim},
             {"PrintRoomro", &h.PrintRoomro},
             {"PrintRoomext", &h.PrintRoomext},
             {"PrintRoomz", &h.PrintRoomz},
             {"PrintWork", &h.PrintWork},
             {"PrintLamps", &h.PrintLamps},
             {"PrintLuminaires", &h.PrintLuminaires},
             {"PrintX", &h.PrintX},
             {"PrintStream", &h.PrintStream},
             {"PrintStreamTotal", &h.PrintStreamTotal},
             {"PrintPoint", &h.PrintPoint},
             {"PrintPointTabs", &h.PrintPointTabs},
             {"PrintGraph", &h.PrintGraph},
             {"PrintColor", &h.PrintColor},
             {"PrintContent", &h.PrintContent},
             {"TestPoints", &h.TestPoints}}) {
        ReadInt(s, name, *member);
    }
    h.BaseFont = s.GetString(kSettingsSection, "BaseFont", h.BaseFont);
    ReadInt(s, "HeightFont", h.HeightFont);
    // These two do not default to the present value.
    h.OutScale = s.GetInt(kSettingsSection, "OutScale", 0);
    h.DxfScale = s.GetInt(kSettingsSection, "DxfScale", 50);
    ReadInt(s, "LeftMargin", h.LeftMargin);
    ReadInt(s, "TopMargin", h.TopMargin);
    ReadInt(s, "RightMargin", h.RightMargin);
    ReadInt(s, "BottomMargin", h.BottomMargin);
}

void ReadRoomSettings(const SettingsStore& s, CRoom& room) {
    CViewSettings& vs = room.ViewSettings;
    ReadColour(s, "Color1", vs.Color1);
    ReadColour(s, "Color2", vs.Color2);
    ReadColour(s, "Color3", vs.Color3);
    ReadColour(s, "Color4", vs.Color4);
    ReadColour(s, "ColorIzo1", vs.ColorIzo1);
    ReadColour(s, "ColorIzo2", vs.ColorIzo2);
    ReadColour(s, "ColorIzo3", vs.ColorIzo3);
    ReadColour(s, "ColorIzo4", vs.ColorIzo4);
    ReadInt(s, "bPrintViewRoom", vs.bPrintViewRoom);
    ReadInt(s, "Draw3D", vs.Draw3D);
    ReadInt(s, "FillAreas", vs.FillAreas);
    ReadInt(s, "DrawOgl", vs.DrawOgl);
    // Read for the room, then replaced by the project type's values.
    ReadInt(s, "CalcE", room.CalcE);
    ReadInt(s, "CalcO", room.CalcO);
    ReadInt(s, "CalcJ", room.CalcJ);
}

void ApplyProjectType(int projectType, ProjectHeader& h, CRoom& room) {
    if (projectType == kProjectInterior) {
        room.CalcE = 1;
        room.CalcO = 1;
        room.IndirectCalculation = 1;
        room.WallsCalc = 1;
        room.CalcJ = 0;
        return;
    }
    h.PrintStream = 0;
    h.PrintStreamTotal = 0;
    h.LuminanceLimitMethod = 0;
    if (projectType != kProjectOutdoor) return;
    room.Name = LoadString(IDS_OUTDOOR_ROOM_NAME);
    room.CalcE = 1;
    room.CalcGR = 1;
    room.CalcO = 0;
    room.CalcJ = 0;
    room.IndirectCalculation = 0;
    room.WallsCalc = 0;
    room.CeilingReflectance = 0.01;
    room.WallReflectance1 = 0.01;
    room.WallReflectance2 = 0.01;
    room.WallReflectance3 = 0.01;
    room.WallReflectance4 = 0.01;
    room.EnvironmentClass = 3;
    if (!room.LampSystems.empty()) room.LampSystems.front().Origin.z = 0;
}

}  // namespace

void ReadIsolineLevels(const SettingsStore& settings, const char* name,
                       std::vector<std::string>& levels) {
    std::string current;
    for (const auto& level : levels) current += level + " ";
    const std::string text = settings.GetString(kSettingsSection, name, current);
    levels.clear();
    std::istringstream fields(text);
    std::string field;
    while (fields >> field) {
        if (StrToDouble(field) > 0.00001) levels.push_back(field);
    }
}

ProjectFile NewProject(int projectType, const SettingsStore& settings, const ProjectHeader& base) {
    ProjectFile project;
    project.Header = base;
    CRoom room;
    ReadHeaderSettings(settings, project.Header);
    ReadRoomSettings(settings, room);
    // The user's designer and firm, not the previous project's.
    project.Header.ProjectDesigner = settings.GetString(kSettingsSection, "Projektant", "");
    project.Header.ProjectCompany = settings.GetString(kSettingsSection, "Company", "");
    ReadIsolineLevels(settings, "IzoE", room.ViewSettings.IzoE);
    ReadIsolineLevels(settings, "IzoJ", room.ViewSettings.IzoJ);
    ReadIsolineLevels(settings, "IzoO", room.ViewSettings.IzoO);
    ReadIsolineLevels(settings, "IzoG", room.ViewSettings.IzoG);
    ApplyProjectType(projectType, project.Header, room);
    project.Header.ProjectType = projectType;
    if (projectType == kProjectInterior || projectType == kProjectOutdoor) {
        project.Rooms.push_back(std::move(room));
    }
    return project;
}

}  // namespace orvia::model
