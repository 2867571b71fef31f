#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// A screen area that turns the view through a CameraController: it records
// which finger pressed it, while that finger is down.
class CameraControllerPanel : public kz::Behaviour {
public:
    bool pressed = false;
    int fingerId = 0;

    void onDisable() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;
};
KZ_FIELDS(CameraControllerPanel, pressed, fingerId)
