#include "scene/teleport_player.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "player/trevik/player.h"

void teleportPlayer::start() {
    kz::GameObject* body = player.get();
    const kz::GameObject* marker = pointTransform.get();
    if (!body || !marker) {
        kz::Log::warning("scene",
                         "\"" + kz::World::pathOf(gameObject()) +
                             "\": teleportPlayer needs its player and pointTransform; the player stays put");
        return;
    }
    body->transform().setPosition(marker->transform().position());
    body->transform().setRotation(marker->transform().rotation());
    kz::Physics::SyncTransforms();
    // A started Trevik player turns its body to its own stored yaw every
    // frame, so the marker's yaw has to go in there too.
    if (Trevik::Player* trevik = body->getComponent<Trevik::Player>())
        trevik->SetRotation(marker->transform().eulerAngles().y);
}
