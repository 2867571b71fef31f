/*
 * Measures the distance between player and figure on each update and switches the figure by it.
 * The player is looked up once, in start().
 */
#include "village/ai_idle.h"

#include "platform/core/world.h"
#include "player/player_warning.h"
#include "shell/tags.h"

void ai_idle::start() {
    player1 = gameObject().world().findWithTag(Tags::kPlayer);
    if (!player1) playerWarning(*this, "ai_idle: no object tagged \"Player\"; the figure stays as it is");
    if (!monster) playerWarning(*this, "ai_idle: monster is not set; nothing vanishes");
}

void ai_idle::update() {
    kz::GameObject* figure = monster.get();
    const kz::GameObject* watcher = player1.get();
    if (!figure || !watcher) return;
    // Measured while the figure is hidden too, which is what lets it return.
    dist = (watcher->transform().position() - figure->transform().position()).magnitude();
    // Exactly at the distance it stays as it is.
    if (dist < kVanishDistance)
        figure->setActive(false);
    else if (dist > kVanishDistance)
        figure->setActive(true);
}
