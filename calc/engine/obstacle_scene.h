#pragma once
// The room's obstacle boxes prepared once for the many obstruction tests of
// a calculation: every ray from a light source (or a reflecting element) to
// a grid point is tested against them, so the test works on flat arrays and
// allocates nothing.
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

    // The boxes (in test order) whose bounds meet the axis-aligned region
    // lo..hi, without those of the system the skip code leaves out. For a
    // segment inside the region, IsPathObstructedAmong over these boxes
    // gives what IsPathObstructed gives: the many rays between one
    // reflecting element and one point share one list.
    void BoxesNear(const double (&lo)[3], const double (&hi)[3], int skipCode, std::vector<int>& boxes) const;
    int IsPathObstructedAmong(const std::vector<int>& boxes, const model::CVector& source,
                              const model::CVector& target, double& transmittance, int tolerant) const;

private:
    // A face with what its test needs: n = edge1 x edge2, and for each of
    // its four edges (u = 0, u = 1, v = 0, v = 1) whether it is closed.
    struct Face {
        model::CVector corner, edge1, edge2, n;
        bool closed[4] = {false, false, false, false};
    };
    struct Box {
        double lo[3], hi[3];  // bounds with a margin, for a quick miss
        int firstFace = 0, faceCount = 0;
        int system = 0;       // index into systems_
    };
    bool BoxBlocks(const Box& box, const model::CVector& source, const model::CVector& target, int tolerant) const;
    static bool FaceBlocks(const Face& face, const model::CVector& start, const model::CVector& r, int tolerant);
    static void CloseSharedEdges(std::vector<Face>& faces, int first, int count);
    struct System {
        int index = 0;
        double transmittance = 0;
        int firstBox = 0, boxCount = 0;
    };
    std::vector<System> systems_;
    std::vector<Box> boxes_;
    std::vector<Face> faces_;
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
