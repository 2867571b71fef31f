#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/audio_mix.h"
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

    // Opens the default output, float stereo at 48 kHz or the device's own rate.
    // With no usable device (no sound card) it returns false with `error` set
    // and the game runs silent; SDL_AUDIODRIVER=dummy opens a device that
    // plays to nowhere.
    bool open(std::string& error);
    bool isOpen() const { return device_ != 0; }
    // Samples a second of the open device; 0 when closed.
    int sampleRate() const { return mix_ ? mix_->sampleRate() : 0; }
    // The sounds of the frame just stepped, after the world moved them on by
    // the frame's real time. `paused` (the game's pause, or the window out of
    // focus) silences and holds them.
    void update(const std::vector<MixVoice>& voices, bool paused);

private:
    static void fill(void* mixer, std::uint8_t* stream, int bytes);

    std::unique_ptr<AudioMix> mix_;
    std::uint32_t device_ = 0;
    bool started_ = false;  // the SDL audio subsystem is ours to quit
};

}  // namespace kz
