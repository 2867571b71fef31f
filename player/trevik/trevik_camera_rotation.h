#pragma once

#include <memory>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "player/trevik/i_camera_module.h"
#include "player/trevik/player_input_tuner.h"

namespace Trevik {

// The camera's pitch, a child of the player whose body carries the yaw: the
// vertical look accumulates within the range and is applied directly after
// every frame, then the camera modules run in order.
class TrevikCameraRotation : public kz::Behaviour {
public:
    kz::Ref<PlayerInputTuner> inputTuner;            // scene-set
    kz::Vector2 rangeCameraRotation{-90.0f, 90.0f};  // lowest and highest pitch, degrees

    void lateUpdate() override;
    // The pitch in degrees (positive looks down), clamped to the range.
    void SetRotation(float angle);
    float lookDirection() const { return _lookDirection; }
    // The module gets the camera's transform, then runs after the earlier ones.
    void AddModule(std::unique_ptr<ICameraModule> newModule);

private:
    float clampToRange(float angle) const;

    float _lookDirection = 0.0f;
    std::vector<std::unique_ptr<ICameraModule>> _cameraModules;
};
KZ_FIELDS(TrevikCameraRotation, inputTuner, rangeCameraRotation)

}  // namespace Trevik
