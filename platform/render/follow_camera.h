#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/physics.h"

namespace kz {

class Camera;

// What a follow camera gives the camera it drives.
struct LensSettings {
    float fieldOfView = 40.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 5000.0f;
};
KZ_FIELDS(LensSettings, fieldOfView, nearClipPlane, farClipPlane)

// A third-person camera rig: keeps the main camera over the shoulder of a
// target object, turning with it (the player turns the target to look around).
// A ball of `collisionRadius` cast from the target to the camera pulls the
// camera in front of whatever stands between, so that walls never hide the
// target; it eases back out as the view clears. Colliders the ball touches at
// the target (the player's own capsule) and triggers never pull it in.
// Of the enabled follow cameras, the one with the highest priority drives the
// main camera, after every lateUpdate of the frame.
class FollowCamera : public Behaviour {
public:
    Ref<GameObject> follow;                    // the camera target; nothing moves without one
    Vector3 shoulderOffset{1.0f, 0.0f, 0.0f};  // from the target, along its own axes
    float verticalArmLength = 0.4f;            // then up from the shoulder
    float cameraDistance = 4.0f;               // then back along the target's forward axis
    float damping = 0.1f;                      // seconds to close a gap but 1%; 0 follows rigidly
    float collisionRadius = 0.2f;              // keeps the near plane off the walls; 0 casts a ray
    int collisionLayers = Physics::kDefaultRaycastLayers;  // what pulls the camera in
    LensSettings lens;
    int priority = 10;

    // Where the camera belongs for the target's pose now, ignoring obstacles.
    Vector3 desiredPosition() const;
    // How far along the line from the target to `point` the camera can stand with nothing in between.
    Vector3 unobstructed(const Vector3& point) const;
    Quaternion desiredRotation() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    // Moves this rig towards its target over `seconds` and hands the pose and lens to the camera.
    void drive(Camera* camera, float seconds);
    bool placed_ = false;
};
KZ_FIELDS(FollowCamera, follow, shoulderOffset, verticalArmLength, cameraDistance, damping, collisionRadius,
          collisionLayers, lens, priority)

}  // namespace kz
