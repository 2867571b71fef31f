#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"
#include "village/game_controller.h"

// Starts the village controller again when the player walks in, if the scene says so.
class gamestartscript : public TagTrigger {
public:
    kz::Ref<GameController> gamecontrol;  // scene-set
    bool gcont = false;                   // scene-set: only then does entering start the controller

    gamestartscript();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(gamestartscript, gamecontrol, gcont)
