#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

// One of `clips` drawn uniformly; null when there are none.
const kz::AudioClip* pickFootstep(const std::vector<kz::AudioClip>& clips);

// Plays a drawn clip once on `source`, over whatever it plays. Nothing
// without a source or clips.
void playFootstep(kz::AudioSource* source, const std::vector<kz::AudioClip>& clips);
