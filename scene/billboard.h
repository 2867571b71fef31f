#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"

enum class BillboardType { LookAtCamera = 0, CameraForward = 1 };
KZ_ENUM(BillboardType, LookAtCamera, CameraForward)

// A sprite that keeps facing the main camera after every frame, each locked
// axis keeping the angle the sprite was placed with.
class Billboard : public kz::Behaviour {
public:
    BillboardType billboardType = BillboardType::LookAtCamera;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
    kz::Vector3 originalRotation;  // Euler degrees at creation, each in [0, 360)

    void awake() override;
    void lateUpdate() override;
};
KZ_FIELDS(Billboard, billboardType, lockX, lockY, lockZ, originalRotation)
