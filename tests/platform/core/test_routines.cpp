/*
 * Pins down when coroutine routines start, resume and end, and what becomes of their locals.
 * Runner offers small routines that note each resume in its ticks, frames and trace, and some hold
 * a LiveToken whose count shows whether their coroutine frame still exists. Each test starts such
 * routines on a behaviour, steps the world by a known frame length and compares frame numbers,
 * token counts and the world's number of active routines. Starting runs a routine up to its first
 * wait before startRoutine returns, and many of the expected values rest on that.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/globals.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"

namespace kz {
namespace {

using test::HookRecorder;
using ::testing::ElementsAre;

// Counts live instances, so a test can see a routine's locals being destroyed.
class LiveToken {
public:
    explicit LiveToken(int& count) : count_(count) { ++count_; }
    ~LiveToken() { --count_; }
    // A copy would not pass through the counting constructor but would still be counted down when
    // destroyed, so copying is ruled out.
    LiveToken(const LiveToken&) = delete;
    LiveToken& operator=(const LiveToken&) = delete;

private:
    int& count_;
};

// A test reads the fields to learn when a routine resumed and how far it got. `alive` must be set
// before starting a routine that makes a LiveToken, because the token dereferences it.
class Runner : public Behaviour {
public:
    std::vector<std::string> trace;
    std::vector<int64_t> frames;  // frame of each resume that a routine records
    int ticks = 0;
    // Set by the test from startRoutine's result, so it is still empty during the first stretch of
    // stopsItself, which runs inside that call.
    RoutineHandle self;

    // Counts LiveTokens held by routines; outside the behaviour so it can be
    // read after the behaviour is gone.
    int* alive = nullptr;

    Routine waitOnce(float seconds) {
        // The token lives in the coroutine frame across the wait, so the count drops when the
        // routine finishes or when its frame is destroyed while suspended.
        LiveToken token(*alive);
        co_await wait(seconds);
        frames.push_back(Time::frameCount());
    }
    Routine waitOnceRealtime(float seconds) {
        co_await waitRealtime(seconds);
        trace.push_back("realtime@" + std::to_string(Time::frameCount()));
    }
    // The frame is recorded after each wait, so a start before frame 1 gives 1, 2, 3 and so on.
    // The last resume also leaves the loop and ends the routine, with no extra frame.
    Routine everyFrame(int times) {
        for (int i = 0; i < times; ++i) {
            co_await nextFrame();
            frames.push_back(Time::frameCount());
        }
    }
    // Ticks forever, every `period` seconds.
    Routine loop(float period) {
        // The loop has no exit, so this token goes only when the routine is ended from outside.
        LiveToken token(*alive);
        for (;;) {
            co_await wait(period);
            ++ticks;
        }
    }
    // The game's periodic tick: a fresh copy of itself at its end.
    Routine periodic(float period) {
        co_await wait(period);
        ++ticks;
        // The new copy starts while this one is on its last statement. Its wait comes first, so it
        // suspends at once; without that, each copy would start the next inside the same call with
        // no end.
        startRoutine(periodic(period));
    }
    Routine periodicEveryFrame() {
        co_await nextFrame();
        ++ticks;
        startRoutine(periodicEveryFrame());
    }
    // Three levels of awaiting, each with its own token: two are alive while the child waits and
    // three while the grandchild does. An awaiting level keeps its locals until the level below is
    // over.
    Routine parent() {
        LiveToken token(*alive);
        trace.push_back("parent begins");
        co_await child();
        trace.push_back("parent ends@" + std::to_string(Time::frameCount()));
    }
    Routine child() {
        LiveToken token(*alive);
        trace.push_back("child begins");
        co_await wait(0.2f);
        co_await grandchild();
        trace.push_back("child ends@" + std::to_string(Time::frameCount()));
    }
    Routine grandchild() {
        LiveToken token(*alive);
        co_await wait(0.3f);
        trace.push_back("grandchild ends@" + std::to_string(Time::frameCount()));
        co_await Routine{};  // an empty routine is already over
    }
    // The first tick happens at the start and the next two on frames 1 and 2, so the stop comes
    // with `ticks` at 3. A running coroutine cannot be destroyed under its own feet, hence the
    // line after stopRoutine still executes and the routine ends at the wait.
    Routine stopsItself() {
        for (;;) {
            ++ticks;
            if (ticks == 3) {
                stopRoutine(self);
                trace.push_back("runs on to its next wait");
            }
            co_await nextFrame();
        }
    }
    // Hiding ends the object's routines, this one included, but only once it suspends. The second
    // trace line must therefore appear and the last one must not.
    Routine hidesItsObject() {
        LiveToken token(*alive);
        co_await nextFrame();
        gameObject().setActive(false);
        trace.push_back("runs on to its next wait");
        co_await wait(0.1f);
        trace.push_back("resumed after hiding");
    }
    // co_return makes this a coroutine although it has no wait, so it is over before startRoutine
    // returns.
    Routine finishesAtOnce() {
        ++ticks;
        co_return;
    }
};

class Routines : public test::WorldTest {
protected:
    // Sets `alive` before a test can start anything. Runners on child objects are made by hand in
    // the tests, as this helper takes no parent, and must set it themselves.
    Runner& runner(const std::string& name = "Runner") {
        auto* r = world.createObject(name).addComponent<Runner>();
        r->alive = &alive;
        return *r;
    }

    int alive = 0;
};

// A wait ends on the first frame whose summed time reaches it: 0.25 s at 0.1 s a frame is short at
// 0.2 and over at 0.3, so frame 3. The rows with 1/60 and 1/3 catch rounding: sixty float
// sixtieths must count as a full second and not slip to frame 61. Zero and negative waits still
// take one frame.
TEST_F(Routines, WaitResumesOnTheFirstFrameItsScaledTimeIsOver) {
    struct Case {
        float dt;
        float seconds;
        int64_t frame;
    };
    const Case cases[] = {
        {0.1f, 0.5f, 5},          {0.1f, 0.25f, 3},         {0.1f, 0.05f, 1}, {0.02f, 1.0f, 50},
        {1.0f / 60.0f, 1.0f, 60}, {1.0f / 60.0f, 0.5f, 30}, {0.1f, 0.0f, 1},  // wait(0) is one frame
        {0.1f, -1.0f, 1},         {1.0f / 3.0f, 2.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.seconds << " at dt " << c.dt);
        world.clear();
        // The table holds absolute frame numbers, so the clock has to start over for each case.
        resetGlobals();
        Runner& r = runner();
        r.startRoutine(r.waitOnce(c.seconds));
        // The bound of 400 steps turns a wait that never ends into a failed comparison instead of
        // a hang.
        for (int i = 0; i < 400 && r.frames.empty(); ++i) world.step(c.dt);
        EXPECT_THAT(r.frames, ElementsAre(c.frame));
    }
}

// The wait of zero seconds is started from an update in frame 2 and is due at once, yet it must
// not resume until frame 3.
TEST_F(Routines, ARoutineNeverResumesInTheFrameItWaitedIn) {
    Runner& r = runner();
    HookRecorder& rec = recorded("Starter");
    rec.on["update"] = [&] {
        if (Time::frameCount() == 2) r.startRoutine(r.waitOnce(0.0f));
    };
    steps(4);
    EXPECT_THAT(r.frames, ElementsAre(3));
}

// Six steps for four waits: the two spare frames would show a resume after the end.
TEST_F(Routines, NextFrameResumesOncePerFrame) {
    Runner& r = runner();
    r.startRoutine(r.everyFrame(4));
    EXPECT_TRUE(r.frames.empty()) << "it runs to its first wait only";
    steps(6);
    EXPECT_THAT(r.frames, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Routines, PausedTimeFreezesScaledWaitsButNotRealtimeOrFrameWaits) {
    Runner& r = runner();
    r.startRoutine(r.waitOnce(1.0f));
    r.startRoutine(r.waitOnceRealtime(1.0f));
    r.startRoutine(r.everyFrame(2));
    // Set before the first step, so the scaled wait has gathered none of its second. After 120
    // frozen frames it needs 60 more at 1/60 s, which gives frame 180, while the realtime wait
    // ends at frame 60.
    Time::setTimeScale(0.0f);
    steps(120);
    EXPECT_THAT(r.trace, ElementsAre("realtime@60"));
    EXPECT_THAT(r.frames, ElementsAre(1, 2)) << "frame waits only";

    Time::setTimeScale(1.0f);
    steps(60);
    EXPECT_THAT(r.frames, ElementsAre(1, 2, 180)) << "the scaled wait starts counting again";
}

// The child's wait ends at frame 2 and only then does the grandchild's begin, so the two add up.
// An awaited routine is part of the one that was started and does not add to the active count.
TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    Runner& r = runner();
    r.startRoutine(r.parent());
    EXPECT_THAT(r.trace, ElementsAre("parent begins", "child begins"));
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(world.routines().activeCount(), 1u) << "one started routine, however deep";
    steps(10, 0.1f);
    // 0.2 s in the child and 0.3 s in the grandchild: done at frame 5, all in one resume.
    EXPECT_THAT(r.trace, ElementsAre("parent begins", "child begins", "grandchild ends@5", "child ends@5",
                                     "parent ends@5"));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

// Two calls of loop() make two coroutines, each with its own handle and its own wait: ten ticks
// each, 20 in all.
TEST_F(Routines, StartedTwiceRunsTwiceSideBySide) {
    Runner& r = runner();
    RoutineHandle first = r.startRoutine(r.loop(0.1f));
    RoutineHandle second = r.startRoutine(r.loop(0.1f));
    EXPECT_NE(first, second);
    steps(10, 0.1f);
    EXPECT_EQ(r.ticks, 20);
    EXPECT_EQ(world.routines().activeCount(), 2u);
    EXPECT_TRUE(r.isRoutineRunning(first));
    EXPECT_TRUE(r.isRoutineRunning(second));
}

// The child object is never hidden itself; its routine ends because its parent was. Ending is
// immediate, outside any step, and showing the parent again brings neither routine back.
TEST_F(Routines, HidingEndsRoutinesForGood) {
    Runner& parent = runner("Parent");
    auto* child = world.createObject("Child", &parent.transform()).addComponent<Runner>();
    child->alive = &alive;
    RoutineHandle handle = parent.startRoutine(parent.loop(0.1f));
    child->startRoutine(child->loop(0.1f));
    steps(3, 0.1f);
    ASSERT_EQ(parent.ticks, 3);

    parent.gameObject().setActive(false);
    EXPECT_EQ(alive, 0) << "ended at once, locals gone";
    EXPECT_EQ(world.routines().activeCount(), 0u);
    EXPECT_FALSE(parent.isRoutineRunning(handle));

    parent.gameObject().setActive(true);
    steps(5, 0.1f);
    EXPECT_EQ(parent.ticks, 3) << "showing again does not resume them";
    EXPECT_EQ(child->ticks, 3);
}

// Three tokens are held at the check: one by the loop and two by the parent chain, whose child is
// still in its 0.2 s wait after 0.1 s.
TEST_F(Routines, DestroyingTheObjectEndsItsRoutinesAtTheEndOfTheFrame) {
    Runner& r = runner();
    r.startRoutine(r.loop(0.1f));
    r.startRoutine(r.parent());
    world.step(0.1f);
    Destroy(&r.gameObject());
    EXPECT_EQ(alive, 3) << "still running until the frame ends";
    world.step(0.1f);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
    Runner& r = runner();
    r.startRoutine(r.loop(0.1f));
    r.setEnabled(false);
    steps(4, 0.1f);
    EXPECT_EQ(r.ticks, 4);
    EXPECT_EQ(world.routines().activeCount(), 1u);
}

TEST_F(Routines, StopByHandleEndsOnlyThatRoutine) {
    Runner& r = runner();
    RoutineHandle stopped = r.startRoutine(r.parent());
    RoutineHandle kept = r.startRoutine(r.loop(0.1f));
    ASSERT_EQ(alive, 3);

    r.stopRoutine(stopped);
    EXPECT_EQ(alive, 1) << "the awaited child's locals go too";
    EXPECT_FALSE(r.isRoutineRunning(stopped));
    EXPECT_TRUE(r.isRoutineRunning(kept));
    // Stopping with a stale handle or an empty one must do nothing.
    r.stopRoutine(stopped);
    r.stopRoutine(RoutineHandle{});

    // A new routine may take the stopped one's slot; the old handle must not reach it.
    RoutineHandle fresh = r.startRoutine(r.loop(0.1f));
    // Makes sure the slot really was reused; otherwise the next stop would prove nothing. With
    // equal indices, a handle needs more than its index to tell the two routines apart.
    EXPECT_EQ(fresh.index, stopped.index);
    r.stopRoutine(stopped);
    EXPECT_TRUE(r.isRoutineRunning(fresh));
    steps(2, 0.1f);
    // Two frames with both the kept and the fresh loop running make four ticks.
    EXPECT_EQ(r.ticks, 4);
    EXPECT_THAT(r.trace, ElementsAre("parent begins", "child begins"));

    r.stopAllRoutines();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

TEST_F(Routines, StopAllLeavesOtherBehavioursRoutines) {
    Runner& a = runner("A");
    Runner& b = runner("B");
    a.startRoutine(a.loop(0.1f));
    b.startRoutine(b.loop(0.1f));
    a.stopAllRoutines();
    steps(2, 0.1f);
    EXPECT_EQ(a.ticks, 0);
    EXPECT_EQ(b.ticks, 2);
}

TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
    Runner& r = runner();
    r.self = r.startRoutine(r.stopsItself());
    steps(10);
    EXPECT_EQ(r.ticks, 3);
    EXPECT_THAT(r.trace, ElementsAre("runs on to its next wait"));
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

// The three steps after showing the object again are longer than its 0.1 s wait, so a routine that
// had survived would write its last trace line.
TEST_F(Routines, ARoutineHidingItsOwnObjectEndsThere) {
    Runner& r = runner();
    r.startRoutine(r.hidesItsObject());
    steps(3, 0.1f);
    EXPECT_FALSE(r.gameObject().activeSelf());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.routines().activeCount(), 0u);
    r.gameObject().setActive(true);
    steps(3, 0.1f);
    EXPECT_THAT(r.trace, ElementsAre("runs on to its next wait"));
}

// The second case is a child that is hidden only through its parent, and it is refused as well.
// Calling loop() merely creates the coroutine; its body, and so its token, starts with
// startRoutine, which is why the count stays at 0.
TEST_F(Routines, StartingOnAHiddenObjectIsRefusedWithAWarning) {
    Runner& parent = runner("Parent");
    auto* child = world.createObject("Child", &parent.transform()).addComponent<Runner>();
    child->alive = &alive;
    parent.gameObject().setActive(false);

    for (Runner* r : {&parent, child}) {
        // Emptied for each runner, so the count of one warning belongs to this start alone.
        captured.clear();
        RoutineHandle h = r->startRoutine(r->loop(0.1f));
        EXPECT_FALSE(h);
        EXPECT_EQ(captured.count(LogLevel::Warning), 1u);
        EXPECT_TRUE(captured.contains("\"" + r->gameObject().name + "\""));
    }
    steps(3, 0.1f);
    EXPECT_EQ(alive, 0) << "the refused routine never ran";
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

// The first step wakes the object so that both hooks will fire. Each tries one start during the
// destruction and gets one warning, two in all, and the later steps must find no routine left
// behind.
TEST_F(Routines, StartingWhileTheObjectIsBeingDestroyedIsRefused) {
    auto* r = world.createObject("Doomed").addComponent<Runner>();
    r->alive = &alive;
    auto* rec = r->gameObject().addComponent<HookRecorder>();
    world.step(0.1f);
    rec->on["onDisable"] = [&] { r->startRoutine(r->loop(0.1f)); };
    rec->on["onDestroy"] = [&] { r->startRoutine(r->loop(0.1f)); };
    Destroy(&r->gameObject());
    world.step(0.1f);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.routines().activeCount(), 0u);
    EXPECT_EQ(captured.count(LogLevel::Warning), 2u);
    steps(3, 0.1f);
}

// The handle comes back after the routine has already finished, so callers must not take it as
// proof that something is running.
TEST_F(Routines, ARoutineThatEndsAtOnceLeavesAStaleHandle) {
    Runner& r = runner();
    RoutineHandle h = r.startRoutine(r.finishesAtOnce());
    EXPECT_EQ(r.ticks, 1);
    EXPECT_FALSE(r.isRoutineRunning(h));
    EXPECT_EQ(world.routines().activeCount(), 0u);
    EXPECT_FALSE(r.startRoutine(Routine{})) << "an empty routine starts nothing";
}

// Each copy must start its wait afresh without losing a frame: 5000 / 6 gives 833 ticks, while one
// frame of drift per tick would give 5000 / 7, or 714.
TEST_F(Routines, APeriodicTickHoldsOneRoutineAndLeaksNothing) {
    struct Case {
        const char* name;
        bool everyFrame;
        int ticks;
    };
    // 5000 frames of 1/60 s: a 0.1 s tick fires every 6th frame.
    const Case cases[] = {{"wait", false, 833}, {"nextFrame", true, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.clear();
        resetGlobals();
        Runner& r = runner();
        r.startRoutine(c.everyFrame ? r.periodicEveryFrame() : r.periodic(0.1f));
        world.step(kFrame);
        // Taken after the first frame as the baseline, so the loop counts from 1 to make 5000
        // frames in total. The peaks are read between steps, when an old copy and its successor no
        // longer overlap.
        const size_t objects = Object::liveCount();
        size_t mostRoutines = 0, mostObjects = 0;
        for (int i = 1; i < 5000; ++i) {
            world.step(kFrame);
            mostRoutines = std::max(mostRoutines, world.routines().activeCount());
            mostObjects = std::max(mostObjects, Object::liveCount());
        }
        EXPECT_EQ(r.ticks, c.ticks);
        EXPECT_EQ(mostRoutines, 1u);
        EXPECT_EQ(world.routines().activeCount(), 1u);
        EXPECT_EQ(mostObjects, objects);
    }
}

}  // namespace
}  // namespace kz
