/*
 * Counts axe blows down to zero, then swaps the tied captive for the freed one and opens the tree
 * to chopping.
 */
#include "survival/nights/rope_hit.h"

#include "platform/audio/audio_source.h"
#include "shell/panel_helpers.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/night_slots.h"

void RopeHit::Interact() {
    if (NightSlots::selected() != NightSlots::kAxe) {
        DayController::refuse();
        return;
    }
    --hp;
    if (kz::AudioSource* chop = gameObject().getComponent<kz::AudioSource>()) chop->Play();
    // An hp of 3 gives way at the third blow, 1 or less at the first.
    if (hp > 0) return;
    setShown(staticbot, false);
    setShown(bot, true);
    if (kz::GameObject* trunk = tree.get()) trunk->setTag("Interactive");
    setShown(wayp, false);
    setShown(galka, true);
}
