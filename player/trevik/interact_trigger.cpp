/*
 * Filters entering colliders by tag, so TriggerAction runs only for the player's.
 */
#include "player/trevik/interact_trigger.h"

#include "platform/core/game_object.h"

namespace Trevik {

void InteractTrigger::onTriggerEnter(kz::Collider& other) {
    if (other.gameObject().compareTag(PlayerTag)) TriggerAction(other);
}

}  // namespace Trevik
