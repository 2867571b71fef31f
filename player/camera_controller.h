#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/camera_controller_panel.h"

// Turns a player and its camera with the finger held on a CameraControllerPanel:
// the player yaws about its own up axis, the camera pitches within maxYAngle.
class CameraController : public kz::Behaviour {
public:
    float sensitivity = 2.0f;
    kz::Ref<kz::GameObject> player;
    float sensitivityPanelRotate = 1.0f;
    float maxYAngle = 80.0f;  // degrees
    kz::Ref<CameraControllerPanel> cameraControllerPanel;
    float rotationX = 0.0f;  // the pitch, degrees

    void start() override;
    void update() override;
};
KZ_FIELDS(CameraController, sensitivity, player, sensitivityPanelRotate, maxYAngle, cameraControllerPanel,
          rotationX)
