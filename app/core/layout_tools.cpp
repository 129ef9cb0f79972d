/*
 * Tries regular grids for one lamp system and compares them by the minimum and mean that a
 * supplied rater returns. Each trial is written into the room itself, expanded into single
 * luminaires and then rated, so the room holds a trial layout while a search runs. OptimizeLayout
 * ends with its best layout in place, LayoutAlternatives with the starting one. The command
 * functions take the target from the project tree, run a search, settle which layout stays and
 * mark the room's results as not current.
 */
#include "app/core/layout_tools.h"

#include <cmath>

#include "app/core/command_helpers.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

using model::CLampSystem;
using model::CRoom;

namespace {

// Does no range check, so ValidTarget has to have accepted the target first.
CLampSystem& SystemOf(CRoom& room, const LayoutTarget& t) { return room.LampSystems[static_cast<std::size_t>(t.system)]; }

// A null log is allowed; the search then runs without writing lines.
void Line(LogHost* log, const std::string& text) {
    if (log) log->AddLine(text);
}

void Text(LogHost* log, const std::string& text) {
    if (log) log->AddText(text);
}

// Rebuilds the layout, writes the command's line and rates it.
LayoutRating Rate(CRoom& room, const LayoutTarget& t, const LayoutRater& rate, LogHost* log, const std::string& line) {
    // Trials set only the grid's fields, so the single luminaires must be rebuilt before the rater
    // looks at the room.
    RebuildLayout(SystemOf(room, t), static_cast<int>(room.Modes.size()));
    Line(log, line);
    Line(log, LoadString(kIdsDirectComponent));
    return rate(room, t.area);
}

bool ValidTarget(const CRoom& room, const LayoutTarget& t) {
    return t.system >= 0 && static_cast<std::size_t>(t.system) < room.LampSystems.size() && t.area >= 0 &&
           static_cast<std::size_t>(t.area) < room.WorkSystems.size();
}

}  // namespace

void RebuildLayout(CLampSystem& system, int modeCount) {
    system.ExpandToLuminaires();
    NormaliseModeFactors(system, modeCount);
}

Status OptimizeLayout(CRoom& room, const LayoutTarget& t, double sx0, double sy0, double step, const LayoutRater& rate,
                      LogHost* log, OptimizeResult& result) {
    // A zero or negative step would keep the loops below from ending; the negated test refuses NaN
    // as well.
    if (!(step > 0)) return Status::Error(kIdsLayoutStep);
    if (!ValidTarget(room, t)) return Status::Error(kIdsLayoutNoSystem);
    result = OptimizeResult{};
    // The starting layout counts as the best until a trial beats it, so a search without success
    // puts it back unchanged.
    result.best = SystemOf(room, t);
    result.bestSx = sx0;
    result.bestSy = sy0;
    const int c = SystemOf(room, t).Count1;
    const int r = SystemOf(room, t).Count2;
    // One column (row) has no spacing to search: it stands in the middle.
    const double xEnd = c > 1 ? room.Length / (c - 1) : sx0 + step / 2;
    // The bound is exclusive: a width of 6 with 3 rows tries spacings below 3, so the rows never
    // span the full width. With one row, half a step above the start gives exactly one pass.
    const double yEnd = r > 1 ? room.Width / (r - 1) : sy0 + step / 2;
    // When the start spacing already reaches the bound, no layout is tried and the count stays at
    // zero.
    for (double sx = sx0; sx < xEnd && !result.stopped; sx += step) {
        for (double sy = sy0; sy < yEnd; sy += step) {
            CLampSystem& system = SystemOf(room, t);
            system.Spacing1 = {c > 1 ? sx : 0, 0, 0};
            system.Spacing2 = {0, r > 1 ? sy : 0, 0};
            // Centres the grid: a length of 10 with 4 columns spaced 2 apart spans 6, so the
            // origin lies at 2 and the last column at 8.
            system.Origin.x = (room.Length - (c - 1) * (c > 1 ? sx : 0)) / 2;
            system.Origin.y = (room.Width - (r - 1) * (r > 1 ? sy : 0)) / 2;
            const LayoutRating rating = Rate(room, t, rate, log, Format("%f %f ... ", sx, sy));
            if (rating.stopped) {
                // The break leaves only the inner loop; this flag ends the outer one through its
                // condition.
                result.stopped = true;
                break;
            }
            // A layout that lights nothing has no uniformity.
            if (!(rating.mean > 0)) continue;
            ++result.tried;
            const double R = rating.minimum / rating.mean;
            // The strict comparison keeps the earlier of two equal layouts. Since the best ratio
            // starts at 0, a layout with a minimum of 0 counts as tried but never replaces the
            // start.
            if (R > result.bestR) {
                result.bestR = R;
                result.bestSx = sx;
                result.bestSy = sy;
                result.best = SystemOf(room, t);
            }
            Text(log, Format(" R:%1.3f=%1.2f/%1.2f", R, rating.minimum, rating.mean));
        }
    }
    // The room still holds the last trial here, so the best one is copied back, after a stop too.
    SystemOf(room, t) = result.best;
    return Status::Ok();
}

Status LayoutAlternatives(CRoom& room, const LayoutTarget& t, const LayoutRater& rate, LogHost* log,
                          std::vector<AlternativeRow>& rows, bool& stopped) {
    if (!ValidTarget(room, t)) return Status::Error(kIdsLayoutNoSystem);
    const CLampSystem start = SystemOf(room, t);
    rows.clear();
    stopped = false;
    const long n = std::max<long>(start.LuminaireCount, 1);
    // Columns go up to about the square root of the count: for 12 luminaires, 3.46 + 0.9 is cut to
    // 4. Wider splits are left out.
    const long largest = static_cast<long>(std::sqrt(static_cast<double>(n)) + 0.9);
    for (long nx = 1; nx <= largest && !stopped; ++nx) {
        // Adding 0.9 before cutting gives an extra row when the fraction is above a tenth: 10
        // luminaires in 3 columns make 4 rows, so that alternative has 12 luminaires.
        const long ny = static_cast<long>(static_cast<double>(n) / static_cast<double>(nx) + 0.9);
        CLampSystem& system = SystemOf(room, t);
        system.Count1 = static_cast<int>(nx);
        system.Count2 = static_cast<int>(ny);
        system.LuminaireCount = static_cast<int>(nx * ny);
        system.Spacing1 = {room.Length / static_cast<double>(nx), 0, 0};
        system.Spacing2 = {0, room.Width / static_cast<double>(ny), 0};
        // Each luminaire stands in the middle of its own cell: a length of 12 with 3 columns gives
        // a spacing of 4 and an origin of 2, hence columns at 2, 6 and 10.
        system.Origin.x = room.Length / static_cast<double>(nx) / 2;
        system.Origin.y = room.Width / static_cast<double>(ny) / 2;
        for (long angle : {0L, 90L}) {
            // Gives the axis (1, 0, 0) for 0 degrees and (0, 1, 0) for 90.
            SystemOf(room, t).C0Axis = {1.0 - static_cast<double>(angle) / 90, static_cast<double>(angle) / 90, 0};
            const LayoutRating rating = Rate(room, t, rate, log, Format("N1:%d, N2=%d, N=%d -> ", static_cast<int>(nx),
                                                                        static_cast<int>(ny), static_cast<int>(nx * ny)));
            if (rating.stopped) {
                stopped = true;
                break;
            }
            if (!(rating.mean > 0)) continue;
            AlternativeRow row{nx * ny, nx, ny, angle, rating.mean, rating.minimum / rating.mean};
            Text(log, Format(" E=%1.1f, r=%1.2f", row.mean, row.r));
            rows.push_back(row);
        }
    }
    // Restores the system after a stop as well; the task area keeps the values of the last trial.
    SystemOf(room, t) = start;
    return Status::Ok();
}

// The order of the headings has to match the cells made by AlternativeCells.
std::vector<std::string> AlternativesHeader() {
    return {"Počet", "Počet X", "Počet Y", "Úhel", "Osvětlenost", "Rovnoměrnost"};
}

std::vector<std::string> AlternativeCells(const AlternativeRow& row) {
    return {Format("%d", static_cast<int>(row.count)), Format("%d", static_cast<int>(row.nx)),
            Format("%d", static_cast<int>(row.ny)),    Format("%d", static_cast<int>(row.angle)),
            Format("%1.1lf", row.mean),                Format("%1.2lf", row.r)};
}

Status FindLayoutTarget(ProjectContext& ctx, LayoutTarget& target) {
    target = LayoutTarget{};
    const int r = ctx.tree.CurrentRoomIndex();
    if (r < 0 || static_cast<std::size_t>(r) >= ctx.doc.Rooms().size()) return Status::Error(kIdsLayoutNoSystem);
    target.room = r;
    const TreeItemId roomItem = ctx.tree.RoomItem(r);
    // A missing or empty folder gives -1, which the range checks below turn into the error for
    // that kind of item.
    auto first = [&](ItemKind folderKind) {
        const TreeItemId folder = ctx.tree.FolderOf(roomItem, folderKind);
        if (folder == kNoItem || ctx.tree.Children(folder).empty()) return -1;
        return ctx.tree.DataOf(ctx.tree.Children(folder).front());
    };
    const CRoom& room = ctx.doc.Rooms()[static_cast<std::size_t>(r)];
    target.system = first(ItemKind::LampSystemsFolder);
    if (target.system < 0 || static_cast<std::size_t>(target.system) >= room.LampSystems.size())
        return Status::Error(kIdsLayoutNoSystem);
    target.area = first(ItemKind::WorkSystemsFolder);
    if (target.area < 0 || static_cast<std::size_t>(target.area) >= room.WorkSystems.size())
        return Status::Error(kIdsLayoutNoArea);
    return Status::Ok();
}

void StartSpacings(const CLampSystem& system, double luminaireLength, double luminaireWidth, double& sx0, double& sy0) {
    // The start spacing equals the luminaire's size along each axis, so neighbours begin edge to
    // edge. A rotation other than exactly 0 swaps length and width.
    const bool straight = system.Rotation == 0;
    sx0 = straight ? luminaireWidth : luminaireLength;
    sy0 = straight ? luminaireLength : luminaireWidth;
}

std::string LayoutQuestion(const OptimizeResult& result) {
    return Format(LoadString(kIdsLayoutQuestion).c_str(), result.bestR, result.bestSx, result.bestSy);
}

namespace {

// The task area's points now hold the direct component of a trial layout.
void Finish(ProjectContext& ctx, CRoom& room) {
    room.SurfaceResultsValid = 0;
    room.ResultsValid = 0;
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
}

}  // namespace

CommandResult OptimizeLayoutCommand(ProjectContext& ctx, const LayoutRater& rate, double luminaireLength,
                                    double luminaireWidth) {
    LayoutTarget t;
    if (Status found = FindLayoutTarget(ctx, t); !found) {
        SayToUser(ctx, found.Message());
        return CommandResult::Refused;
    }
    CRoom& room = ctx.doc.Rooms()[static_cast<std::size_t>(t.room)];
    // Copied before the search overwrites the system, so that a No or a stop can bring it back.
    const CLampSystem start = room.LampSystems[static_cast<std::size_t>(t.system)];
    double sx0 = 0, sy0 = 0;
    StartSpacings(start, luminaireLength, luminaireWidth, sx0, sy0);
    OptimizeResult result;
    const Status run = OptimizeLayout(room, t, sx0, sy0, ctx.doc.Settings.DimIncrement, rate,
                                      ctx.doc.HostServices().log, result);
    // The search refuses bad input before it touches the room, so nothing needs restoring or
    // redrawing here.
    if (!run) {
        SayToUser(ctx, run.Message());
        return CommandResult::Refused;
    }
    // The best layout is in the room at this point, so the redraw lets the user see it before
    // answering the question.
    ctx.ui.SetRoomShown();
    ctx.ui.RedrawView(0, 1);
    bool keep = false;
    if (result.stopped) {
        keep = false;
    } else if (result.tried == 0) {
        SayToUser(ctx, LoadString(kIdsLayoutNoneRated), MsgIcon::Information);
    } else {
        keep = SayToUser(ctx, LayoutQuestion(result), MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
    // The task area's points were overwritten either way.
    room.LampSystems[static_cast<std::size_t>(t.system)] = keep ? result.best : start;
    ctx.doc.SetModifiedFlag(1);
    Finish(ctx, room);
    return keep ? CommandResult::Done : CommandResult::Cancelled;
}

CommandResult LayoutAlternativesCommand(ProjectContext& ctx, const LayoutRater& rate,
                                        const std::function<void(const std::vector<AlternativeRow>&)>& show) {
    LayoutTarget t;
    if (Status found = FindLayoutTarget(ctx, t); !found) {
        SayToUser(ctx, found.Message());
        return CommandResult::Refused;
    }
    CRoom& room = ctx.doc.Rooms()[static_cast<std::size_t>(t.room)];
    std::vector<AlternativeRow> rows;
    bool stopped = false;
    const Status run = LayoutAlternatives(room, t, rate, ctx.doc.HostServices().log, rows, stopped);
    if (!run) {
        SayToUser(ctx, run.Message());
        return CommandResult::Refused;
    }
    // A stopped run shows no partial table, yet the steps below still run because the task area
    // may already hold trial values.
    if (!stopped && show) show(rows);
    ctx.doc.SetModifiedFlag(1);
    Finish(ctx, room);
    return CommandResult::Done;
}

}  // namespace orvia::shell
