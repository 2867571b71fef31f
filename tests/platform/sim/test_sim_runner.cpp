/*
 * Plays short scripts against the demo scene and checks what they did: whether they passed, the
 * failure text, how many expectations were counted and how many frames went by. The tests work on
 * exact frame counts, which hold because a wait is played as fixed steps of 1/60 s. Most go
 * through one helper that parses the text, steps the world once and plays the script. Two tables
 * list commands that must fail with a given reason and field comparisons with their outcome.
 */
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

// A script that starts its own scene is played as it is; any other gets one frame first, so the
// frame counts in these tests begin at 1. A script that fails is returned to the caller, not
// reported, so that tests can expect failure; only a parse error fails the test here.
ScriptRun play(kz::SimWorld& world, std::string_view text) {
    kz::LogCapture log;
    kz::SimScript script = kz::SimScript::parse(text, "test.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    ScriptRun run;
    if (!script.startsScene()) world.step();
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

// An index too big for an int is a scene the build list cannot have, not an abort.
TEST(SimRunner, ASceneIndexBeyondAnIntIsAnError) {
    kz::SimWorld::Options options;
    options.scene = "99999999999999999999";
    kz::SimWorld world(std::move(options));
    EXPECT_FALSE(world.ok());
    EXPECT_NE(world.errors().find("scene index 99999999999999999999 is not in the build list"), std::string::npos)
        << world.errors();
}

TEST(SimRunner, AFailedExpectationNamesTimeLineAndWhatDiffered) {
    kz::SimWorld world = demo();
    // One frame before the script and 60 for the wait make 61 / 60 = 1.017 s. The first
    // expectation finds 2 blinks stored instead of 7 and ends the run, so the second is not
    // counted.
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

// Controller exists and has a Blinker, so the cases after the first fail on the component,
// operation, argument or field and not on the path.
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
    // The starting scene counts as the first load, the load command as the second.
    EXPECT_EQ(world.scenes().loadCount(), 2);
}

TEST(SimRunner, TheSameSeedAndScriptGiveTheSameDump) {
    std::string dumps[2];
    for (std::string& dump : dumps) {
        kz::SimWorld world = demo(42);
        // The waits play 78 and 36 frames. With a blink about every 0.5 s, those near 0.5 and 1.0
        // s come before the reset and only the one near 1.5 s after it, so the stored count ends
        // at 1.
        ScriptRun run = play(world, "wait 1.3\ncall \"Controller\" Blinker.resetCount\nwait 0.6\n");
        ASSERT_TRUE(run.passed) << run.failure;
        dump = world.dump().toJson(2);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_NE(dumps[0].find("\"demoBlinks\": 1"), std::string::npos) << dumps[0];
}

// ---------------------------------------------------------------------------
// waitUntil

TEST(SimWaitUntil, GoesOnAtTheFirstFrameTheConditionHolds) {
    // Where the lamp first goes out, stepped frame by frame.
    int64_t lampOut = 0;
    {
        kz::SimWorld reference = demo();
        reference.step();
        // The cap of 600 frames keeps the loop from running for ever if the lamp stays lit.
        for (int i = 0; i < 600 && reference.active("Turntable/Lamp"); ++i) reference.step();
        lampOut = reference.frames();
    }
    ASSERT_GT(lampOut, 2);
    kz::SimWorld world = demo();
    ScriptRun run = play(world,
                         "waitUntil 2 active \"Turntable/Lamp\" false\n"
                         "expect key \"demoBlinks\" 1\n"
                         "waitUntil 2 key \"demoBlinks\" 2\n"
                         "expect active \"Turntable/Lamp\" true\n");
    EXPECT_TRUE(run.passed) << run.failure;
    // A waitUntil counts as an expectation too, so two of each make 4.
    EXPECT_EQ(run.expectations, 4);
    // The second blink comes as long after the first as the first after the start.
    EXPECT_EQ(world.frames(), 2 * lampOut - 1);
}

TEST(SimWaitUntil, AConditionAlreadyTrueRunsNoFrame) {
    kz::SimWorld world = demo();
    ScriptRun run = play(world,
                         "waitUntil 5 active \"Turntable\" true\n"
                         "waitUntil 0 field \"Controller\" Blinker.interval > 0.4\n");
    EXPECT_TRUE(run.passed) << run.failure;
    // Just the frame that play steps before the script.
    EXPECT_EQ(world.frames(), 1);
}

TEST(SimWaitUntil, ATimeoutFailsNamingTheLineTheTimeAndTheValue) {
    kz::SimWorld world = demo();
    ScriptRun run = play(world,
                         "wait 0.5\n"
                         "waitUntil 1 field \"Turntable\" Spinner.turns >= 1\n"
                         "log \"not reached\"\n");
    EXPECT_FALSE(run.passed);
    EXPECT_EQ(run.failure,
              "test.sim:2: at t=1.517s: waitUntil 1 field \"Turntable\" Spinner.turns >= 1: "
              "not met within 1 s: was 0");
    EXPECT_EQ(world.frames(), 1 + 30 + 60) << "the whole second was played";
}

TEST(SimWaitUntil, AZeroTimeoutChecksOnceLikeAnExpectation) {
    kz::SimWorld world = demo();
    ScriptRun run = play(world, "waitUntil 0 active \"Nobody\" true\n");
    EXPECT_FALSE(run.passed);
    EXPECT_NE(run.failure.find("not met within 0 s: was not active (no object at that path)"),
              std::string::npos)
        << run.failure;
    EXPECT_EQ(world.frames(), 1);
}

TEST(SimWaitUntil, ALoadedSceneIsActiveFromTheNextFrame) {
    // Starts outside the build list so that the engine's own demo is a different scene.
    kz::SimWorld world = kz::SimWorld::load("assets/scenes/ui_demo.json", 1);
    ASSERT_TRUE(world.ok()) << world.errors();
    ScriptRun run = play(world, "load \"demo\"\nwaitUntil 1 scene \"demo\"\n");
    EXPECT_TRUE(run.passed) << run.failure;
    // Frame 1 comes from play; the load command runs no frame itself, and waitUntil needs one more
    // to see the new scene.
    EXPECT_EQ(world.frames(), 2);
}

// Blinker.interval is 0.5 in the demo and Blinker.blinks starts at 0. Values
// within 0.0001 count as equal, so a strict comparison needs more than that.
struct ComparisonCase {
    const char* condition;
    bool holds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; failures then show the condition instead of raw bytes.
void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.condition;
}

class SimFieldComparisons : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(SimFieldComparisons, ExpectAndWaitUntilCompareAlike) {
    const std::string condition = std::string("field \"Controller\" ") + GetParam().condition;
    for (const std::string& line : {"expect " + condition, "waitUntil 0 " + condition}) {
        kz::SimWorld world = demo();
        ScriptRun run = play(world, line);
        EXPECT_EQ(run.passed, GetParam().holds) << line << "\n" << run.failure;
    }
}

// 0.5 is only 0.00005 above 0.49995, within the tolerance, so > fails there while <= holds; 0.6 is
// 0.1 away, so >= 0.6 fails.
INSTANTIATE_TEST_SUITE_P(
    Table, SimFieldComparisons,
    ::testing::Values(
        ComparisonCase{"Blinker.interval > 0.4", true}, ComparisonCase{"Blinker.interval > 0.49995", false},
        ComparisonCase{"Blinker.interval >= 0.50005", true}, ComparisonCase{"Blinker.interval >= 0.6", false},
        ComparisonCase{"Blinker.interval < 0.6", true}, ComparisonCase{"Blinker.interval < 0.50005", false},
        ComparisonCase{"Blinker.interval <= 0.49995", true}, ComparisonCase{"Blinker.interval <= 0.4", false},
        ComparisonCase{"Blinker.interval 0.50005", true}, ComparisonCase{"Blinker.blinks >= 0", true},
        ComparisonCase{"Blinker.blinks > 0", false}, ComparisonCase{"Blinker.blinks < 1", true},
        ComparisonCase{"Blinker.blinks <= -1", false},
        // A field that is not a number is never above or below one.
        ComparisonCase{"Blinker.target > 0", false}, ComparisonCase{"Blinker.target < 0", false}));

}  // namespace
