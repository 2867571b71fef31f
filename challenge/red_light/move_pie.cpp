/*
 * Each physics step asks target() where the chosen player or bot stands now and moves the pie
 * towards that point, so the pie follows a moving target.
 */
#include "challenge/red_light/move_pie.h"

#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "platform/core/world.h"

void MovePie::start() {
    if (!quest) quest = gameObject().world().findObjectOfType<QuestRedLight>();
}

void MovePie::fixedUpdate() {
    kz::Vector3 to;
    // With no target the pie stays where it is for this step.
    if (!target(to)) return;
    // A fixed distance per step, not per second; MoveTowards lands exactly on a target nearer than that.
    transform().setPosition(kz::Vector3::MoveTowards(transform().position(), to, speedFly));
}

bool MovePie::target(kz::Vector3& out) const {
    const QuestRedLight* game = quest.get();
    if (!game) return false;
    if (isPlayer) {
        const ThirdPersonController* player = game->controller.get();
        if (!player) return false;
        out = player->transform().position();
        return true;
    }
    // Checked before the cast, since a negative index would become a huge size_t.
    if (index < 0 || index >= static_cast<int>(game->mobs.size())) return false;
    const MobAI_Quest1* mob = game->mobs[static_cast<size_t>(index)].get();
    if (!mob) return false;
    out = mob->transform().position();
    return true;
}
