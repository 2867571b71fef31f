#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector2.h"
#include "platform/core/vector3.h"
#include "player/warned_once.h"

// The ghost Vare's flight, on its anchor: the body always flies forward and steers toward a target that
// drifts at random within `flyingRadius` of the anchor, or sits on the player while the player is within
// `attackRadius` of the anchor. A close target makes it circle.
class Ghost : public kz::Behaviour {
public:
    float ghostSpeed = 2.0f;            // scene-set: forward speed of the body, world units per second
    float rotationSpeed = 1.0f;         // scene-set: turning, interpolation factor per second
    float flyingRadius = 5.0f;          // scene-set: radius of the drifting area, world units
    float attackRadius = 10.0f;         // scene-set: the player this near the anchor is chased
    kz::Vector2 nextPointTime;          // scene-set: seconds between drift points (x min, y max)
    kz::Ref<kz::Transform> ghost;       // scene-set: the flying body
    float timer = 0.0f;                 // seconds left before the next drift point
    kz::Ref<kz::Transform> ghostPoint;  // the target, a child "Target" of the anchor made on creation
    kz::Vector3 direction;              // unit vector from the body to the target
    kz::Quaternion lookRotation;        // facing `direction`
    kz::Vector3 randomPoint;            // the last drift point, relative to the anchor
    kz::Ref<kz::Transform> player;      // the object tagged "Player1", found on creation

    static void checkFields(const Ghost& ghost, kz::LoadContext& ctx);

    void awake() override;
    void update() override;

    // A new drift point within `flyingRadius` of the anchor.
    void NextRandomPoint();

private:
    bool flew_ = false;  // the body has flown: once it is gone, the ghost is over
    WarnedOnce warned_;
};
KZ_FIELDS(Ghost, ghostSpeed, rotationSpeed, flyingRadius, attackRadius, nextPointTime, ghost, timer,
          ghostPoint, direction, lookRotation, randomPoint, player)
KZ_VALIDATE(Ghost, Ghost::checkFields)
