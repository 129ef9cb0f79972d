/*
 * Reads an old project in one pass over its text lines: header, settings, room, system counts, one
 * calculation area, then the luminaire systems and the obstacle systems. A value is known only by
 * its line and its place in it, so every read must keep its order, used or not. Counts are checked
 * and charged to a shared budget as they are read, while points and luminaires are built at the
 * end. The result is assembled in a local project, so a refused file leaves the caller's project
 * alone.
 */
#include "import/predecessor_reader.h"

#include "import/import_strings.h"
#include "import/line_fields.h"
#include "import/read_budget.h"
#include "import/text_import.h"
#include "luminaires/text_fields.h"
#include "model/model_strings.h"
#include "model/project_repair.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {
namespace {

using model::CLampSystem;
using model::COneLampSystem;
using model::CRoom;
using model::CVector;
using model::CWorkSystem;
using model::CXSystem;

constexpr double kMinLevel = 0.00001;
// A spacing counts as given above this many millimetres.
constexpr double kMinSpacingMm = 0.000000001;
// LampSystem and XSystem each read exactly this many lines, and Read uses it to judge the block
// counts; it must change with them.
constexpr int kBlockLines = 8;

CVector Vector(const double (&v)[3]) { return {v[0], v[1], v[2]}; }

// Three reals; those the line lacks stay as they were.
void ReadVector(std::string_view line, CVector& v) {
    double xyz[3] = {v.x, v.y, v.z};
    ReadDoubles(line, xyz, 3);
    v = Vector(xyz);
}

// Coordinates the line lacks are taken from v before the scaling, so a start value must be in
// millimetres as well.
CVector Millimetres(std::string_view line, CVector v = {}) {
    ReadVector(line, v);
    return model::VectorScale(kMillimetre, v);
}

// Spacings along x, y, z (millimetres) to the system's two spacing vectors.
void SpacingVectors(std::string_view line, CVector& first, CVector& second) {
    double mm[3] = {0, 0, 0};
    ReadDoubles(line, mm, 3);
    const bool present[3] = {mm[0] > kMinSpacingMm, mm[1] > kMinSpacingMm, mm[2] > kMinSpacingMm};
    // The spacings above the minimum decide which axes the two directions run along. If the line
    // is "0 1500 2000" and y and z are chosen, the first vector is 1500 along y and the second
    // 2000 along z. A direction without an axis keeps the caller's vector, which is still scaled
    // below.
    const AxisChoice axes = ChooseAxes(present);
    if (axes.first >= 0) first = AxisVector(axes.first, mm[axes.first]);
    if (axes.second >= 0) second = AxisVector(axes.second, mm[axes.second]);
    first = model::VectorScale(kMillimetre, first);
    second = model::VectorScale(kMillimetre, second);
}

// Serves one file: the position in lines_, the budget and the stored refusal all carry over from
// one block to the next, so a reader cannot be used for a second file.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& path, std::size_t budgetBytes)
        : lines_(bytes, path), budget_(budgetBytes) {}

    Status Read(PredecessorProject& out);

private:
    Status Header();
    void Settings(CRoom& room);
    void RoomLines(CRoom& room);
    bool TaskArea(CRoom& room);
    bool LampSystem(PredecessorProject& out);
    bool XSystem(CRoom& room);
    // A failed read is not reported here, which keeps the field code plain; Read tests
    // lines_.Failed() after each system and again before anything is built.
    std::string Line() {
        std::string line;
        lines_.Next(line);
        return line;
    }
    // The line without its line end (the old reader cut the last character).
    std::string Name() { return Line(); }

    // Picks the most specific reason for a block that returned false: the luminaire limit, then
    // the budget, then the lines' own error. A count out of range sets neither of the first two
    // and so ends as the last.
    Status BlockError() const { return tooMany_ ? budget_.ErrorOr(lines_.Path(), lines_.Error()) : tooMany_; }

    TextImportLines lines_;
    ReadBudget budget_;
    Status tooMany_;  // a system over the luminaires a system may hold
};

// What one luminaire takes besides its record: its one mode factor.
constexpr std::size_t kLuminaireBytes = sizeof(COneLampSystem) + sizeof(double);

Status Reader::Header() {
    std::string first;
    if (!lines_.Next(first)) return lines_.Error();
    // compare takes what is there when the line is shorter than four characters, so "@KV" is
    // refused without an exception. The second line need only start with "@".
    if (first.compare(0, 4, "@KVX") != 0) return PathError(kIdsNotPredecessorFile, lines_.Path());
    std::string second;
    if (!lines_.Next(second)) return lines_.Error();
    if (second.empty() || second[0] != '@') return PathError(kIdsNotPredecessorFile, lines_.Path());
    return Status::Ok();
}

void Reader::Settings(CRoom& room) {
    LineFields f(Line());
    // Fields without a use are still read, to reach those behind them; the loop bounds below are
    // field positions counted from 1. A field that is no number ends the line's reading, and the
    // settings after it keep their defaults.
    f.SkipInt(), f.SkipInt(), f.SkipInt();
    f.Double(room.DelPom);
    double maxdel = 0;
    // Scaled through a local, so that a missing field does not scale the default.
    if (f.Double(maxdel)) room.Maxdel = maxdel * kMillimetre;
    f.Int(room.Numiter);
    for (int i = 7; i <= 10; ++i) f.SkipInt();
    std::int32_t indirect = 0;
    // Any value above 0 becomes 1, while 0 and negative values are kept: 3 gives 1, -1 stays -1.
    if (f.Int(indirect)) room.IndirectCalculation = indirect > 0 ? 1 : indirect;
    f.Int(room.CalcE);
    f.Int(room.CalcO);
    f.Int(room.CalcJ);
    for (int i = 15; i <= 18; ++i) f.SkipInt();
    f.Int(room.MaintenanceMethod);
}

void Reader::RoomLines(CRoom& room) {
    room.ViewSettings.IzoE = ReadIsolineLevels(Line());
    room.ViewSettings.IzoJ = ReadIsolineLevels(Line());
    room.ViewSettings.IzoO = ReadIsolineLevels(Line());
    room.Name = Name();
    {
        LineFields f(Line());
        for (double* extent : {&room.Length, &room.Width, &room.Height}) {
            // The default extent is already in metres; only a value that was read is converted.
            double mm = 0;
            if (f.Double(mm)) *extent = mm * kMillimetre;
        }
    }
    // Preloaded with the room's values, so a short line changes only the first ones. The file's
    // order is ceiling, floor, then the four walls.
    double rho[6] = {room.CeilingReflectance, room.FloorReflectance, room.WallReflectance1,
                     room.WallReflectance2,   room.WallReflectance3, room.WallReflectance4};
    ReadDoubles(Line(), rho, 6);
    room.CeilingReflectance = rho[0];
    room.FloorReflectance = rho[1];
    room.WallReflectance1 = rho[2];
    room.WallReflectance2 = rho[3];
    room.WallReflectance3 = rho[4];
    room.WallReflectance4 = rho[5];
    {
        LineFields f(Line());
        // The comma operator evaluates from left to right, which the order of the fields depends
        // on.
        f.Int(room.EnvironmentClass), f.Int(room.GlareLimitClass), f.Int(room.RoadSurfaceClass);
    }
    {
        LineFields f(Line());
        f.Double(room.UpwardFluxRatio), f.Double(room.DirectMaintenanceFactor);
        f.Double(room.LampSurvivalFactor), f.Double(room.ReflectanceReduction);
    }
    LineFields f(Line());
    f.Int(room.LampReplacementInterval), f.Int(room.CleaningInterval), f.Int(room.SurfaceRenewalInterval);
}

bool Reader::TaskArea(CRoom& room) {
    CWorkSystem area(0xFFFFFF);
    area.Name = Name();
    area.Origin = Millimetres(Line());
    std::int32_t counts[3] = {0, 0, 0};
    ReadInts(Line(), counts, 3);
    double sizes[3] = {0, 0, 0};
    ReadDoubles(Line(), sizes, 3);
    // The counts choose the axes, and the sizes follow them. With counts "5 0 4" and sizes "6000 0
    // 3000", choosing x and z gives 5 points along an edge of 6000 in x and 4 along one of 3000 in
    // z.
    const bool present[3] = {counts[0] > 0, counts[1] > 0, counts[2] > 0};
    const AxisChoice axes = ChooseAxes(present);
    if (axes.first >= 0) {
        if (counts[axes.first] > kMaxCountPerDirection) return false;
        area.Count1 = counts[axes.first];
        area.Edge1 = AxisVector(axes.first, sizes[axes.first]);
    }
    if (axes.second >= 0) {
        if (counts[axes.second] > kMaxCountPerDirection) return false;
        area.Count2 = counts[axes.second];
        area.Edge2 = AxisVector(axes.second, sizes[axes.second]);
    }
    // Both vectors are scaled, the defaults too, as the format always did.
    area.Edge1 = model::VectorScale(kMillimetre, area.Edge1);
    area.Edge2 = model::VectorScale(kMillimetre, area.Edge2);
    // The normal and the view direction are directions, not lengths, so they are not scaled.
    ReadVector(Line(), area.Normal);
    ReadVector(Line(), area.ViewDirection);
    const std::size_t points = static_cast<std::size_t>(area.Count1) * static_cast<std::size_t>(area.Count2);
    // The points are built once the whole file is read.
    if (!budget_.Take(points, sizeof(model::CPointCalc))) return false;
    room.WorkSystems.push_back(std::move(area));
    return true;
}

bool Reader::LampSystem(PredecessorProject& out) {
    CLampSystem system;
    system.Name = Name();
    PredecessorCodes codes;
    {
        LineFields f(Line());
        f.Int(codes.luminaire), f.Int(codes.source), f.Int(codes.power);
    }
    {
        LineFields f(Line());
        f.Double(system.Rotation), f.Int(system.GeneralOrientation), f.Int(system.LuminaireCount);
        f.Int(system.Excluded), f.SkipInt(), f.Double(system.Tilt);
    }
    system.Origin = Millimetres(Line());
    std::int32_t rowsColumns[2] = {0, 0};
    ReadInts(Line(), rowsColumns, 2);
    // Tested before the casts below, where a negative count would turn into a huge unsigned
    // number.
    if (!CountInRange(rowsColumns[0]) || !CountInRange(rowsColumns[1])) return false;
    // More luminaires than a system may hold would give a project that the
    // program refuses to open (and a few bytes would ask for gigabytes).
    const std::size_t luminaires = static_cast<std::size_t>(rowsColumns[0]) * static_cast<std::size_t>(rowsColumns[1]);
    if (luminaires > model::kMaxLuminairesPerSystem) {
        // Named as the loader names it: a project holding it could not be opened.
        tooMany_ = Status::Error(model::kIdsFileTooManyLuminaires,
                                 Format(LoadString(model::kIdsFileTooManyLuminaires).c_str(), lines_.Path().c_str(),
                                        system.Name.c_str(), out.room.Name.c_str(), static_cast<long>(luminaires),
                                        static_cast<long>(model::kMaxLuminairesPerSystem)));
        return false;
    }
    // Many systems each within that limit could still ask for gigabytes.
    if (!budget_.Take(1, sizeof(CLampSystem)) || !budget_.Take(luminaires, kLuminaireBytes)) return false;
    system.Count1 = rowsColumns[0];
    system.Count2 = rowsColumns[1];
    // Cleared because SpacingVectors leaves a direction without a spacing as it finds it.
    system.Spacing1 = {};
    system.Spacing2 = {};
    SpacingVectors(Line(), system.Spacing1, system.Spacing2);
    ReadVector(Line(), system.OpticalAxis);
    ReadVector(Line(), system.C0Axis);
    system.GeneralSpacing = 0;
    system.Irregular = 0;
    // The luminaires are built once the whole file is read.
    out.room.LampSystems.push_back(std::move(system));
    // Added together with its system, so codes[k] always belongs to LampSystems[k];
    // ResolveLuminaires pairs the two lists by index.
    out.codes.push_back(codes);
    return true;
}

bool Reader::XSystem(CRoom& room) {
    // Charged before the block is read, so an exhausted budget stops the list before another
    // system is stored.
    if (!budget_.Take(1, sizeof(CXSystem))) return false;
    CXSystem system(0xFFFFFF);
    system.Name = Name();
    system.Origin = Millimetres(Line());
    std::int32_t counts[2] = {0, 0};
    ReadInts(Line(), counts, 2);
    if (!CountInRange(counts[0]) || !CountInRange(counts[1])) return false;
    system.Count1 = counts[0];
    system.Count2 = counts[1];
    SpacingVectors(Line(), system.Spacing1, system.Spacing2);
    system.LengthVector = Millimetres(Line());
    system.WidthVector = Millimetres(Line());
    system.HeightVector = Millimetres(Line());
    LineFields f(Line());
    f.Double(system.Reflectance);
    std::int32_t excluded = 0;
    // Without the field the system counts as not excluded, whatever the constructor set.
    system.Excluded = f.Int(excluded) ? excluded : 0;
    system.GeneralSpacing = 1;
    room.XSystems.push_back(std::move(system));
    return true;
}

Status Reader::Read(PredecessorProject& out) {
    if (Status header = Header(); !header) return header;
    PredecessorProject project;
    CRoom& room = project.room;
    room.LampSystems.clear();
    room.WorkSystems.clear();
    room.XSystems.clear();
    room.ResultsValid = 0;
    room.SurfaceResultsValid = 0;
    Settings(room);
    RoomLines(room);
    // The luminaire systems are counted first, the obstacle systems second. Negative counts are
    // refused before the cast below, and the sum is taken in 64 bits: two counts of 2147483647 ask
    // for 34359738352 lines instead of overflowing.
    std::int32_t systems[2] = {0, 0};
    ReadInts(Line(), systems, 2);
    if (!TaskArea(room)) return BlockError();
    // A block count is believed only as far as the lines left can hold it.
    if (systems[0] < 0 || systems[1] < 0 ||
        !lines_.MayHoldLines((std::uint64_t{static_cast<std::uint32_t>(systems[0])} + systems[1]) * kBlockLines))
        return lines_.Error();
    for (std::int32_t i = 0; i < systems[0]; ++i)
        if (!LampSystem(project) || lines_.Failed()) return BlockError();
    for (std::int32_t i = 0; i < systems[1]; ++i)
        if (!XSystem(room) || lines_.Failed()) return BlockError();
    if (lines_.Failed()) return lines_.Error();
    // Grids and luminaires are built only now, so a file refused at a late line has cost no memory
    // for them.
    BuildDeferredGrids(room);
    for (CLampSystem& system : room.LampSystems) system.ExpandToLuminaires();
    out = std::move(project);
    return Status::Ok();
}

}  // namespace

// Splits at single blanks and keeps each level as the text it was written in, in file order and
// with duplicates: "100 0 200.50" gives "100" and "200.50".
std::vector<std::string> ReadIsolineLevels(std::string_view line) {
    std::vector<std::string> levels;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', start);
        // With no blank left, npos as the length takes the rest of the line as the last field.
        const std::string_view field = line.substr(start, blank == std::string_view::npos ? blank : blank - start);
        if (luminaires::ParseLeadingDouble(field) > kMinLevel) levels.emplace_back(field);
        if (blank == std::string_view::npos) break;
        start = blank + 1;
    }
    return levels;
}

Status ReadPredecessorProject(std::string_view bytes, const std::string& path, PredecessorProject& out,
                              std::size_t budgetBytes) {
    // A new reader for each call starts with the full budget and no earlier refusal.
    return Reader(bytes, path, budgetBytes).Read(out);
}

}  // namespace orvia::import
