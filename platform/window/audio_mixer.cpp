#include "platform/window/audio_mixer.h"

#include <SDL.h>

#include "platform/core/time.h"

namespace kz {

namespace {
constexpr int kPreferredRate = 48000;
// About 10 ms at 48 kHz: short enough for tight one-shots, long enough not to starve.
constexpr int kBufferFrames = 512;
}  // namespace

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() {
    // Closing waits for the callback to return, so the mix outlives its last use.
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::open(std::string& error) {
    if (device_) return true;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("cannot start the sound system: ") + SDL_GetError();
            return false;
        }
        started_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioMixer::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to the device's format and channels; its rate we mix at ourselves.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!device_) {
        error = std::string("cannot open a sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
        return false;
    }
    // The device opens paused: the callback cannot run before the mix exists.
    mix_ = std::make_unique<AudioMix>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::update(const std::vector<MixVoice>& voices, bool paused) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mix_->setFrame(voices, Time::unscaledDeltaTime(), paused);
    SDL_UnlockAudioDevice(device_);
}

void AudioMixer::fill(void* mixer, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioMixer*>(mixer);
    self->mix_->render({reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)});
}

}  // namespace kz
