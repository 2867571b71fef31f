/*
 * Drives AudioSource components through a world stepped in fixed frames and checks which sounds
 * are alive, for how long and how loud. Tests start sounds on a source, or at a point without one,
 * advance the world and then read either the source's own state or the voices listed by the
 * world's AudioSystem. The clips are silent, so results come from timing and voice settings alone.
 * Listener volume, pause and channel volumes are set through static calls, so the fixture resets
 * globals before each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace kz {
namespace {

// At 60 frames a second and pitch 1, a clip lasts its seconds × 60 frames, the sum behind the
// frame counts below.
constexpr float kDt = 1.0f / 60.0f;

// A silent clip of `seconds` at 22050 samples a second.
AudioClip clipOf(float seconds) {
    // The cast drops a part sample: 0.25 s gives 5512 samples rather than 5512.5, so such a clip
    // ends just before its nominal time.
    return AudioClip::fromSamples("test", std::vector<float>(static_cast<size_t>(seconds * 22050), 0.0f),
                                  22050);
}

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override { resetGlobals(); }

    // Steps one frame after adding the component, so the source has been through its first frame
    // before the test touches it. A second call also advances sounds already started by one frame.
    // The world owns the source, so the reference is valid only while its object lives.
    AudioSource& source(float clipSeconds = 0.5f) {
        GameObject& go = world.createObject("Speaker");
        auto* s = go.addComponent<AudioSource>();
        s->clip = clipOf(clipSeconds);
        world.step(kDt);
        return *s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    AudioSystem& audio() { return world.service<AudioSystem>(); }

    World world;
};

struct PitchCase {
    float pitch;
    int frames;  // frames of 1/60 s a 0.5 s clip lasts
};
void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch;
}

class PlaybackLength : public AudioSourceTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(PlaybackLength, IsPlayingEndsAfterTheClipsLengthDividedByItsPitch) {
    AudioSource& s = source(0.5f);
    s.pitch = GetParam().pitch;
    s.Play();
    frames(GetParam().frames - 1);
    EXPECT_TRUE(s.isPlaying()) << "one frame before the end";
    frames(1);
    EXPECT_FALSE(s.isPlaying()) << "at the end";
}

// The frames are 0.5 × 60 divided by the size of the pitch: 2 gives 15 and 0.5 gives 60. The sign
// doesn't matter, so -1 lasts 30 like 1.
INSTANTIATE_TEST_SUITE_P(Table, PlaybackLength,
                         testing::Values(PitchCase{1.0f, 30}, PitchCase{2.0f, 15}, PitchCase{0.5f, 60},
                                         PitchCase{-1.0f, 30}));

TEST_F(AudioSourceTest, APitchOfZeroHoldsTheClipAndALoopNeverEnds) {
    AudioSource& held = source(0.1f);
    held.pitch = 0.0f;
    held.Play();
    AudioSource& looped = source(0.1f);
    looped.loop = true;
    looped.Play();
    frames(120);
    EXPECT_TRUE(held.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_LT(looped.time(), 0.1f) << "a loop starts over";
    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndPauseHoldsThePlace) {
    AudioSource& s = source(1.0f);
    s.Play();
    frames(30);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    frames(60);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f) << "paused time stands still";
    s.UnPause();
    // 30 frames before the pause and 29 after it make 59 of the clip's 60, so it is still playing;
    // a pause that let time pass would have ended it.
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    s.Play();
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(s.playCount(), 2);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndThePlayedClip) {
    AudioSource& s = source(1.0f);
    s.Play();
    s.PlayOneShot(clipOf(0.2f));
    frames(6);
    s.PlayOneShot(clipOf(0.2f), 0.5f);
    EXPECT_EQ(audio().voices().size(), 3u);
    EXPECT_EQ(s.playCount(), 3);
    // The first one-shot lasts 0.2 × 60 = 12 frames and has had 6 + 6 after this call; the second,
    // started 6 frames later, has 6 left.
    frames(6);
    EXPECT_EQ(audio().voices().size(), 2u) << "the first one-shot is over";
    s.Stop();
    EXPECT_FALSE(s.isSounding());
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, AOneShotAloneIsNotPlayingButSounds) {
    AudioSource& s = source();
    s.PlayOneShot(clipOf(0.1f));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isSounding());
    frames(6);
    EXPECT_FALSE(s.isSounding());
}

TEST_F(AudioSourceTest, ADisabledOrHiddenSourcePlaysNothingAndSaysSo) {
    AudioSource& s = source();
    LogCapture log;
    s.setEnabled(false);
    s.Play();
    // Enabled again before the object is hidden, so the second refusal comes from the inactive
    // object alone.
    s.setEnabled(true);
    s.gameObject().setActive(false);
    s.PlayOneShot(clipOf(0.1f));
    EXPECT_EQ(s.playCount(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("\"Speaker\" is disabled or hidden"));
}

TEST_F(AudioSourceTest, HidingTheObjectStopsItsSoundAndPlayOnAwakePlaysWhenShown) {
    AudioSource& s = source();
    s.playOnAwake = true;
    s.Play();
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    frames(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playCount(), 2);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesNoVoiceBehind) {
    AudioSource& s = source();
    s.Play();
    world.destroy(s.gameObject());
    frames(1);
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverySoundAndZeroMutesWithoutStopping) {
    AudioSource& s = source();
    s.volume = 0.8f;
    s.Play();
    AudioListener::setVolume(0.5f);
    // No frame is stepped between the change and this read, so a new volume reaches a voice that
    // is already playing at once: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio().voices().front().gain, 0.4f);
    AudioListener::setVolume(0.0f);
    EXPECT_FLOAT_EQ(audio().voices().front().gain, 0.0f);
    EXPECT_TRUE(s.isPlaying());
    AudioListener::setVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f) << "clamped to [0, 1]";
    s.mute = true;
    EXPECT_FLOAT_EQ(audio().voices().front().gain, 0.0f);
}

TEST_F(AudioSourceTest, ChannelVolumesScaleOnlyTheirOwnSourcesUnderTheMasterVolume) {
    AudioSource& effect = source();
    AudioSource& music = source();
    music.channel = AudioChannel::Music;
    effect.Play();
    music.Play();
    AudioListener::setChannelVolume(AudioChannel::Music, 0.25f);
    AudioListener::setVolume(0.5f);
    AudioSource::PlayClipAtPoint(clipOf(0.5f), {0.0f, 0.0f, 0.0f}, 1.0f);
    AudioListener::setChannelVolume(AudioChannel::Effects, 0.8f);
    // The voices are expected in the order they were started. The effects volume was set after the
    // clip at a point began and still scales it.
    const std::vector<MixVoice> v = audio().voices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].gain, 0.4f) << "effect: master 0.5 x effects 0.8";
    EXPECT_FLOAT_EQ(v[1].gain, 0.125f) << "music: master 0.5 x music 0.25";
    EXPECT_FLOAT_EQ(v[2].gain, 0.4f) << "a clip at a point is an effect";
    AudioListener::setChannelVolume(AudioChannel::Music, -2.0f);
    EXPECT_FLOAT_EQ(AudioListener::channelVolume(AudioChannel::Music), 0.0f) << "clamped to [0, 1]";
    EXPECT_TRUE(music.isPlaying()) << "a silent channel keeps its sounds going";
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySound) {
    AudioSource& s = source();
    s.Play();
    AudioListener::setPause(true);
    frames(60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    AudioListener::setPause(false);
    // These 30 frames are the whole 0.5 s clip, so the 60 held frames must have used up none of
    // it.
    frames(30);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PositionalSoundsFadeWithDistanceAndPanTowardsTheirSide) {
    GameObject& ear = world.createObject("Ear");
    ear.addComponent<AudioListener>();
    AudioSource& s = source(1.0f);
    s.spatialBlend = 1.0f;
    s.minDistance = 2.0f;
    s.transform().setPosition({4.0f, 0.0f, 0.0f});
    s.Play();
    const MixVoice v = audio().voices().front();
    // Full volume reaches out to minDistance 2, and at distance 4 the gain is 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(v.gain, 0.5f) << "twice the full-volume distance: half as loud";
    EXPECT_FLOAT_EQ(v.pan, 1.0f) << "straight to the listener's right";
    s.spatialBlend = 0.0f;
    EXPECT_FLOAT_EQ(audio().voices().front().gain, 1.0f);
}

TEST_F(AudioSourceTest, AClipAtAPointPlaysOnceInRealTimeEvenWhenTheGameIsPaused) {
    Time::setTimeScale(0.0f);
    AudioSource::PlayClipAtPoint(clipOf(0.25f), {0.0f, 0.0f, 10.0f}, 0.7f);
    ASSERT_EQ(audio().voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio().voices().front().gain, 0.7f) << "no listener: no fading";
    frames(14);
    // The clip has had 14 of the 15 frames that 0.25 s lasts; if it followed the time scale of 0,
    // it would still be there after the next one.
    EXPECT_EQ(audio().voices().size(), 1u);
    frames(1);
    EXPECT_TRUE(audio().voices().empty());
}

}  // namespace
}  // namespace kz
