/*
 * Moves a room between its model and the texts of the room sheet, and holds the rules of the pages
 * around it. LoadRoomSheet formats the fields; ApplyRoomSheet checks them into local variables and
 * writes the room after the last check has passed. A changed height can lead through
 * NeedsLiftQuestion to LiftLuminaires. The standards table is read into memory, searched there,
 * and a chosen row is spread over the room. Outline points become walls in a separate result,
 * which ApplyOutline later appends to the room.
 */
#include "dialogs/core/room_sheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

#include "dbaccess/cdata.h"
#include "dialogs/core/numeric_input.h"
#include "model/geometry.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/string_table.h"

namespace orvia::dialogs {

using model::CRoom;
using model::CVector;

namespace {

// The first text takes the path; the second takes the table and then the path, so the arguments
// must keep that order.
constexpr int kIdsCannotOpenFile = 61446;   // "Nelze otevřít soubor %s ! (existuje ?)"
constexpr int kIdsCannotOpenTable = 61447;  // "Nelze otevřít tabulku %s souboru %s !"
constexpr const char* kWorkbookConnect = "Excel 8.0";

// The order is shared with the sheet's reflectance texts and with the Reflectance values that
// ApplyRoomSheet casts from the same index; changing one alone would mix up the surfaces.
double CRoom::*const kReflectanceFields[6] = {&CRoom::CeilingReflectance, &CRoom::FloorReflectance,
                                             &CRoom::WallReflectance1,   &CRoom::WallReflectance2,
                                             &CRoom::WallReflectance3,   &CRoom::WallReflectance4};

std::string Upper(std::string text) {
    // Czech capitals matter too: fold through the Latin-2 letters the
    // tables use as well as ASCII.
    static const std::pair<const char*, const char*> kPairs[] = {
        {"á", "Á"}, {"č", "Č"}, {"ď", "Ď"}, {"é", "É"}, {"ě", "Ě"}, {"í", "Í"}, {"ň", "Ň"},
        {"ó", "Ó"}, {"ř", "Ř"}, {"š", "Š"}, {"ť", "Ť"}, {"ú", "Ú"}, {"ů", "Ů"}, {"ý", "Ý"}, {"ž", "Ž"}};
    // toupper is applied to ASCII bytes alone, because changing single bytes of a multi-byte UTF-8
    // letter would break it.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each of these letters takes two bytes in UTF-8 in both cases, so it can be replaced in place
    // and the text keeps its length.
    for (const auto& [lower, upper] : kPairs)
        for (std::size_t at = text.find(lower); at != std::string::npos; at = text.find(lower, at + 2))
            text.replace(at, 2, upper);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- the pages

RoomSheetTexts LoadRoomSheet(const CRoom& room, bool mm) {
    RoomSheetTexts t;
    t.name = room.Name;
    t.number = room.RoomNumber;
    t.standardType = room.RoomNumberSuffix;
    t.length = FormatLength(room.Length, mm);
    t.width = FormatLength(room.Width, mm);
    t.height = FormatLength(room.Height, mm);
    t.originX = FormatLength(room.Origin.x, mm);
    t.originY = FormatLength(room.Origin.y, mm);
    t.originZ = FormatLength(room.Origin.z, mm);
    for (int i = 0; i < 6; ++i) t.reflectance[static_cast<std::size_t>(i)] = Format("%1.2lf", room.*kReflectanceFields[i]);
    // The model counts these choices from 1 and the lists from 0. A stored 0 becomes -1, no
    // selection, and ApplyRoomSheet turns it back into 0.
    t.modeIndex = room.MaintenanceMethod - 1;
    t.environmentIndex = room.EnvironmentClass - 1;
    t.replacementIndex = room.LampReplacementMode - 1;
    t.lampInterval = Format("%ld", static_cast<long>(room.LampReplacementInterval));
    // The width of 2 puts a blank before a single digit: 6 is shown as " 6".
    t.cleaningInterval = Format("%2d", static_cast<int>(room.CleaningInterval));
    t.renewalInterval = Format("%2d", static_cast<int>(room.SurfaceRenewalInterval));
    t.reliability = Format("%1.2lf", room.LampSurvivalFactor);
    t.factor = Format("%1.3lf", room.DirectMaintenanceFactor);
    t.reduction = Format("%1.3lf", room.ReflectanceReduction);
    return t;
}

std::optional<double> ReadReflectance(const std::string& text) {
    const double value = ReadReal(text);
    // Both ends are allowed: 0 and kMaxReflectance itself pass.
    if (value < 0 || value > kMaxReflectance) return std::nullopt;
    return value;
}

namespace {

// The maintenance numbers of the fields the page enables are checked (a
// disabled field shows the room's own value and is read as before).
Status CheckMaintenance(const RoomSheetTexts& t, long (&intervals)[3], double (&fractions)[3]) {
    // The enabling comes from the indices in the texts, not from the room, so a mode changed in
    // the open sheet already counts.
    const MaintenanceEnabling e = MaintenanceControls(t.modeIndex, t.replacementIndex);
    const bool intervalTyped[3] = {e.lampInterval, e.cleaning, e.renewal};
    const std::string* intervalTexts[3] = {&t.lampInterval, &t.cleaningInterval, &t.renewalInterval};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!intervalTyped[i]) continue;
        // A whole number of hours or months that the stored field can hold.
        if (Status s = CheckedCount(*intervalTexts[i], kMaintenanceFields[i], 1, std::numeric_limits<std::int32_t>::max(),
                                    intervals[i]);
            !s)
            return s;
    }
    const bool fractionTyped[3] = {e.reliability, e.factor, e.reduction};
    const std::string* fractionTexts[3] = {&t.reliability, &t.factor, &t.reduction};
    // A reliability and a maintenance factor are above 0; a reduction may be 0.
    const Allowed allowed[3] = {Allowed::Positive, Allowed::Positive, Allowed::NonNegative};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!fractionTyped[i]) continue;
        // The names of the three fractions follow those of the three intervals in the same array.
        const char* field = kMaintenanceFields[3 + i];
        if (Status s = CheckedReal(*fractionTexts[i], field, allowed[i], fractions[i]); !s) return s;
        // The upper limit is tested here, since the Allowed kinds used above speak of the sign: 1
        // passes and 1.2 is refused.
        if (fractions[i] > 1) return BadValue(field);
    }
    return Status::Ok();
}

}  // namespace

std::string ReflectanceField(Reflectance surface, bool outdoor) {
    std::string name;
    switch (surface) {
        case kCeiling: name = LoadString(outdoor ? kIdsTopBoundary : kIdsCeiling); break;
        case kFloor: name = LoadString(outdoor ? kIdsTerrain : kIdsFloor); break;
        default: {
            // The walls follow one another in the enumeration, so the distance from kWall1 plus 1
            // is the wall's number: two places after kWall1 is wall 3.
            const int wall = static_cast<int>(surface) - static_cast<int>(kWall1) + 1;
            // The indoor text has a place for the number, while the outdoor text gets it appended.
            name = outdoor ? LoadString(kIdsSideBoundary) + Format(" %d", wall)
                           : Format(LoadString(kIdsWallName).c_str(), wall);
        }
    }
    return name + " (" + LoadString(kIdsReflectanceWord) + ")";
}

namespace {

Status CheckReflectance(const std::string& text, Reflectance surface, bool outdoor, double& value) {
    // An empty field reads 0, as it always has; anything else is a number
    // from 0 to 0.99 or is refused with its surface named.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        value = 0;
        return Status::Ok();
    }
    return ReadByRule(text, ReflectanceField(surface, outdoor), NumberRule::Between(0, kMaxReflectance), value);
}

}  // namespace

Status ApplyRoomSheet(const RoomSheetTexts& t, CRoom& room, bool mm, bool outdoor) {
    // Everything is read into locals first, so a refusal at a late field leaves the room as it
    // was.
    std::array<double, 6> reflectances{};
    for (std::size_t i = 0; i < 6; ++i)
        if (Status s = CheckReflectance(t.reflectance[i], static_cast<Reflectance>(i), outdoor, reflectances[i]); !s)
            return s;
    // A room has a size: a length, width or height that is not a number
    // above zero is refused with its field named, before anything is written.
    double length = 0, width = 0, height = 0;
    model::CVector origin;
    // The order has to match kRoomSizeFields, or a refusal would name the wrong field.
    const std::pair<const std::string*, double*> sizes[] = {{&t.length, &length}, {&t.width, &width}, {&t.height, &height}};
    for (std::size_t i = 0; i < 3; ++i)
        if (Status s = CheckedLength(*sizes[i].first, mm, kRoomSizeFields[i], Allowed::Positive, *sizes[i].second); !s)
            return s;
    const std::pair<const std::string*, double*> corner[] = {{&t.originX, &origin.x}, {&t.originY, &origin.y}, {&t.originZ, &origin.z}};
    // A corner may lie at zero or at negative coordinates, so the sign is free here.
    for (std::size_t i = 0; i < 3; ++i)
        if (Status s = CheckedLength(*corner[i].first, mm, kRoomOriginFields[i], Allowed::Any, *corner[i].second); !s)
            return s;
    // These plain readings give the disabled fields their values; CheckMaintenance then overwrites
    // the enabled ones with checked numbers.
    long intervals[3] = {AtolPrefix(t.lampInterval), AtolPrefix(t.cleaningInterval), AtolPrefix(t.renewalInterval)};
    double fractions[3] = {ReadReal(t.reliability), ReadReal(t.factor), ReadReal(t.reduction)};
    if (Status s = CheckMaintenance(t, intervals, fractions); !s) return s;
    // From here on nothing can be refused, so a new check belongs above this line.
    room.Length = length;
    room.Width = width;
    room.Height = height;
    room.Origin = origin;
    room.Name = t.name;
    room.RoomNumber = t.number;
    room.RoomNumberSuffix = t.standardType;
    for (std::size_t i = 0; i < 6; ++i) room.*kReflectanceFields[i] = reflectances[i];
    room.LampReplacementInterval = static_cast<std::int32_t>(intervals[0]);
    room.CleaningInterval = static_cast<std::int32_t>(intervals[1]);
    room.SurfaceRenewalInterval = static_cast<std::int32_t>(intervals[2]);
    room.LampSurvivalFactor = fractions[0];
    room.DirectMaintenanceFactor = fractions[1];
    room.ReflectanceReduction = fractions[2];
    room.EnvironmentClass = t.environmentIndex + 1;
    room.MaintenanceMethod = t.modeIndex + 1;
    room.LampReplacementMode = t.replacementIndex + 1;
    return Status::Ok();
}

MaintenanceEnabling MaintenanceControls(int modeIndex, int replacementIndex) {
    const bool standard = modeIndex == 0;
    const bool individual = replacementIndex == 0;
    // The values fill the structure by position, so their order must follow its members. Mode 0
    // with replacement 0 gives false, true, four times true, then false twice; another mode turns
    // the first six off and the last two on.
    return {standard && !individual, standard && individual, standard, standard, standard, standard,
            !standard, !standard};
}

bool HasLuminaire(const model::CLampSystem& system) {
    return system.LuminaireDatabase > 0 && system.LuminaireRecord > 0;
}

bool NeedsLiftQuestion(const CRoom& room, double heightAtOpening) {
    // Differences below 0.01 count as no change, which absorbs the rounding of a height that went
    // through its text.
    if (std::fabs(room.Height - heightAtOpening) < 0.01) return false;
    return std::any_of(room.LampSystems.begin(), room.LampSystems.end(), HasLuminaire);
}

// `d` is added to the present heights, so a second call lifts a second time; a negative value
// lowers.
void LiftLuminaires(CRoom& room, double d) {
    for (model::CLampSystem& system : room.LampSystems) {
        if (!HasLuminaire(system)) continue;
        system.Origin.z += d;
        system.MountingHeight += d;
        // The luminaires hold positions of their own besides the system's origin, so both must
        // move by the same amount to stay together.
        for (model::COneLampSystem& luminaire : system.Luminaires) luminaire.Position.z += d;
    }
}

// ---------------------------------------------------------------- the standards table

std::string StandardWorkbookName(int projectType) {
    // Project types other than outdoor share the indoor workbook.
    return projectType == model::kProjectOutdoor ? "KVX-N12464-2.xls" : "KVX-N12464-1.xls";
}

Status ReadStandardTable(const std::string& folder, int projectType, StandardTable& table) {
    // Emptied first, so a failed read leaves no rows of an earlier table.
    table = {};
    const std::string name = StandardWorkbookName(projectType);
    // When the search finds no file, the plain joined path is used, so the error still names what
    // was looked for.
    const std::string path = FindFileNoCase(folder, name).value_or(JoinPath(folder, name));
    CData db;
    if (db.Open(path, kWorkbookConnect, 0, 1) != 1) {
        db.Close();
        return Status::Error(kIdsCannotOpenFile, Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()));
    }
    if (db.OpenTable(0) != 1) {
        db.Close();
        return Status::Error(kIdsCannotOpenTable,
                             Format(LoadString(kIdsCannotOpenTable).c_str(), "0", path.c_str()));
    }
    table.columns = db.m_saColNames;
    for (int r = 0; r < db.m_nRowCount; ++r) {
        // The row gets its full width before reading; a cell that cannot be read stays empty and
        // the later ones keep their columns.
        std::vector<std::string> row(static_cast<std::size_t>(db.m_nColCount));
        for (int c = 0; c < db.m_nColCount; ++c) {
            std::string text;
            if (db.GetStringValue(c, text, r, -1) == 1) row[static_cast<std::size_t>(c)] = text;
        }
        table.rows.push_back(std::move(row));
    }
    db.Close();
    return Status::Ok();
}

StandardChoice ChoiceOfRow(const std::vector<std::string>& row) {
    // A row shorter than expected gives empty texts for its missing cells instead of an access
    // past its end.
    auto cell = [&row](std::size_t c) { return c < row.size() ? row[c] : std::string(); };
    // Columns count from 0: the first cell is the text, the fifth the illuminance and the sixth
    // the glare limit.
    return {cell(0), ReadReal(cell(4)), ReadReal(cell(5))};
}

void ApplyStandardChoice(const StandardChoice& choice, CRoom& room, int projectType, document::COrviaDoc* doc) {
    room.ViewSettings.LimitE = choice.illuminance;
    room.ViewSettings.LimitUGR = choice.glareLimit;
    // The illuminance goes to the lamp systems as the value they require, and to the room and its
    // work areas as a limit.
    for (model::CLampSystem& system : room.LampSystems) system.RequiredIlluminance = choice.illuminance;
    for (model::CWorkSystem& area : room.WorkSystems) {
        area.ViewSettings.LimitE = choice.illuminance;
        // The glare limit of an area is kept in one of two fields by project type; the other keeps
        // its old value.
        if (projectType == model::kProjectOutdoor)
            area.ViewSettings.LimitGR = choice.glareLimit;
        else
            area.ViewSettings.LimitUGR = choice.glareLimit;
    }
    // Without a document the room is changed but nothing is marked as modified.
    if (doc != nullptr) doc->SetModifiedFlag();
}

CellHit FindInTable(const StandardTable& table, const std::string& text, int startRow, bool matchCase) {
    // The wanted text is folded once, the cells as they are compared, so both sides have the same
    // case.
    const std::string wanted = matchCase ? text : Upper(text);
    // The search runs row by row, left to right, and a negative start counts as 0. It begins at
    // the first cell of `startRow`, so going on after a hit takes a later row, or the same cell is
    // found again.
    for (int r = std::max(0, startRow); r < static_cast<int>(table.rows.size()); ++r) {
        const std::vector<std::string>& row = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const std::string& cell = row[static_cast<std::size_t>(c)];
            // Part of a cell is enough, and an empty text is found in the first cell reached.
            if ((matchCase ? cell : Upper(cell)).find(wanted) != std::string::npos) return {r, c};
        }
    }
    return {};
}

std::string NotFoundMessage(const std::string& text, bool matchCase) {
    // Shows the text in the form that was searched for, in capitals when case was ignored.
    return Format(LoadString(kIdsTextNotFound).c_str(), (matchCase ? text : Upper(text)).c_str());
}

// ---------------------------------------------------------------- the outline

std::vector<CVector> ReadOutlinePoints(const std::vector<std::array<std::string, 3>>& rows, bool mm) {
    std::vector<CVector> points;
    for (const auto& row : rows) {
        const bool empty = std::all_of(row.begin(), row.end(), [](const std::string& text) {
            return text.find_first_not_of(" \t") == std::string::npos;
        });
        // A blank row is left out, which joins its neighbours directly; one filled cell is enough
        // to make the row a point.
        if (!empty) points.push_back({ReadLength(row[0], mm), ReadLength(row[1], mm), ReadLength(row[2], mm)});
    }
    return points;
}

Status ReadOutline(const OutlineTexts& texts, bool mm, const CRoom& room, OutlineWalls& out) {
    double height = 0, thickness = 0;
    // Both sizes are checked before any points are read, and a refusal here does not touch `out`.
    if (Status s = CheckedLength(texts.height, mm, kOutlineHeightField, Allowed::Positive, height); !s) return s;
    if (Status s = CheckedLength(texts.thickness, mm, kOutlineThicknessField, Allowed::Positive, thickness); !s)
        return s;
    return BuildOutlineWalls(ReadOutlinePoints(texts.rows, mm), height, thickness, room, out);
}

Status BuildOutlineWalls(const std::vector<CVector>& points, double height, double thickness, const CRoom& room,
                         OutlineWalls& out) {
    out = {};
    // One wall needs two points; `out` is already empty at this refusal.
    if (points.size() < 2) return Status::Error(kIdsOutlineTooShort);
    // The start values lie far beyond real coordinates, so the first point replaces them. Points
    // (2,1,0), (7,1,0) and (7,4,0) give low (2,1,0) and high (7,4,0): length 5 and width 3.
    CVector low{1e100, 1e100, 1e100}, high{-1e100, -1e100, -1e100};
    for (const CVector& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const CVector up{0, 0, height};
    // Each neighbouring pair makes a wall, so n points give n - 1 walls. The outline is not closed
    // by itself; the first point has to be repeated at the end for that.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CVector& p = points[i - 1];
        const CVector d = model::VectorDifference(points[i], p);
        model::CXSystem wall(room.ViewSettings.Color4);
        // Numbers go on from the elements the room already has: with 4 of them the new walls are
        // 5, 6 and so on. Applying the outline after others were added would repeat numbers.
        wall.Name = Format(LoadString(kIdsWallName).c_str(),
                           static_cast<int>(room.XSystems.size() + out.walls.size() + 1));
        // Wall origins are relative to the low corner, which is returned as the outline's origin:
        // with low (2,1,0) the point (7,1,0) becomes (5,0,0).
        wall.Origin = model::VectorDifference(p, low);
        wall.LengthVector = d;
        // Right of the direction from P to Q, seen from above.
        wall.WidthVector = model::VectorScale(thickness, model::UnitVector(model::CrossProduct(d, up)));
        wall.HeightVector = up;
        out.walls.push_back(std::move(wall));
    }
    out.origin = low;
    out.length = high.x - low.x;
    out.width = high.y - low.y;
    return Status::Ok();
}

void ApplyOutline(const OutlineWalls& outline, CRoom& room) {
    // The walls are added behind the existing ones, so applying the same outline twice doubles
    // them. Its origin, length and width are not written to the room here.
    for (const model::CXSystem& wall : outline.walls) room.XSystems.push_back(wall);
    room.WallsCalc = 0;
}

}  // namespace orvia::dialogs
