/*
 * Sorts what enters the volume by tag: a bot is passed to its own finish(), the player to the
 * quest's gameFinish() and then stopped, and other colliders are ignored.
 */
#include "challenge/red_light/finish_trig_q1.h"

#include "challenge/red_light/mob_ai_quest1.h"
#include "challenge/red_light/quest_red_light.h"
#include "platform/physics/collider.h"

namespace {
constexpr const char* kBotTag = "bot";
constexpr const char* kPlayerTag = "Player1";
}  // namespace

void FinishTrigQ1::onTriggerEnter(kz::Collider& other) {
    kz::GameObject& crossing = other.gameObject();
    if (crossing.compareTag(kBotTag)) {
        // The tagged collider may sit on a child object, so the bot is looked up through its
        // parents.
        if (MobAI_Quest1* bot = crossing.getComponentInParent<MobAI_Quest1>()) bot->finish();
        return;
    }
    if (!crossing.compareTag(kPlayerTag)) return;
    if (QuestRedLight* game = QuestRedLight::instance.get()) game->gameFinish();
    if (ThirdPersonController* player = controller.get()) player->dontMove();
}
