#pragma once
// The six 2D views of a room (plan, ceiling, four walls) with the optional
// depth perspective: room points in metres to logical drawing units and
// back, the box the views frame, and the fitting of that box into a window
// or onto a report page.
//
// The logical units are device pixels on screen (y down) and 0.1 mm on a
// report page (y up); the viewport's two vertical edges say which way the
// room's vertical coordinate runs, so that it grows upwards on either.
#include "model/geometry.h"
#include "model/room.h"
#include "view/core/canvas.h"

namespace orvia::view {

using model::CVector;

inline constexpr int kViewFloor = 112;    // onto the floor, from above
inline constexpr int kViewCeiling = 113;  // onto the ceiling, from below
inline constexpr int kViewWall1 = 114;    // from the side of the largest y
inline constexpr int kViewWall2 = 115;    // from the side of the smallest x
inline constexpr int kViewWall3 = 116;    // from the side of the smallest y
inline constexpr int kViewWall4 = 117;    // from the side of the largest x

bool IsViewCode(int code);

// a + 0.5 truncated towards zero: r(-2.7) is -2, as the stored drawings expect.
int RoundHalfUp(double a);

// n times the whole part of the drawing-unit factor: fixed-size marks of n
// pixels on screen become n millimetres where a unit is 0.1 mm.
int ScaleLength(int n, double unitFactor);

struct SceneBox {
    CVector min;
    CVector max;
};

// The room box widened by the obstacle systems that are not excluded and by
// a 1 m cube around every luminaire; a single point without a room.
SceneBox UpdateSceneBounds(const model::CRoom* room);

// In-plane coordinates of a point for a view code: horizontal h with extent
// H, vertical v with extent V and depth E (0 at the face nearest the viewer).
struct PlaneCoords {
    double h = 0, H = 0, v = 0, V = 0, E = 0;
};
PlaneCoords ToPlane(int viewCode, const SceneBox& box, double x, double y, double z);

struct Viewport {
    int left = 0;
    int firstVertical = 0;   // where the box's vertical minimum lands
    int right = 0;
    int secondVertical = 0;  // where its vertical maximum lands
    int vanishX = 0;
    int vanishY = 0;
};

// Print page: scale 1:scale (0 fits the page; negative draws as on screen)
// and margins in millimetres.
struct PrintPage {
    double scale = 0;
    double leftMargin = 0;
    double topMargin = 0;
    double rightMargin = 0;
    double bottomMargin = 0;
};

struct ViewportRequest {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool print = false;
    int verticalOffset = 0;
    double textHeight = 0;    // height of "Áj" in the current font
    double displayScale = 1;  // the room's own zoom factor
    double unitFactor = 1;
    PrintPage page;
};

Viewport SetupViewport(const SceneBox& box, int viewCode, double vanishFractionX, double vanishFractionY,
                       const ViewportRequest& request);

struct Projection {
    SceneBox box;
    Viewport viewport;
    int viewCode = kViewFloor;
    bool perspective = true;

    void ProjectPoint(double x, double y, double z, int& outX, int& outY) const;
    Point Project(const CVector& p) const;
    double ViewDepth(const CVector& p) const;
    // Inverse of ProjectPoint at a given depth; px and py already include the
    // scroll position. False (outputs untouched) for an unknown view code.
    bool ScreenToRoom(double px, double py, double depth, double& x, double& y, double& z) const;
    CVector ScreenToRoomAt(double px, double py, const CVector& sameDepthAs) const;
    // Distance of two points measured in the plane of the view.
    double PlaneDistance(double x1, double x2, double y1, double y2, double z1, double z2) const;
    // Whether (x, y, z) lies between the two corners in the view's two
    // in-plane coordinates, bounds included, corners in either order.
    bool IsInViewRange(double x, double x1, double x2, double y, double y1, double y2, double z, double z1,
                       double z2) const;
};

}  // namespace orvia::view
