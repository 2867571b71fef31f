#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "player/warned_once.h"

// Says a random line of the scene-set list `lines` (named `what`, e.g. "DovozuVoice.clips") on `source`.
// An empty list or a missing source says nothing, and `who` warns once under `problem` (WarnedOnce's
// problem number). Returns whether a line was started.
bool playRandomLine(kz::AudioSource* source, const std::vector<kz::AudioClip>& lines, std::string_view what,
                    const kz::Component& who, WarnedOnce& warned, int problem);
