/*
 * Reports failure from open with a message and drops the voices, so isOpen stays false.
 */
#include "platform/app/window/audio_mixer.h"

namespace kz {

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

bool AudioMixer::open(std::string& error) {
    error = "no mixer yet";
    return false;
}

void AudioMixer::update(const std::vector<MixVoice>&, bool) {}

}  // namespace kz
