/*
 * Raises real process signals and checks that they become a quit request which ends a playing
 * script. A signal is only noted when it arrives; the later poll turns it into the request, once
 * per signal. The script then stops at a frame boundary and still counts as passed. Handlers last
 * as long as the object that installs them, and the previous ones return afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/app/application.h"
#include "platform/app/quit_signals.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace {

// The window's frame loop in small: a signal arrives after frame 5, and the
// loop polls for it once a frame.
struct QuitRun {
    bool passed = false;
    std::string failure;
    int64_t frames = 0;
    bool logged = false;
};

QuitRun playWithSignal(int signal, const char* text) {
    kz::LogCapture log(false);
    kz::SimWorld world = kz::SimWorld::load("tests/fixtures/loose/sim_verbs.json");
    kz::QuitSignals signals;
    // Raising and polling happen in the same callback, so the request is already there when frame
    // 5 ends and the script gets no sixth frame.
    world.afterFrame = [&] {
        if (world.frames() == 5) std::raise(signal);
        signals.poll();
    };
    const kz::SimScript script = kz::SimScript::parse(text, "test.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    world.step();
    QuitRun run;
    int expectations = 0;
    run.passed = kz::playScript(world, script, log, run.failure, expectations);
    run.frames = world.frames();
    for (const kz::LogEntry& e : log.entries()) run.logged = run.logged || e.message == "after";
    // The callback refers to signals, which is destroyed before world, so it is dropped while both
    // still exist.
    world.afterFrame = nullptr;
    return run;
}

TEST(SimQuit, ASignalEndsAPlayingScriptAtTheNextFrame) {
    for (int signal : {SIGTERM, SIGINT}) {
        for (const char* text :
             {"wait 60\nlog \"after\"\n", "waitUntil 60 active \"Nobody\" true\nlog \"after\"\n",
              "frames 10\nwait 60\nlog \"after\"\n"}) {
            const QuitRun run = playWithSignal(signal, text);
            EXPECT_TRUE(run.passed) << text << run.failure;
            EXPECT_EQ(run.frames, 5) << text;
            EXPECT_FALSE(run.logged) << "the lines after the quit do not run\n" << text;
            EXPECT_TRUE(kz::Application::quitRequested());
            // The quit request is global and outlives the world; the next round must start without
            // it.
            kz::resetGlobals();
        }
    }
}

TEST(SimQuit, WithoutASignalPollAsksNothing) {
    // Must exist before the raise below: without its handler SIGTERM would by default end the test
    // process.
    kz::QuitSignals signals;
    EXPECT_FALSE(signals.poll());
    EXPECT_FALSE(kz::Application::quitRequested());
    std::raise(SIGTERM);
    EXPECT_TRUE(signals.poll());
    EXPECT_FALSE(signals.poll()) << "one signal, one quit request";
    EXPECT_TRUE(kz::Application::quitRequested());
}

// Gone, the handlers give the signal back to the one before (here: ignoring it).
TEST(SimQuit, TheEarlierHandlerComesBack) {
    const auto previous = std::signal(SIGTERM, SIG_IGN);
    { kz::QuitSignals signals; }
    std::raise(SIGTERM);
    {
        kz::QuitSignals signals;
        EXPECT_FALSE(signals.poll()) << "the ignored signal was not noted";
    }
    std::signal(SIGTERM, previous);
}

}  // namespace
