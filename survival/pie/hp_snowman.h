#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "player/warned_once.h"
#include "village/random_voice_lizard.h"

// The hit points of a survival Kuzdra, beside its pursuer behaviour `AI` and its trigger BoxCollider:
// every thrown pie ("kamen") takes one, and the last lays it down, scores the kill once and pays for it;
// it is gone 5 s later. Its touch catches the player.
class HP_SNOWMAN : public kz::Behaviour {
public:
    // Seconds of scaled time a dead Kuzdra lies before it goes.
    static constexpr float kLieDead = 5.0f;

    int hp = 1;                        // scene-set: hit points
    kz::Ref<randomVoiceLizard> voice;  // scene-set: cries at the death
    bool dead = false;                 // the kill has been scored
    bool isSurv = false;               // scene-set: counts for the pie survival
    kz::Ref<kz::Animator> anim;        // scene-set: state "death"

    void onTriggerEnter(kz::Collider& other) override;

private:
    void hit(kz::Collider& pie);
    void die();
    void score();
    kz::Routine deathSnow();

    bool dying_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(HP_SNOWMAN, hp, voice, dead, isSurv, anim)
