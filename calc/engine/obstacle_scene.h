#pragma once
// The room's obstacle boxes prepared once for the many obstruction tests of
// a calculation: every ray from a light source (or a reflecting element) to
// a grid point is tested against them, so the test allocates nothing, and
// its memory and time per ray grow with the number of obstacle systems, not
// with their boxes (a system may hold 1023 x 1023).
#include <utility>
#include <vector>

#include "model/geometry.h"
#include "model/room.h"

namespace orvia::calc {

// Where the segment start + s * direction meets the parallelogram
// corner + u * edge1 + v * edge2 (0 < u, v < 1): 2 when it crosses the face
// within the segment (tolerant: ignoring 0.01 % of its length at either
// end), 1 when only the line beyond the segment does, 0 otherwise.
int SegmentHitsFace(const model::CVector& corner, const model::CVector& edge1, const model::CVector& edge2,
                    const model::CVector& start, const model::CVector& direction, int tolerant);

class ObstacleScene {
public:
    // A rectangle of one obstacle system's boxes by their indices along the
    // system's two directions: [i0, i1) x [j0, j1).
    struct Block {
        int system = 0;  // index into the scene's systems
        int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    };

    ObstacleScene() = default;
    explicit ObstacleScene(const model::CRoom& room);

    bool Empty() const { return systems_.empty(); }

    // 0 when no obstacle lies between the two points, else the index + 1 of
    // the first obstacle system (in array order) with a box face crossing
    // the segment. `transmittance` receives the transmittance of that
    // system, 1 when nothing is hit. A skip code of 10 or more leaves out
    // the system with index skip code - 10 (a face is never shaded by its
    // own obstacle system).
    //
    // A box is closed where two of its faces meet: a ray through that edge
    // is blocked. A face edge that no other face of the box shares (a box
    // flattened below MinDimArray keeps only two faces) stays open.
    int IsPathObstructed(const model::CVector& source, const model::CVector& target, double& transmittance,
                         int tolerant, int skipCode) const;

    // The boxes (in test order, as blocks) whose bounds may meet the
    // axis-aligned region lo..hi, without those of the system the skip code
    // leaves out. For a segment inside the region, IsPathObstructedAmong
    // over these blocks gives what IsPathObstructed gives: the many rays
    // between one reflecting element and one point share one list.
    void BoxesNear(const double (&lo)[3], const double (&hi)[3], int skipCode, std::vector<Block>& blocks) const;
    int IsPathObstructedAmong(const std::vector<Block>& blocks, const model::CVector& source,
                              const model::CVector& target, double& transmittance, int tolerant) const;

    // 1 when the point lies inside a box of an obstacle system that takes
    // part (IsPointInObstacle), else 0.
    int ContainsPoint(const model::CVector& point) const;

private:
    // The boxes of a system are one box moved along the system's two
    // spacings, so the scene keeps one box per system and finds the boxes
    // a ray may meet by halving the index rectangle (the bounds of a
    // rectangle of boxes are those of its four corner boxes): memory does
    // not grow with the number of boxes, and a ray meets about log n
    // rectangles of a system of n boxes.
    //
    // A face of the box with what its test needs: n = edge1 x edge2, and for
    // each of its four edges (u = 0, u = 1, v = 0, v = 1) whether it is
    // closed (the same for every box of the system: they are translations
    // of one another).
    struct Face {
        bool atOpposite = false;  // starts at the box's opposite corner
        model::CVector edge1, edge2, n;
        bool closed[4] = {false, false, false, false};
    };
    struct System {
        int index = 0;  // in the room's array
        double transmittance = 0;
        model::CVector origin, spacing1, spacing2, a, b, c;
        int count1 = 0, count2 = 0;
        Face faces[6];
        int faceCount = 0;  // the faces the obstruction test keeps
        // Bounds relative to a box's corner: of the kept faces, and of the
        // whole box (for the containment test); `slack` widens them against
        // the rounding of one box's coordinates.
        double keptLo[3], keptHi[3], allLo[3], allHi[3];
        double slack = 0;
    };
    struct Rect {
        int i0, i1, j0, j1;
    };
    // The two halves of a rectangle of boxes, cut across its longer side.
    static std::pair<Rect, Rect> Halves(const Rect& r);
    static model::CVector Corner(const System& sys, int ii, int jj);
    // Bounds of the boxes of `r` from the relative bounds lo..hi.
    static void RectBounds(const System& sys, const Rect& r, const double (&lo)[3], const double (&hi)[3],
                           double (&outLo)[3], double (&outHi)[3]);
    bool SystemBlocks(const System& sys, Rect r, const model::CVector& source, const model::CVector& target,
                      int tolerant) const;
    bool BoxBlocks(const System& sys, int ii, int jj, const model::CVector& source, const model::CVector& target,
                   int tolerant) const;
    bool SystemContains(const System& sys, const model::CVector& point) const;
    static bool FaceBlocks(const Face& face, const model::CVector& corner, const model::CVector& start,
                           const model::CVector& r, int tolerant);
    static void CloseSharedEdges(System& sys);
    std::vector<System> systems_;
};

// The six faces of box (ii, jj) of an obstacle system, in the order the
// obstruction and containment tests visit them: three at the corner, three
// at the opposite corner with negated edges.
struct BoxFace {
    model::CVector corner, edge1, edge2;
};
void BoxFaces(const model::CXSystem& obstacle, int ii, int jj, BoxFace (&faces)[6]);

// 1 when the point lies inside a box of an obstacle system that takes part
// in the calculation (raster systems never contain points), else 0.
int IsPointInObstacle(const model::CRoom& room, const model::CVector& point);

// Sets Excluded of every point of every task area that is neither switched
// off nor set to skip the test: 1 inside an obstacle, else 0 (a user's
// exclusion of a point outside every obstacle is reset, as the test always
// did; areas can opt out with SkipPointTest).
void TestPointsInObstacles(model::CRoom& room);

}  // namespace orvia::calc
