#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// Watches the rose slot of the hand inventory: once the player carries seven roses the hand-over place and
// its guide marker appear, and the checker's object goes (the check has nothing left to do).
class roseCheker : public kz::Behaviour {
public:
    static constexpr int kRoseSlot = 13;  // the inventory slot that counts roses
    static constexpr int kRosesNeeded = 7;

    kz::Ref<kz::GameObject> roseTrigger;   // scene-set: the hand-over place, hidden at first
    kz::Ref<kz::GameObject> roseWaypoint;  // scene-set: its guide marker, hidden at first

    void update() override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(roseCheker, roseTrigger, roseWaypoint)
