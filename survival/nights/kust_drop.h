#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/interactive.h"

// A berry bush: every tap shakes it, and each of its first four taps drops one berry at the next of its
// places (a bush with fewer places drops as many as it has).
class kustDrop : public IRL::Interactive {
public:
    static constexpr int kBerries = 4;

    int index = 0;                  // the next berry
    kz::Ref<kz::Animator> animKust; // state "hit"
    kz::Ref<kz::AudioSource> aud;
    std::vector<kz::Ref<kz::Transform>> spawnPoints;
    std::vector<kz::Ref<kz::GameObject>> berrys;  // the berries hanging on the bush
    kz::Ref<kz::GameObject> berryTemplate;

    void Interact() override;
};
KZ_FIELDS_BASE(kustDrop, IRL::Interactive, index, animKust, aud, spawnPoints, berrys, berryTemplate)
KZ_OPS(kustDrop, Interact)
