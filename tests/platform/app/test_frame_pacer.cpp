#include <gtest/gtest.h>

#include "platform/app/frame_pacer.h"

namespace {

using kz::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, RateFollowsTheTargetThenTheDisplayThenSixty) {
    struct Case {
        int target;
        bool vSync;
        int displayHz;
        int rate;
    } cases[] = {
        {30, true, 144, 30},                      // a target wins over the sync
        {-1, false, 144, 60},                     // no sync to wait on: the default, whatever the display
        {-1, true, 60, 63},                       // synced: a cap just above the refresh never delays a frame
        {-1, true, 120, 126}, {-1, true, 0, 60},  // no known refresh (offscreen): no sync to wait on
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::frameRate(c.target, c.vSync, c.displayHz), c.rate)
            << c.target << " " << c.vSync << " " << c.displayHz;
}

// The loop as the window runs it: work, then the wait, then the next frame starts when the sleep ends.
struct Loop {
    FramePacer pacer;
    Clock::time_point now{};
    int frames = 0;

    void frame(Clock::duration work, Clock::duration oversleep = {}) {
        now += work;
        now += pacer.wait(now, 60) + oversleep;
        ++frames;
    }
};

TEST(FramePacer, AnEmptySceneRunsSixtyFramesASecondNotThousands) {
    Loop loop;
    const Clock::time_point start = loop.now;
    while (loop.now - start < std::chrono::seconds(10)) loop.frame(microseconds(180));
    EXPECT_NEAR(loop.frames, 600, 1);
}

TEST(FramePacer, OversleepingDoesNotSlowTheRate) {
    Loop loop;
    const Clock::time_point start = loop.now;
    while (loop.now - start < std::chrono::seconds(10)) loop.frame(milliseconds(2), microseconds(900));
    EXPECT_NEAR(loop.frames, 600, 1);
}

TEST(FramePacer, AHeavyFrameIsNotWaitedForAndIsNotMadeUpAfter) {
    FramePacer pacer;
    Clock::time_point now{};
    EXPECT_EQ(pacer.wait(now, 60), Clock::duration::zero());  // the first frame sets the beat
    now += milliseconds(5);
    const Clock::duration wait = pacer.wait(now, 60);
    EXPECT_NEAR(ms(wait), 1000.0 / 60 - 5, 0.01);
    now += wait + milliseconds(40);  // a long frame
    EXPECT_EQ(pacer.wait(now, 60), Clock::duration::zero());
    // The next light frame gets its full period again rather than none.
    now += milliseconds(1);
    EXPECT_NEAR(ms(pacer.wait(now, 60)), 1000.0 / 60 - 1, 0.01);
}

}  // namespace
