#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"
#include "village/talk_controller.h"

// A trigger volume by a speaking character: each time the player's "Player" collider walks in, the character
// says line `index` (again).
class talkTrigger : public TagTrigger {
public:
    kz::Ref<talkController> talkScript;  // scene-set: the character
    int index = 0;                       // scene-set: the line

    talkTrigger();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(talkTrigger, talkScript, index)
