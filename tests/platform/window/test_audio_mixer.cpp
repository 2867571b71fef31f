// The SDL side of the window's sound: a machine without a sound device plays
// silently rather than failing.
#include "platform/window/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kz {
namespace {

TEST(AudioMixer, OpensTheDummyDeviceAndPlaysToItWithoutFuss) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AudioClip clip = AudioClip::fromSamples("tone", std::vector<float>(4800, 0.5f), 48000);
    for (int run = 0; run < 2; ++run) {  // and again, once the first has let SDL go
        AudioMixer mixer;
        std::string error;
        if (!mixer.open(error)) {
            // Allowed: the game then runs silent. It must say why.
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(mixer.isOpen());
        } else {
            EXPECT_TRUE(mixer.isOpen());
            EXPECT_GT(mixer.sampleRate(), 0);
            EXPECT_TRUE(mixer.open(error)) << "opening twice keeps the device";
        }
        for (int frame = 1; frame <= 10; ++frame)
            mixer.update({MixVoice{clip, frame / 60.0, 1.0f, true, 1.0f, 0.0f}}, frame > 5);
        mixer.update({}, false);
    }
}

TEST(AudioMixer, AClosedMixerIgnoresUpdates) {
    AudioMixer mixer;
    EXPECT_FALSE(mixer.isOpen());
    mixer.update({MixVoice{}}, false);
}

}  // namespace
}  // namespace kz
