/*
 * Moves view settings between the document and the pages of a sheet, which hold them as texts and
 * switches. The tree's current item gives a target, which is then resolved to a settings object
 * inside the room list. The calculation and print pages work in pairs: a load function formats the
 * stored values and an apply function writes the edited ones back. Applying the calculation page
 * formats the stored values again to tell typed texts from untouched ones, and clears the validity
 * of results a change affects. It reads lengths in the document's unit, which the print page can
 * change, so their order matters.
 */
#include "dialogs/core/view_sheet.h"

#include <algorithm>
#include <cmath>

#include "app/core/project_tree_model.h"
#include "calc/engine/surface_grids.h"
#include "dialogs/core/numeric_input.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::dialogs {

using model::CRoom;
using model::CViewSettings;

// ---------------------------------------------------------------- the sheet

int ViewSheetStartPage(int commandId) {
    switch (commandId) {
        case 32835: return kPageStyle;
        case 32837: return kPageValues;
        case 32836: return kPageCalc;
        case 32839: return kPagePrint;
        default: return -1;
    }
}

// The clamp keeps the index on one of the four pages, so the -1 of an unknown command opens the
// first one. Without a room, start page 2 gives the style page alone at index 0, while start page
// 3 still gives all four pages at index 3.
ViewSheetLayout ViewSheetLayoutFor(int startPage, bool roomShown) {
    ViewSheetLayout layout;
    layout.allPages = roomShown || startPage == kPagePrint;
    layout.activeIndex = layout.allPages ? std::clamp(startPage, 0, 3) : 0;
    return layout;
}

// The tree and the room list are separate, so each index taken from the tree is checked against
// the list. A bad room index leaves both fields at -1. A bad task-area index leaves just taskArea
// at -1, which means that the room's own settings are edited.
ViewSettingsTarget ViewSettingsTargetOf(const shell::ProjectTreeModel& tree, const std::vector<CRoom>& rooms) {
    ViewSettingsTarget target;
    const shell::TreeItemId item = tree.CurrentItem();
    const int r = tree.RoomIndexOf(item);
    if (r < 0 || r >= static_cast<int>(rooms.size())) return target;
    target.room = r;
    if (tree.KindOf(item) == shell::ItemKind::WorkSystem) {
        const int k = tree.DataOf(item);
        if (k >= 0 && k < static_cast<int>(rooms[static_cast<std::size_t>(r)].WorkSystems.size())) target.taskArea = k;
    }
    return target;
}

// The pointer leads into an element of the vectors, so it must be fetched again after rooms or
// task areas are added or removed. The indices are checked here too, because a target may be older
// than the list it is used with.
CViewSettings* TargetSettings(std::vector<CRoom>& rooms, const ViewSettingsTarget& target) {
    if (target.room < 0 || target.room >= static_cast<int>(rooms.size())) return nullptr;
    CRoom& room = rooms[static_cast<std::size_t>(target.room)];
    if (target.RoomSettings()) return &room.ViewSettings;
    if (target.taskArea >= static_cast<int>(room.WorkSystems.size())) return nullptr;
    return &room.WorkSystems[static_cast<std::size_t>(target.taskArea)].ViewSettings;
}

// ---------------------------------------------------------------- display style

const std::array<StyleCheck, 18> kStyleChecks = {{
    {11231, "&3D zobrazení", &CViewSettings::Draw3D, true},
    {1113, "&Vyplnění odrazných ploch", &CViewSettings::FillAreas, true},
    {1119, "&Popis odrazných ploch", &CViewSettings::ShowSurfaceLabels, false},
    {11211, "Popis ve výpočtových &bodech ", &CViewSettings::ShowPointValues, false},
    {11221, "\"&Hory - doly\"", &CViewSettings::ShowRelief, false},
    {1116, "&Izolinie", &CViewSettings::ShowIsolines, false},
    {1117, "&Značky oslnění", &CViewSettings::ShowGlareMarks, false},
    {1124, "&Místnost", &CViewSettings::ShowRoom, false},
    {1128, "Výpočtové bod&y", &CViewSettings::ShowPoints, false},
    {1131, "&Svítidla", &CViewSettings::ShowLuminaires, false},
    {11331, "&Popis soustavy svítidel", &CViewSettings::ShowSystemLabels, false},
    {11332, "&Osy svítidel", &CViewSettings::ShowAxes, false},
    {11333, "S&ouřadnice svítidel", &CViewSettings::ShowCoordinates, false},
    {11334, "C&harakteristika svítidel", &CViewSettings::ShowCharacteristics, false},
    {11335, "&Typ svítidel", &CViewSettings::ShowLuminaireTypes, false},
    {1132, "Překáž&ky", &CViewSettings::ShowObstacles, false},
    {1203, "Vizualizace", &CViewSettings::DrawOgl, true},
    {1230, "Tisknout", &CViewSettings::bPrintViewRoom, true},
}};

bool IsTaskAreaOnlyCheck(int control) {
    return control == 11211 || control == 11221 || control == 1116 || control == 1128 || control == 1117;
}

namespace {
// Controls that need a room on show: the editing switches, the sliders
// and the view-direction buttons.
bool NeedsRoomShown(int control) {
    // Controls 1203 and 1230 of kStyleChecks are left out on purpose of this list, which keeps
    // them usable with no room shown. A new control that acts on the shown room has to be added
    // here, or it stays enabled without one.
    static constexpr int kControls[] = {11335, 11231, 1113, 1119, 11211, 11221, 1116, 1124, 1128, 1131, 11331,
                                        11332, 11333, 11334, 1117,  1132,  1125, 1126, 1181, 11761, 10981, 11773,
                                        11782, 11791};
    return std::find(std::begin(kControls), std::end(kControls), control) != std::end(kControls);
}
}  // namespace

// The task-area test comes first, so a shown room does not enable such a box while the room's
// settings are edited: 1116 is off then, whereas 1124 depends on the room being shown.
bool StyleControlEnabled(int control, bool roomSettings, bool roomShown) {
    if (roomSettings && IsTaskAreaOnlyCheck(control)) return false;
    return roomShown || !NeedsRoomShown(control);
}

// The cast drops the fraction instead of rounding: a brightness of 0.999 gives 99.
int BrightnessPosition(double brightness) { return static_cast<int>(brightness * 100.0); }
int PerspectivePosition(double perspective) { return static_cast<int>(perspective); }

namespace {
// Ties a colour button to its settings field and to an inclusive range of surface kinds. The range
// has one kind for the ceiling, the floor and the obstacles, and runs from 0 to the last wall for
// the walls.
struct ColourDesc {
    std::uint32_t CViewSettings::*colour;
    int kindFrom, kindTo;  // surface kinds recoloured
};
ColourDesc DescOf(SurfaceColour which) {
    switch (which) {
        case SurfaceColour::Ceiling:
            return {&CViewSettings::Color1, model::kSurfaceKindCeiling, model::kSurfaceKindCeiling};
        case SurfaceColour::Walls: return {&CViewSettings::Color2, 0, model::kSurfaceKindLastWall};
        case SurfaceColour::Floor:
            return {&CViewSettings::Color3, model::kSurfaceKindFloor, model::kSurfaceKindFloor};
        case SurfaceColour::Obstacles:
            return {&CViewSettings::Color4, model::kSurfaceKindObstacle, model::kSurfaceKindObstacle};
    }
    // Reached only by a value outside the four enumerators; it is treated as the ceiling.
    return {&CViewSettings::Color1, model::kSurfaceKindCeiling, model::kSurfaceKindCeiling};
}
}  // namespace

std::uint32_t SurfaceColourOf(SurfaceColour which, const CViewSettings& settings) {
    return settings.*DescOf(which).colour;
}

// The settings take the colour in any case, but that alone does not mark the document. With a null
// room the work ends there. Otherwise the flag is set once at the end, and only if a grid or
// obstacle had another colour before, so confirming the same colour again leaves the document
// unmodified.
void ApplySurfaceColour(SurfaceColour which, std::uint32_t colour, CViewSettings& settings, CRoom* room,
                        document::COrviaDoc* doc) {
    const ColourDesc desc = DescOf(which);
    settings.*desc.colour = colour;
    if (room == nullptr) return;
    bool changed = false;
    // Each lighting mode holds its own surface grids, so recolouring one mode would leave the
    // others with the old colour.
    for (model::CLampState& mode : room->Modes) {
        for (model::CWorkSystem& grid : mode.Surfaces) {
            if (grid.SurfaceKind < desc.kindFrom || grid.SurfaceKind > desc.kindTo || grid.Colour == colour) continue;
            grid.Colour = colour;
            changed = true;
        }
    }
    // Obstacles carry a colour of their own beside that of their surface grids, and both have to
    // agree.
    if (which == SurfaceColour::Obstacles) {
        for (model::CXSystem& obstacle : room->XSystems) {
            if (obstacle.Colour == colour) continue;
            obstacle.Colour = colour;
            changed = true;
        }
    }
    if (changed && doc != nullptr) doc->SetModifiedFlag();
}

std::string FontText(const std::string& face, long points) { return Format("%s, %ld", face.c_str(), points); }

// A font height may be negative, so its size is taken without the sign. At 96 pixels and 72 points
// to the inch, -16 gives 12 points, and 15 gives 11.25, rounded to 11.
long FontPoints(const document::LogFont& font) {
    return std::lround(std::abs(static_cast<double>(font.Height())) * 72.0 / 96.0);
}

// The font is held both as a LogFont and as face and size in the header, and the two must be set
// together. The document is marked even when the same font is chosen again.
void ApplyMainFont(document::COrviaDoc& doc, const std::string& face, int points) {
    doc.MainLogFont = document::LogFont::PointFont(face, points);
    doc.Header().HeightFont = points;
    doc.Header().BaseFont = face;
    doc.SetModifiedFlag();
}

// ---------------------------------------------------------------- displayed values

const std::array<QuantityDesc, 4> kQuantities = {{
    {Quantity::Illuminance, 1180, 1191, 1012, &CViewSettings::ShowE, &CViewSettings::LimitE, &CViewSettings::IzoE,
     &CRoom::CalcE},
    {Quantity::RoadLuminance, 1182, 10644, 1024, &CViewSettings::ShowRoadLuminance, &CViewSettings::LimitL,
     &CViewSettings::IzoJ, &CRoom::CalcJ},
    {Quantity::Ugr, 1181, 10642, 1019, &CViewSettings::ShowUGR, &CViewSettings::LimitUGR, &CViewSettings::IzoO,
     &CRoom::CalcO},
    {Quantity::Gr, 1183, 10643, 1025, &CViewSettings::ShowGR, &CViewSettings::LimitGR, &CViewSettings::IzoG,
     &CRoom::CalcGR},
}};

std::vector<std::string> ParseLevels(std::string_view text) {
    std::vector<std::string> levels;
    std::size_t start = 0;
    // The bound includes text.size(), where substr still gives an empty field, so empty text takes
    // one pass and adds nothing. The last field sets start to size + 1, which ends the loop.
    // Doubled blanks give empty fields that are skipped: "100  0 200" yields "100" and "200".
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view field = text.substr(start, end - start);
        if (!field.empty() && StrToDouble(field) > 0.00001) levels.emplace_back(field);
        start = end + 1;
    }
    return levels;
}

// The blank after the last level does no harm on the way back, since ParseLevels drops the empty
// field it makes.
std::string LevelsText(const std::vector<std::string>& levels) {
    std::string text;
    for (const std::string& level : levels) text += level + " ";
    return text;
}

std::string LimitText(Quantity quantity, double limit) {
    switch (quantity) {
        // The limit 10 itself still gets a decimal: 10 shows as "10.0", but 10.4 as "10".
        case Quantity::Illuminance: return Format(limit > 10 ? "%1.0lf" : "%1.1lf", limit);
        case Quantity::RoadLuminance: return Format("%1.1lf", limit);
        case Quantity::Ugr:
        case Quantity::Gr: return Format("%1.0lf", limit);
    }
    return {};
}

// Works one way: a switch is cleared when its quantity is not computed, but it is not set again
// when the quantity becomes available. The test is for exactly 1, so another nonzero value counts
// as not computed.
std::array<bool, 4> ApplyQuantityAvailability(const CRoom& room, CViewSettings& settings) {
    std::array<bool, 4> enabled{};
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        enabled[i] = room.*kQuantities[i].computed == 1;
        if (!enabled[i]) settings.*kQuantities[i].show = 0;
    }
    return enabled;
}

bool ApplyDaylightAvailability(CViewSettings& settings) {
    if (settings.HasDaylight != 0) return true;
    settings.DaylightOnly = 0;
    settings.AddDaylight = 0;
    return false;
}

std::int32_t ToggledSwitch(std::int32_t value) { return value == 1 ? 0 : 1; }

void SetSurfaceLuminances(CRoom& room, int on, document::COrviaDoc& doc) {
    // Leaving early keeps an unchanged switch from marking the document modified.
    if (room.SurfaceLuminances == on) return;
    room.SurfaceLuminances = on;
    doc.SetModifiedFlag();
}

// ---------------------------------------------------------------- calculation page

namespace {

// A text still showing the stored value rounded keeps that value, so a
// visit without typing changes nothing; typed text is read.
template <typename Reader>
double ReadUnlessShown(const std::string& text, const std::string& shown, double stored, Reader read) {
    // A DelPom of 79.6 is shown as "80". If the text is still "80", the result is 79.6; reading it
    // would give 80 and pass for a change.
    return text == shown ? stored : read(text);
}

// The calculation page's marks: the task areas' results, or both.
struct Marks {
    // Holds references, so it must not outlive the room and document it was made for. Both methods
    // only clear validity and raise the flag; nothing here makes results valid again.
    CRoom& room;
    document::COrviaDoc& doc;
    bool any = false;
    void Tasks() {
        room.ResultsValid = 0;
        doc.SetModifiedFlag();
        any = true;
    }
    // Goes through Tasks, so stale surface results also make the task areas' results stale.
    void All() {
        room.SurfaceResultsValid = 0;
        Tasks();
    }
};

}  // namespace

std::vector<std::string> ElementSizeList(bool millimetres) {
    // The same string that LoadCalcPage shows for a Maxdel of practically zero, so the shown text
    // matches this entry.
    std::vector<std::string> list = {LoadString(kIdsNoDivision)};
    for (const std::string& entry : LengthList({200, 300, 500, 700, 1000, 2000, 3000, 5000, 10000}, millimetres))
        list.push_back(entry);
    return list;
}

std::vector<std::string> MinimumSizeList(bool millimetres) { return LengthList({10, 20, 50, 100, 200}, millimetres); }

std::vector<std::string> LengthStepList(bool millimetres) {
    return LengthList({10, 20, 25, 50, 100, 200}, millimetres);
}

CalcPageValues LoadCalcPage(const CRoom& room, const document::COrviaDoc& doc) {
    const bool mm = doc.Settings.Unitmm == 1;
    CalcPageValues page;
    page.maxdel = room.Maxdel > 1e-6 ? FormatLength(room.Maxdel, mm) : LoadString(kIdsNoDivision);
    // A size of 0 or less is shown as it is stored, so that a visit keeps it.
    page.minDim = FormatLength(room.MinDimArray, mm);
    page.numiter = Format("%ld", static_cast<long>(room.Numiter));
    page.delPom = Format("%1.0lf", room.DelPom);
    page.calcO = room.CalcO;
    page.calcJ = room.CalcJ;
    page.calcE = room.CalcE;
    page.calcGR = room.CalcGR;
    page.testPoints = doc.Header().TestPoints;
    page.wallsCalc = room.WallsCalc;
    page.indirect = room.IndirectCalculation;
    page.immediate = doc.Header().ImmediateCalc;
    page.saveBeforeCalc = doc.Settings.SaveBeforeCalc;
    page.dimIncrement = FormatLength(doc.Settings.DimIncrement, mm);
    page.angIncrement = Format("%1.0lf", doc.Settings.AngIncrement);
    page.cylIncrement = Format("%1.0lf", doc.Settings.CylIncrement);
    // The switch is cleared in the page values only; the room's CalcO stays as it is until
    // ApplyCalcPage writes it.
    if (room.IndirectCalculation == 0) page.calcO = 0;
    page.uncertainty = Format("%1.1lf", room.Uncertainty);
    page.printUncer = doc.Settings.PrintUncer;
    return page;
}

// Each value that can affect results is compared with the stored one before it replaces it;
// storing first would hide the change. The page's texts must have been made in the unit the
// document still has: after a switch of Unitmm, an untouched length would no longer equal the
// shown text and would be read in the new unit.
bool ApplyCalcPage(const CalcPageValues& page, CRoom& room, document::COrviaDoc& doc) {
    const bool mm = doc.Settings.Unitmm == 1;
    Marks mark{room, doc};
    if (page.testPoints != doc.Header().TestPoints) mark.Tasks();
    doc.Header().TestPoints = page.testPoints;

    const auto length = [mm](const std::string& text) { return ReadLength(text, mm); };
    const auto real = [](const std::string& text) { return ReadReal(text); };
    // Taken before the values behind the texts are overwritten, so it holds what the page showed
    // if the room and settings have not changed since it was loaded.
    const CalcPageValues shown = LoadCalcPage(room, doc);
    const double maxdel = ReadUnlessShown(page.maxdel, shown.maxdel, room.Maxdel, length);
    // The tolerance is in the stored unit and absorbs binary noise; a smaller difference is stored
    // without a mark.
    if (std::fabs(room.Maxdel - maxdel) > 0.00001) mark.All();
    room.Maxdel = maxdel;
    const double minDim = ReadUnlessShown(page.minDim, shown.minDim, room.MinDimArray, length);
    if (std::fabs(room.MinDimArray - minDim) > 0.00001) mark.All();
    room.MinDimArray = minDim;
    const auto numiter = static_cast<std::int32_t>(AtolPrefix(page.numiter));
    if (numiter != room.Numiter) mark.All();
    room.Numiter = numiter;
    const double delPom = ReadUnlessShown(page.delPom, shown.delPom, room.DelPom, real);
    if (std::fabs(room.DelPom - delPom) > 0.00001) mark.All();
    room.DelPom = delPom;

    // Without the reflected component there is no UGR.
    const int calcO = page.indirect != 0 ? page.calcO : 0;
    // These switches choose what is computed for the task areas, so a change leaves the surface
    // results valid. Turning the reflected component off while CalcO is 1 counts as a change here
    // as well, because calcO is then 0.
    const std::pair<std::int32_t CRoom::*, int> switches[] = {
        {&CRoom::CalcO, calcO}, {&CRoom::CalcJ, page.calcJ}, {&CRoom::CalcE, page.calcE}, {&CRoom::CalcGR, page.calcGR}};
    for (const auto& [field, value] : switches) {
        if (room.*field != value) mark.Tasks();
        room.*field = value;
    }
    if (page.indirect != room.IndirectCalculation) {
        room.IndirectCalculation = page.indirect;
        // The rebuild comes after the new Maxdel, MinDimArray and IndirectCalculation are in the
        // room, since it is handed the room and could otherwise meet the old values. It covers
        // every lighting mode, not just the current one.
        if (page.indirect == 0)
            for (int k = 0; k < static_cast<int>(room.Modes.size()); ++k)
                calc::BuildRoomSurfaces(room, k, doc.Header().ProjectType);
        mark.All();
    }
    if (page.wallsCalc != room.WallsCalc) mark.All();
    room.WallsCalc = page.wallsCalc;

    // From here to PrintUncer the values are stored without a mark, so changing only these leaves
    // the results valid and the return value false.
    doc.Settings.DimIncrement = ReadUnlessShown(page.dimIncrement, shown.dimIncrement, doc.Settings.DimIncrement, length);
    doc.Settings.AngIncrement = ReadUnlessShown(page.angIncrement, shown.angIncrement, doc.Settings.AngIncrement, real);
    doc.Settings.CylIncrement = ReadUnlessShown(page.cylIncrement, shown.cylIncrement, doc.Settings.CylIncrement, real);
    doc.Header().ImmediateCalc = page.immediate;
    doc.Settings.SaveBeforeCalc = page.saveBeforeCalc;
    doc.Settings.PrintUncer = page.printUncer;

    const double uncertainty = ReadUnlessShown(page.uncertainty, shown.uncertainty, room.Uncertainty, real);
    // A hair above the limit, so that a change of exactly 0.001 typed in
    // decimal is not taken for more by the binary difference.
    if (std::fabs(room.Uncertainty - uncertainty) > 0.001 + 1e-9) mark.All();
    room.Uncertainty = uncertainty;
    // True once any mark was made, even if several were; the caller learns that results went
    // stale, not which ones.
    return mark.any;
}

// ---------------------------------------------------------------- print page

const std::array<ReportSwitch, 14> kReportSwitches = {{
    {11081, "Záhlaví", &model::ProjectHeader::PrintHeadpage},
    {11091, "Úvodní stránka", &model::ProjectHeader::PrintHeadprogram},
    {1139, "Obsah", &model::ProjectHeader::PrintContent},
    {11102, "Základní údaje o místnosti", &model::ProjectHeader::PrintRoomdim},
    {1111, "Odraznosti místnosti", &model::ProjectHeader::PrintRoomro},
    {11131, "Udržovací činitel", &model::ProjectHeader::PrintRoomz},
    {11141, "Místa zrakového úkolu", &model::ProjectHeader::PrintWork},
    {1131, "Soustavy svítidel", &model::ProjectHeader::PrintLamps},
    {11151, "Svítidla a světelné zdroje", &model::ProjectHeader::PrintLuminaires},
    {1132, "Překážky", &model::ProjectHeader::PrintX},
    {1138, "Tabulky bodové metody", &model::ProjectHeader::PrintPointTabs},
    {1134, "Výsledky bodové metody", &model::ProjectHeader::PrintPoint},
    {1135, "Grafické vyjádření", &model::ProjectHeader::PrintGraph},
    {1137, "Barevný tisk", &model::ProjectHeader::PrintColor},
}};

PrintPageValues LoadPrintPage(const document::COrviaDoc& doc) {
    const model::ProjectHeader& h = doc.Header();
    PrintPageValues page;
    page.firm = doc.Settings.Company;
    page.designer = doc.Settings.Projektant;
    page.blockPrefix = doc.Settings.BlockPrefix;
    page.topMargin = Format("%ld", static_cast<long>(h.TopMargin));
    page.leftMargin = Format("%ld", static_cast<long>(h.LeftMargin));
    page.bottomMargin = Format("%ld", static_cast<long>(h.BottomMargin));
    page.rightMargin = Format("%ld", static_cast<long>(h.RightMargin));
    // A scale of 0 or less has no number to show and appears as the fit-to-page text.
    page.outScale = h.OutScale > 0 ? Format("%ld", static_cast<long>(h.OutScale)) : LoadString(kIdsFitToPage);
    page.dxfScale = Format("%ld", static_cast<long>(h.DxfScale));
    page.unitMm = doc.Settings.Unitmm;
    for (std::size_t i = 0; i < kReportSwitches.size(); ++i) page.report[i] = h.*kReportSwitches[i].value;
    return page;
}

// Writes each value without comparing it and without marking the document modified. Changing
// Unitmm here also changes how ApplyCalcPage reads its length texts.
void ApplyPrintPage(const PrintPageValues& page, document::COrviaDoc& doc, SettingsStore& store) {
    model::ProjectHeader& h = doc.Header();
    auto whole = [](const std::string& text) { return static_cast<std::int32_t>(AtolPrefix(text)); };
    h.TopMargin = whole(page.topMargin);
    h.LeftMargin = whole(page.leftMargin);
    h.BottomMargin = whole(page.bottomMargin);
    h.RightMargin = whole(page.rightMargin);
    h.OutScale = whole(page.outScale);
    h.DxfScale = whole(page.dxfScale);
    doc.Settings.Company = page.firm;
    doc.Settings.Projektant = page.designer;
    doc.Settings.BlockPrefix = page.blockPrefix;
    doc.Settings.Unitmm = page.unitMm;
    // Entry i of the report belongs to entry i of kReportSwitches, as in LoadPrintPage, so the
    // table's order and the array must stay in step.
    for (std::size_t i = 0; i < kReportSwitches.size(); ++i) h.*kReportSwitches[i].value = page.report[i];
    // The designer and the firm go to the settings store as well as the document; the block prefix
    // is kept in the document's settings alone.
    store.SetString(document::kMainSection, "Projektant", page.designer);
    store.SetString(document::kMainSection, "Company", page.firm);
}

}  // namespace orvia::dialogs
