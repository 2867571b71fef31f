/*
 * Takes the player's local position once, at the start, and writes it back to each object whose
 * matching collider enters the volume later.
 */
#include "scene/proval_fix_trigger.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/tags.h"

ProvalFIXtrigger::ProvalFIXtrigger() : TagTrigger(Tags::kPlayer1) {}

void ProvalFIXtrigger::start() {
    if (kz::GameObject* body = player.get())
        posPlayer = body->transform().localPosition();
    else
        kz::Log::warning("scene",
                         "\"" + kz::World::pathOf(gameObject()) +
                             "\": ProvalFIXtrigger.player is empty; a fall puts the player at the origin");
}

void ProvalFIXtrigger::entered(kz::Collider& other) {
    // Only the local position is written; the rotation stays as it was.
    other.gameObject().transform().setLocalPosition(posPlayer);
}
