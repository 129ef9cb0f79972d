#pragma once
// What the two modeless editors of a room's objects do to the room: the
// task-area editor and the obstacle-system editor each work on a working
// copy that the view draws while they are open, and write it back on OK.
// Their field rules (enabling, picks, derivations) live here too; the
// grid derivations of the task area are in task_area.h.
#include <array>
#include <string>

#include "document/document.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::dialogs {

inline constexpr int kIdsForgetDaylight = 62019;  // "Pokud operaci provedete, program zapomene hodnoty č.d.o.\nProvést ?"
inline constexpr int kIdsRasterCaption = 61997;   // "Rastr"
inline constexpr int kIdsTaskAreaCaption = 63892; // "Místo zrakového úkolu"
inline constexpr int kIdsObstacleCaption = 63893; // "Soustava překážek"

// ---------------------------------------------------------------- task area

// The area carries daylight-factor values (its mark is 1 and its view
// settings have daylight values); rebuilding its points loses them.
bool HoldsDaylightValues(const model::CWorkSystem& area);

// A typed count: the point list is rebuilt only while both counts are
// within 1 to 1023, so that a count typed on the way to another never
// builds a huge list. Returns whether the list was rebuilt.
bool SetCountAndRebuild(model::CWorkSystem& area, int which, long count);

// OK of the task-area editor. The counts are checked (the editor stays
// open on a refusal); the copy replaces the room's area; the room's
// task-area results go stale unless the area holds entered values (code
// 168), which leaves them as they were; the document is marked modified.
// With forgetDaylight the room's and the area's daylight marks go to 0.
Status FinishTaskAreaEdit(const model::CWorkSystem& copy, int areaIndex, bool forgetDaylight, model::CRoom& room,
                          document::COrviaDoc& doc);

// The quantities the editor lists: their string ids and codes, in order.
struct QuantityEntry {
    std::string text;
    int code;
};
std::vector<QuantityEntry> TaskAreaQuantities();

// ---------------------------------------------------------------- obstacle system

// The fifteen length components of an obstacle system in the editor's
// order: origin, length, width and height vectors, spacing 1 and 2.
inline constexpr int kObstacleComponents = 18;
enum ObstacleVector { kOrigin, kLengthVector, kWidthVector, kHeightVector, kSpacing1, kSpacing2 };
model::CVector& ObstacleVectorOf(model::CXSystem& system, ObstacleVector which);

// Whether each component (vector × 3 + axis) can be edited: with
// rectangular boxes only length x, width y and height z; a raster has no
// box to edit; without general spacing only spacing 1 x and spacing 2 y.
// The rows of the obstacle editor, which name a refused field.
inline constexpr const char* kObstacleRowLabels[6] = {"Souřadnice", "Vektor délky", "Vektor šířky",
                                                      "Vektor výšky", "Rozteč 1",     "Rozteč 2"};
// OK's check of the obstacle editor's fields as typed: a length that is no
// number, or a count that is no whole number from 1 to 1023, refuses with
// "Chybná hodnota: <field> !".
Status CheckObstacleTexts(const std::array<std::string, kObstacleComponents>& lengths,
                          const std::array<bool, kObstacleComponents>& enabled, const std::string& count1,
                          const std::string& count2, bool millimetres);
std::array<bool, kObstacleComponents> ObstacleComponentsEnabled(bool rectangular, bool generalSpacing, bool raster);

// "Dle rozteče" of a raster: counts across the room from the spacings.
// Refused with "Nulová hodnota" (nothing changed) when a spacing
// component it divides by is below 0.001.
Status ObstacleCountsBySpacing(model::CXSystem& system, double roomLength, double roomWidth);

// The origin pick: the origin relative to the room and a rectangular box
// spanned by the two points (as high as the room when they lie at one
// height). Points in drawing units (millimetres with `millimetres`).
void BoxFromPickedPoints(const model::CVector& p1, const model::CVector& p2, const model::CRoom& room,
                         bool millimetres, model::CXSystem& system);

// "Barva": the copy's colour, and at once the room's face grids of system
// `index` in every lighting mode; the document is marked modified.
void RecolourObstacle(model::CXSystem& copy, int index, std::uint32_t colour, model::CRoom& room,
                      document::COrviaDoc& doc);

// OK of the obstacle editor: the copy replaces the room's system; when
// anything was edited both results flags go stale and the document is
// marked modified.
void FinishObstacleEdit(const model::CXSystem& copy, int index, bool changed, model::CRoom& room,
                        document::COrviaDoc& doc);

}  // namespace orvia::dialogs
