#pragma once

#include "challenge/red_light/quest_red_light.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// The pie the doll throws: flies straight at the player or at one bot, a fixed distance per physics step,
// and stays where it lands. Sits on the pie template with the tag "pie" and a collider.
class MovePie : public kz::Behaviour {
public:
    bool isPlayer = false;         // aimed at the player rather than at a bot
    kz::Ref<QuestRedLight> quest;  // the scene's red light game, found at start
    int index = 0;                 // the target bot's position in quest->mobs
    float speedFly = 0.5f;         // scene-set: world units per physics step [Limit: > 0]

    void start() override;
    void fixedUpdate() override;

private:
    // Where the target stands now; false when there is none to fly to.
    bool target(kz::Vector3& out) const;
};
KZ_FIELDS(MovePie, isPlayer, quest, index, speedFly)
