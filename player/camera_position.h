#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

// Keeps a camera's horizontal field of view on any screen shape by setting
// its vertical one every frame.
class CameraPosition : public kz::Behaviour {
public:
    float horizontalFoV = 60.0f;  // degrees

    void start() override;
    void update() override;

    // The vertical field of view, in degrees, that shows horizontalFoV on a
    // screen of that (non-empty) size; clamped into what a camera can take, [1, 179].
    static float verticalFieldOfView(float horizontalFoV, float screenWidth, float screenHeight);

private:
    kz::Ref<kz::Camera> camera_;
};
KZ_FIELDS(CameraPosition, horizontalFoV)
