#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// The deer, the quest giver: when the player comes up, it shows which of its
// tasks are done. Parrots done ticks the first task; mushrooms done ticks the
// second and shows the gifts; both done show the key task and take the fence
// away; all keys counted show the finish.
class OlenManager : public TagTrigger {
public:
    kz::Ref<kz::GameObject> zadanie1Comolete;  // first task's tick (parrots)
    kz::Ref<kz::GameObject> zadanie2Comolete;  // second task's tick (mushrooms)
    kz::Ref<kz::GameObject> podarky;           // the gifts for the second task
    kz::Ref<kz::GameObject> zadanie3;          // the key task
    kz::Ref<kz::GameObject> keyUI;             // the keys' counter on screen
    kz::Ref<kz::GameObject> ograda;            // the fence, gone once both tasks are done
    kz::Ref<kz::GameObject> kt_Finish;         // the finish, once every key is counted

    OlenManager();
    void awake() override;

protected:
    void entered(kz::Collider&) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(OlenManager, zadanie1Comolete, zadanie2Comolete, podarky, zadanie3, keyUI, ograda, kt_Finish)
