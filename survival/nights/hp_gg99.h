#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "survival/nights/ai99_kuzdra.h"

// The player's health bar and Kuzdra's satiety bar in the nights. Hits come from zombies and Kuzdra,
// scaled by the difficulty; the first hit that empties the bar kills the player for good. Pies fill the
// satiety bar; a full bar empties again and sends Kuzdra to rest.
class HP_GG99 : public kz::Behaviour {
public:
    static inline kz::Ref<HP_GG99> instance;
    // Damage factor by difficulty 0, 1, 2; higher levels are at least as hard as 2.
    static constexpr float kFactorByLevel[] = {0.5f, 1.0f, 2.0f};
    // The satiety bar shows while a hunting Kuzdra is closer than this.
    static constexpr float kBarDistance = 50.0f;

    kz::Ref<kz::Image> hpBar;             // health is its fill [Limit: 0..1]
    kz::Ref<kz::Animator> damageEffect;   // plays "hit" on every damage
    kz::Ref<kz::Transform> pointDeath;    // where the body lies
    kz::Ref<kz::GameObject> deathTemplate;
    kz::Ref<kz::GameObject> player;       // hidden at death
    kz::Ref<kz::GameObject> deathUI;
    float slindex = 0.0f;                 // damage factor, from the stored difficulty at start
    kz::Ref<AI99_Kuzdra> kuzdraScript;
    kz::Ref<kz::Image> kuzdraBar;         // satiety is its fill [Limit: 0..1]
    kz::Ref<kz::GameObject> barKuzdraObj;

    void awake() override;
    void start() override;
    void update() override;

    // Takes `damage` times the difficulty factor off the health; an empty bar takes no more.
    void hpHit(float damage);
    void addHP(float add);
    // Feeds Kuzdra; a bar that comes full empties and sends him to rest.
    void kuzdraHit(float damage);
    bool dead() const { return dead_; }

    static float factorForLevel(int level);

private:
    void die();

    bool dead_ = false;
};
KZ_FIELDS(HP_GG99, hpBar, damageEffect, pointDeath, deathTemplate, player, deathUI, slindex, kuzdraScript,
          kuzdraBar, barKuzdraObj)
KZ_OPS(HP_GG99, hpHit, addHP, kuzdraHit)
