#pragma once

#include "challenge/red_light/quest_red_light.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// The red-light field's state banner: the green one while the doll sings with her back turned, the red one
// from the moment she starts to turn until she looks away again.
class LightBanner : public kz::Behaviour {
public:
    kz::Ref<QuestRedLight> game;         // scene-set: the quest whose doll it follows
    kz::Ref<kz::GameObject> greenLight;  // scene-set: shown while moving is safe
    kz::Ref<kz::GameObject> redLight;    // scene-set: shown while the doll looks

    void update() override;
};
KZ_FIELDS(LightBanner, game, greenLight, redLight)
