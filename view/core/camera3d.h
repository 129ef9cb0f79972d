#pragma once
// The 3D camera of the room view: where the eye and the target sit for each
// standard view, the model-view and perspective matrices (our own, in the
// column-major layout OpenGL loads), and the wheel's notches (the moves
// themselves are zoom_pan.h's Wheel3DEye and Pan3D).
// Plain C++: the renderer loads these matrices with glLoadMatrixd.
#include <array>
#include <optional>

#include "model/view_settings.h"
#include "view/core/projection.h"

namespace orvia::view {

// Column-major 4x4 matrix: element (row r, column c) is m[c * 4 + r].
struct Matrix4 {
    std::array<double, 16> m{};
    double operator()(int r, int c) const { return m[static_cast<std::size_t>(c * 4 + r)]; }
};

Matrix4 IdentityMatrix();
Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
// The look-at matrix: the eye at the origin looking down -z, up along +y.
Matrix4 LookAtMatrix(const model::CVector& eye, const model::CVector& target, const model::CVector& up);
// A perspective projection with a vertical field of view in degrees.
Matrix4 PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar);

inline constexpr double kFieldOfViewDegrees = 60.0;
inline constexpr double kNearPlane = 1.0;
inline constexpr double kFarPlane = 1000.0;
// The 3D wheel moves the eye by this many metres per notch.
inline constexpr double kWheelStep3D = 2.0;

// Width over height; the width itself when the height is 0.
double AspectRatio(int cx, int cy);
Matrix4 ProjectionMatrix(double aspect);

// The up vector of a standard view code ((0,0,0) for any other code).
model::CVector CameraUp(int viewCode);

// Places settings.Eye and settings.Target for its view code, framing the
// scene box (room frame) moved by the room origin; "Perspektiva" pulls the
// eye back by a tenth of a metre per unit. Other codes leave both alone.
void ResetCamera(model::CViewSettings& settings, const SceneBox& box, const model::CVector& roomOrigin);

// Whether the stored camera looks nowhere: the eye on the target (closer
// than a nanometre), as a new room's settings leave it. Such a camera has
// no direction to keep; any other camera is the designer's to keep.
bool CameraLooksNowhere(const model::CViewSettings& settings);

// The model-view matrix of the settings: look-at for codes 112 to 117, the
// identity for any other code.
Matrix4 ModelviewMatrix(const model::CViewSettings& settings);

// Counts wheel deltas (120 units a notch, high-resolution devices send
// parts of it) into whole notches; the remainder waits for the next event.
class WheelAccumulator {
public:
    // Signed whole notches contained in the deltas so far.
    int Add(int delta);

private:
    int pending_ = 0;
};

// The centre of the scene box in world coordinates.
model::CVector SceneCentre(const SceneBox& box, const model::CVector& roomOrigin);

// Window pixel (x right, y down) of a world point through projection and
// model-view, for a window of w x h; none behind the eye.
std::optional<std::array<double, 2>> ProjectToWindow(const Matrix4& projection, const Matrix4& modelview,
                                                     const model::CVector& p, int w, int h);

}  // namespace orvia::view
