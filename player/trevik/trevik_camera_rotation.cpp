/*
 * Adds the frame's vertical look to a stored pitch, writes that to the local rotation, then
 * updates the modules, so they run after the turn.
 */
#include "player/trevik/trevik_camera_rotation.h"

#include <utility>

#include "platform/core/mathf.h"
#include "player/trevik/rotate_helper.h"

namespace Trevik {

void TrevikCameraRotation::lateUpdate() {
    float look = 0.0f;
    if (PlayerInputTuner* tuner = inputTuner.get())
        look = tuner->CurrentPlayerInputHandler().CalculatedVerticalLookDirection();
    // The stored sum is clamped, so look past a limit is not banked: at 90, +20 stays 90 and a
    // later -5 gives 85 at once.
    _lookDirection = clampToRange(_lookDirection + look);
    transform().setLocalRotation(
        RotateHelper::SmoothRotateVertical(transform().localRotation(), 0.0f, _lookDirection, 0.0f));
    for (const auto& module : _cameraModules) module->Update();
}

void TrevikCameraRotation::SetRotation(float angle) {
    _lookDirection = clampToRange(angle);
}

void TrevikCameraRotation::AddModule(std::unique_ptr<ICameraModule> newModule) {
    if (!newModule) return;
    newModule->SetCameraTransform(transform());
    _cameraModules.push_back(std::move(newModule));
}

float TrevikCameraRotation::clampToRange(float angle) const {
    return kz::Mathf::Clamp(angle, rangeCameraRotation.x, rangeCameraRotation.y);
}

}  // namespace Trevik
