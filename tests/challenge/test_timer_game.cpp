/*
 * Drives the timerGame component through a simulated world and reads the result back from the
 * Minutes and Seconds texts and from timerGame::instance. Most of the tests load the countdown
 * fixture, write a start value, and step one frame before they count ticks. That first frame
 * leaves the clock at its dashes and starts the countdown, so the start must be written before it.
 * The loading test instead builds its scenes from JSON text and inspects the loader's errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "challenge/timer_game.h"
#include "challenge_test.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {

using challenge_test::fixture;
using challenge_test::text;

// Sets the fixture's countdown to `minutes`:`second` before its first frame.
void set(kz::SimWorld& w, int minutes, int second) {
    // The fixture must hold an object named Timer with a timerGame on it, because both lookups are
    // used directly.
    timerGame* timer = w.find("Timer")->getComponent<timerGame>();
    timer->minutes = minutes;
    timer->second = second;
}

std::string clock(const kz::SimWorld& w) {
    return text(w, "Minutes") + ":" + text(w, "Seconds");
}

// Steps just past the next tick of one second.
void tick(kz::SimWorld& w) {
    w.advance(1.0);
}

// The 60 comes from 59*1 + 1, as 1:01 drops straight to 00:59 and then loses one second a tick.
TEST(Countdown, OneMinuteOneSecondRunsOutOnTheSixtiethTick) {
    kz::SimWorld w = fixture("countdown.json");
    set(w, 1, 1);
    w.step();
    EXPECT_EQ(clock(w), "--:--");  // Nothing is written before the first tick
    EXPECT_EQ(timerGame::instance.get(), w.find("Timer")->getComponent<timerGame>());

    // After tick n the clock shows 60 - n seconds, so tick 50 gives 00:10 and tick 51 tests the
    // leading zero.
    std::vector<std::pair<int, std::string>> shown = {
        {1, "00:59"}, {2, "00:58"}, {50, "00:10"}, {51, "00:09"}, {59, "00:01"}};
    // The count carries over from row to row, so the rows must stay in ascending order of tick.
    int ticks = 0;
    for (const auto& [at, expected] : shown) {
        while (ticks < at) {
            tick(w);
            ++ticks;
        }
        EXPECT_EQ(clock(w), expected) << "tick " << at;
        EXPECT_FALSE(timerGame::instance->timerOver) << "tick " << at;
    }
    tick(w);
    EXPECT_EQ(clock(w), "00:00");
    EXPECT_TRUE(timerGame::instance->timerOver);

    // The countdown is over for good.
    w.advance(5.0);
    EXPECT_EQ(clock(w), "00:00");
    // Five more seconds must not push the seconds below zero.
    EXPECT_EQ(timerGame::instance->second, 0);
}

// M minutes and S seconds last 59*M + S ticks: the clock skips M:00 on its way down.
TEST(Countdown, LastsFiftyNineTicksAMinutePlusTheSeconds) {
    for (const auto& [minutes, second] : std::vector<std::pair<int, int>>{{0, 1}, {0, 30}, {2, 5}, {3, 59}}) {
        kz::SimWorld w = fixture("countdown.json");
        set(w, minutes, second);
        w.step();
        const int ticks = 59 * minutes + second;
        // Stops one tick short of the end: 2:05 lasts 59*2 + 5 = 123 ticks, so 122 run here. For
        // 0:01 the loop does not run at all.
        for (int i = 1; i < ticks; ++i) tick(w);
        EXPECT_FALSE(timerGame::instance->timerOver) << minutes << ":" << second;
        tick(w);
        EXPECT_TRUE(timerGame::instance->timerOver) << minutes << ":" << second;
        EXPECT_EQ(clock(w), "00:00");
    }
}

TEST(Countdown, RollsOverFromOneSecondStraightToFiftyNine) {
    kz::SimWorld w = fixture("countdown.json");
    set(w, 2, 2);
    w.step();
    tick(w);
    EXPECT_EQ(clock(w), "02:01");
    tick(w);
    EXPECT_EQ(clock(w), "01:59");
}

TEST(Countdown, AStoppedCountdownKeepsItsLastValue) {
    kz::SimWorld w = fixture("countdown.json");
    set(w, 0, 10);
    w.step();
    tick(w);
    tick(w);
    timerGame::instance->stopTimer = true;
    // Twenty seconds is well past the eight that were left, so a countdown still running would
    // have ended.
    w.advance(20.0);
    EXPECT_EQ(clock(w), "00:08");
    EXPECT_FALSE(timerGame::instance->timerOver);
}

TEST(Countdown, FrozenTimeFreezesTheClock) {
    kz::SimWorld w = fixture("countdown.json");
    set(w, 0, 10);
    w.step();
    // The time scale is global to the run, so it is put back to 1 before the next tick, which must
    // then take exactly one second off the untouched start of 10.
    kz::Time::setTimeScale(0.0f);
    w.advance(5.0);
    kz::Time::setTimeScale(1.0f);
    EXPECT_EQ(clock(w), "--:--");
    tick(w);
    EXPECT_EQ(clock(w), "00:09");
}

// A start that never reaches the time-out is refused when the scene loads, naming the field.
TEST(Countdown, LoadingRefusesAStartThatCannotRunOut) {
    struct Case {
        int minutes, second;
        const char* field;  // empty: the start is good
    };
    // With minutes left, both 0 and a negative second are refused, and 60 is refused even with no
    // minutes. The good rows include both ends of the accepted seconds, 1 and 59.
    const Case cases[] = {{1, 0, "timerGame.second"},
                          {0, 60, "timerGame.second"},
                          {2, -25, "timerGame.second"},
                          {-1, 30, "timerGame.minutes"},
                          {0, 1, ""},
                          {0, 59, ""},
                          {3, 30, ""}};
    for (const Case& c : cases) {
        kz::LogCapture quiet;
        kz::World world;
        kz::SceneLoader loader(world, "assets/templates");
        const std::string json =
            R"({"objects": [{"id": "clock", "components": [{"type": "timerGame", "fields": {)"
            R"("minutes": )" +
            std::to_string(c.minutes) + R"(, "second": )" + std::to_string(c.second) + "}}]}]}";
        const kz::LoadedScene scene = loader.loadText(json, "quest.json");
        const std::string at = std::to_string(c.minutes) + ":" + std::to_string(c.second);
        if (!*c.field) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty error list.
            EXPECT_TRUE(scene.ok()) << at << ": " << scene.errors.front().format();
            continue;
        }
        // An assertion rather than an expectation, since the lines below index the first error.
        ASSERT_EQ(scene.errors.size(), 1u) << at;
        EXPECT_EQ(scene.errors[0].file, "quest.json") << at;
        EXPECT_EQ(scene.errors[0].objectId, "clock") << at;
        EXPECT_EQ(scene.errors[0].field, c.field) << at;
    }
}

// Set from outside the scene (a script), a start out of range is pulled in so that the quest still ends.
TEST(Countdown, AnOutOfRangeStartSetAtRunTimeStillRunsOutWithoutANegativePart) {
    kz::SimWorld w = fixture("countdown.json");
    set(w, 1, 0);
    kz::LogCapture log;
    w.step();
    EXPECT_TRUE(log.contains("cannot run out"));
    // The corrected start lasts 60 ticks, as 1:01 would: 59 here, which leave 00:01, and one more
    // to finish.
    for (int i = 0; i < 59; ++i) {
        tick(w);
        EXPECT_EQ(clock(w).find('-'), std::string::npos) << clock(w);
    }
    EXPECT_EQ(clock(w), "00:01");
    tick(w);
    EXPECT_TRUE(timerGame::instance->timerOver);
    EXPECT_EQ(clock(w), "00:00");
}

}  // namespace
