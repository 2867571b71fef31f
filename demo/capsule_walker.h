#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"

// Walks the object's CharacterController to each waypoint in turn, falling
// under gravity like a player would, and stops at the last one.
class CapsuleWalker : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::Transform>> waypoints;  // scene-set; visited in order
    float speed = 3.0f;                             // units per second
    float arriveDistance = 0.3f;                    // this close (across the ground) counts as reached
    float gravity = -15.0f;                         // units per second squared
    int index = 0;                                  // the waypoint it is heading for
    bool grounded = false;                          // the capsule's ground flag after the last move
    bool finished = false;                          // every waypoint reached

    void start() override;
    void update() override;

private:
    kz::Ref<kz::CharacterController> capsule_;
    float fall_ = 0.0f;  // vertical speed
};
KZ_FIELDS(CapsuleWalker, waypoints, speed, arriveDistance, gravity, index, grounded, finished)
