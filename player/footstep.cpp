#include "player/footstep.h"

#include "platform/core/random.h"

void playFootstep(kz::AudioSource* source, const std::vector<kz::AudioClip>& clips) {
    if (!source || clips.empty()) return;
    const int index = kz::Random::Range(0, static_cast<int>(clips.size()));
    source->PlayOneShot(clips[static_cast<size_t>(index)]);
}
