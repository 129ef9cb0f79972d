/*
 * Decides whether the straight path between two points is stopped by an obstacle box, and whether
 * a point lies inside one. The constructor reduces each obstacle system that takes part to one
 * box, with faces and bounds relative to its corner, plus the counts and spacings that repeat it;
 * single boxes are rebuilt from these during a query. A query halves the index rectangle, drops
 * parts whose bounds the segment or point misses, and runs the exact face tests on the few boxes
 * left. BoxesNear does the region part of that search ahead, for IsPathObstructedAmong to reuse.
 * Queries write only to locals and their output arguments, so workers can share one scene.
 */
#include "calc/engine/obstacle_scene.h"

#include <algorithm>
#include <cmath>

namespace orvia::calc {

using model::CVector;

namespace {

// det of the 3x3 matrix whose columns are a, b, c.
inline double Det(const CVector& a, const CVector& b, const CVector& c) {
    return model::Determinant3(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

inline CVector Sub(const CVector& a, const CVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline CVector Add(const CVector& a, const CVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline CVector Neg(const CVector& a) { return {-a.x, -a.y, -a.z}; }
inline CVector Scale(double s, const CVector& a) { return {s * a.x, s * a.y, s * a.z}; }

// A system filtered out here gets no entry in systems_, so it neither stops rays nor contains
// points. This is also why a position in systems_ can differ from the system's index in the room.
bool TakesPart(const model::CXSystem& x) { return x.Excluded != 1 && x.Raster != 1 && x.InCalculation != 0; }

// Whether the segment p + s*r, 0 <= s <= 1, meets the box bounds (slabs).
inline bool SegmentMeetsBounds(const double (&p)[3], const double (&r)[3], const double (&lo)[3],
                               const double (&hi)[3]) {
    // s0..s1 is the part of the segment inside all slabs so far. Example: from (0,0) along
    // (10,10), a box with x 2..4 and y 5..6 gives 0.2..0.4, then 0.5..0.6; s0 = 0.5 exceeds s1 =
    // 0.4, so it is missed.
    double s0 = 0;
    double s1 = 1;
    for (int k = 0; k < 3; ++k) {
        // A segment parallel to the slab has no crossing to divide for: it lies between the two
        // planes for its whole length or not at all. Touching a plane counts as inside.
        if (r[k] == 0) {
            if (p[k] < lo[k] || p[k] > hi[k]) return false;
            continue;
        }
        double a = (lo[k] - p[k]) / r[k];
        double b = (hi[k] - p[k]) / r[k];
        if (a > b) std::swap(a, b);
        s0 = std::max(s0, a);
        s1 = std::min(s1, b);
        if (s0 > s1) return false;
    }
    return true;
}

}  // namespace

// Solves start + s * direction = corner + u * edge1 + v * edge2 by Cramer's rule. Returns 2 when
// the segment crosses the face, 1 when only its extension does, else 0. Example: a unit face at z
// = 0 and a start of (0.5, 0.5, 1) give u = v = 0.5; direction (0, 0, -2) has s = 0.5 and returns
// 2, direction (0, 0, -0.5) has s = 2 and returns 1.
int SegmentHitsFace(const CVector& corner, const CVector& edge1, const CVector& edge2, const CVector& start,
                    const CVector& direction, int tolerant) {
    const CVector minusR = Neg(direction);
    const double det = Det(edge1, edge2, minusR);
    // A ray parallel to the face, or a face without area, has no single crossing point; this also
    // keeps the divisions below from a zero determinant.
    if (std::fabs(det) < 1e-9) return 0;
    const CVector pc = Sub(start, corner);
    const double u = Det(pc, edge2, minusR) / det;
    // The edges themselves do not count as part of the face here, unlike the closed edges in
    // FaceBlocks.
    if (u <= 0 || u >= 1) return 0;
    const double v = Det(edge1, pc, minusR) / det;
    if (v <= 0 || v >= 1) return 0;
    const double s = Det(edge1, edge2, pc) / det;
    if (tolerant == 1) {
        // With tolerance, a crossing within 0.0001 of either end is no hit, and as s still lies
        // between 0 and 1 the result is then 0, not 1.
        if (s > 0.0001 && s < 0.9999) return 2;
    } else if (s > 0 && s < 1) {
        return 2;
    }
    return (s <= 0 || s >= 1) ? 1 : 0;
}

namespace {

// The corner of box (ii, jj), and its opposite corner: every use computes
// them this one way, so that a box is the same box in every test.
inline CVector BoxCorner(const CVector& origin, const CVector& spacing1, const CVector& spacing2, int ii, int jj) {
    return Add(Add(origin, Scale(ii, spacing1)), Scale(jj, spacing2));
}
inline CVector OppositeCorner(const CVector& corner, const CVector& a, const CVector& b, const CVector& c) {
    return Add(Add(Add(corner, c), a), b);
}

// Faces 0 to 2 start at the corner, faces 3 to 5 at the opposite corner with negated edges, so
// that they run back over the same box. The constructor derives atOpposite from this order (f >=
// 3), so both must change together.
void FacesAt(const CVector& corner, const CVector& a, const CVector& b, const CVector& c, BoxFace (&faces)[6]) {
    const CVector opposite = OppositeCorner(corner, a, b, c);
    faces[0] = {corner, a, b};
    faces[1] = {corner, c, b};
    faces[2] = {corner, a, c};
    faces[3] = {opposite, Neg(a), Neg(b)};
    faces[4] = {opposite, Neg(c), Neg(b)};
    faces[5] = {opposite, Neg(a), Neg(c)};
}

// Boxes in a rectangle that is tested box by box; larger ones are halved.
constexpr long kLeafBoxes = 4;
// The deepest halving of a system of 1023 x 1023 boxes is about 20 levels;
// each level leaves one half waiting.
constexpr int kStackDepth = 70;

inline double Abs3Max(const CVector& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

inline bool BoundsContain(const double (&lo)[3], const double (&hi)[3], const CVector& p) {
    return p.x >= lo[0] && p.x <= hi[0] && p.y >= lo[1] && p.y <= hi[1] && p.z >= lo[2] && p.z <= hi[2];
}

}  // namespace

// Takes the box straight from the room's system: all six faces, without the size filter of the
// scene, and with ii and jj not checked against the counts.
void BoxFaces(const model::CXSystem& x, int ii, int jj, BoxFace (&faces)[6]) {
    FacesAt(BoxCorner(x.Origin, x.Spacing1, x.Spacing2, ii, jj), x.LengthVector, x.WidthVector, x.HeightVector,
            faces);
}

ObstacleScene::ObstacleScene(const model::CRoom& room) {
    // Rounding in the face test is far below a micrometre; the margin keeps
    // the quick bounds tests from ever rejecting a ray the faces would stop.
    constexpr double kMargin = 1e-6;
    for (std::size_t i = 0; i < room.XSystems.size(); ++i) {
        const model::CXSystem& x = room.XSystems[i];
        if (!TakesPart(x)) continue;
        System sys;
        // The index in the room, not in systems_: skip codes and the returned system numbers refer
        // to it.
        sys.index = static_cast<int>(i);
        sys.transmittance = x.Transmittance;
        sys.origin = x.Origin;
        sys.spacing1 = x.Spacing1;
        sys.spacing2 = x.Spacing2;
        sys.a = x.LengthVector;
        sys.b = x.WidthVector;
        sys.c = x.HeightVector;
        // Boxes without a spacing between them are one and the same box.
        const CVector zero{0, 0, 0};
        // With a zero spacing, a count of 5 becomes 1, which spares testing the same box five
        // times. Negative counts become 0, an empty rectangle that the queries leave at once.
        sys.count1 = std::max(0, x.Spacing1 == zero ? std::min(x.Count1, 1) : x.Count1);
        sys.count2 = std::max(0, x.Spacing2 == zero ? std::min(x.Count2, 1) : x.Count2);
        const CVector corner = Corner(sys, 0, 0);
        BoxFace all[6];
        FacesAt(corner, sys.a, sys.b, sys.c, all);
        // Inverted limits, so that the first corner sets both. If no face is kept, the kept bounds
        // stay inverted; SystemBlocks and BoxesNear therefore check faceCount before using them.
        for (int k = 0; k < 3; ++k) {
            sys.keptLo[k] = sys.allLo[k] = 1e300;
            sys.keptHi[k] = sys.allHi[k] = -1e300;
        }
        for (int f = 0; f < 6; ++f) {
            const BoxFace& bf = all[f];
            // Faces with an edge shorter than MinDimArray do not stop rays. Example: a 2 x 1 x
            // 0.01 plate with MinDimArray 0.05 keeps only its two 2 x 1 faces. The "all" bounds
            // still take in the dropped faces, as SystemContains tests the whole box.
            const bool kept = model::VectorLength(bf.edge1) >= room.MinDimArray &&
                              model::VectorLength(bf.edge2) >= room.MinDimArray;
            if (kept) {
                Face& face = sys.faces[sys.faceCount++];
                face.atOpposite = f >= 3;
                face.edge1 = bf.edge1;
                face.edge2 = bf.edge2;
                face.n = model::CrossProduct(bf.edge1, bf.edge2);
            }
            const CVector corners[4] = {bf.corner, Add(bf.corner, bf.edge1), Add(bf.corner, bf.edge2),
                                        Add(Add(bf.corner, bf.edge1), bf.edge2)};
            for (const CVector& p : corners) {
                // Stored relative to the first box's corner, so that one set of bounds serves
                // every box of the system once that box's own corner is added.
                const double v[3] = {p.x - corner.x, p.y - corner.y, p.z - corner.z};
                for (int k = 0; k < 3; ++k) {
                    sys.allLo[k] = std::min(sys.allLo[k], v[k] - kMargin);
                    sys.allHi[k] = std::max(sys.allHi[k], v[k] + kMargin);
                    if (!kept) continue;
                    sys.keptLo[k] = std::min(sys.keptLo[k], v[k] - kMargin);
                    sys.keptHi[k] = std::max(sys.keptHi[k], v[k] + kMargin);
                }
            }
        }
        // Needs the complete list of kept faces, since an edge is closed only by another kept
        // face.
        CloseSharedEdges(sys);
        // Coordinates of any box stay below `extent`; the slack covers a
        // few units of their last place, many times over.
        const double extent = Abs3Max(sys.origin) + std::max(sys.count1, 1) * Abs3Max(sys.spacing1) +
                              std::max(sys.count2, 1) * Abs3Max(sys.spacing2) + Abs3Max(sys.a) + Abs3Max(sys.b) +
                              Abs3Max(sys.c);
        sys.slack = 1e-12 * extent;
        systems_.push_back(sys);
    }
}

CVector ObstacleScene::Corner(const System& sys, int ii, int jj) {
    return BoxCorner(sys.origin, sys.spacing1, sys.spacing2, ii, jj);
}

// Cuts the longer side in the middle, the i side on a tie: 5 x 3 boxes become 2 x 3 and 3 x 3.
// Callers split only rectangles of more than kLeafBoxes boxes, whose longer side is at least 3, so
// neither half is empty.
std::pair<ObstacleScene::Rect, ObstacleScene::Rect> ObstacleScene::Halves(const Rect& r) {
    const long n1 = r.i1 - r.i0, n2 = r.j1 - r.j0;
    if (n1 >= n2) {
        const int mid = r.i0 + static_cast<int>(n1 / 2);
        return {{r.i0, mid, r.j0, r.j1}, {mid, r.i1, r.j0, r.j1}};
    }
    const int mid = r.j0 + static_cast<int>(n2 / 2);
    return {{r.i0, r.i1, r.j0, mid}, {r.i0, r.i1, mid, r.j1}};
}

// Bounds of all boxes in the rectangle, from per-box bounds lo and hi given relative to a box's
// corner. The upper indices are exclusive, hence the - 1, and the rectangle must not be empty.
void ObstacleScene::RectBounds(const System& sys, const Rect& r, const double (&lo)[3], const double (&hi)[3],
                               double (&outLo)[3], double (&outHi)[3]) {
    // Box bounds move linearly with the indices: the rectangle's extremes
    // are at its corner boxes.
    const CVector corners[4] = {Corner(sys, r.i0, r.j0), Corner(sys, r.i1 - 1, r.j0), Corner(sys, r.i0, r.j1 - 1),
                                Corner(sys, r.i1 - 1, r.j1 - 1)};
    for (int k = 0; k < 3; ++k) {
        outLo[k] = 1e300;
        outHi[k] = -1e300;
    }
    for (const CVector& c : corners) {
        const double v[3] = {c.x, c.y, c.z};
        for (int k = 0; k < 3; ++k) {
            outLo[k] = std::min(outLo[k], v[k] + lo[k] - sys.slack);
            outHi[k] = std::max(outHi[k], v[k] + hi[k] + sys.slack);
        }
    }
}

// Marks each edge that a kept face shares with another kept face. A ray through such an edge would
// slip between two faces that both leave out their borders. An edge whose neighbour was dropped
// for its size stays open, so a ray that just touches it passes.
void ObstacleScene::CloseSharedEdges(System& sys) {
    // The four edges of a face as pairs of end points, in the order of
    // Face::closed, for the system's first box.
    const CVector corner = Corner(sys, 0, 0);
    const CVector opposite = OppositeCorner(corner, sys.a, sys.b, sys.c);
    auto edges = [&](const Face& f, CVector (&e)[4][2]) {
        const CVector start = f.atOpposite ? opposite : corner;
        const CVector c1 = Add(start, f.edge1);
        const CVector c2 = Add(start, f.edge2);
        const CVector c12 = Add(c1, f.edge2);
        // The pairs stand for u = 0, u = 1, v = 0 and v = 1, in the order in which FaceBlocks
        // reads closed[0] to closed[3].
        e[0][0] = start, e[0][1] = c2;
        e[1][0] = c1, e[1][1] = c12;
        e[2][0] = start, e[2][1] = c1;
        e[3][0] = c2, e[3][1] = c12;
    };
    auto same = [](const CVector& a, const CVector& b) {
        constexpr double kTolerance = 1e-9;
        return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
               std::fabs(a.z - b.z) <= kTolerance;
    };
    for (int f = 0; f < sys.faceCount; ++f) {
        CVector mine[4][2];
        edges(sys.faces[f], mine);
        for (int g = 0; g < sys.faceCount; ++g) {
            if (g == f) continue;
            CVector theirs[4][2];
            edges(sys.faces[g], theirs);
            for (int k = 0; k < 4; ++k) {
                for (const auto& t : theirs) {
                    // Two faces may run along their common edge in opposite directions, so both
                    // orders of the end points are compared.
                    if ((same(mine[k][0], t[0]) && same(mine[k][1], t[1])) ||
                        (same(mine[k][0], t[1]) && same(mine[k][1], t[0]))) {
                        sys.faces[f].closed[k] = true;
                    }
                }
            }
        }
    }
}

// The face test of SegmentHitsFace (a crossing within the segment), solved
// with the face normal kept from the set-up: s first, as most faces a ray
// meets are crossed beyond its ends. A closed edge belongs to the face (a
// billionth of the edge's length more, so that the rounding of a ray
// through the very edge cannot let it pass between two faces).
bool ObstacleScene::FaceBlocks(const Face& face, const CVector& corner, const CVector& start, const CVector& r,
                               int tolerant) {
    constexpr double kEdgeSlack = 1e-9;
    const double nr = face.n.x * r.x + face.n.y * r.y + face.n.z * r.z;
    if (std::fabs(nr) < 1e-9) return false;
    // The determinant of SegmentHitsFace, Det(edge1, edge2, -r), equals -(n . r), so s, u and v
    // here are the same unknowns as there.
    const double invDet = -1.0 / nr;
    const CVector pc = Sub(start, corner);
    const double s = (face.n.x * pc.x + face.n.y * pc.y + face.n.z * pc.z) * invDet;
    // Here s runs from start to start + r. On a path of length 5, tolerance leaves out crossings
    // within 0.0005 of either end, so a grid point or light source lying on a box's face is not
    // shaded by that face.
    if (tolerant == 1 ? !(s > 0.0001 && s < 0.9999) : !(s > 0 && s < 1)) return false;
    // This one cross product serves both u and v, and is formed only after s has passed.
    const CVector q{pc.y * r.z - pc.z * r.y, pc.z * r.x - pc.x * r.z, pc.x * r.y - pc.y * r.x};  // pc x r
    const double u = (face.edge2.x * q.x + face.edge2.y * q.y + face.edge2.z * q.z) * invDet;
    if (face.closed[0] ? u < -kEdgeSlack : u <= 0) return false;
    if (face.closed[1] ? u > 1 + kEdgeSlack : u >= 1) return false;
    const double v = -(face.edge1.x * q.x + face.edge1.y * q.y + face.edge1.z * q.z) * invDet;
    if (face.closed[2] ? v < -kEdgeSlack : v <= 0) return false;
    if (face.closed[3] ? v > 1 + kEdgeSlack : v >= 1) return false;
    return true;
}

// The segment runs from the target (s = 0) to the source (s = 1). The quick bounds test comes
// first, widened by margin and slack, so it can only let extra boxes through to the face tests,
// not lose one that blocks.
bool ObstacleScene::BoxBlocks(const System& sys, int ii, int jj, const CVector& source, const CVector& target,
                              int tolerant) const {
    const CVector corner = Corner(sys, ii, jj);
    const CVector r = Sub(source, target);
    const double p3[3] = {target.x, target.y, target.z};
    const double r3[3] = {r.x, r.y, r.z};
    const double c3[3] = {corner.x, corner.y, corner.z};
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = c3[k] + sys.keptLo[k] - sys.slack;
        hi[k] = c3[k] + sys.keptHi[k] + sys.slack;
    }
    if (!SegmentMeetsBounds(p3, r3, lo, hi)) return false;
    const CVector opposite = OppositeCorner(corner, sys.a, sys.b, sys.c);
    for (int f = 0; f < sys.faceCount; ++f) {
        const Face& face = sys.faces[f];
        if (FaceBlocks(face, face.atOpposite ? opposite : corner, target, r, tolerant)) return true;
    }
    return false;
}

// Searches the rectangle with a local stack instead of recursion. The answer is only whether some
// box blocks, so the order in which the halves are visited does not matter.
bool ObstacleScene::SystemBlocks(const System& sys, Rect rect, const CVector& source, const CVector& target,
                                 int tolerant) const {
    // An empty rectangle must not reach RectBounds, which would take the box before its first one
    // as a corner.
    if (sys.faceCount == 0 || rect.i0 >= rect.i1 || rect.j0 >= rect.j1) return false;
    const CVector r = Sub(source, target);
    const double p3[3] = {target.x, target.y, target.z};
    const double r3[3] = {r.x, r.y, r.z};
    Rect stack[kStackDepth];
    int depth = 0;
    stack[depth++] = rect;
    while (depth > 0) {
        const Rect at = stack[--depth];
        const long n1 = at.i1 - at.i0, n2 = at.j1 - at.j0;
        if (n1 * n2 <= kLeafBoxes) {
            for (int ii = at.i0; ii < at.i1; ++ii)
                for (int jj = at.j0; jj < at.j1; ++jj)
                    if (BoxBlocks(sys, ii, jj, source, target, tolerant)) return true;
            continue;
        }
        double lo[3], hi[3];
        RectBounds(sys, at, sys.keptLo, sys.keptHi, lo, hi);
        if (!SegmentMeetsBounds(p3, r3, lo, hi)) continue;
        const auto [first, second] = Halves(at);
        stack[depth++] = first;
        stack[depth++] = second;
    }
    return false;
}

// Returns the room index plus one of the first blocking system, or 0 for a clear path. The search
// ends there, so the transmittance is that of this one system, and 1 when the path is clear. A
// skipCode of 10 or more leaves out system skipCode - 10; lower values such as -1 leave out none.
int ObstacleScene::IsPathObstructed(const CVector& source, const CVector& target, double& transmittance,
                                    int tolerant, int skipCode) const {
    for (const System& sys : systems_) {
        if (skipCode >= 10 && sys.index == skipCode - 10) continue;
        if (SystemBlocks(sys, {0, sys.count1, 0, sys.count2}, source, target, tolerant)) {
            transmittance = sys.transmittance;
            return sys.index + 1;
        }
    }
    transmittance = 1;
    return 0;
}

// Collects the blocks of boxes that can matter to rays inside the region lo..hi. Both ends of a
// path later given to IsPathObstructedAmong must lie in that region, as boxes outside it are not
// listed. The skip code is applied here, so the later call has none.
void ObstacleScene::BoxesNear(const double (&lo)[3], const double (&hi)[3], int skipCode,
                              std::vector<Block>& blocks) const {
    blocks.clear();
    for (std::size_t s = 0; s < systems_.size(); ++s) {
        const System& sys = systems_[s];
        if (skipCode >= 10 && sys.index == skipCode - 10) continue;
        if (sys.faceCount == 0 || sys.count1 == 0 || sys.count2 == 0) continue;
        Rect stack[kStackDepth];
        int depth = 0;
        stack[depth++] = {0, sys.count1, 0, sys.count2};
        while (depth > 0) {
            const Rect at = stack[--depth];
            double bl[3], bh[3];
            RectBounds(sys, at, sys.keptLo, sys.keptHi, bl, bh);
            if (!(bl[0] <= hi[0] && bh[0] >= lo[0] && bl[1] <= hi[1] && bh[1] >= lo[1] && bl[2] <= hi[2] &&
                  bh[2] >= lo[2])) {
                continue;
            }
            const long n1 = at.i1 - at.i0, n2 = at.j1 - at.j0;
            // A rectangle wholly inside the region is taken as one block, since halving it further
            // would drop nothing; SystemBlocks still narrows it down for each ray.
            const bool inside = bl[0] >= lo[0] && bh[0] <= hi[0] && bl[1] >= lo[1] && bh[1] <= hi[1] &&
                                bl[2] >= lo[2] && bh[2] <= hi[2];
            if (inside || n1 * n2 <= kLeafBoxes) {
                // The block holds the position in systems_, which IsPathObstructedAmong uses to
                // look the system up, not the room index.
                blocks.push_back({static_cast<int>(s), at.i0, at.i1, at.j0, at.j1});
            } else {
                // The second half is pushed first, so that blocks keep index order.
                const auto [first, second] = Halves(at);
                stack[depth++] = second;
                stack[depth++] = first;
            }
        }
    }
}

int ObstacleScene::IsPathObstructedAmong(const std::vector<Block>& blocks, const CVector& source,
                                         const CVector& target, double& transmittance, int tolerant) const {
    // The blocks come in system order: the first that blocks is of the
    // first system that does.
    for (const Block& block : blocks) {
        const System& sys = systems_[static_cast<std::size_t>(block.system)];
        if (SystemBlocks(sys, {block.i0, block.i1, block.j0, block.j1}, source, target, tolerant)) {
            transmittance = sys.transmittance;
            return sys.index + 1;
        }
    }
    transmittance = 1;
    return 0;
}

// Shoots one ray each way along x from the point and counts crossings with all six faces. Example:
// for a box from x = 0 to 2, a point at 0.5 crosses one face each way and is inside; a point at 3
// crosses none forward and two backward. A point on a face has s = 0 there, which is no crossing,
// so it counts as outside.
bool ObstacleScene::SystemContains(const System& sys, const CVector& point) const {
    if (sys.count1 == 0 || sys.count2 == 0) return false;
    const CVector toPlus{1000000, 0, 0};
    const CVector toMinus{-1000000, 0, 0};
    Rect stack[kStackDepth];
    int depth = 0;
    stack[depth++] = {0, sys.count1, 0, sys.count2};
    while (depth > 0) {
        const Rect at = stack[--depth];
        double lo[3], hi[3];
        RectBounds(sys, at, sys.allLo, sys.allHi, lo, hi);
        // A point inside a box lies within its bounds.
        if (!BoundsContain(lo, hi, point)) continue;
        const long n1 = at.i1 - at.i0, n2 = at.j1 - at.j0;
        if (n1 * n2 > kLeafBoxes) {
            const auto [first, second] = Halves(at);
            stack[depth++] = first;
            stack[depth++] = second;
            continue;
        }
        for (int ii = at.i0; ii < at.i1; ++ii) {
            for (int jj = at.j0; jj < at.j1; ++jj) {
                BoxFace faces[6];
                FacesAt(Corner(sys, ii, jj), sys.a, sys.b, sys.c, faces);
                auto crossings = [&](const CVector& direction) {
                    int n = 0;
                    for (const BoxFace& f : faces) {
                        // Tolerance must stay 0: on a ray of length 1000000, leaving out the first
                        // 0.0001 would ignore faces up to 100 away from the point.
                        if (SegmentHitsFace(f.corner, f.edge1, f.edge2, point, direction, 0) == 2) ++n;
                    }
                    return n;
                };
                if (crossings(toPlus) == 1 && crossings(toMinus) == 1) return true;
            }
        }
    }
    return false;
}

int ObstacleScene::ContainsPoint(const CVector& point) const {
    for (const System& sys : systems_) {
        if (SystemContains(sys, point)) return 1;
    }
    return 0;
}

// Builds a whole scene for a single point; for many points, one scene should be built and asked
// repeatedly, as TestPointsInObstacles does.
int IsPointInObstacle(const model::CRoom& room, const CVector& point) {
    return ObstacleScene(room).ContainsPoint(point);
}

void TestPointsInObstacles(model::CRoom& room) {
    const ObstacleScene scene(room);
    for (model::CWorkSystem& area : room.WorkSystems) {
        if (area.Excluded == 1 || area.SkipPointTest == 1) continue;
        if (area.Count1 <= 0 || area.Count2 <= 0) continue;
        // A grid whose point array does not match its counts is left alone.
        if (area.Points.size() != static_cast<std::size_t>(area.Count1) * static_cast<std::size_t>(area.Count2)) {
            continue;
        }
        for (int i = 0; i < area.Count1; ++i) {
            for (int j = 0; j < area.Count2; ++j) {
                // Row order with j running fastest, the same order in which CalcDirectComponent
                // splits its point number into i and j.
                const std::size_t k = static_cast<std::size_t>(i) * static_cast<std::size_t>(area.Count2) +
                                      static_cast<std::size_t>(j);
                const CVector p = Add(Add(area.Origin, Scale(i, area.Edge1)), Scale(j, area.Edge2));
                // Written for every tested point, 0 as well as 1, so flags from an earlier
                // obstacle layout are cleared. Points of the grids skipped above keep the flags
                // they had.
                area.Points[k].Excluded = scene.ContainsPoint(p);
            }
        }
    }
}

}  // namespace orvia::calc
