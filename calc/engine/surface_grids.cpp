/*
 * Divides the walls, ceiling, floor and obstacle boxes of a room into rectangular grids and
 * appends them to the surface list of one lighting mode. BuildRoomSurfaces empties the list,
 * appends walls, ceiling and floor, then the obstacle faces, and gives the grids their points at
 * the end, so the appending code deals with geometry alone. ElementCount decides each division,
 * for the building as well as for CountRoomSurfaces, which has to pick the same surfaces and faces
 * for its forecast to match. A capped division still yields a grid; it only turns the result
 * false.
 */
#include "calc/engine/surface_grids.h"

#include <utility>

#include "calc/engine/engine_strings.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::calc {

using model::CVector;
using model::CWorkSystem;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The builders store a normal of their own, which for some surfaces is opposite to Edge1 x Edge2
// (wall 1: x cross z is -y, yet it faces +y), so NormalFromEdges is 0.
CWorkSystem Template() {
    CWorkSystem t(kWhite);
    t.NormalFromEdges = 0;
    return t;
}

struct SurfaceDesc {
    int nameId;
    double side1, side2;
    CVector edgeDir1, edgeDir2;  // unit directions of the two sides
    CVector base;                // where the grid starts (corner of the surface)
    CVector normal;
    double reflectance;
    std::uint32_t colour;
    int kind;
};

// Returns false when either side was capped. `mode` is used as an index directly, so the caller
// must have checked it against Modes.
bool AppendRoomSurface(model::CRoom& room, int mode, const CWorkSystem& templ, const SurfaceDesc& s) {
    bool capped = false;
    CWorkSystem w = templ;
    w.Name = LoadString(s.nameId);
    // A 10 m by 3 m wall with Maxdel 1 gets 11 x 4 elements, since an exact multiple also rounds
    // up to the next count; Edge1 is then 10 / 11 m long.
    w.Count1 = ElementCount(s.side1, room.Maxdel, capped);
    w.Count2 = ElementCount(s.side2, room.Maxdel, capped);
    w.Edge1 = model::VectorScale(s.side1 / w.Count1, s.edgeDir1);
    w.Edge2 = model::VectorScale(s.side2 / w.Count2, s.edgeDir2);
    const double e1 = model::VectorLength(w.Edge1);
    const double e2 = model::VectorLength(w.Edge2);
    // Origin is the centre of the first element, half an edge in from the corner along both sides;
    // the other centres lie whole multiples of Edge1 and Edge2 away.
    w.Origin = model::VectorSum(s.base, model::VectorSum(model::VectorScale(e1 / 2, s.edgeDir1),
                                                          model::VectorScale(e2 / 2, s.edgeDir2)));
    w.Normal = s.normal;
    w.Reflectance = s.reflectance;
    w.Colour = s.colour;
    w.SurfaceKind = s.kind;
    w.SurfaceNumber = s.kind + 1;
    room.Modes[static_cast<std::size_t>(mode)].Surfaces.push_back(std::move(w));
    return !capped;
}

}  // namespace

// `capped` is set here but never cleared, so one flag can collect the result of several calls; the
// caller starts it at false.
int ElementCount(double side, double maxdel, bool& capped) {
    if (maxdel <= 0.00001) return 1;
    const double quotient = side / maxdel;
    // Compared as a real number first: a huge quotient must not reach the
    // integer conversion.
    if (!(quotient < kMaxElementsPerSide - 1)) {
        // A quotient of 1022.5 gives 1023 by the normal rule too, so it is no cap; from 1023 on
        // the rule would give 1024 or more. NaN also enters this branch, through the negated
        // comparison, and fails both tests.
        if (quotient >= kMaxElementsPerSide) capped = true;
        if (quotient >= kMaxElementsPerSide - 1) return kMaxElementsPerSide;
        return 1;  // NaN
    }
    const long n = static_cast<long>(quotient) + 1;
    // A negative side can bring n to 0 or below; the callers divide by the count, so it is raised
    // to 1.
    return n < 1 ? 1 : static_cast<int>(n);
}

// An invalid mode leaves the room untouched and returns true, as nothing was capped.
bool BuildRoomSurfaces(model::CRoom& room, int mode, int projectType) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= room.Modes.size()) return true;
    room.Modes[static_cast<std::size_t>(mode)].Surfaces.clear();
    CWorkSystem templ = Template();
    if (projectType == 2) templ.Reflected = 0;
    const double L = room.Length;
    const double W = room.Width;
    const double H = room.Height;
    const auto& vs = room.ViewSettings;
    const CVector ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
    bool ok = true;
    if (room.WallsCalc != 0) {
        // The normals point into the room: wall 1 at y = 0 faces +y, wall 3 at y = W faces -y.
        const SurfaceDesc walls[4] = {
            {kIdsSurfaceWall1, L, H, ex, ez, {0, 0, 0}, {0, 1, 0}, room.WallReflectance1, vs.Color2, 0},
            {kIdsSurfaceWall2, W, H, ey, ez, {L, 0, 0}, {-1, 0, 0}, room.WallReflectance2, vs.Color2, 1},
            {kIdsSurfaceWall3, L, H, ex, ez, {0, W, 0}, {0, -1, 0}, room.WallReflectance3, vs.Color2, 2},
            {kIdsSurfaceWall4, W, H, ey, ez, {0, 0, 0}, {1, 0, 0}, room.WallReflectance4, vs.Color2, 3},
        };
        // The call stands left of && so that it runs even when ok is already false; the other way
        // round, one capped wall would keep the following ones from being built.
        for (const SurfaceDesc& s : walls) ok = AppendRoomSurface(room, mode, templ, s) && ok;
    }
    // Undoes the road setting, so that ceiling and floor carry 1 whatever the project type.
    templ.Reflected = 1;
    ok = AppendRoomSurface(room, mode, templ,
                           {kIdsSurfaceCeiling,
                            L,
                            W,
                            ex,
                            ey,
                            {0, 0, H},
                            {0, 0, -1},
                            room.CeilingReflectance,
                            vs.Color1,
                            model::kSurfaceKindCeiling}) &&
         ok;
    ok = AppendRoomSurface(room, mode, templ,
                           {kIdsSurfaceFloor,
                            L,
                            W,
                            ex,
                            ey,
                            {0, 0, 0},
                            {0, 0, 1},
                            room.FloorReflectance,
                            vs.Color3,
                            model::kSurfaceKindFloor}) &&
         ok;
    for (std::size_t i = 0; i < room.XSystems.size(); ++i) {
        const model::CXSystem& x = room.XSystems[i];
        // CountRoomSurfaces skips the same systems; a change here belongs there too.
        if (x.Excluded == 1 || x.Raster == 1) continue;
        const int count1 = x.Count1;
        const int count2 = x.Count2;
        for (int ii = 0; ii < count1; ++ii) {
            for (int jj = 0; jj < count2; ++jj) {
                ok = BuildObstacleSurfaces(room, static_cast<int>(i), ii, jj, mode) && ok;
            }
        }
    }
    // One pass serves room surfaces and obstacle faces alike. A single grid can reach 1023 x 1023
    // = 1,046,529 points.
    for (CWorkSystem& w : room.Modes[static_cast<std::size_t>(mode)].Surfaces) {
        w.Points.assign(static_cast<std::size_t>(w.Count1) * static_cast<std::size_t>(w.Count2),
                        model::CPointCalc{});
    }
    return ok;
}

bool BuildObstacleSurfaces(model::CRoom& room, int obstacle, int ii, int jj, int mode) {
    if (obstacle < 0 || static_cast<std::size_t>(obstacle) >= room.XSystems.size()) return true;
    if (mode < 0 || static_cast<std::size_t>(mode) >= room.Modes.size()) return true;
    const model::CXSystem x = room.XSystems[static_cast<std::size_t>(obstacle)];
    CWorkSystem templ = Template();
    templ.Reflectance = x.Reflectance;
    templ.Colour = x.Colour;
    templ.Reflected = x.InCalculation;
    templ.SurfaceKind = model::kSurfaceKindObstacle;
    // All boxes and faces of system 2 share the number 12, clear of the walls, which have 1 to 4.
    templ.SurfaceNumber = obstacle + 10;
    templ.ObstacleIndex = obstacle;

    const CVector a = x.LengthVector;
    const CVector b = x.WidthVector;
    const CVector c = x.HeightVector;
    // Box (2, 1) starts at Origin + 2 * Spacing1 + Spacing2.
    const CVector corner = model::VectorSum(model::VectorSum(x.Origin, model::VectorScale(ii, x.Spacing1)),
                                            model::VectorScale(jj, x.Spacing2));
    // Three faces meet at `corner` and the other three at this far corner, from which the negated
    // edges run back.
    const CVector opposite = model::VectorSum(model::VectorSum(model::VectorSum(corner, c), a), b);
    const CVector na = model::VectorScale(-1, a), nb = model::VectorScale(-1, b), nc = model::VectorScale(-1, c);
    struct FaceDesc {
        CVector corner, first, second, away;  // `away`: the normal is turned against it
    };
    const FaceDesc faces[6] = {
        {corner, a, c, b},     {corner, c, b, a},     {corner, b, a, c},
        {opposite, na, nc, nb}, {opposite, nc, nb, na}, {opposite, nb, na, nc},
    };
    bool ok = true;
    for (int f = 0; f < 6; ++f) {
        const FaceDesc& s = faces[f];
        const double len1 = model::VectorLength(s.first);
        const double len2 = model::VectorLength(s.second);
        // A box 2 x 2 x 0.0005 with MinDimArray 0.001 keeps only its two large faces. The negated
        // form also drops a face whose length is NaN.
        if (!(len1 > room.MinDimArray && len2 > room.MinDimArray)) continue;
        bool capped = false;
        CWorkSystem w = templ;
        // The face number is the position in the table, so it does not shift when other faces are
        // skipped.
        w.Name =
            Format(LoadString(kIdsSurfaceObstacle).c_str(), static_cast<long>(obstacle), static_cast<long>(f + 1));
        w.Count1 = ElementCount(len1, room.Maxdel, capped);
        w.Count2 = ElementCount(len2, room.Maxdel, capped);
        ok = ok && !capped;
        w.Edge1 = {s.first.x / w.Count1, s.first.y / w.Count1, s.first.z / w.Count1};
        w.Edge2 = {s.second.x / w.Count2, s.second.y / w.Count2, s.second.z / w.Count2};
        w.Origin = model::VectorSum(s.corner, model::VectorSum(model::VectorScale(0.5, w.Edge1),
                                                                model::VectorScale(0.5, w.Edge2)));
        CVector normal = model::CrossProduct(s.first, s.second);
        // `away` leads from the face into the box, so a normal with a positive share along it
        // points inward and is reversed. This holds whichever way round the three edge vectors are
        // given.
        if (model::DotProduct(normal, s.away) > 0) normal = model::VectorScale(-1, normal);
        w.Normal = model::UnitVector(normal);
        room.Modes[static_cast<std::size_t>(mode)].Surfaces.push_back(std::move(w));
    }
    return ok;
}

// Totals are doubles because they outgrow 32 bits: 1023 x 1023 boxes with six faces of 1023 x 1023
// elements come to about 6.6e12.
SurfaceCount CountRoomSurfaces(const model::CRoom& room) {
    SurfaceCount count;
    bool capped = false;
    auto add = [&](double side1, double side2) {
        count.grids += 1;
        count.elements += static_cast<double>(ElementCount(side1, room.Maxdel, capped)) *
                          static_cast<double>(ElementCount(side2, room.Maxdel, capped));
    };
    if (room.WallsCalc != 0) {
        add(room.Length, room.Height);
        add(room.Width, room.Height);
        add(room.Length, room.Height);
        add(room.Width, room.Height);
    }
    add(room.Length, room.Width);
    add(room.Length, room.Width);
    for (const model::CXSystem& x : room.XSystems) {
        // The building loops simply do nothing for a count of 0 or less; here two negative counts
        // would multiply to a positive number of boxes, so they are excluded.
        if (x.Excluded == 1 || x.Raster == 1 || x.Count1 <= 0 || x.Count2 <= 0) continue;
        // Every box has the faces of the first, as BuildObstacleSurfaces makes them.
        const SurfaceCount before = count;
        const double a = model::VectorLength(x.LengthVector);
        const double b = model::VectorLength(x.WidthVector);
        const double c = model::VectorLength(x.HeightVector);
        for (const auto& [len1, len2] : {std::pair{a, c}, {c, b}, {b, a}, {a, c}, {c, b}, {b, a}}) {
            if (len1 > room.MinDimArray && len2 > room.MinDimArray) add(len1, len2);
        }
        const double boxes = static_cast<double>(x.Count1) * static_cast<double>(x.Count2);
        // Only the share this system added is multiplied: 6 grids before and 6 faces per box, with
        // 3 x 2 boxes, give 6 + 6 * 6 = 42.
        count.grids = before.grids + (count.grids - before.grids) * boxes;
        count.elements = before.elements + (count.elements - before.elements) * boxes;
    }
    return count;
}

}  // namespace orvia::calc
