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

bool TakesPart(const model::CXSystem& x) { return x.Excluded != 1 && x.Raster != 1 && x.InCalculation != 0; }

// Whether the segment p + s*r, 0 <= s <= 1, meets the box bounds (slabs).
inline bool SegmentMeetsBounds(const double (&p)[3], const double (&r)[3], const double (&lo)[3],
                               const double (&hi)[3]) {
    double s0 = 0;
    double s1 = 1;
    for (int k = 0; k < 3; ++k) {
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

int SegmentHitsFace(const CVector& corner, const CVector& edge1, const CVector& edge2, const CVector& start,
                    const CVector& direction, int tolerant) {
    const CVector minusR = Neg(direction);
    const double det = Det(edge1, edge2, minusR);
    if (std::fabs(det) < 1e-9) return 0;
    const CVector pc = Sub(start, corner);
    const double u = Det(pc, edge2, minusR) / det;
    if (u <= 0 || u >= 1) return 0;
    const double v = Det(edge1, pc, minusR) / det;
    if (v <= 0 || v >= 1) return 0;
    const double s = Det(edge1, edge2, pc) / det;
    if (tolerant == 1) {
        if (s > 0.0001 && s < 0.9999) return 2;
    } else if (s > 0 && s < 1) {
        return 2;
    }
    return (s <= 0 || s >= 1) ? 1 : 0;
}

void BoxFaces(const model::CXSystem& x, int ii, int jj, BoxFace (&faces)[6]) {
    const CVector& a = x.LengthVector;
    const CVector& b = x.WidthVector;
    const CVector& c = x.HeightVector;
    const CVector corner = Add(Add(x.Origin, Scale(ii, x.Spacing1)), Scale(jj, x.Spacing2));
    const CVector opposite = Add(Add(Add(corner, c), a), b);
    faces[0] = {corner, a, b};
    faces[1] = {corner, c, b};
    faces[2] = {corner, a, c};
    faces[3] = {opposite, Neg(a), Neg(b)};
    faces[4] = {opposite, Neg(c), Neg(b)};
    faces[5] = {opposite, Neg(a), Neg(c)};
}

ObstacleScene::ObstacleScene(const model::CRoom& room) {
    // Rounding in the face test is far below a micrometre; the margin keeps
    // the quick bounds test from ever rejecting a ray the faces would stop.
    constexpr double kMargin = 1e-6;
    for (std::size_t i = 0; i < room.XSystems.size(); ++i) {
        const model::CXSystem& x = room.XSystems[i];
        if (!TakesPart(x)) continue;
        System sys;
        sys.index = static_cast<int>(i);
        sys.transmittance = x.Transmittance;
        sys.firstBox = static_cast<int>(boxes_.size());
        for (int ii = 0; ii < x.Count1; ++ii) {
            for (int jj = 0; jj < x.Count2; ++jj) {
                BoxFace all[6];
                BoxFaces(x, ii, jj, all);
                Box box;
                box.firstFace = static_cast<int>(faces_.size());
                for (const BoxFace& f : all) {
                    if (model::VectorLength(f.edge1) < room.MinDimArray ||
                        model::VectorLength(f.edge2) < room.MinDimArray) {
                        continue;
                    }
                    faces_.push_back({f.corner, f.edge1, f.edge2, model::CrossProduct(f.edge1, f.edge2)});
                    ++box.faceCount;
                }
                if (box.faceCount == 0) continue;
                box.system = static_cast<int>(systems_.size());
                CloseSharedEdges(faces_, box.firstFace, box.faceCount);
                for (int k = 0; k < 3; ++k) {
                    box.lo[k] = 1e300;
                    box.hi[k] = -1e300;
                }
                for (int f = box.firstFace; f < box.firstFace + box.faceCount; ++f) {
                    const Face& face = faces_[static_cast<std::size_t>(f)];
                    const CVector corners[4] = {face.corner, Add(face.corner, face.edge1),
                                                Add(face.corner, face.edge2),
                                                Add(Add(face.corner, face.edge1), face.edge2)};
                    for (const CVector& p : corners) {
                        const double v[3] = {p.x, p.y, p.z};
                        for (int k = 0; k < 3; ++k) {
                            box.lo[k] = std::min(box.lo[k], v[k] - kMargin);
                            box.hi[k] = std::max(box.hi[k], v[k] + kMargin);
                        }
                    }
                }
                boxes_.push_back(box);
            }
        }
        sys.boxCount = static_cast<int>(boxes_.size()) - sys.firstBox;
        systems_.push_back(sys);
    }
}

void ObstacleScene::CloseSharedEdges(std::vector<Face>& faces, int first, int count) {
    // The four edges of a face as pairs of end points, in the order of
    // Face::closed.
    auto edges = [](const Face& f, CVector (&e)[4][2]) {
        const CVector c1 = Add(f.corner, f.edge1);
        const CVector c2 = Add(f.corner, f.edge2);
        const CVector c12 = Add(c1, f.edge2);
        e[0][0] = f.corner, e[0][1] = c2;
        e[1][0] = c1, e[1][1] = c12;
        e[2][0] = f.corner, e[2][1] = c1;
        e[3][0] = c2, e[3][1] = c12;
    };
    auto same = [](const CVector& a, const CVector& b) {
        constexpr double kTolerance = 1e-9;
        return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
               std::fabs(a.z - b.z) <= kTolerance;
    };
    for (int f = first; f < first + count; ++f) {
        CVector mine[4][2];
        edges(faces[static_cast<std::size_t>(f)], mine);
        for (int g = first; g < first + count; ++g) {
            if (g == f) continue;
            CVector theirs[4][2];
            edges(faces[static_cast<std::size_t>(g)], theirs);
            for (int k = 0; k < 4; ++k) {
                for (const auto& t : theirs) {
                    if ((same(mine[k][0], t[0]) && same(mine[k][1], t[1])) ||
                        (same(mine[k][0], t[1]) && same(mine[k][1], t[0]))) {
                        faces[static_cast<std::size_t>(f)].closed[k] = true;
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
bool ObstacleScene::FaceBlocks(const Face& face, const CVector& start, const CVector& r, int tolerant) {
    constexpr double kEdgeSlack = 1e-9;
    const double nr = face.n.x * r.x + face.n.y * r.y + face.n.z * r.z;
    if (std::fabs(nr) < 1e-9) return false;
    const double invDet = -1.0 / nr;
    const CVector pc = Sub(start, face.corner);
    const double s = (face.n.x * pc.x + face.n.y * pc.y + face.n.z * pc.z) * invDet;
    if (tolerant == 1 ? !(s > 0.0001 && s < 0.9999) : !(s > 0 && s < 1)) return false;
    const CVector q{pc.y * r.z - pc.z * r.y, pc.z * r.x - pc.x * r.z, pc.x * r.y - pc.y * r.x};  // pc x r
    const double u = (face.edge2.x * q.x + face.edge2.y * q.y + face.edge2.z * q.z) * invDet;
    if (face.closed[0] ? u < -kEdgeSlack : u <= 0) return false;
    if (face.closed[1] ? u > 1 + kEdgeSlack : u >= 1) return false;
    const double v = -(face.edge1.x * q.x + face.edge1.y * q.y + face.edge1.z * q.z) * invDet;
    if (face.closed[2] ? v < -kEdgeSlack : v <= 0) return false;
    if (face.closed[3] ? v > 1 + kEdgeSlack : v >= 1) return false;
    return true;
}

bool ObstacleScene::BoxBlocks(const Box& box, const CVector& source, const CVector& target, int tolerant) const {
    const CVector r = Sub(source, target);
    const double p3[3] = {target.x, target.y, target.z};
    const double r3[3] = {r.x, r.y, r.z};
    if (!SegmentMeetsBounds(p3, r3, box.lo, box.hi)) return false;
    for (int f = box.firstFace; f < box.firstFace + box.faceCount; ++f) {
        if (FaceBlocks(faces_[static_cast<std::size_t>(f)], target, r, tolerant)) return true;
    }
    return false;
}

int ObstacleScene::IsPathObstructed(const CVector& source, const CVector& target, double& transmittance,
                                    int tolerant, int skipCode) const {
    for (const System& sys : systems_) {
        if (skipCode >= 10 && sys.index == skipCode - 10) continue;
        for (int b = sys.firstBox; b < sys.firstBox + sys.boxCount; ++b) {
            if (BoxBlocks(boxes_[static_cast<std::size_t>(b)], source, target, tolerant)) {
                transmittance = sys.transmittance;
                return sys.index + 1;
            }
        }
    }
    transmittance = 1;
    return 0;
}

void ObstacleScene::BoxesNear(const double (&lo)[3], const double (&hi)[3], int skipCode,
                              std::vector<int>& boxes) const {
    boxes.clear();
    for (const System& sys : systems_) {
        if (skipCode >= 10 && sys.index == skipCode - 10) continue;
        for (int b = sys.firstBox; b < sys.firstBox + sys.boxCount; ++b) {
            const Box& box = boxes_[static_cast<std::size_t>(b)];
            if (box.lo[0] <= hi[0] && box.hi[0] >= lo[0] && box.lo[1] <= hi[1] && box.hi[1] >= lo[1] &&
                box.lo[2] <= hi[2] && box.hi[2] >= lo[2]) {
                boxes.push_back(b);
            }
        }
    }
}

int ObstacleScene::IsPathObstructedAmong(const std::vector<int>& boxes, const CVector& source,
                                         const CVector& target, double& transmittance, int tolerant) const {
    for (const int b : boxes) {
        const Box& box = boxes_[static_cast<std::size_t>(b)];
        if (BoxBlocks(box, source, target, tolerant)) {
            const System& sys = systems_[static_cast<std::size_t>(box.system)];
            transmittance = sys.transmittance;
            return sys.index + 1;
        }
    }
    transmittance = 1;
    return 0;
}

int IsPointInObstacle(const model::CRoom& room, const CVector& point) {
    const CVector toPlus{1000000, 0, 0};
    const CVector toMinus{-1000000, 0, 0};
    for (const model::CXSystem& x : room.XSystems) {
        if (x.Excluded == 1 || x.InCalculation == 0 || x.Raster == 1) continue;
        for (int ii = 0; ii < x.Count1; ++ii) {
            for (int jj = 0; jj < x.Count2; ++jj) {
                BoxFace faces[6];
                BoxFaces(x, ii, jj, faces);
                auto crossings = [&](const CVector& direction) {
                    int n = 0;
                    for (const BoxFace& f : faces) {
                        if (SegmentHitsFace(f.corner, f.edge1, f.edge2, point, direction, 0) == 2) ++n;
                    }
                    return n;
                };
                if (crossings(toPlus) == 1 && crossings(toMinus) == 1) return 1;
            }
        }
    }
    return 0;
}

void TestPointsInObstacles(model::CRoom& room) {
    for (model::CWorkSystem& area : room.WorkSystems) {
        if (area.Excluded == 1 || area.SkipPointTest == 1) continue;
        if (area.Count1 <= 0 || area.Count2 <= 0) continue;
        // A grid whose point array does not match its counts is left alone.
        if (area.Points.size() != static_cast<std::size_t>(area.Count1) * static_cast<std::size_t>(area.Count2)) {
            continue;
        }
        for (int i = 0; i < area.Count1; ++i) {
            for (int j = 0; j < area.Count2; ++j) {
                const std::size_t k = static_cast<std::size_t>(i) * static_cast<std::size_t>(area.Count2) +
                                      static_cast<std::size_t>(j);
                const CVector p = Add(Add(area.Origin, Scale(i, area.Edge1)), Scale(j, area.Edge2));
                area.Points[k].Excluded = IsPointInObstacle(room, p);
            }
        }
    }
}

}  // namespace orvia::calc
