/*
 * Polls the mouse each frame, turning this object before the camera is looked up, so a missing
 * camera stops only panning and dollying.
 */
#include "player/controller.h"

#include "platform/app/input.h"
#include "platform/core/transform.h"
#include "player/player_warning.h"

void Controller::start() {
    if (!camera) playerWarning(*this, "Controller.camera is empty; only turning works");
}

void Controller::update() {
    const float x = kz::Input::GetAxis("Mouse X");
    const float y = kz::Input::GetAxis("Mouse Y");
    if (kz::Input::GetMouseButton(0)) transform().Rotate(kz::Vector3::up() * x);
    kz::GameObject* eye = camera.get();
    if (!eye) return;
    kz::Transform& view = eye->transform();
    if (kz::Input::GetMouseButton(1) || kz::Input::GetMouseButton(2)) view.Translate({x, y, 0.0f});
    const float scroll = kz::Input::mouseScrollDelta().y;
    // Only the sign of the scroll counts: a delta of 3 moves as far as a delta of 1.
    if (scroll < 0.0f) view.Translate({0.0f, 0.0f, -5.0f});
    if (scroll > 0.0f) view.Translate({0.0f, 0.0f, 5.0f});
}
