#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

// Plays one clip drawn uniformly from `clips` once on `source`, over whatever
// it plays. Nothing without a source or clips.
void playFootstep(kz::AudioSource* source, const std::vector<kz::AudioClip>& clips);
