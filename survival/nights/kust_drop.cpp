/*
 * Answers each tap with a shake and a sound, then uses index to pair the hanging berry with its
 * drop place, so both lists must be in the same order.
 */
#include "survival/nights/kust_drop.h"

#include <algorithm>

#include "platform/assets/instantiate.h"
#include "shell/panel_helpers.h"

void kustDrop::Interact() {
    if (kz::Animator* animator = animKust.get()) animator->Play("hit");
    if (kz::AudioSource* sound = aud.get()) sound->Play();
    // Six places still give 4 berries, two places give 2.
    const int places = std::min(kBerries, static_cast<int>(spawnPoints.size()));
    if (index < 0 || index >= places) return;
    const size_t next = static_cast<size_t>(index);
    if (next < berrys.size()) setShown(berrys[next], false);
    // An empty place drops nothing but still uses up its turn.
    if (const kz::Transform* at = spawnPoints[next].get())
        kz::Instantiate(berryTemplate.get(), at->position(), kz::Quaternion::identity());
    ++index;
}
