#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

// A pie the player has thrown: flies straight along its forward at a steady speed and is gone when it lands
// on anything solid or has flown its time. Sits on the pie template with the tag "pie" and a trigger
// collider; the bots' hit volumes use it up when it reaches them.
class ThrownPie : public kz::Behaviour {
public:
    float speed = 12.0f;    // scene-set: world units per second [Limit: > 0]
    float lifetime = 0.9f;  // scene-set: seconds of scaled time in the air [Limit: > 0]

    void fixedUpdate() override;
    void onTriggerEnter(kz::Collider& other) override;

    // Takes a pie out of play at once, so that it lands only once, then destroys it at the frame's end.
    static void useUp(kz::GameObject& pie);

private:
    float flown_ = 0.0f;  // seconds in the air so far
};
KZ_FIELDS(ThrownPie, speed, lifetime)
