/*
 * Each frame finds the touch whose id matches the finger recorded by the panel and turns its
 * movement into yaw on the player and pitch on this object.
 */
#include "player/camera_controller.h"

#include "platform/app/input.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "player/player_warning.h"

void CameraController::start() {
    if (!cameraControllerPanel)
        playerWarning(*this, "CameraController.cameraControllerPanel is empty; the view never turns");
    if (!player) playerWarning(*this, "CameraController.player is empty; only the camera pitches");
}

void CameraController::update() {
    kz::Vector2 turn;
    const CameraControllerPanel* panel = cameraControllerPanel.get();
    if (panel && panel->pressed) {
        for (int i = 0; i < kz::Input::touchCount(); ++i) {
            const kz::Touch touch = kz::Input::GetTouch(i);
            if (touch.fingerId != panel->fingerId) continue;
            if (touch.phase == kz::TouchPhase::Moved) turn = touch.deltaPosition * sensitivityPanelRotate;
            break;
        }
    }
    if (kz::GameObject* body = player.get())
        body->transform().Rotate(kz::Vector3::up() * (turn.x * sensitivity));
    // The clamped value is what gets stored, so a drag past the limit leaves nothing to undo. With
    // sensitivity 2 and rotationX 79, a turn.y of -3 gives 85, kept as 80.
    rotationX = kz::Mathf::Clamp(rotationX - turn.y * sensitivity, -maxYAngle, maxYAngle);
    transform().setLocalRotation(kz::Quaternion::Euler(rotationX, 0.0f, 0.0f));
}
