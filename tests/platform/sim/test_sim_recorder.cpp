/*
 * Records a played session as script text and checks that replaying the text reproduces the same
 * final state. The recording starts with a header that restores seed and stored values, followed
 * by the frames and input; the state is compared as dumped JSON. Replays run both directly on a
 * world and through the file-based runner. The remaining tests cover a replay on the wrong scene
 * and text that would break the script's line format.
 */
#include "platform/sim/sim_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/input_system.h"
#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace {

constexpr const char* kScene = "assets/scenes/ui_demo.json";
// The settings button of the UI demo, in screen pixels.
constexpr kz::Vector2 kMenuButton{160.0f, 640.0f};

kz::SimWorld uiDemo(uint64_t seed) {
    kz::SimWorld::Options options;
    options.seed = seed;
    options.scene = kScene;
    return kz::SimWorld(std::move(options));
}

// A window's session as the engine sees it: events between frames of uneven
// lengths, a stick, a resized screen and progress stored before it began.
struct RecordedSession {
    std::string script;
    std::string dump;
};

// Plays the session once and returns both its script and its final dump. Frame lengths differ on
// purpose, so a replay at a fixed step would not match them.
RecordedSession recordSession() {
    kz::LogCapture log(false);
    RecordedSession session;
    kz::SimWorld world = uiDemo(5);
    world.store().setInt("launches", 4);
    world.store().setFloat("volume", 0.3f);
    // The quotes inside the value have to survive being written into a script and parsed back.
    world.store().setString("lang", "ru \"quoted\"");
    std::ostringstream out;
    {
        // Created after the store is filled, so it finds the values above rather than seeing them
        // set. The scope ends it before the text is read.
        kz::SimRecorder recorder(world, out, {kScene, 5});
        kz::InputSystem& input = world.world().service<kz::InputSystem>();
        world.stepBy(0.0171f);
        input.touchDown(3, kMenuButton);
        world.stepBy(0.0213f);
        input.touchUp(3, kMenuButton);
        input.keyDown(kz::KeyCode::Space);
        world.stepBy(0.0137f);
        input.gamepadMove = {0.25f, -1.0f};
        input.mouseMove({100.5f, 200.25f});
        input.mouseButtonDown(kz::MouseButton::Right);
        input.scroll({0.0f, -1.0f});
        world.stepBy(0.05f);
        input.keyUp(kz::KeyCode::Space);
        input.mouseButtonUp(kz::MouseButton::Right);
        input.mouseMoveBy({3.0f, -2.0f});
        input.touchDown(0, {10.0f, 10.0f});
        kz::Screen::setSize(1024, 600);
        world.stepBy(1.0f / 60.0f);
        input.touchCancel(0);
        world.stepBy(0.02f);
    }
    // The tap went through: the settings panel is open.
    EXPECT_TRUE(world.active("Canvas/Panel"));
    session.script = out.str();
    // The added newline matches the dump file that runSim writes, which another test compares with
    // this text in full.
    session.dump = world.dump().toJson(2) + "\n";
    // Screen size is global, so it is put back for the tests that follow.
    kz::Screen::setSize(kz::Screen::kDefaultWidth, kz::Screen::kDefaultHeight);
    return session;
}

TEST(SimRecorder, AReplayEndsInTheStateTheSessionEndedIn) {
    const RecordedSession session = recordSession();
    const kz::SimScript script = kz::SimScript::parse(session.script, "session.sim");
    ASSERT_TRUE(script.ok()) << script.formatErrors() << session.script;
    EXPECT_TRUE(script.startsScene());

    // Another seed and progress of its own: the recording's header puts back the session's.
    kz::LogCapture log(false);
    kz::SimWorld replay = uiDemo(99);
    // A key the session did not have: the dumps match only if the replay removes it.
    replay.store().setInt("stale", 1);
    std::string failure;
    int expectations = 0;
    ASSERT_TRUE(kz::playScript(replay, script, log, failure, expectations)) << failure;
    EXPECT_EQ(replay.dump().toJson(2) + "\n", session.dump);
    kz::Screen::setSize(kz::Screen::kDefaultWidth, kz::Screen::kDefaultHeight);
}

TEST(SimRecorder, KuzdraSimReplaysTheFileToTheSameDump) {
    const RecordedSession session = recordSession();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kz_sim_recorder_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is written out before
    // runSim opens the file.
    std::ofstream(dir / "session.sim") << session.script;
    kz::SimOptions options;
    options.scene = kScene;
    options.seed = 12345;  // the recording's own seed wins
    options.script = dir / "session.sim";
    options.dump = dir / "replay.json";
    options.quiet = true;
    EXPECT_EQ(kz::runSim(options), 0);
    std::ifstream in(dir / "replay.json");
    std::stringstream replayed;
    replayed << in.rdbuf();
    EXPECT_EQ(replayed.str(), session.dump);
    // Turns the global log echo on again after the quiet run.
    kz::Log::setEcho(true);
    kz::Screen::setSize(kz::Screen::kDefaultWidth, kz::Screen::kDefaultHeight);
    std::filesystem::remove_all(dir);
}

TEST(SimRecorder, AReplayOnAnotherSceneStopsAtOnce) {
    const RecordedSession session = recordSession();
    kz::LogCapture log(false);
    kz::SimWorld other = kz::SimWorld::load("tests/fixtures/loose/sim_verbs.json");
    std::string failure;
    int expectations = 0;
    EXPECT_FALSE(kz::playScript(other, kz::SimScript::parse(session.script, "session.sim"), log, failure,
                                expectations));
    EXPECT_NE(failure.find("expect scene \"ui_demo\""), std::string::npos) << failure;
    // The test itself steps no frame, so this one comes from the script, which stops at its scene
    // check without a second.
    EXPECT_EQ(other.frames(), 1);
    kz::Screen::setSize(kz::Screen::kDefaultWidth, kz::Screen::kDefaultHeight);
}

TEST(SimRecorder, StoredTextNoScriptCanHoldIsLeftOutAndSaidSo) {
    kz::LogCapture log(false);
    kz::SimWorld world = uiDemo(1);
    world.store().setString("note", "line\rbreak");
    world.store().setInt("kept", 2);
    std::ostringstream out;
    // No frame is played, so the output holds just what the recorder writes at its start and in
    // finish.
    kz::SimRecorder(world, out, {kScene, 1}).finish();
    const kz::SimScript script = kz::SimScript::parse(out.str(), "session.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    EXPECT_NE(out.str().find("set int \"kept\" 2"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("cannot be written in a script"), std::string::npos) << out.str();
}

TEST(SimRecorder, ASceneNameWithALineBreakStaysInTheComment) {
    kz::LogCapture log(false);
    kz::SimWorld world = uiDemo(1);
    std::ostringstream out;
    // Copied as it is, the name would end its comment line and leave \"wait 60\" as a command of
    // its own.
    kz::SimRecorder(world, out, {"0\nwait 60", 1}).finish();
    const kz::SimScript script = kz::SimScript::parse(out.str(), "session.sim");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    for (const kz::SimCommand& c : script.commands()) EXPECT_NE(c.verb, "wait") << out.str();
}

}  // namespace
