// The window build's mixing core, driven without a sound device: what the
// player hears from the voices the engine reports frame by frame.
#include "platform/core/globals.h"
#include "platform/window/audio_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace kz {
namespace {

constexpr int kRate = 48000;
constexpr double kDt = 0.01;              // 480 output frames
constexpr int kFadeFrames = kRate / 200;  // 5 ms
const float kCentre = std::sqrt(0.5f);    // each side's share of a centred voice
// The most a full-scale sound may change from one frame to the next while it
// fades or glides; a click is a far larger jump.
constexpr float kGlide = 1.0f / kFadeFrames;

// A clip whose sample i is i / n, so linear interpolation reads it exactly and
// a value tells the position it was read from.
AudioClip ramp(double seconds, int rate = kRate) {
    const auto n = static_cast<size_t>(seconds * rate);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<float>(i) / static_cast<float>(n);
    return AudioClip::fromSamples("ramp", std::move(s), rate);
}

AudioClip constant(float value, double seconds = 1.0) {
    return AudioClip::fromSamples("dc", std::vector<float>(static_cast<size_t>(seconds * kRate), value),
                                  kRate);
}

AudioClip sine(float hz, double seconds = 1.0) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    return AudioClip::fromSamples("sine", std::move(s), kRate);
}

MixVoice voice(const AudioClip& clip, double cursor, float pitch = 1.0f, bool loop = false, float gain = 1.0f,
               float pan = 0.0f) {
    return MixVoice{clip, cursor, pitch, loop, gain, pan};
}

// Stereo output kept as it is rendered, one frame of the game at a time.
class AudioMixTest : public testing::Test {
protected:
    // Hands the mix one game frame of `seconds` and renders the same real time.
    void frame(const std::vector<MixVoice>& voices, double seconds = kDt, bool paused = false) {
        mix.setFrame(voices, seconds, paused);
        render(static_cast<int>(std::lround(seconds * kRate)));
    }
    void render(int frames) {
        const size_t at = out.size();
        out.resize(at + 2 * static_cast<size_t>(frames));
        mix.render(std::span<float>(out).subspan(at));
    }
    float left(size_t frame) const { return out[2 * frame]; }
    float right(size_t frame) const { return out[2 * frame + 1]; }
    size_t frames() const { return out.size() / 2; }
    // The largest step between neighbouring left samples in [from, to): a click shows as a jump.
    float largestStep(size_t from, size_t to) const {
        float most = 0.0f;
        for (size_t f = from + 1; f < to; ++f) most = std::max(most, std::abs(left(f) - left(f - 1)));
        return most;
    }

    AudioMix mix{kRate};
    std::vector<float> out;
};

TEST_F(AudioMixTest, AContinuingVoicePlaysOnAcrossUnevenFramesWithoutRestarting) {
    const AudioClip clip = ramp(1.0);
    double cursor = 0.0;
    for (const double dt : {0.016, 0.017, 0.033, 0.008, 0.016, 0.05, 0.016, 0.016}) {
        cursor += dt;  // as the engine moved it on
        frame({voice(clip, cursor)}, dt);
        EXPECT_EQ(mix.soundingVoices(), 1);
    }
    // One unbroken read from the start: the first frame's sound began at its start.
    for (size_t f = 0; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * static_cast<float>(f) / kRate, 1e-5f) << "frame " << f;
}

TEST_F(AudioMixTest, ARestartedVoicePlaysFromItsStartWhileTheOldOneFades) {
    const AudioClip clip = ramp(1.0);
    for (int i = 1; i <= 30; ++i) frame({voice(clip, i * kDt)});
    const size_t restart = frames();
    frame({voice(clip, kDt)});
    EXPECT_EQ(mix.soundingVoices(), 1) << "the old voice is gone after its fade";
    // Past the crossfade, only the new playback from the start is heard.
    for (size_t f = restart + kFadeFrames + 1; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * static_cast<float>(f - restart) / kRate, 1e-5f);
}

TEST_F(AudioMixTest, OneShotsOfOneClipStartedAFrameApartKeepTheirOwnVoices) {
    const AudioClip clip = ramp(1.0);
    // The later one is listed first and heard on the right, the earlier on the left.
    MixVoice early = voice(clip, kDt, 1.0f, false, 1.0f, -1.0f);
    frame({early});
    MixVoice late = voice(clip, kDt, 1.0f, false, 1.0f, 1.0f);
    for (int i = 0; i < 10; ++i) {
        early.cursor += kDt;
        frame({late, early});
        late.cursor += kDt;
        EXPECT_EQ(mix.soundingVoices(), 2);
    }
    const size_t lag = kDt * kRate;
    for (size_t f = 0; f < frames(); ++f) {
        ASSERT_NEAR(left(f), static_cast<float>(f) / kRate, 1e-5f) << "frame " << f;
        const float second = f < lag ? 0.0f : static_cast<float>(f - lag) / kRate;
        ASSERT_NEAR(right(f), second, 1e-5f) << "frame " << f;
    }
}

struct PitchCase {
    float pitch;
    bool loop;
};
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch << (c.loop ? " looping" : "");
}

class Pitch : public AudioMixTest, public testing::WithParamInterface<PitchCase> {};

// The clip runs at half the device's rate, so resampling is part of every case.
TEST_P(Pitch, ReadsTheClipAtThePitchsSpeedAndDirection) {
    const auto [pitch, loop] = GetParam();
    const int clipRate = kRate / 2;
    const AudioClip clip = ramp(1.0, clipRate);
    const double n = clipRate;
    frame({voice(clip, kDt * std::abs(pitch), pitch, loop)});
    // Clip samples per output frame: pitch times the rates' ratio.
    const double step = std::abs(pitch) * clipRate / kRate;
    for (size_t f = 8; f < frames(); ++f) {
        const double read = pitch > 0 ? f * step : n - f * step;
        ASSERT_NEAR(left(f), kCentre * read / n, 1e-5) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Pitch,
                         testing::Values(PitchCase{1.0f, false}, PitchCase{2.0f, false},
                                         PitchCase{0.5f, false}, PitchCase{1.5f, true},
                                         PitchCase{-1.0f, false}, PitchCase{-2.0f, false},
                                         PitchCase{-0.5f, true}));

TEST_F(AudioMixTest, APitchTurnedNegativePlaysBackFromWhereItWasWithoutAClick) {
    const AudioClip clip = ramp(1.0);
    for (int i = 1; i <= 20; ++i) frame({voice(clip, i * kDt)});
    const size_t turned = frames();
    // The cursor counts playback, so backwards from 0.21 s in reads 0.79 s into the clip.
    for (int i = 21; i <= 25; ++i) frame({voice(clip, i * kDt, -1.0f)});
    EXPECT_LT(largestStep(turned - 1, frames()), kGlide);
    for (size_t f = turned + kFadeFrames + 1; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * (0.79f - static_cast<float>(f - turned) / kRate), 1e-5f);
}

TEST_F(AudioMixTest, AOneShotLastsItsLengthOverItsPitch) {
    const AudioClip clip = constant(0.5f, 0.05);  // 2400 samples
    for (const float pitch : {1.0f, 2.0f, -2.0f, 0.5f}) {
        AudioMix m(kRate);
        const MixVoice v = voice(clip, 0.0, pitch);
        m.setFrame({&v, 1}, 0.0, false);
        const auto lasts = static_cast<size_t>(2400 / std::abs(pitch));
        std::vector<float> buffer(2 * (lasts - 1));
        m.render(buffer);
        EXPECT_EQ(m.soundingVoices(), 1) << "pitch " << pitch << ", one frame before its end";
        buffer.assign(2 * 2, 0.0f);
        m.render(buffer);
        EXPECT_EQ(m.soundingVoices(), 0) << "pitch " << pitch << ", at its end";
    }
}

struct PanCase {
    float gain, pan, left, right;
};

TEST_F(AudioMixTest, GainAndEqualPowerPanSetEachSide) {
    const float q = std::numbers::pi_v<float> / 8.0f;
    const PanCase cases[] = {
        {1.0f, 0.0f, 0.5f * kCentre, 0.5f * kCentre},
        {0.5f, -1.0f, 0.25f, 0.0f},
        {0.5f, 1.0f, 0.0f, 0.25f},
        {0.8f, 0.5f, 0.4f * std::cos(3 * q), 0.4f * std::sin(3 * q)},
        {0.8f, -0.5f, 0.4f * std::cos(q), 0.4f * std::sin(q)},
        {0.0f, 0.3f, 0.0f, 0.0f},
        {1.7f, -3.0f, 0.5f, 0.0f},  // out of range: clamped
    };
    const AudioClip clip = constant(0.5f);
    for (const PanCase& c : cases) {
        AudioMix m(kRate);
        const MixVoice v = voice(clip, 0.0, 1.0f, true, c.gain, c.pan);
        m.setFrame({&v, 1}, 0.0, false);
        float stereo[2];
        m.render(stereo);
        EXPECT_NEAR(stereo[0], c.left, 1e-5f) << "gain " << c.gain << " pan " << c.pan;
        EXPECT_NEAR(stereo[1], c.right, 1e-5f) << "gain " << c.gain << " pan " << c.pan;
    }
}

TEST_F(AudioMixTest, GainAndPanChangesGlideInsteadOfClicking) {
    const AudioClip clip = constant(0.5f);
    frame({voice(clip, kDt, 1.0f, true, 1.0f, 0.0f)});
    frame({voice(clip, 2 * kDt, 1.0f, true, 0.1f, 1.0f)});
    EXPECT_LT(largestStep(0, frames()), kGlide);
    EXPECT_NEAR(left(frames() - 1), 0.0f, 1e-6f);
    EXPECT_NEAR(right(frames() - 1), 0.05f, 1e-6f);
}

TEST_F(AudioMixTest, AVoiceNoLongerListedFadesOutOverAFewMilliseconds) {
    const AudioClip clip = constant(0.5f);
    frame({voice(clip, kDt, 1.0f, true)});
    const size_t dropped = frames();
    frame({});
    EXPECT_NEAR(left(dropped), 0.5f * kCentre, 0.01f) << "no jump where it leaves";
    for (size_t f = dropped + 1; f < frames(); ++f) ASSERT_LE(left(f), left(f - 1));
    for (size_t f = dropped + kFadeFrames + 1; f < frames(); ++f) ASSERT_EQ(left(f), 0.0f);
    EXPECT_EQ(mix.soundingVoices(), 0);
}

TEST_F(AudioMixTest, AOneShotTheGameSawEndPlaysOutItsLastMomentsUnfaded) {
    const AudioClip clip = ramp(0.1);  // 4800 samples
    // It began a frame before the device started it, so the game sees its end first.
    for (int i = 1; i <= 9; ++i) frame({voice(clip, i * kDt)});
    frame({});
    frame({});
    for (size_t f = 0; f < 4800; ++f) ASSERT_NEAR(left(f), kCentre * static_cast<float>(f) / 4800, 1e-5f);
    for (size_t f = 4800; f < frames(); ++f) ASSERT_EQ(left(f), 0.0f);
}

TEST_F(AudioMixTest, AVoicePickedUpMidWayStartsAtItsCursorAndFadesIn) {
    const AudioClip clip = ramp(1.0);
    frame({voice(clip, 0.5)});
    EXPECT_NEAR(left(0), 0.0f, 1e-6f);
    EXPECT_LT(largestStep(0, frames()), kGlide);
    for (size_t f = kFadeFrames; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * (0.5f + static_cast<float>(f) / kRate), 1e-5f);
}

TEST_F(AudioMixTest, ACursorThatJumpsAheadReSyncsWithACrossfade) {
    const AudioClip clip = ramp(1.0);
    for (int i = 1; i <= 5; ++i) frame({voice(clip, i * kDt)});
    const size_t jump = frames();
    frame({voice(clip, 0.4)});  // 0.35 s on in one frame
    EXPECT_LT(largestStep(jump - 1, frames()), kGlide);
    for (size_t f = jump + kFadeFrames + 1; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * (0.4f + static_cast<float>(f - jump) / kRate), 1e-5f);
}

TEST_F(AudioMixTest, TheDeviceRunningALittleAheadOfTheGameIsLeftAlone) {
    // A short loop, so the device gets further ahead than half of it.
    const AudioClip clip = ramp(0.3);
    // The device plays 12 ms for every 10 ms the game reports: 0.2 s ahead at the end.
    for (int i = 1; i <= 100; ++i) {
        mix.setFrame(std::vector{voice(clip, std::fmod(i * kDt, 0.3), 1.0f, true)}, kDt, false);
        render(576);
        ASSERT_EQ(mix.soundingVoices(), 1);
    }
    for (size_t f = 0; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * static_cast<float>(f % 14400) / 14400, 1e-5f) << "frame " << f;
}

TEST_F(AudioMixTest, ThirtyTwoLoudVoicesStayWithinFullScaleAndKeepTheirShape) {
    const AudioClip clip = sine(220.0f);
    std::vector<MixVoice> loud;
    for (int i = 0; i < 32; ++i) loud.push_back(voice(clip, kDt, 1.0f, true, 1.0f, i % 2 ? -1.0f : 1.0f));
    for (int i = 1; i <= 20; ++i) {
        for (MixVoice& v : loud) v.cursor = i * kDt;
        frame(loud);
    }
    float peak = 0.0f;
    for (size_t f = 0; f < frames(); ++f) {
        const float wave =
            std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * static_cast<float>(f) / kRate);
        for (const float s : {left(f), right(f)}) {
            ASSERT_LE(std::abs(s), 1.0f) << "frame " << f;
            // Never wrapped round: the sum keeps the sign of the wave.
            if (std::abs(wave) > 0.01f) {
                ASSERT_GT(s * wave, 0.0f) << "frame " << f;
            }
            peak = std::max(peak, std::abs(s));
        }
    }
    EXPECT_GT(peak, 0.8f) << "still loud";
    // Turned down rather than squared off: past the attack the output is the wave, scaled.
    float least = 2.0f, most = 0.0f;
    for (size_t f = kRate / 20; f < frames(); ++f) {
        const float wave =
            std::sin(2.0f * std::numbers::pi_v<float> * 220.0f * static_cast<float>(f) / kRate);
        if (std::abs(wave) < 0.2f) continue;
        least = std::min(least, left(f) / wave);
        most = std::max(most, left(f) / wave);
    }
    EXPECT_LT(most / least, 1.1f);

    // Once they stop, a quiet sound comes back at its own level.
    const AudioClip quiet = constant(0.2f);
    for (int i = 1; i <= 100; ++i) frame({voice(quiet, i * kDt, 1.0f, true)});
    EXPECT_NEAR(left(frames() - 1), 0.2f * kCentre, 1e-4f);
}

TEST_F(AudioMixTest, WhilePausedItIsSilentAndResumesWhereItWas) {
    const AudioClip clip = ramp(1.0);
    for (int i = 1; i <= 10; ++i) frame({voice(clip, i * kDt, 1.0f, true)});
    const size_t paused = frames();
    // The window lost focus: the world holds its sounds, the mixer is told to pause.
    for (int i = 0; i < 5; ++i) frame({voice(clip, 10 * kDt, 1.0f, true)}, kDt, true);
    for (size_t f = paused + 1; f < frames(); ++f) ASSERT_LE(std::abs(left(f)), std::abs(left(f - 1)));
    for (size_t f = paused + kFadeFrames + 1; f < frames(); ++f) ASSERT_EQ(left(f), 0.0f);
    EXPECT_EQ(mix.soundingVoices(), 1) << "held, not dropped";

    // It carries on from where the pause's fade left it.
    const size_t resumed = frames();
    const float at = static_cast<float>(paused + kFadeFrames) / kRate;
    frame({voice(clip, 11 * kDt, 1.0f, true)});
    EXPECT_EQ(mix.soundingVoices(), 1);
    for (size_t f = resumed + kFadeFrames; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * (at + static_cast<float>(f - resumed) / kRate), 1e-4f);
}

TEST_F(AudioMixTest, AGamePauseThatListsNothingIsSilentThenPicksTheSoundsUpAgain) {
    const AudioClip clip = ramp(1.0);
    for (int i = 1; i <= 10; ++i) frame({voice(clip, i * kDt, 1.0f, true)});
    const size_t paused = frames();
    for (int i = 0; i < 3; ++i) frame({}, kDt, true);
    for (size_t f = paused + kFadeFrames + 1; f < frames(); ++f) ASSERT_EQ(left(f), 0.0f);
    frame({voice(clip, 10 * kDt, 1.0f, true)}, kDt, true);  // started while paused: silent too
    for (size_t f = paused + kFadeFrames + 1; f < frames(); ++f) ASSERT_EQ(left(f), 0.0f);

    const size_t resumed = frames();
    frame({voice(clip, 10 * kDt, 1.0f, true)});
    for (size_t f = resumed + kFadeFrames; f < frames(); ++f)
        ASSERT_NEAR(left(f), kCentre * (0.1f + static_cast<float>(f - resumed) / kRate), 1e-4f);
}

TEST_F(AudioMixTest, PitchZeroHoldsTheSoundSilentlyUntilItMovesAgain) {
    const AudioClip clip = ramp(1.0);
    for (int i = 1; i <= 10; ++i) frame({voice(clip, i * kDt)});
    for (int i = 0; i < 5; ++i) frame({voice(clip, 10 * kDt, 0.0f)});
    EXPECT_NEAR(left(frames() - 1), 0.0f, 1e-6f);
    EXPECT_EQ(mix.soundingVoices(), 1);
    const size_t moving = frames();
    frame({voice(clip, 11 * kDt)});
    EXPECT_EQ(mix.soundingVoices(), 1) << "the same voice, not a new one";
    EXPECT_LT(largestStep(moving - 1, frames()), kGlide);
}

TEST_F(AudioMixTest, UnplayableVoicesAreSkippedAndExtraOnesAreDropped) {
    const AudioClip clip = constant(0.01f);
    std::vector<MixVoice> voices = {
        voice(AudioClip(), 0.0),
        voice(AudioClip::fromSamples("empty", {}, kRate), 0.0),
        voice(clip, std::nan("")),
        voice(clip, 0.0, std::numeric_limits<float>::infinity()),
        voice(clip, 0.0, 1.0f, false, std::nanf("")),
        voice(clip, 5.0),  // past its end
    };
    frame(voices);
    EXPECT_EQ(mix.soundingVoices(), 0);
    for (const float s : out) ASSERT_EQ(s, 0.0f);

    voices.assign(AudioMix::kMaxVoices + 20, voice(clip, kDt, 1.0f, true));
    frame(voices);
    EXPECT_EQ(mix.soundingVoices(), AudioMix::kMaxVoices);
}

// The engine's own sound timeline fed to the mix frame by frame, as the window does.
TEST(AudioMixWithWorld, SoundsOfASourcePlayOnUnbrokenAndOneShotsJoinThem) {
    resetGlobals();
    World world;
    GameObject& go = world.createObject("Speaker");
    auto* source = go.addComponent<AudioSource>();
    source->clip = ramp(2.0);
    source->loop = true;
    const float dt = 1.0f / 60.0f;
    world.step(dt);
    source->Play();

    AudioMix mix(kRate);
    std::vector<float> out;
    auto step = [&] {
        world.step(dt);
        mix.setFrame(world.service<AudioSystem>().voices(), Time::unscaledDeltaTime(), false);
        const size_t at = out.size();
        out.resize(at + 2 * 800);  // 1/60 s
        mix.render(std::span<float>(out).subspan(at));
    };
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(mix.soundingVoices(), 1);
    for (size_t f = 0; f < out.size() / 2; ++f)
        ASSERT_NEAR(out[2 * f], kCentre * static_cast<float>(f) / (2 * kRate), 1e-5f) << "frame " << f;

    source->PlayOneShot(constant(0.1f, 0.2));
    for (int i = 0; i < 6; ++i) step();
    EXPECT_EQ(mix.soundingVoices(), 2);
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(mix.soundingVoices(), 1) << "the one-shot ended";
    const size_t last = out.size() / 2 - 1;
    EXPECT_NEAR(out[2 * last], kCentre * static_cast<float>(last) / (2 * kRate), 1e-5f)
        << "the looping sound never restarted";
}

}  // namespace
}  // namespace kz
