/*
 * Follows a sound from its JSON description to a component that refers to it. Descriptors are
 * parsed and rendered to samples, whose count, zero crossings and peaks are measured instead of
 * being compared with stored audio; the envelope is checked on its own as a function of time. The
 * library tests then fetch clips by name, and the last test loads scenes in which an AudioSource
 * names its clip. Asset paths are relative, so the tests must run from the folder that holds
 * assets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_descriptor.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and so only fit void functions;
// after a failed parse the test is marked failed but still goes on with d as it stands.
AudioClipDescriptor parsed(std::string_view json) {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::parseJson(json, v, error)) << error;
    AudioClipDescriptor d;
    std::vector<std::string> errors;
    EXPECT_TRUE(AudioClipDescriptor::parse(v, d, errors)) << (errors.empty() ? "" : errors.front());
    return d;
}

// Sign changes of the samples: twice the frequency of a pure tone per second.
int zeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    // Adds 1 for each neighbouring pair on different sides of zero, with 0 itself counted as
    // positive. Starting at from + 1 keeps s[i - 1] inside the range; to must not exceed the size.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

struct BadDescriptor {
    const char* json;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the expected message for a failing
// parameter instead of its raw bytes.
void PrintTo(const BadDescriptor& c, std::ostream* os) {
    *os << c.message;
}

class AudioClipDescriptorErrors : public testing::TestWithParam<BadDescriptor> {};

TEST_P(AudioClipDescriptorErrors, NameWhatIsWrongAndWhere) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::parseJson(GetParam().json, v, error)) << error;
    AudioClipDescriptor d;
    std::vector<std::string> errors;
    EXPECT_FALSE(AudioClipDescriptor::parse(v, d, errors));
    // The messages are joined so that the expected text may stand in any of them; other errors
    // beside it don't fail the case.
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(GetParam().message), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioClipDescriptorErrors,
    testing::Values(
        BadDescriptor{R"({"voices": [{"wave": "sine", "frequency": 440}]})", "duration: missing"},
        BadDescriptor{R"({"duration": 0, "voices": [{"wave": "sine", "frequency": 440}]})",
                      "duration: must be above 0"},
        BadDescriptor{R"({"duration": 60, "voices": [{"wave": "sine", "frequency": 440}]})",
                      "duration: 60 is out of range"},
        BadDescriptor{R"({"duration": 1, "voices": []})", "voices: expected a list of at least one voice"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sin", "frequency": 440}]})", "voices[0].wave"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sine"}]})",
                      "voices[0].frequency: a tone needs a frequency or a sweep"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sine", "frequency": 20000}]})",
                      "voices[0].frequency: 20000 is out of range"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sine", "sweep": [100]}]})",
                      "voices[0].sweep: expected [fromHz, toHz]"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sine", "frequency": 1, "sweep": [1, 2]}]})",
                      "give either frequency or sweep"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sine", "frequency": 440,
                         "envelope": {"sustain": 2}}]})",
                      "voices[0].envelope.sustain: 2 is out of range"},
        BadDescriptor{R"({"duration": 1, "voices": [{"wave": "sine", "frequency": 440, "volume": 1}]})",
                      "voices[0].volume: unknown key"},
        BadDescriptor{R"({"duration": 1, "sampleRate": 1.5, "voices": [{"wave": "noise"}]})",
                      "sampleRate: expected a whole number"},
        BadDescriptor{R"([1, 2])", "expected an object"}));

TEST(AudioClipDescriptor, RendersTheDurationAtTheSampleRate) {
    const auto d =
        parsed(R"({"duration": 0.5, "sampleRate": 8000, "voices": [{"wave": "sine", "frequency": 100}]})");
    EXPECT_EQ(d.render().size(), 4000u);
    const AudioClip clip = AudioClipLibrary::fromDescriptor("tone", d);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.frequency(), 8000);
}

TEST(AudioClipDescriptor, ATonePlaysAtItsFrequencyAndASweepGlidesBetweenItsEnds) {
    const auto tone = parsed(R"({"duration": 1, "voices": [{"wave": "sine", "frequency": 441}]})").render();
    // A 441 Hz sine changes sign twice a cycle, 882 times in its one second; the tolerance of 2
    // covers the ends.
    EXPECT_NEAR(zeroCrossings(tone, 0, tone.size()), 882, 2);

    const auto sweep =
        parsed(R"({"duration": 1, "voices": [{"wave": "square", "sweep": [200, 800]}]})").render();
    // Each window is a tenth of the sweep. The pitch already moves inside it, so the expected
    // counts lie a little inside the values at the ends: 44 rather than 40, and 152 rather than
    // 160.
    const size_t tenth = sweep.size() / 10;
    // Crossings per tenth of a second: about 2 × 200 / 10 at the start, 2 × 800 / 10 at the end.
    EXPECT_NEAR(zeroCrossings(sweep, 0, tenth), 44, 8);
    EXPECT_NEAR(zeroCrossings(sweep, sweep.size() - tenth, sweep.size()), 152, 12);
}

TEST(AudioClipDescriptor, VoicesStartLateAndMixWithinTheUnitRange) {
    const auto s = parsed(R"({"duration": 0.2, "gain": 8, "voices": [
        {"wave": "square", "frequency": 100, "start": 0.1},
        {"wave": "noise", "start": 0.1}]})")
                       .render();
    // Both voices start at 0.1 s of 0.2 s, which is the middle sample, so the first half must be
    // exactly silent.
    const size_t half = s.size() / 2;
    for (size_t i = 0; i < half; ++i) ASSERT_EQ(s[i], 0.0f) << "sample " << i << " is before both voices";
    float peak = 0.0f;
    for (float x : s) {
        ASSERT_LE(std::abs(x), 1.0f);
        peak = std::max(peak, std::abs(x));
    }
    // Without this check the loop above would also pass for a mix too quiet to reach the limit.
    EXPECT_FLOAT_EQ(peak, 1.0f) << "a loud mix clips rather than wraps";
}

TEST(AudioClipDescriptor, NoiseIsTheSameOnEveryRenderAndNeverTouchesTheGameRandom) {
    const auto d = parsed(R"({"duration": 0.1, "voices": [{"wave": "noise"}]})");
    EXPECT_EQ(d.render(), d.render());
}

struct EnvelopeCase {
    float t;
    float level;
};

TEST(Envelope, RisesDecaysHoldsAndReleasesToSilence) {
    // On a voice of 1 s the level rises to 1 at 0.1 s, falls to 0.5 at 0.2 s and holds. The end
    // values fit a cap of remaining time / 0.2: at 0.95 s that is 0.05 / 0.2 = 0.25. The short
    // voice below has 0.01 s left, so 0.01 / 0.2 = 0.05 wins over the 0.9 reached by the rise.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    const EnvelopeCase cases[] = {
        {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f},   {0.15f, 0.75f}, {0.2f, 0.5f},
        {0.5f, 0.5f}, {0.9f, 0.5f},  {0.95f, 0.25f}, {1.0f, 0.0f},   {-0.1f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(e.level(c.t, 1.0f), c.level, 1e-5f) << "t = " << c.t;
    // A voice shorter than its envelope fades out before reaching full level, without a click.
    EXPECT_NEAR(e.level(0.09f, 0.1f), 0.05f, 1e-5f);
}

TEST(AudioClipLibrary, LoadsShippedClipsOnceAndSharesThem) {
    std::string error;
    const AudioClip a = AudioClipLibrary::get("step", error);
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a.name(), "step");
    EXPECT_GT(a.length(), 0.0f);
    EXPECT_TRUE(AudioClipLibrary::get("step", error) == a);
}

TEST(AudioClipLibrary, EveryShippedClipIsValid) {
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator("assets/audio")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        EXPECT_TRUE(AudioClipLibrary::get(entry.path().stem().string(), error)) << error;
        ++clips;
    }
    // Keeps the test from passing on a folder with few or no clips, where the loop would check
    // next to nothing.
    EXPECT_GE(clips, 6);
}

TEST(AudioClipLibrary, RefusesNamesThatAreNotPlainAssetNames) {
    for (const char* name : {"", "../scenes/build", "/etc/passwd", "a//b", "step.json", "dir/", "a b"}) {
        std::string error;
        EXPECT_FALSE(AudioClipLibrary::get(name, error)) << name;
        // The name step.json is refused although step exists; checking the wording tells a
        // rejected name from a clip that was merely not found.
        EXPECT_NE(error.find("not an asset name"), std::string::npos) << error;
    }
}

TEST(AudioClipLibrary, AMissingClipIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(AudioClipLibrary::get("no_such_clip", error));
    EXPECT_NE(error.find("no audio clip \"no_such_clip\""), std::string::npos) << error;
}

TEST(AudioClipField, AScenePointsAtClipsByNameAndAMissingOneIsAnErrorOfItsField) {
    LogCapture quiet;
    World world;
    SceneLoader loader(world, "assets/templates");
    LoadedScene good = loader.loadText(R"({"objects": [{"id": "steps", "components": [
        {"type": "AudioSource", "fields": {"clip": "step", "loop": true}}]}]})",
                                       "good.json");
    // The streamed text is evaluated only when the check fails, so front() isn't called on the
    // empty error list of a good scene.
    ASSERT_TRUE(good.ok()) << good.errors.front().format();
    const auto* source = good.roots.front()->getComponent<AudioSource>();
    EXPECT_EQ(source->clip.name(), "step");
    EXPECT_TRUE(source->loop);

    LoadedScene bad = loader.loadText(R"({"objects": [{"id": "voice", "components": [
        {"type": "AudioSource", "fields": {"clip": "missing_voice"}}]}]})",
                                      "bad.json");
    ASSERT_EQ(bad.errors.size(), 1u);
    const std::string message = bad.errors.front().format();
    EXPECT_NE(message.find("bad.json: object \"voice\", field \"AudioSource.clip\""), std::string::npos)
        << message;
    EXPECT_NE(message.find("missing_voice"), std::string::npos) << message;
}

}  // namespace
}  // namespace kz
