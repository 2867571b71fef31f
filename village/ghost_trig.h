#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/ui/widget_event.h"
#include "player/warned_once.h"

// The ghost Vare's trigger volume, on its flying body. Thrown objects make it spin ("kamen", "mug"; a
// cucumber, "ogurez", also makes it drop a dropping); the player's touch kills with a screamer and Vare's
// death screen, in the village only above difficulty 0. In the pie survival a stone ("kamen", the thrown
// pie) kills the ghost: 1.5 s later it scores and is gone. Each outcome happens once per ghost, however
// many hits or touches come, and only one of them: a ghost hit to death no longer kills, and one that has
// caught the player is not hit to death (its going would cut the death sequence short).
class GhostTrig : public kz::Behaviour {
public:
    // Seconds of scaled time: the screamer before the death screen, the screen before the death panel.
    static constexpr float kScreamTime = 1.0f;
    static constexpr float kPanelDelay = 2.0f;
    // Seconds of scaled time between a killing hit and the ghost's end (survival).
    static constexpr float kDyingTime = 1.5f;

    kz::Ref<kz::Transform> kakaPoint;  // scene-set: where the dropping appears
    kz::Ref<kz::GameObject> kakaxa;    // scene-set: template of the dropping
    kz::Ref<kz::Animator> anim;        // scene-set: state "rotate"
    kz::Ref<kz::GameObject> player;    // scene-set: the player, hidden at the touch (survival: tagged "cont")
    kz::Ref<kz::GameObject> screamer;  // scene-set
    kz::Ref<kz::GameObject> deathUI;   // scene-set: the death panel
    bool surv = false;                 // scene-set: the pie survival's ghost
    // Survival: where the run's score and its count of enemies alive are bound; called once, as the killed
    // ghost goes.
    kz::WidgetEvent<> onSurvivalKill;
    // Survival: where the run's record is settled; called once, as the death panel shows.
    kz::WidgetEvent<> onSurvivalDeath;

    void start() override;
    void onTriggerEnter(kz::Collider& other) override;

private:
    void spin();
    void touched();
    kz::Routine deathTimer();
    kz::Routine deathVare();

    bool touched_ = false;  // the player's death sequence has started
    bool dying_ = false;    // a survival hit has killed the ghost
    WarnedOnce warned_;
};
KZ_FIELDS(GhostTrig, kakaPoint, kakaxa, anim, player, screamer, deathUI, surv, onSurvivalKill,
          onSurvivalDeath)
