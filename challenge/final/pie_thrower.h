#pragma once

#include "challenge/final/final_game_mg.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/vector3.h"

// The player's pie throw in the final duel, on the player's object: the throw button launches a pie from
// the hand along the player's facing, turned onto the nearest bot within a narrow cone so that a touch
// screen player can hit a moving target. Throws only while the duel is being fought, one per cooldown.
class PieThrower : public kz::Behaviour {
public:
    kz::Ref<FinalGameMg> game;            // scene-set: the duel; no throws before its countdown ends
    kz::Ref<kz::GameObject> pieTemplate;  // scene-set: carries ThrownPie, the tag "pie", a trigger collider
    kz::Ref<kz::Transform> hand;          // scene-set: where pies appear
    float cooldown = 0.8f;                // scene-set: seconds of scaled time between throws [Limit: >= 0]
    float aimAngle = 20.0f;               // scene-set: half-angle of the aiming cone, degrees [Limit: 0..180]
    float aimRange = 10.0f;               // scene-set: farthest bot the aim turns to, units [Limit: >= 0]
    kz::Ref<kz::AudioSource> throwSound;  // scene-set: plays on each throw

    void start() override;

    // The throw button.
    void throwPie();

private:
    // Level with the ground: the player's facing, or the way to the bot the aim settles on.
    kz::Vector3 aim(const kz::Vector3& from) const;

    double nextThrow_ = 0.0;  // scaled time of the earliest next throw
};
KZ_FIELDS(PieThrower, game, pieTemplate, hand, cooldown, aimAngle, aimRange, throwSound)
KZ_OPS(PieThrower, throwPie)
