/*
 * Turns the typed entries of a road into a complete room: ReadRoadDesign parses and checks the
 * texts, BuildRoadRoom derives a Layout and fills the room from it, and AddRoad appends the room
 * to the document. The x axis runs along the road and y across it, over the first surroundings
 * strip, the first carriageway, the divider, the second carriageway and the far strip, and the y
 * positions are sums of those widths. BuildRoadRoom checks nothing, so a design has to pass
 * ReadRoadDesign first.
 */
#include "app/core/road_generator.h"

#include <cmath>

#include "app/core/project_commands.h"
#include "model/aiming_agreement.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "view/core/quantity.h"

namespace orvia::shell {

namespace {

using model::CRoom;
using model::CVector;
using model::CWorkSystem;
using model::CXSystem;

constexpr int kQuantityRoadLuminance = view::quantity::kRoadLuminance;
constexpr int kQuantityHorizontal = view::quantity::kHorizontal;
constexpr double kObserverHeight = 1.5;
constexpr double kObserverDistance = 60;

// Cross-section and lengthwise layout derived from the entries.
struct Layout {
    RoadDesign d;
    int rows = 10;     // grid rows along the road per spacing
    double dx = 3;     // row step
    int k = 2;         // 1 staggered, else 2
    double length = 0;
    double width = 0;
    double x0 = 0;     // first grid row of every task area
};

// For a spacing S the luminaires stand at x = 1, 1 + S, 1 + 2S and so on, and the grid fills the
// field that starts at 1 + k * S. With S = 30 the road is 152 long and the first row lies at 1 +
// 60 + 1.5 = 62.5; staggered, it is 92 long and the row lies at 32.5.
Layout MakeLayout(const RoadDesign& d) {
    Layout l;
    l.d = d;
    // Longer spacings keep the rows about 3 apart: 40 gives 13 rows with a step of about 3.08.
    l.rows = d.spacing > 30.0001 ? static_cast<int>(d.spacing / 3 + 0.5) : 10;
    l.dx = d.spacing / l.rows;
    l.k = d.staggered ? 1 : 2;
    l.length = d.staggered ? 3 * d.spacing + 2 : 5 * d.spacing + 2;
    l.width = (d.lanesRightReal + d.lanesLeftReal) * d.laneWidth + 2 * d.surroundings + d.divider;
    l.x0 = 1 + l.k * d.spacing + l.dx / 2;
    return l;
}

CXSystem Line(const std::string& name) {
    CXSystem line(0xFFFFFF);
    line.Name = name;
    // Lifted slightly so that the line does not lie in the plane z = 0 of the task areas.
    line.Origin = {0, 0, 0.01};
    line.WidthVector = {0, 0.15, 0};
    line.HeightVector = {0, 0, 0};
    line.InCalculation = 0;
    line.AuxSwitch = 0;
    return line;
}

void AddLines(CRoom& room, const Layout& l) {
    const RoadDesign& d = l.d;
    const double U = d.surroundings, W = d.laneWidth, D = d.divider;
    const auto edgeCount = [&](int lanes) { return D > 0.1 ? 2 : (lanes <= 1 ? 1 : 2); };

    CXSystem edges1 = Line(LoadString(kIdsEdgeLines));
    edges1.LengthVector = {l.length, 0, 0};
    edges1.Origin.y = U;
    edges1.Spacing2 = {0, d.lanesRightReal * W, 0};
    edges1.Count2 = edgeCount(d.lanesRight);
    room.XSystems.push_back(edges1);

    CXSystem edges2 = Line(LoadString(kIdsEdgeLines));
    edges2.LengthVector = {l.length, 0, 0};
    edges2.Spacing2 = {0, d.lanesLeftReal * W, 0};
    edges2.Count2 = edgeCount(d.lanesLeft);
    // A single line moves to the far side: with one lane each way, W = 3.5, U = 2 and no divider,
    // the first group's line lies at 2 and this one at 2 + 3.5 + 3.5 = 9.
    edges2.Origin.y = U + d.lanesRightReal * W + D + (edges2.Count2 == 1 ? d.lanesLeftReal * W : 0);
    room.XSystems.push_back(edges2);

    // One dash per 5 of length, rounded, then spaced to divide the length evenly: 152 gives 30
    // dashes about 5.07 apart.
    const int dashes = static_cast<int>(0.2 * l.length + 0.5);
    auto dashed = [&](double y, int count) {
        CXSystem lanes = Line(LoadString(kIdsLaneLines));
        lanes.LengthVector = {3, 0, 0};
        lanes.Count1 = dashes;
        lanes.Spacing1 = {l.length / dashes, 0, 0};
        lanes.Origin.y = y;
        lanes.Spacing2 = {0, W, 0};
        lanes.Count2 = count;
        return lanes;
    };
    const int centre = d.lanesRight == 1 && d.lanesLeft == 1 ? 1 : d.lanesRight - 1;
    room.XSystems.push_back(dashed(U + W, centre));
    if (d.lanesLeft > 1) room.XSystems.push_back(dashed(U + (d.lanesRightReal + 1) * W + D, d.lanesLeft - 1));
}

// Origin is the first grid point, in the middle of its cell, so callers with cells of a third of a
// lane add a sixth. Points needs Count1 times Count2 entries: 10 rows and 2 lanes give 10 * 6 =
// 60.
CWorkSystem Area(const Layout& l, const std::string& name, int count2, double e, double originY, int quantity) {
    CWorkSystem a(0xFFFFFF);
    a.Name = name;
    a.Edge1 = {l.dx, 0, 0};
    a.Count1 = l.rows;
    a.Edge2 = {0, e, 0};
    a.Count2 = count2;
    a.Origin = {l.x0, originY, 0};
    a.QuantityCode = quantity;
    a.Points.assign(static_cast<std::size_t>(a.Count1) * static_cast<std::size_t>(count2), model::CPointCalc());
    a.ViewSettings.ShowIsolines = 1;
    a.ViewSettings.ShowPoints = 1;
    a.ViewSettings.Draw3D = 0;
    a.ViewSettings.FillAreas = 0;
    a.ViewSettings.DrawOgl = 0;
    return a;
}

void ShowLuminance(CWorkSystem& area) {
    area.ViewSettings.ShowRoadLuminance = 1;
    area.ViewSettings.ShowE = 0;
}

// The order of the areas matters, because LanesB and LanesA count the lane areas behind the
// carriageways. A luminance road with 2 + 1 lanes gets the carriageways as 0 and 1, the lanes as 2
// to 4 and the surroundings as 5 and 6.
void AddAreas(CRoom& room, const Layout& l) {
    const RoadDesign& d = l.d;
    const double U = d.surroundings, W = d.laneWidth, D = d.divider, S = d.spacing;
    const int code = d.luminance ? kQuantityRoadLuminance : kQuantityHorizontal;

    CWorkSystem right = Area(l, LoadString(kIdsLanesRight), 3 * d.lanesRight, W / 3, U + W / 6, code);
    right.CameraPoint = {1 + l.k * S - kObserverDistance, U + W / 2, kObserverHeight};
    if (d.luminance) ShowLuminance(right);
    room.WorkSystems.push_back(right);

    CWorkSystem left;
    const bool second = d.lanesLeft >= 1;
    if (second) {
        left = Area(l, LoadString(kIdsLanesLeft), 3 * d.lanesLeft, W / 3, (d.lanesRightReal + 1.0 / 6) * W + U + D,
                    code);
        // This observer stands beyond the other end of the field: with S = 30 and k = 2 the field
        // runs from 61 to 91, the first observer is at 1 and this one at 151.
        left.CameraPoint = {1 + (l.k + 1) * S + kObserverDistance, (d.lanesRightReal + 0.5) * W + U + D,
                            kObserverHeight};
        left.RoadDirection = 0;
        if (d.luminance) ShowLuminance(left);
        room.WorkSystems.push_back(left);
    }
    if (d.luminance) {
        for (int i = 1; i <= d.lanesRight; ++i) {
            // The copy keeps the grid of the whole carriageway; the observer moves to the middle
            // of lane i. With U = 2 and W = 3.5, lane 2 gives y = 2 + 1.5 * 3.5 = 7.25.
            CWorkSystem lane = right;
            lane.Name = Format(LoadString(kIdsLaneRight).c_str(), i);
            lane.QuantityCode = kQuantityRoadLuminance;
            lane.CameraPoint.y = U + (i - 0.5) * W;
            lane.CalcTI = 1;
            lane.AuxFlag = 0;
            room.WorkSystems.push_back(lane);
        }
        for (int i = 1; second && i <= d.lanesLeft; ++i) {
            CWorkSystem lane = left;
            lane.Name = Format(LoadString(kIdsLaneLeft).c_str(), i);
            lane.QuantityCode = kQuantityRoadLuminance;
            lane.CameraPoint.y = U + D + (d.lanesRightReal + i - 0.5) * W;
            lane.CalcTI = 1;
            lane.AuxFlag = 0;
            room.WorkSystems.push_back(lane);
        }
    }
    room.WorkSystems.push_back(Area(l, LoadString(kIdsSurroundings), 3, U / 3, U / 6, kQuantityHorizontal));
    // The far strip starts at U plus both carriageways plus D, and another U / 6 reaches the
    // middle of its first cell, hence 7/6 of U.
    room.WorkSystems.push_back(Area(l, LoadString(kIdsSurroundings), 3, U / 3,
                                    (d.lanesRightReal + d.lanesLeftReal) * W + 7.0 / 6 * U + D, kQuantityHorizontal));
}

// The leading digits of a text: "2" and "2.7" count 2 lanes, "0.5" none.
int LeadingWhole(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    int value = 0;
    // The bound ends the reading at six digits, so a long entry cannot overflow. A minus sign
    // stops it at once and gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

}  // namespace

// Fills a local design and assigns it only at the end, so a failed check leaves the caller's
// design untouched. The assignment replaces the whole struct, so a luminaire has to be set after
// this call.
Status ReadRoadDesign(const RoadDesignTexts& t, bool unitMm, RoadDesign& design) {
    RoadDesign d;
    const double scale = unitMm ? 0.001 : 1.0;
    d.lanesRight = LeadingWhole(t.lanesRight);
    d.lanesLeft = LeadingWhole(t.lanesLeft);
    d.lanesRightReal = StrToDouble(t.lanesRight);
    d.lanesLeftReal = StrToDouble(t.lanesLeft);
    d.laneWidth = StrToDouble(t.laneWidth) * scale;
    d.divider = StrToDouble(t.divider) * scale;
    d.surroundings = StrToDouble(t.surroundings) * scale;
    d.spacing = StrToDouble(t.spacing) * scale;
    d.height = StrToDouble(t.height) * scale;
    d.surfaceClass = t.surfaceClass;
    d.luminance = t.luminance;
    d.staggered = t.staggered;
    for (double v : {d.height, d.laneWidth, d.spacing}) {
        // The negated comparison refuses NaN along with zero and negative values.
        if (!(v > 0.00001)) return Status::Error(kIdsZeroValue);
    }
    // Counts below 1 (or negative readings) would leave the first
    // carriageway without a task area and break the lane statistics.
    if (d.lanesRight < 1 || d.lanesRightReal < 1 || d.lanesRightReal != std::floor(d.lanesRightReal)) {
        return Status::Error(kIdsLanesAtLeastOne);
    }
    if (d.lanesLeftReal < 0 || d.divider < 0 || d.surroundings < 0) return Status::Error(kIdsZeroValue);
    design = d;
    return Status::Ok();
}

model::CRoom BuildRoadRoom(const RoadDesign& d) {
    const std::uint32_t white[8] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    CRoom room(white);
    const Layout l = MakeLayout(d);
    room.Name = LoadString(kIdsRoadName);
    room.Length = l.length;
    room.Width = l.width;
    room.Height = d.height;
    room.CeilingReflectance = 0.01;
    room.WallReflectance1 = room.WallReflectance2 = room.WallReflectance3 = room.WallReflectance4 = 0.01;
    room.EnvironmentClass = 3;
    room.RoadSurfaceClass = d.surfaceClass;
    room.CalcE = 1;
    room.CalcO = 0;
    room.CalcJ = d.luminance ? 1 : 0;
    room.IndirectCalculation = 0;
    room.WallsCalc = 0;
    // The statistics take LanesB and LanesA as the lane areas that follow the
    // carriageways: an illuminance road has none.
    room.LanesB = d.luminance ? d.lanesRight : 0;
    room.LanesA = d.luminance ? d.lanesLeft : 0;
    room.ViewSettings.Draw3D = 0;
    room.ViewSettings.DrawOgl = 0;
    room.ViewSettings.ShowRoadLuminance = d.luminance ? 1 : 0;
    room.ViewSettings.ShowE = d.luminance ? 0 : 1;
    // Areas already in the new room would shift the indices of the carriageways and lanes added
    // below.
    room.WorkSystems.clear();
    AddLines(room, l);
    AddAreas(room, l);

    model::CLampSystem& lamps = room.LampSystems.front();
    // The row at the kerb of the first carriageway, at the mounting height,
    // aimed straight down with C0 along the road (+x): C90 then points
    // across it (+y), towards the road, as road luminaires are measured.
    lamps.Origin = {1, d.surroundings, room.Height};
    lamps.Spacing1 = {d.spacing, 0, 0};
    // One luminaire more than there are whole spacings: 152 / 30 + 1.001 is about 6.07 and gives
    // 6, at x = 1 to 151. The extra 0.001 absorbs rounding when the quotient falls just below a
    // whole number.
    lamps.Count1 = static_cast<int>(l.length / d.spacing + 1.001);
    lamps.Count2 = 1;
    model::AimStraightDown(lamps);
    if (d.luminaire) ApplyRoadLuminaire(lamps, *d.luminaire);
    lamps.ExpandToLuminaires();
    NormaliseModeFactors(lamps, static_cast<int>(room.Modes.size()));
    return room;
}

CommandResult AddRoad(ProjectContext& ctx, const RoadDesign& design, bool addToTree) {
    std::vector<CRoom>& rooms = ctx.doc.Rooms();
    // Appending may move the rooms in memory, so references to a room taken earlier end here.
    rooms.push_back(BuildRoadRoom(design));
    const int index = static_cast<int>(rooms.size()) - 1;
    ctx.ui.ClearViewSelection();
    ctx.ui.SetRoomShown();
    ctx.doc.SetModifiedFlag(1);
    if (addToTree) {
        const TreeItemId item = ctx.tree.InsertRoomItem(rooms, index);
        // SetCaret ignores a handle the tree does not hold, so the item has to be inserted first.
        ctx.tree.SetCaret(item);
        ctx.ui.BeginLabelEdit(item);
        ctx.ui.SetRoomShown();
    }
    ctx.ui.RedrawView(1, 1);
    return CommandResult::Done;
}

}  // namespace orvia::shell
