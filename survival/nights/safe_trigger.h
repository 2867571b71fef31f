#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// The camp's safe zone, a trigger volume: while the player ("Player1") is inside it heals a little every
// tenth of a second of stay time. The fourth "kaka" that lands in it ends the game with the `ktend` panel.
class SafeTrigger : public kz::Behaviour {
public:
    static constexpr float kHealPeriod = 0.1f;  // seconds of stay time per heal
    static constexpr float kHeal = 0.0015f;     // health fill per heal
    static constexpr int kKakaToEnd = 4;

    float timer = 0.0f;  // stay time since the last heal
    bool playerstay = false;
    kz::Ref<kz::GameObject> ktend;
    kz::Ref<kz::GameObject> game;
    kz::Ref<kz::GameObject> friends;
    int schet = 0;  // "kaka" entries so far

    void onTriggerEnter(kz::Collider& other) override;
    void onTriggerStay(kz::Collider& other) override;
    void onTriggerExit(kz::Collider& other) override;
};
KZ_FIELDS(SafeTrigger, timer, playerstay, ktend, game, friends, schet)
