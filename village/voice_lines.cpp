/*
 * Picks one of the lines at random and starts it on the given source, or warns and returns false.
 */
#include "village/voice_lines.h"

#include <string>

#include "platform/core/random.h"

bool playRandomLine(kz::AudioSource* source, const std::vector<kz::AudioClip>& lines, std::string_view what,
                    const kz::Component& who, WarnedOnce& warned, int problem) {
    if (!source) {
        warned.warn(who, problem, std::string(what) + ": the audio source is not set");
        return false;
    }
    // Checked before the draw, since an empty list has no valid index.
    if (lines.empty()) {
        warned.warn(who, problem, std::string(what) + " is empty");
        return false;
    }
    source->clip = lines[static_cast<size_t>(kz::Random::Range(0, static_cast<int>(lines.size())))];
    source->Play();
    return true;
}
