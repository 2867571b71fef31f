#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"

namespace kz {

// Plays the world's sounds on the SDL2 audio device. The game hands it the
// voices of each frame; the device's thread mixes them between frames.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output. With no device (SDL_AUDIODRIVER=dummy, no
    // sound card) it returns false with `error` set and the game runs silent.
    bool open(std::string& error);
    bool isOpen() const { return open_; }
    // The sounds of the frame just stepped.
    void update(const std::vector<MixVoice>& voices, bool paused);

private:
    bool open_ = false;
};

}  // namespace kz
