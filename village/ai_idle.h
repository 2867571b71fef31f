#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// A figure seen only from afar: the monster vanishes while the player is nearer than 30 and shows again
// beyond. Keep this component off the monster's own object, which it hides.
class ai_idle : public kz::Behaviour {
public:
    static constexpr float kVanishDistance = 30.0f;  // world units

    float dist = 0.0f;                // distance between the player and the monster
    kz::Ref<kz::GameObject> player1;  // the object tagged "Player", found on the first frame
    kz::Ref<kz::GameObject> monster;  // scene-set

    void start() override;
    void update() override;
};
KZ_FIELDS(ai_idle, dist, player1, monster)
