#include "import/belvan4_reader.h"

#include "import/belvan_archive.h"
#include "import/import_strings.h"
#include "import/read_budget.h"
#include "import/text_import.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {
namespace {

using model::CRoom;
using model::CWorkSystem;
using model::CXSystem;

// Buildings and trailing planes are read one at a time into one object,
// so their counts only need to fit the bytes left.
constexpr std::size_t kReadOneByOne = 1;
constexpr std::size_t kLastStatisticsSlot = model::kStatisticsSlots - 1;

void ReadHeader(BelvanArchive& ar, BelvanHeaderSettings& h) {
    if (ar.From(kBelvanFirstVectors)) ar.Skip(4);
    ar.Skip(4 * 4 + 12 + 4);
    h.PrintHeadpage = ar.Int();
    h.PrintHeadprogram = ar.Int();
    h.PrintRoomdim = ar.Int();
    h.PrintRoomro = ar.Int();
    h.PrintWork = ar.Int();
    ar.Skip(4);
    h.PrintX = ar.Int();
    ar.Skip(4);
    h.PrintPoint = ar.Int();
    h.PrintGraph = ar.Int();
    if (ar.From(kBelvanLateFields)) ar.Skip(2 * 4);
    h.OutScale = ar.Int();
    h.LeftMargin = ar.Int();
    h.TopMargin = ar.Int();
    h.RightMargin = ar.Int();
    h.BottomMargin = ar.Int();
    h.Projektant = ar.Text();
    h.Company = ar.Text();
    h.DxfScale = ar.Int();
    if (ar.From(kBelvanColours)) {
        BelvanHeaderSettings::ProjectTexts texts;
        texts.BuildingName = ar.Text();
        texts.ProjectDate = ar.Text();
        texts.ProjectName = ar.Text();
        texts.SaveBeforeCalc = ar.Int();
        ar.Skip(4 + 4);
        h.Texts = std::move(texts);
    }
    ar.Skip(40 + 4 + 24);
    h.DelPom = ar.Double();
    h.Numiter = ar.Int();
    ar.Skip(8 + 2 * 4);
    h.Unitmm = ar.Int();
    ar.Skip(24 + 40);
    if (ar.From(kBelvanLateFields)) ar.Skip(8);
}

bool ToXSystem(const CBelvanXSystem& b, CXSystem& x) {
    if (!CountInRange(b.Count1) || !CountInRange(b.Count2)) return false;
    x = CXSystem(kWhite);
    x.Name = b.Name;
    x.Origin = b.Position;
    x.LengthVector = b.LengthVector;
    x.WidthVector = b.WidthVector;
    x.HeightVector = b.HeightVector;
    x.Spacing1 = b.Spacing1;
    x.Spacing2 = b.Spacing2;
    x.Count1 = b.Count1;
    x.Count2 = b.Count2;
    x.Reflectance = b.Reflectance;
    x.Transmittance = b.Transmittance;
    x.GeneralSpacing = b.GeneralSpacing;
    x.Rectangular = b.Rectangular;
    x.Excluded = b.Excluded;
    return true;
}

// What the conversion needs besides the Belvan objects: the file's name for
// messages, the view settings every task area starts from, the memory the
// grids may take and the log lines for the user.
struct Conversion {
    const std::string& path;
    const model::CViewSettings& reference;
    ReadBudget budget;
    std::vector<std::string>& notes;
};

// A plane's stored values that match its grid become its points, built
// here (the file holds them). Values that do not fit cannot be placed: the
// grid keeps its counts and gets default points once the whole file is
// read (as a plane that was never calculated), and the log says so.
void PlacePoints(const CBelvanWorkSystem& b, std::size_t grid, const std::string& roomName, CWorkSystem& w,
                 std::vector<std::string>& notes) {
    if (b.Points.size() == grid) {
        w.Points.resize(grid);
        for (std::size_t k = 0; k < b.Points.size(); ++k)
            w.Points[k].DaylightFactor = b.Points[k].Value1 + b.Points[k].Value2;
        return;
    }
    if (b.Points.empty()) return;  // a plane that was never calculated
    notes.push_back(Format(LoadString(kIdsImportPointsDropped).c_str(), b.Name.c_str(), roomName.c_str(),
                           static_cast<long>(b.Points.size()), static_cast<long>(b.Count1),
                           static_cast<long>(b.Count2)));
}

Status ToWorkSystem(const CBelvanWorkSystem& b, const std::string& roomName, Conversion& c, CWorkSystem& w) {
    if (!CountInRange(b.Count1) || !CountInRange(b.Count2)) return ReadError(c.path);
    const std::size_t grid = static_cast<std::size_t>(b.Count1) * static_cast<std::size_t>(b.Count2);
    if (!c.budget.Take(grid, sizeof(model::CPointCalc))) return c.budget.Error(c.path);
    w = CWorkSystem(kWhite);
    w.Name = b.Name;
    w.Origin = b.Origin;
    w.Edge1 = b.Edge1;
    w.Edge2 = b.Edge2;
    w.Normal = b.Normal;
    w.Count1 = b.Count1;
    w.Count2 = b.Count2;
    w.Reflectance = b.Reflectance;
    w.PlaneCode = b.PlaneCode;
    w.Excluded = b.Excluded;
    w.NormalFromEdges = b.NormalFromEdges;
    w.SurfaceKind = b.PlaneInt1;
    w.ObstacleIndex = 1;  // the area holds daylight factors
    w.MinValues[kLastStatisticsSlot] = b.Result1;
    w.MaxValues[kLastStatisticsSlot] = b.Result3;
    w.MeanValues[kLastStatisticsSlot] = b.Result2;
    w.ViewSettings = c.reference;
    w.ViewSettings.Draw3D = 0;
    w.ViewSettings.ShowPoints = 1;
    w.ViewSettings.FillAreas = 0;
    w.ViewSettings.ShowIsolines = 1;
    w.ViewSettings.DrawOgl = 0;
    w.ViewSettings.HasDaylight = 1;
    PlacePoints(b, grid, roomName, w, c.notes);
    return Status::Ok();
}

Status ToRoom(const CBelvanRoom& b, const BelvanHeaderSettings& h, Conversion& c, CRoom& room) {
    room = CRoom();
    room.WorkSystems.clear();
    room.XSystems.clear();
    // The model keeps the number as text; 0 is a room without a number.
    room.RoomNumber = b.Number != 0 ? Format("%ld", static_cast<long>(b.Number)) : std::string();
    room.Name = b.Name;
    room.Origin = b.Origin;
    room.Height = b.Height;
    room.Width = b.Width;
    room.Length = b.Length;
    room.CeilingReflectance = b.Ceiling;
    room.WallReflectance1 = b.Wall1;
    room.WallReflectance2 = b.Wall2;
    room.WallReflectance3 = b.Wall3;
    room.WallReflectance4 = b.Wall4;
    room.FloorReflectance = b.Floor;
    room.EnvironmentClass = b.EnvironmentClass;
    room.DelPom = h.DelPom;
    room.Numiter = h.Numiter;
    if (!c.budget.Take(b.Obstacles.size(), sizeof(CXSystem)) ||
        !c.budget.Take(b.Planes.size(), sizeof(CWorkSystem)))
        return c.budget.Error(c.path);
    for (const CBelvanXSystem& x : b.Obstacles) {
        room.XSystems.emplace_back();
        if (!ToXSystem(x, room.XSystems.back())) return ReadError(c.path);
    }
    for (const CBelvanWorkSystem& p : b.Planes) {
        room.WorkSystems.emplace_back();
        if (Status s = ToWorkSystem(p, room.Name, c, room.WorkSystems.back()); !s) return s;
    }
    room.ViewSettings.HasDaylight = 1;
    room.ResultsValid = 1;
    return Status::Ok();
}

}  // namespace

Status ReadBelvanV4Project(const std::vector<std::uint8_t>& bytes, const std::string& path,
                           const model::CViewSettings& reference, BelvanProject& out, std::size_t budgetBytes) {
    ArchiveReader reader(bytes);
    const std::int32_t version = reader.ReadInt();
    // Refused before anything else is read: not above 0 is no archive of
    // ours, above 4002 is newer than any layout known here.
    if (!reader.Ok() || version <= 0 || version > kBelvanNewestVersion) return ReadError(path);
    BelvanArchive ar(reader, version);
    BelvanProject project;
    project.Version = version;
    ReadHeader(ar, project.Header);

    Conversion conversion{path, reference, ReadBudget(budgetBytes), project.Notes};
    CBelvanBuilding building;  // reused for every building, as the rooms are copied out
    const std::int32_t buildings = ar.ListCount(kReadOneByOne);
    for (std::int32_t i = 0; i < buildings && ar.Ok(); ++i) {
        building.Read(ar);
        if (!ar.Ok()) break;
        if (!conversion.budget.Take(building.Rooms.size(), sizeof(CRoom))) return conversion.budget.Error(path);
        for (const CBelvanRoom& b : building.Rooms) {
            project.Rooms.emplace_back();
            if (Status s = ToRoom(b, project.Header, conversion, project.Rooms.back()); !s) return s;
        }
    }
    CBelvanWorkSystem spare;
    const std::int32_t planes = ar.ListCount(kReadOneByOne);
    for (std::int32_t i = 0; i < planes && ar.Ok(); ++i) spare.Read(ar);
    if (!ar.Ok()) return ReadError(path);
    for (CRoom& room : project.Rooms) BuildDeferredGrids(room);
    out = std::move(project);
    return Status::Ok();
}

}  // namespace orvia::import
