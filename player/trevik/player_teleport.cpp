/*
 * Moves whatever carries a Player component to the set point when the trigger acts; other
 * colliders are left where they are.
 */
#include "player/trevik/player_teleport.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "player/trevik/player.h"

namespace Trevik {

void PlayerTeleport::awake() {
    if (!teleportPoint)
        kz::Log::warning("Trevik", "PlayerTeleport on '" + gameObject().name +
                                       "': teleportPoint is not set; the trigger sends nobody anywhere");
}

void PlayerTeleport::TriggerAction(kz::Collider& other) {
    const kz::Transform* point = teleportPoint.get();
    Player* player = other.gameObject().getComponent<Player>();
    if (!point || !player) return;
    // Only the point's position is used; its own rotation plays no part, since the yaw comes from
    // playerRotationAngle.
    player->SetPosition(point->position());
    player->SetRotation(playerRotationAngle);
}

}  // namespace Trevik
