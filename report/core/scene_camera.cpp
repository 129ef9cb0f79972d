/*
 * Works on a copy of the stored view settings, and places its camera from the scene bounds and
 * room origin when it looks nowhere.
 */
#include "report/core/scene_camera.h"

#include "view/core/camera3d.h"
#include "view/core/scene3d.h"

namespace orvia::report {

model::CViewSettings PrintedCamera(const model::CRoom& room, const model::CViewSettings& settings) {
    model::CViewSettings camera = settings;
    if (view::CameraLooksNowhere(camera)) view::ResetCamera(camera, view::UpdateSceneBounds(&room), room.Origin);
    return camera;
}

}  // namespace orvia::report
