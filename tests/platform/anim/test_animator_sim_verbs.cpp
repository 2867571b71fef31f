/*
 * Plays short sim scripts against a fixture world and checks the animator verbs by the text they
 * fail with. Both tests go through play(), which loads a fresh world, parses the script, steps
 * once and runs it, so a state set by one script is not seen by the next.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace kz {
namespace {

std::string play(std::string_view text) {
    LogCapture log;
    SimWorld world = SimWorld::load("tests/platform/anim/fixtures/figures.json");
    EXPECT_TRUE(world.ok()) << world.errors();
    const SimScript script = SimScript::parse(text, "anim.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    world.step();
    std::string failure;
    int expectations = 0;
    // The failure text is passed back only when playScript reports false, so a test can search it
    // for the reason.
    return playScript(world, script, log, failure, expectations) ? "" : failure;
}

TEST(AnimatorSimVerbs, ExpectAnimatorComparesTheCurrentState) {
    EXPECT_EQ(play(R"(
        expect animator "Doll" "Away"
        call "Doll" Animator.Play "Look"
        expect animator "Doll" "Look"
        call "Bot" Animator.Play "run"
        expect animator "Bot" "run"
    )"),
              "");
}

TEST(AnimatorSimVerbs, AFailedExpectationSaysTheStateItFound) {
    const std::string failure = play(R"(expect animator "Doll" "Look")");
    EXPECT_NE(failure.find("the state was \"Away\""), std::string::npos) << failure;
    EXPECT_NE(play(R"(expect animator "Wall" "x")").find("the object has no Animator"), std::string::npos);
    EXPECT_NE(play(R"(expect animator "Nobody" "x")").find("no object at that path"), std::string::npos);
}

}  // namespace
}  // namespace kz
