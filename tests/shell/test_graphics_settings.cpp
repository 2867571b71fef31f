/*
 * Checks how the quality level, the look sensitivity and the target frame rate travel between the
 * store, the user interface and the engine. A level chosen in the menu list or in the panel is
 * stored, selects a preset and marks a label; the panel also sends a draw distance to the cameras
 * through the far check. Most tests build a world, prepare its store, take a first step so that
 * the components start, then call a handler and compare. The preset and the frame rate are static
 * settings, so several tests set them to a wrong value first to prove that the code under test
 * wrote them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/quality_settings.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"
#include "platform/ui/slider.h"
#include "shell/chek_far_cameras.h"
#include "shell/fps_cap.h"
#include "shell/settings.h"
#include "player/first_person_controller.h"
#include "shell_test.h"

namespace {

using shell_test::call;

constexpr const char* kPanelRow = "Canvas/Graphics/Card/Quality";
constexpr const char* kMenuRow = "Canvas/Settings/Panel/Card/Quality/Levels";
constexpr const char* kPanelSlider = "Canvas/Graphics/Card/Look/Slider";
constexpr const char* kLevels[] = {"Low", "Medium", "High", "Ultra"};
// The far clips of a camera and of a follow camera's lens that nothing has set.
constexpr float kUntouched = 1000.0f;
// Taken from a default-built lens instead of being written as a number, so it follows the lens
// type if its default changes.
constexpr float kUntouchedLens = kz::LensSettings{}.farClipPlane;

kz::SimWorld graphics() {
    return shell_test::fixture("graphics.json");
}

// The level labels of a row, one letter each: R red, W white, ? another colour, - no label.
std::string marks(const kz::SimWorld& w, std::string_view row) {
    // Builds one letter per level in the order of kLevels, so "WRWW" means that Medium is marked.
    // A missing object and an object without a text both give '-', which keeps the string at four
    // letters.
    std::string out;
    for (const char* level : kLevels) {
        const kz::GameObject* go = w.find(std::string(row) + "/" + level + "/Label");
        const kz::TextGraphic* label = go ? go->getComponent<kz::TextGraphic>() : nullptr;
        out += !label                               ? '-'
               : label->color == kz::Color::red()   ? 'R'
               : label->color == kz::Color::white() ? 'W'
                                                    : '?';
    }
    return out;
}

kz::Camera& camera(const kz::SimWorld& w, std::string_view path) {
    kz::GameObject* go = w.find(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->getComponent<kz::Camera>();
}

// The far clips of the fixture's main, hidden and template cameras and of the rig's lens.
std::vector<float> farClips(const kz::SimWorld& w) {
    // The order matters to callers that compare with a literal list: three cameras first, the lens
    // of the rig last.
    return {camera(w, "Main Camera").farClipPlane, camera(w, "HiddenCamera").farClipPlane,
            camera(w, "CameraTemplate").farClipPlane,
            w.find("Rig")->getComponent<kz::FollowCamera>()->lens.farClipPlane};
}

std::vector<float> everyCamera(float far) {
    // Four entries, to match the length of farClips; a camera added there needs the count raised
    // here.
    return std::vector<float>(4, far);
}

// Counts the warnings instead of only looking for one, because the tests need to tell a single
// warning from one per call.
int missingFarCheckWarnings(const kz::LogCapture& log) {
    int count = 0;
    for (const kz::LogEntry& e : log.entries())
        if (e.level == kz::LogLevel::Warning && e.message.find("no ChekFarCameras") != std::string::npos)
            ++count;
    return count;
}

kz::Slider& slider(const kz::SimWorld& w) {
    return *w.find(kPanelSlider)->getComponent<kz::Slider>();
}

TEST(GraphicsSettings, WithNoStoredLevelTheMenuListShowsHighWhileThePanelAndTheFarCheckUseMedium) {
    {
        // The block ends the menu's world before the panel's world is built. The menu stored 2,
        // yet the panel starts at 1, so the second world does not read the first one's store.
        kz::SimWorld menu = shell_test::scene("0");
        menu.step();
        EXPECT_EQ(marks(menu, kMenuRow), "WWRW");
        EXPECT_EQ(kz::QualitySettings::level(), 2);
        EXPECT_EQ(menu.store().getInt("quality", -1), 2);
    }
    kz::SimWorld w = graphics();
    w.step();
    EXPECT_EQ(marks(w, kPanelRow), "WRWW");
    EXPECT_EQ(kz::QualitySettings::level(), 1);
    EXPECT_EQ(w.store().getInt("quality", -1), 1);
    // 150 is the distance that belongs to level 1.
    EXPECT_EQ(farClips(w), everyCamera(150.0f));
}

TEST(GraphicsSettings, TheMenuListStoresAndSelectsALevelButLeavesTheDrawDistance) {
    kz::SimWorld w = shell_test::scene("0");
    w.step();
    std::vector<float> before;
    // The distances are collected before and after the call and compared as whole lists, so a
    // changed camera, a missing one or a different order would all fail.
    for (const kz::Camera* c : w.world().findObjectsOfType<kz::Camera>(true))
        before.push_back(c->farClipPlane);
    call(w, "Canvas/Settings", "QualitySett.QualityChange", 0);
    EXPECT_EQ(marks(w, kMenuRow), "RWWW");
    EXPECT_EQ(kz::QualitySettings::level(), 0);
    EXPECT_EQ(w.store().getInt("quality", -1), 0);
    std::vector<float> after;
    for (const kz::Camera* c : w.world().findObjectsOfType<kz::Camera>(true))
        after.push_back(c->farClipPlane);
    EXPECT_EQ(after, before);
}

TEST(GraphicsSettings, UltraInThePanelGivesEveryCameraFar400ThoseShownOrCopiedLaterIncluded) {
    kz::SimWorld w = graphics();
    w.step();
    call(w, "Canvas/Graphics", "Settings.QualitySet", 3);
    EXPECT_EQ(marks(w, kPanelRow), "WWWR");
    EXPECT_EQ(kz::QualitySettings::level(), 3);
    EXPECT_EQ(w.store().getInt("quality", -1), 3);
    EXPECT_EQ(farClips(w), everyCamera(400.0f));

    // Neither camera is touched by a new quality call. The hidden one is shown and the copy made
    // only after the choice, and the step gives their components a chance to change the distance
    // before it is read.
    w.find("HiddenCamera")->setActive(true);
    kz::GameObject* copy = kz::Instantiate(w.find("CameraTemplate"));
    ASSERT_NE(copy, nullptr);
    w.step();
    EXPECT_FLOAT_EQ(camera(w, "HiddenCamera").farClipPlane, 400.0f);
    EXPECT_FLOAT_EQ(copy->getComponent<kz::Camera>()->farClipPlane, 400.0f);
}

TEST(GraphicsSettings, TheNextSceneStartsAtTheStoredLevel) {
    kz::SimWorld w = graphics();
    w.step();
    call(w, "Canvas/Graphics", "Settings.QualitySet", 0);
    // The scene is loaded into the same world, so the store with level 0 carries over to it.
    ASSERT_TRUE(w.loadScene(std::string(shell_test::kFixtures) + "graphics.json")) << w.errors();
    // Moves the preset away from the stored level, so that the 0 read after the step must come
    // from the store and not be left over from the earlier call.
    kz::QualitySettings::setLevel(3);
    w.step();
    EXPECT_EQ(kz::QualitySettings::level(), 0);
    EXPECT_EQ(marks(w, kPanelRow), "RWWW");
    EXPECT_EQ(farClips(w), everyCamera(100.0f));
}

// Levels past the labels still select a preset (clamped) and a distance; below 0 they leave the distances.
TEST(GraphicsSettings, ALevelOutsideTheLabelsMarksNoneAndStillSelectsAClampedPreset) {
    struct Case {
        int level;
        const char* marks;
        int preset;
        float far;
    };
    // Levels 0 and 2 are ordinary and give 100 and 200. Levels 4 and 9 lie past the last label:
    // preset 3, distance 400, no mark. Level -1 selects preset 0 but keeps 150, the distance that
    // the first step set for the default level 1.
    for (const Case c : {Case{0, "RWWW", 0, 100.0f}, Case{2, "WWRW", 2, 200.0f}, Case{4, "WWWW", 3, 400.0f},
                         Case{9, "WWWW", 3, 400.0f}, Case{-1, "WWWW", 0, 150.0f}}) {
        kz::SimWorld w = graphics();
        w.step();
        call(w, "Canvas/Graphics", "Settings.QualitySet", c.level);
        EXPECT_EQ(marks(w, kPanelRow), c.marks) << "level " << c.level;
        EXPECT_EQ(kz::QualitySettings::level(), c.preset) << "level " << c.level;
        // The level is stored as given, not clamped. The fallback of 100 differs from every level
        // in the table, so a missing key cannot pass.
        EXPECT_EQ(w.store().getInt("quality", 100), c.level);
        EXPECT_EQ(farClips(w), everyCamera(c.far)) << "level " << c.level;
    }
}

TEST(GraphicsSettings, AStoredLevelOutsideTheLabelsMarksNoneInTheMenuOrThePanel) {
    struct Case {
        int stored;
        int preset;
    };
    for (const Case c : {Case{7, 3}, Case{-2, 0}}) {
        {
            auto store = kz::Store::openMemory();
            store->setInt("quality", c.stored);
            // The store is filled before it is moved into the world, so the level is already there
            // when the menu first reads it.
            kz::SimWorld menu = shell_test::scene("0", std::move(store));
            menu.step();
            EXPECT_EQ(marks(menu, kMenuRow), "WWWW") << "stored " << c.stored;
            EXPECT_EQ(kz::QualitySettings::level(), c.preset) << "stored " << c.stored;
        }
        kz::SimWorld w = graphics();
        w.store().setInt("quality", c.stored);
        w.step();
        EXPECT_EQ(marks(w, kPanelRow), "WWWW") << "stored " << c.stored;
        EXPECT_EQ(kz::QualitySettings::level(), c.preset) << "stored " << c.stored;
        // A negative stored level sets no distance, and here no earlier level has set one either,
        // so the cameras keep their initial values. That differs from choosing -1 in a running
        // panel, where 150 remains.
        const std::vector<float> far =
            c.stored < 0 ? std::vector<float>{kUntouched, kUntouched, kUntouched, kUntouchedLens}
                         : everyCamera(400.0f);
        EXPECT_EQ(farClips(w), far) << "stored " << c.stored;
    }
}

TEST(GraphicsSettings, TheSliderShowsTheStoredSensitivityWithoutStoringItAndStoresEachMoveAtOnce) {
    {
        kz::SimWorld fresh = graphics();
        fresh.step(2);
        EXPECT_FLOAT_EQ(slider(fresh).value(), 0.4f);
        // Showing the default 0.4 must not write it, or a fresh store could no longer be told from
        // one where the player chose that value.
        EXPECT_FALSE(fresh.store().hasKey("sens0"));
    }
    kz::SimWorld w = graphics();
    w.store().setFloat("sens0", 1.25f);
    w.step();
    EXPECT_FLOAT_EQ(slider(w).value(), 1.25f);
    slider(w).setValue(0.7f);
    // No step lies between the move and the read, so the slider's change must reach the store
    // within the call itself.
    EXPECT_FLOAT_EQ(w.store().getFloat("sens0", -1.0f), 0.7f);
    slider(w).setValue(1.9f);
    EXPECT_FLOAT_EQ(w.store().getFloat("sens0", -1.0f), 1.9f);
    kz::LogCapture log;
    // Calls the handler directly, bypassing the slider. The stored 1.9 must survive and the
    // refusal must be logged.
    call(w, "Canvas/Graphics", "Settings.sensCamera", kz::Value(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FLOAT_EQ(w.store().getFloat("sens0", -1.0f), 1.9f) << "a script's NaN is not stored";
    EXPECT_TRUE(log.contains("not a number"));
}

TEST(GraphicsSettings, WithoutAFarCheckThePanelWarnsOnceAndStillSelectsThePreset) {
    // The capture starts before the load and covers both calls, so the single warning is counted
    // over the whole life of the scene.
    kz::LogCapture log;
    kz::SimWorld w = shell_test::fixture("graphics_without_far_check.json");
    w.step();
    call(w, "Canvas/Graphics", "Settings.QualitySet", 0);
    call(w, "Canvas/Graphics", "Settings.QualitySet", 3);
    EXPECT_EQ(kz::QualitySettings::level(), 3);
    // With no far check to pass the distance on, the camera keeps 1000 although the preset did
    // change to 3.
    EXPECT_FLOAT_EQ(camera(w, "Main Camera").farClipPlane, kUntouched);
    EXPECT_EQ(missingFarCheckWarnings(log), 1);
}

TEST(GraphicsSettings, DestroyedCamerasAndADestroyedFarCheckAreSkipped) {
    kz::SimWorld w = graphics();
    w.step();
    w.world().destroy(*w.find("HiddenCamera"));
    w.step();
    // The far check ran while the hidden camera still existed, so this call would reach a dead
    // object if destroyed cameras were not skipped.
    call(w, "Canvas/Graphics", "Settings.QualitySet", 0);
    EXPECT_FLOAT_EQ(camera(w, "Main Camera").farClipPlane, 100.0f);

    w.world().destroy(*w.find("FarCheck"));
    w.step();
    // The static reference must read as empty once its object is destroyed, since the panel's next
    // call depends on it.
    EXPECT_FALSE(ChekFarCameras::instance);
    kz::LogCapture log;
    call(w, "Canvas/Graphics", "Settings.QualitySet", 3);
    EXPECT_EQ(kz::QualitySettings::level(), 3);
    // The distance stays at 100 from the previous call: the preset moves to 3, but nothing is left
    // to hand out 400.
    EXPECT_FLOAT_EQ(camera(w, "Main Camera").farClipPlane, 100.0f);
    EXPECT_EQ(missingFarCheckWarnings(log), 1);
}

TEST(FrameRate, TheTargetHoldsItsRateEveryFrameOverTheCapAndThePanel) {
    kz::SimWorld w = shell_test::fixture("frame_rate.json");
    w.step();
    EXPECT_EQ(kz::Application::targetFrameRate(), 30);
    // An outside change to 120 lasts only until the next step, which shows that the rate is
    // applied repeatedly and not just at the start.
    kz::Application::setTargetFrameRate(120);
    w.step();
    EXPECT_EQ(kz::Application::targetFrameRate(), 30);

    kz::SimWorld panel = graphics();
    // Without this the 30 left by the first world could pass for the panel's own setting.
    kz::Application::setTargetFrameRate(120);
    panel.step();
    EXPECT_EQ(kz::Application::targetFrameRate(), Settings::kFrameRate);
}

TEST(FrameRate, TheCapAloneSets120WithoutVerticalSync) {
    kz::World world;
    // Turned on first, so that finding it off afterwards proves the component did it.
    kz::Application::setVSync(true);
    world.createObject("Cap").addComponent<FPSCap>();
    world.step(1.0f / 60.0f);
    EXPECT_EQ(kz::Application::targetFrameRate(), 120);
    EXPECT_FALSE(kz::Application::vSync());
}

TEST(FrameRate, ARateOfZeroOrLessIsRefusedWhenTheSceneLoads) {
    // 1 is the smallest rate accepted here; 0 and -30 are refused.
    for (int rate : {0, -30, 1, 60}) {
        kz::LogCapture quiet;
        kz::World world;
        kz::SceneLoader loader(world, "assets/templates");
        // The number is spliced between two raw string pieces, so the closing brackets in the
        // second must match those opened in the first.
        const kz::LoadedScene scene = loader.loadText(
            R"({"objects": [{"id": "target", "components": [{"type": "targFramerate", "fields": {"framerate": )" +
                std::to_string(rate) + "}}]}]}",
            "rate.json");
        if (rate > 0) {
            EXPECT_TRUE(scene.ok()) << rate;
            continue;
        }
        ASSERT_EQ(scene.errors.size(), 1u) << rate;
        // The single error names both the object and the field, which lets whoever wrote the scene
        // find the bad value.
        EXPECT_EQ(scene.errors[0].objectId, "target");
        EXPECT_EQ(scene.errors[0].field, "targFramerate.framerate");
    }
}

}  // namespace

TEST(GraphicsSettings, TheSliderHandsTheNewSensitivityToTheScenesControllerWithoutARestart) {
    kz::SimWorld w = graphics();
    // The player is added before the first step, so it already exists when the panel starts and
    // looks for a controller.
    auto* player = w.world().createObject("Player").addComponent<FirstPersonController>();
    w.step();
    EXPECT_EQ(w.find("Canvas/Graphics")->getComponent<Settings>()->controller.get(), player);
    slider(w).setValue(0.9f);
    // Read without a step in between: the handler passes the value to the controller directly.
    EXPECT_FLOAT_EQ(player->RotationSpeed, 0.9f);
    EXPECT_FLOAT_EQ(player->RotationShoot, 0.0f) << "nothing stores the aiming sensitivity";
}
