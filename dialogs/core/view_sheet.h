#pragma once
// Rules of the view-settings sheet "Nastavení" and its four pages: which
// pages a command shows, which settings it edits (the room's or a task
// area's), the display-style switches and their enabling, the surface
// colours and the main font, the displayed values (levels, limits,
// daylight), the calculation page and the print and export page. The Qt
// sheet only shows these values and calls these functions.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "model/room.h"
#include "model/view_settings.h"
#include "platform/settings_store.h"

namespace orvia::shell {
class ProjectTreeModel;
}

namespace orvia::dialogs {

// ---------------------------------------------------------------- the sheet

inline constexpr int kIdsViewSheetCaption = 61939;  // "Nastavení"
inline constexpr int kIdsNoDivision = 61828;        // "<Nedělit>"
inline constexpr int kIdsFitToPage = 61829;         // "<Maximálně>"

enum ViewPage { kPageStyle = 0, kPageValues = 1, kPageCalc = 2, kPagePrint = 3 };

// The page a command opens the sheet on; -1 for any other command.
int ViewSheetStartPage(int commandId);

// Which pages the sheet holds and which one it opens on: the style page
// alone unless a room is shown or the print page was asked for; a sheet of
// the style page alone opens on it.
struct ViewSheetLayout {
    bool allPages = false;
    int activeIndex = 0;
};
ViewSheetLayout ViewSheetLayoutFor(int startPage, bool roomShown);

// The settings the sheet edits: a task area's when its item is current,
// else the room's own. room -1: no current item, no sheet.
struct ViewSettingsTarget {
    int room = -1;
    int taskArea = -1;  // >= 0: that task area's settings
    bool RoomSettings() const { return taskArea < 0; }
};
ViewSettingsTarget ViewSettingsTargetOf(const shell::ProjectTreeModel& tree, const std::vector<model::CRoom>& rooms);
// The target's settings, nullptr when it names nothing.
model::CViewSettings* TargetSettings(std::vector<model::CRoom>& rooms, const ViewSettingsTarget& target);

// ---------------------------------------------------------------- display style

// Check boxes of the style page and the settings value each one switches.
struct StyleCheck {
    int control;
    const char* caption;
    std::int32_t model::CViewSettings::*value;
    bool redraw;  // redraw (0, 1) rather than a repaint
};
extern const std::array<StyleCheck, 18> kStyleChecks;

// Boxes shown cleared and disabled when the room's own settings are
// edited: the results belong to task areas.
bool IsTaskAreaOnlyCheck(int control);
// Whether a style-page control can be used. A check box that is task-area
// only is off for the room's settings; without a room shown only
// "Vizualizace", "Tisknout", the combos, the font and the colour buttons
// can be used (sliders: control 1125 and 1126; view buttons 1181 ...).
bool StyleControlEnabled(int control, bool roomSettings, bool roomShown);

// Slider positions: brightness x 100 and perspective, truncated.
int BrightnessPosition(double brightness);
int PerspectivePosition(double perspective);

inline constexpr std::array<int, 6> kViewCodes = {112, 113, 114, 115, 116, 117};
inline constexpr std::array<const char*, 10> kCharacteristicScales = {
    "0.001", "0.002", "0.005", "0.010", "0.020", "0.050", "0.100", "0.200", "0.500", "1.000"};

enum class SurfaceColour { Ceiling, Walls, Floor, Obstacles };
// A colour button's OK: the settings' colour, every room-surface grid of
// the matching kind in every lighting mode, and for obstacles every
// obstacle system of the room. The document is marked modified when the
// room changed.
void ApplySurfaceColour(SurfaceColour which, std::uint32_t colour, model::CViewSettings& settings,
                        model::CRoom* room, document::COrviaDoc* doc);
std::uint32_t SurfaceColourOf(SurfaceColour which, const model::CViewSettings& settings);

// "%s, %ld": the face and its size in points.
std::string FontText(const std::string& face, long points);
// The size in points of a main font (its height is in 96 dpi pixels).
long FontPoints(const document::LogFont& font);
// The font button's OK: the main font, HeightFont and BaseFont; the
// document is marked modified.
void ApplyMainFont(document::COrviaDoc& doc, const std::string& face, int points);

// ---------------------------------------------------------------- displayed values

enum class Quantity { Illuminance, RoadLuminance, Ugr, Gr };
struct QuantityDesc {
    Quantity quantity;
    int showBox;
    int limitEdit;
    int levelsEdit;
    std::int32_t model::CViewSettings::*show;
    double model::CViewSettings::*limit;
    std::vector<std::string> model::CViewSettings::*levels;
    std::int32_t model::CRoom::*computed;
};
extern const std::array<QuantityDesc, 4> kQuantities;

// The levels edit's text split at every blank; the fields whose value is
// above 0.00001 stay as typed ("0,5" is kept).
std::vector<std::string> ParseLevels(std::string_view text);
// Every level followed by one blank.
std::string LevelsText(const std::vector<std::string>& levels);
// A limit as the page shows it.
std::string LimitText(Quantity quantity, double limit);

// Activation of the values page: a quantity the room does not compute
// cannot be shown (its switch becomes 0); returns whether each show box
// is enabled, in the order of kQuantities.
std::array<bool, 4> ApplyQuantityAvailability(const model::CRoom& room, model::CViewSettings& settings);
// Daylight controls are usable only with daylight values; without them
// both daylight switches become 0. Returns whether they are enabled.
bool ApplyDaylightAvailability(model::CViewSettings& settings);
// A daylight box's click: 1 becomes 0, anything else 1.
std::int32_t ToggledSwitch(std::int32_t value);
// The room's surface-luminance switch; the document is marked modified
// when it changes.
void SetSurfaceLuminances(model::CRoom& room, int on, document::COrviaDoc& doc);

// ---------------------------------------------------------------- calculation page

// The texts and switches of the calculation page.
struct CalcPageValues {
    std::string maxdel, minDim, numiter, delPom;
    std::string dimIncrement, angIncrement, cylIncrement;
    std::string uncertainty;
    int calcE = 0, calcO = 0, calcJ = 0, calcGR = 0;
    int indirect = 0, wallsCalc = 0, testPoints = 0, immediate = 0, saveBeforeCalc = 0, printUncer = 0;
};
// The lists of the length combos in the length unit shown.
std::vector<std::string> ElementSizeList(bool millimetres);  // "<Nedělit>" first
std::vector<std::string> MinimumSizeList(bool millimetres);
std::vector<std::string> LengthStepList(bool millimetres);

CalcPageValues LoadCalcPage(const model::CRoom& room, const document::COrviaDoc& doc);
// Leaving the page: every value back into the room and the document. A
// change that affects the task areas' results marks them stale, one that
// affects the surfaces marks both; either marks the document modified.
// Switching the reflected component off rebuilds every mode's surfaces.
// Returns whether anything was marked.
bool ApplyCalcPage(const CalcPageValues& page, model::CRoom& room, document::COrviaDoc& doc);

// ---------------------------------------------------------------- print page

struct PrintPageValues {
    std::string firm, designer, blockPrefix;
    std::string topMargin, leftMargin, bottomMargin, rightMargin, outScale, dxfScale;
    int unitMm = 0;
    // In the order of kReportSwitches.
    std::array<int, 14> report{};
};
struct ReportSwitch {
    int control;
    const char* caption;
    std::int32_t model::ProjectHeader::*value;
};
extern const std::array<ReportSwitch, 14> kReportSwitches;
inline constexpr std::array<const char*, 9> kMarginList = {"0", "5", "10", "15", "20", "25", "30", "35", "40"};
inline constexpr std::array<const char*, 7> kScaleList = {"10", "20", "50", "100", "200", "500", "1000"};

PrintPageValues LoadPrintPage(const document::COrviaDoc& doc);
// Leaving the page: the document's values, and "Projektant" and "Company"
// of section "Main" (these stay written when the sheet is cancelled).
void ApplyPrintPage(const PrintPageValues& page, document::COrviaDoc& doc, SettingsStore& store);

}  // namespace orvia::dialogs
