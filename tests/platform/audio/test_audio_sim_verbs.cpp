/*
 * Runs short sim scripts against a fixture scene with speakers and checks the playing and played
 * expectations, both when they hold and in the wording of their failures.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace kz {
namespace {

// Plays a script on the fixture after its first frame; the failure text, or empty when it passed.
std::string play(std::string_view text) {
    LogCapture log;
    SimWorld world = SimWorld::load("tests/platform/audio/fixtures/speakers.json");
    EXPECT_TRUE(world.ok()) << world.errors();
    const SimScript script = SimScript::parse(text, "audio.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    // The script starts after one frame, by which time Music is already playing without any call
    // from the script.
    world.step();
    std::string failure;
    int expectations = 0;
    return playScript(world, script, log, failure, expectations) ? "" : failure;
}

// The played count is of starts, not of current sounds: after wait 1 the Radio has fallen silent,
// yet its count is still 1.
TEST(AudioSimVerbs, PlayingAndPlayedFollowTheSourcesOfAnObject) {
    EXPECT_EQ(play(R"(
        expect playing "Music" true
        expect played "Music" 1
        expect playing "Radio" false
        call "Radio" AudioSource.Play
        expect playing "Radio" true
        expect played "Radio" 1
        wait 1
        expect playing "Radio" false
        expect played "Radio" 1
        expect playing "Music" true
    )"),
              "");
}

struct FailureCase {
    const char* script;
    const char* what;
};

// The last case expects 0 and still fails, so an object without an AudioSource isn't taken for one
// that played nothing.
TEST(AudioSimVerbs, AFailedExpectationSaysWhatWasFound) {
    const FailureCase cases[] = {
        {R"(expect playing "Radio" true)", "nothing was playing"},
        {R"(expect playing "Music" false)", "a sound was playing"},
        {R"(expect played "Music" 3)", "played 1 times"},
        {R"(expect playing "Nobody" true)", "no object at that path"},
        {R"(expect played "Wall" 0)", "the object has no AudioSource"},
    };
    for (const auto& c : cases) {
        const std::string failure = play(c.script);
        EXPECT_NE(failure.find(c.what), std::string::npos) << c.script << " -> " << failure;
    }
}

}  // namespace
}  // namespace kz
