#include <gtest/gtest.h>

#include "demo/blinker.h"
#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace {

struct ScriptRun {
    bool passed;
    std::string failure;
    int expectations = 0;
};

ScriptRun play(kz::SimWorld& world, std::string_view text) {
    kz::LogCapture log;
    kz::SimScript script = kz::SimScript::parse(text, "test.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    ScriptRun run;
    world.step();
    run.passed = kz::playScript(world, script, log, run.failure, run.expectations);
    return run;
}

kz::SimWorld demo(uint64_t seed = 1) {
    kz::SimWorld::Options options;
    options.seed = seed;
    options.scene = "demo";
    return kz::SimWorld(std::move(options));
}

TEST(SimRunner, TheDemoPlaythroughPasses) {
    kz::LogCapture log;
    kz::SimWorld world = demo();
    ASSERT_TRUE(world.ok()) << world.errors();
    kz::SimScript script = kz::SimScript::load("tests/sim/demo.sim");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    std::string failure;
    int expectations = 0;
    world.step();
    EXPECT_TRUE(kz::playScript(world, script, log, failure, expectations)) << failure;
    EXPECT_GT(expectations, 5);
}

TEST(SimRunner, AFailedExpectationNamesTimeLineAndWhatDiffered) {
    kz::SimWorld world = demo();
    ScriptRun run = play(world, "wait 1\nexpect key \"demoBlinks\" 7\nexpect key \"never\" 1\n");
    EXPECT_FALSE(run.passed);
    EXPECT_NE(run.failure.find("test.sim:2"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("t=1.017s"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("stored int 2"), std::string::npos) << run.failure;
    EXPECT_EQ(run.expectations, 1) << "stops at the first failure";
}

struct CallCase {
    const char* line;
    const char* message;
};

class SimCallErrors : public ::testing::TestWithParam<CallCase> {};

TEST_P(SimCallErrors, FailTheRunWithAReason) {
    kz::SimWorld world = demo();
    ScriptRun run = play(world, GetParam().line);
    EXPECT_FALSE(run.passed);
    EXPECT_NE(run.failure.find(GetParam().message), std::string::npos) << run.failure;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimCallErrors,
    ::testing::Values(CallCase{"call \"Nobody\" Blinker.resetCount", "no object at \"Nobody\""},
                      CallCase{"call \"Controller\" Spinner.update", "has no Spinner"},
                      CallCase{"call \"Controller\" Blinker.blink", "no operation \"blink\""},
                      CallCase{"call \"Controller\" Blinker.resetCount 3", "takes no argument"},
                      CallCase{"expect field \"Controller\" Blinker.speed 1", "no field \"speed\""},
                      CallCase{"tap \"Controller\"", "has no RectTransform"}));

TEST(SimRunner, StoreAndSceneCommandsTakeEffect) {
    kz::SimWorld world = demo();
    ScriptRun run = play(world,
                         "set int \"a\" 3\nset float \"b\" 0.5\nset string \"c\" \"hi\"\n"
                         "expect key \"a\" 3\nexpect key \"b\" 0.5\nexpect key \"c\" \"hi\"\n"
                         "delete key \"a\"\nexpect nokey \"a\"\ndelete all\nexpect nokey \"c\"\n"
                         "load \"demo\"\nframes 1\nexpect scene \"demo\"\n"
                         "log \"marker\"\nexpect log \"marker\"\nexpect nolog \"nothing like this\"\n");
    EXPECT_TRUE(run.passed) << run.failure;
    EXPECT_EQ(world.scenes().loadCount(), 2);
}

TEST(SimRunner, TheSameSeedAndScriptGiveTheSameDump) {
    std::string dumps[2];
    for (std::string& dump : dumps) {
        kz::SimWorld world = demo(42);
        ScriptRun run = play(world, "wait 1.3\ncall \"Controller\" Blinker.resetCount\nwait 0.6\n");
        ASSERT_TRUE(run.passed) << run.failure;
        dump = world.dump().toJson(2);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_NE(dumps[0].find("\"demoBlinks\": 1"), std::string::npos) << dumps[0];
}

}  // namespace
