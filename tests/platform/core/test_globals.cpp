// One reset for the process-wide state, so no test or sim run inherits another's.
#include "platform/core/globals.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace kz {
namespace {

TEST(ResetGlobals, PutsClocksRandomStreamAndLayerNamesBackAsAtStart) {
    {
        World world;
        Time::setFixedDeltaTime(0.05f);
        Time::setTimeScale(0.5f);
        // Stepping moves the clocks, so the zero checks below have something to undo.
        world.step(0.1f);
    }
    Random::InitState(42);
    // Drawing a number moves the stream on, so restoring the seed value alone would not be enough.
    Random::next();
    Layers::setName(8, "Enemy");

    resetGlobals();

    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Random::seed(), 0u);
    // Compares the first number after the reset with the first one after an explicit seed of 0.
    const uint32_t first = Random::next();
    Random::InitState(0);
    EXPECT_EQ(first, Random::next()) << "the stream restarts at seed 0";
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
    EXPECT_EQ(Layers::LayerToName(8), "");
    EXPECT_EQ(Layers::NameToLayer("UI"), 5) << "built-in names survive";
}

// The registered resets capture nothing and report through this string.
std::string gCalls;

TEST(ResetGlobals, RunsEveryRegisteredResetInRegistrationOrderEachTime) {
    // A static initializer runs once per process, so repeating the test does not register the pair
    // again. && evaluates left to right, which fixes the order as a, then b.
    static const bool registered = registerGlobalReset([] { gCalls += 'a'; }) &&
                                   registerGlobalReset([] { gCalls += 'b'; });
    ASSERT_TRUE(registered);
    gCalls.clear();
    resetGlobals();
    resetGlobals();
    EXPECT_EQ(gCalls, "abab");
}

}  // namespace
}  // namespace kz
