#include "report/core/scene_camera.h"

#include "view/core/camera3d.h"
#include "view/core/scene3d.h"

namespace orvia::report {

namespace {

// Closer than this the eye has no direction to look in (metres).
constexpr double kSameEyeAndTarget = 1e-9;

}  // namespace

model::CViewSettings PrintedCamera(const model::CRoom& room, const model::CViewSettings& settings) {
    model::CViewSettings camera = settings;
    if (model::VectorLength(model::VectorDifference(camera.Eye, camera.Target)) < kSameEyeAndTarget)
        view::ResetCamera(camera, view::UpdateSceneBounds(&room), room.Origin);
    return camera;
}

}  // namespace orvia::report
