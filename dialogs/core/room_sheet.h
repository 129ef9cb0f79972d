#pragma once
// Rules of the room sheet "Vlastnosti místnosti": the texts of its three
// pages, their checks and how OK writes them into the room, the lift of the
// luminaires after a height change, the maintenance page's enabling, and
// the two buttons of the dimensions page: the standards table ("Norma",
// with its find) and the irregular outline ("Nepravidel"). The sheet checks
// every page before it writes anything: a refused OK leaves the room as it
// was.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::dialogs {

inline constexpr int kIdsRoomSheetCaption = 61914;  // "Vlastnosti místnosti"
inline constexpr int kIdsCeiling = 61731;           // "Strop"
inline constexpr int kIdsFloor = 61732;             // "Podlaha"
inline constexpr int kIdsReflectanceWord = 63897;   // "odraznost"
inline constexpr int kIdsLiftLuminaires = 62026;    // "Změněna výška místnosti. Upravit výšku svítidel ?"
inline constexpr int kIdsTextNotFound = 62011;      // "Text <%s> nenalezen !"
inline constexpr int kIdsTopBoundary = 62030;       // "Horní hranice"
inline constexpr int kIdsTerrain = 62031;           // "Terén"
inline constexpr int kIdsSideBoundary = 62029;      // "Boční hranice"
inline constexpr int kIdsWalls = 62032;             // "Stěny"
inline constexpr int kIdsWallName = 63890;          // "Stěna %d"
inline constexpr int kIdsOutlineTooShort = 63891;   // fewer than two outline points

// ---------------------------------------------------------------- the pages

// The dimensions page's labels, which name a refused field.
inline constexpr const char* kRoomSizeFields[3] = {"Délka", "Šířka", "Výška"};
inline constexpr const char* kRoomOriginFields[3] = {"Počátek X", "Počátek Y", "Počátek Z"};
// The maintenance page's labels: the three intervals, the reliability, the
// direct maintenance factor and the reflectance reduction.
inline constexpr const char* kMaintenanceFields[6] = {
    "Interval výměny zdrojů", "Interval čištění svítidel", "Interval obnovy povrchů",
    "Funkční spolehlivost",   "Udržovací činitel přímý",   "Snížení odraznosti"};

// Reflectances in the order the sheet checks them.
enum Reflectance { kCeiling, kFloor, kWall1, kWall2, kWall3, kWall4 };
// The highest reflectance a surface takes.
inline constexpr double kMaxReflectance = 0.99;

struct RoomSheetTexts {
    // Dimensions page.
    std::string name, number, standardType;
    std::string length, width, height, originX, originY, originZ;
    // Reflectances page, in the order of Reflectance.
    std::array<std::string, 6> reflectance;
    // Maintenance page: radio indices are the room's values - 1.
    int modeIndex = 0;         // 0 computed by the standard, 1 entered
    int environmentIndex = 1;  // 0..4
    int replacementIndex = 0;  // 0 individual, 1 group
    std::string lampInterval, cleaningInterval, renewalInterval, reliability, factor, reduction;
};

// The room's values as the pages show them (lengths in the unit shown).
RoomSheetTexts LoadRoomSheet(const model::CRoom& room, bool millimetres);
// A reflectance text: a decimal comma is accepted; 0 to 0.99; an empty
// text reads 0.
std::optional<double> ReadReflectance(const std::string& text);
// A surface as a refused reflectance names it: "Strop (odraznost)",
// "Stěna 2 (odraznost)"; outdoors "Horní hranice", "Terén" and "Boční
// hranice 1" to 4.
std::string ReflectanceField(Reflectance surface, bool outdoor);
// OK: every text is checked first; a reflectance that is not empty (0) or
// a number from 0 to 0.99 refuses with its surface named ("Chybná hodnota:
// Stěna 4 (odraznost) ! Zadejte číslo od 0 do 0.99."), a length, width or
// height that is not a number
// above zero (or an origin that is no number) with "Chybná hodnota:
// <field> !", as is a maintenance number the page lets the designer type
// that cannot be (an interval not a whole number from 1, a reliability or
// a factor not above 0 and at most 1, a reduction outside 0 to 1), and the
// room is left as it was. Otherwise the
// dimensions, texts, reflectances and maintenance data are written.
Status ApplyRoomSheet(const RoomSheetTexts& texts, model::CRoom& room, bool millimetres, bool outdoor = false);

// Which maintenance controls can be used: by the standard the intervals,
// reliability, environment and replacement (the lamp interval only for
// group replacement, the reliability only for individual); entered, the
// two factors.
struct MaintenanceEnabling {
    bool lampInterval, reliability, cleaning, renewal, environment, replacement, factor, reduction;
};
MaintenanceEnabling MaintenanceControls(int modeIndex, int replacementIndex);

// A system has a luminaire when its workbook and record are set (its cache
// index stays -1 until the luminaire is loaded).
bool HasLuminaire(const model::CLampSystem& system);
// Whether OK must ask kIdsLiftLuminaires: the height changed by 0.01 m or
// more and some system has a luminaire.
bool NeedsLiftQuestion(const model::CRoom& room, double heightAtOpening);
// Lifts every system with a luminaire by d: its origin, its mounting
// height and each of its luminaires.
void LiftLuminaires(model::CRoom& room, double d);

// ---------------------------------------------------------------- the standards table

// "KVX-N12464-2.xls" for outdoor projects, else "KVX-N12464-1.xls".
std::string StandardWorkbookName(int projectType);
// The table: column names and rows of texts.
struct StandardTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};
// Reads the first sheet of the workbook found in `folder` regardless of
// letter case. Fails with 61446 (no file) or 61447 (no table), texts filled.
Status ReadStandardTable(const std::string& folder, int projectType, StandardTable& table);

struct StandardChoice {
    std::string name;    // column 0
    double illuminance;  // column 4
    double glareLimit;   // column 5: UGR indoors, GR outdoors
};
// A row of the table; cells that are not numbers read 0, a decimal comma
// is accepted.
StandardChoice ChoiceOfRow(const std::vector<std::string>& row);
// The choice goes at once into the room's view settings, every luminaire
// system and every task area; the document is marked modified.
void ApplyStandardChoice(const StandardChoice& choice, model::CRoom& room, int projectType,
                         document::COrviaDoc* doc);

// The find of the table: the first cell at or below startRow (row index of
// the table's rows) whose text contains `text`, case ignored unless
// matchCase. row -1 when there is none.
struct CellHit {
    int row = -1;
    int column = -1;
};
CellHit FindInTable(const StandardTable& table, const std::string& text, int startRow, bool matchCase);
// The message of a miss: the text as searched (capitals unless matchCase).
std::string NotFoundMessage(const std::string& text, bool matchCase);

// ---------------------------------------------------------------- the outline

// The walls of an irregular outline and the extent that the dimensions
// page shows. They are applied together when the sheet's OK runs.
struct OutlineWalls {
    std::vector<model::CXSystem> walls;
    model::CVector origin;  // the minima of x, y and z
    double length = 0;
    double width = 0;
};
// The points typed into the outline grid (X, Y, Z texts in the unit
// shown, decimal comma accepted); rows left wholly empty are skipped.
std::vector<model::CVector> ReadOutlinePoints(const std::vector<std::array<std::string, 3>>& rows, bool millimetres);
// n points give n - 1 walls of height h and thickness t, named after the
// room's count of obstacle systems, placed relative to the minima. Fewer
// than two points are refused with kIdsOutlineTooShort.
Status BuildOutlineWalls(const std::vector<model::CVector>& points, double height, double thickness,
                         const model::CRoom& room, OutlineWalls& out);
// The outline dialog's texts: its rows, the walls' height and thickness in
// the unit shown.
struct OutlineTexts {
    std::vector<std::array<std::string, 3>> rows;
    std::string height, thickness;
};
inline constexpr const char* kOutlineHeightField = "Výška stěn";
inline constexpr const char* kOutlineThicknessField = "Tloušťka stěn";
// The thickness the dialog offers, shown in the document's unit.
inline constexpr double kOutlineThickness = 0.1;
// The outline dialog's OK: a height or thickness that is not a number
// above zero is refused with its field named, then as BuildOutlineWalls.
Status ReadOutline(const OutlineTexts& texts, bool millimetres, const model::CRoom& room, OutlineWalls& out);
// The sheet's OK with a pending outline: the walls are appended, the
// dimensions and origin set, WallsCalc switched off.
void ApplyOutline(const OutlineWalls& outline, model::CRoom& room);

}  // namespace orvia::dialogs
