#include "player/camera_position.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"

void CameraPosition::start() {
    camera_ = gameObject().getComponent<kz::Camera>();
}

void CameraPosition::update() {
    kz::Camera* camera = camera_.get();
    if (!camera || kz::Screen::width() <= 0 || kz::Screen::height() <= 0) return;
    camera->fieldOfView = verticalFieldOfView(horizontalFoV, static_cast<float>(kz::Screen::width()),
                                              static_cast<float>(kz::Screen::height()));
}

// The 0.856217 scale takes the wanted width to the half-angle this formula
// expects; the result is what the scenes were tuned against.
float CameraPosition::verticalFieldOfView(float horizontalFoV, float screenWidth, float screenHeight) {
    const float h = horizontalFoV * 0.856217f * kz::Mathf::Deg2Rad;
    const float fov = 2.0f * std::atan(std::tan(h) * screenHeight / screenWidth) * kz::Mathf::Rad2Deg;
    return std::isfinite(fov) ? kz::Mathf::Clamp(fov, 1.0f, 179.0f) : 179.0f;
}
