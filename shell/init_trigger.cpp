/*
 * Only colliders with the player's tag count, and every entry requests an interstitial again.
 */
#include "shell/init_trigger.h"

#include "platform/physics/collider.h"
#include "shell/init_deal.h"
#include "shell/tags.h"

void InitTrigger::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(Tags::kPlayer)) InitDeal::showAtMoment();
}
