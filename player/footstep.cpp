/*
 * Draws a footstep clip at random and plays it as a one-shot.
 */
#include "player/footstep.h"

#include "platform/core/random.h"

// The result points into `clips`, so it must not outlive or survive changes to that vector.
const kz::AudioClip* pickFootstep(const std::vector<kz::AudioClip>& clips) {
    if (clips.empty()) return nullptr;
    return &clips[static_cast<size_t>(kz::Random::Range(0, static_cast<int>(clips.size())))];
}

void playFootstep(kz::AudioSource* source, const std::vector<kz::AudioClip>& clips) {
    if (!source) return;
    if (const kz::AudioClip* clip = pickFootstep(clips)) source->PlayOneShot(*clip);
}
