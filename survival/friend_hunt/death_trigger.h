#pragma once

#include "platform/assets/fields.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// The volume that ends a friend-hunt run when the player's "Player" collider enters it. The countdown's
// death screen carries one over the whole field, so a run always ends once the time is out.
class deathTrigger : public TagTrigger {
public:
    deathTrigger();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(deathTrigger)
