/*
 * Checks the settings panel and what it controls: music and effects volume, look sensitivity and
 * full screen. Two directions are covered: a widget changes the live value and the store, and a
 * stored value is put back into the live value and the widget when a scene starts. The live values
 * are read through static calls and are not part of a scene, so tests can change them from outside
 * and see whether the next load restores the player's choice. Tables of cases cover stored values
 * that are missing, out of range or not numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/app/player_input.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shell/settings_menu.h"
#include "shell_test.h"

namespace {

// Full paths from the root of the scene. The menu and the series scene are both searched with
// them, so the panel has to sit in the same place in each.
constexpr const char* kMusicSlider = "Canvas/Settings/Panel/Card/Music/Slider";
constexpr const char* kEffectsSlider = "Canvas/Settings/Panel/Card/Effects/Slider";
constexpr const char* kLookSlider = "Canvas/Settings/Panel/Card/Look/Slider";
constexpr const char* kFullScreenToggle = "Canvas/Settings/Panel/Card/FullScreen/Toggle";

// Returns a reference to a component owned by the scene. Fetch it again after a load, as the tests
// do, and do not keep it.
template <class Widget>
Widget& widget(kz::SimWorld& w, std::string_view path) {
    kz::GameObject* go = w.find(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->getComponent<Widget>();
}

// The gain the mixer gives the scene's music now.
float musicGain(kz::SimWorld& w) {
    // Each of the two scenes is known by its own theme, so the first voice playing either clip is
    // taken.
    for (const kz::MixVoice& v : w.world().service<kz::AudioSystem>().voices())
        if (v.clip.name() == "menu_theme" || v.clip.name() == "series_theme") return v.gain;
    ADD_FAILURE() << "no music is playing";
    // ADD_FAILURE does not leave the function, so a value is still needed; a negative one cannot
    // be mistaken for a real gain.
    return -1.0f;
}

// Both scenes with the panel: a slider stores its value, the channel and the music follow, and a load keeps it.
class SettingsPanel : public testing::TestWithParam<const char*> {};

TEST_P(SettingsPanel, ASliderStoresItsVolumeAndTheSceneIsHeardAtItAfterALoad) {
    kz::SimWorld w = shell_test::scene(GetParam());
    w.step(2);
    // Measured before anything is stored, with the channel at full volume. Later gains are
    // compared as a share of it, so the test does not depend on how loud the clip itself is set.
    const float fullGain = musicGain(w);
    EXPECT_GT(fullGain, 0.0f);
    shell_test::call(w, "Canvas/Settings", "SettingsMenu.open");
    w.step();
    // The panel has to be opened and given a step before its sliders count as active.
    ASSERT_TRUE(w.active(kMusicSlider));

    widget<kz::Slider>(w, kMusicSlider).setValue(0.25f);
    widget<kz::Slider>(w, kEffectsSlider).setValue(0.5f);
    widget<kz::Slider>(w, kLookSlider).setValue(2.0f);
    // The store, the channels and the sensitivity are read with no step after the sliders moved,
    // so the changes have to go through at once.
    EXPECT_FLOAT_EQ(w.store().getFloat("settings.music", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(w.store().getFloat("settings.look", -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(kz::PlayerInput::lookSensitivity(), 2.0f);
    EXPECT_FLOAT_EQ(w.store().getFloat("settings.effects", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(kz::AudioListener::channelVolume(kz::AudioChannel::Music), 0.25f);
    EXPECT_FLOAT_EQ(kz::AudioListener::channelVolume(kz::AudioChannel::Effects), 0.5f);
    EXPECT_FLOAT_EQ(musicGain(w), fullGain * 0.25f);

    // Something else turns the channels; the next scene puts back what the player chose.
    kz::AudioListener::setChannelVolume(kz::AudioChannel::Music, 1.0f);
    kz::AudioListener::setChannelVolume(kz::AudioChannel::Effects, 1.0f);
    kz::PlayerInput::setLookSensitivity(1.0f);
    // The world and its store stay the same across the load; only the scene and its widgets are
    // new.
    ASSERT_TRUE(w.loadScene(GetParam())) << w.errors();
    w.step(2);
    EXPECT_FLOAT_EQ(kz::AudioListener::channelVolume(kz::AudioChannel::Music), 0.25f);
    EXPECT_FLOAT_EQ(kz::AudioListener::channelVolume(kz::AudioChannel::Effects), 0.5f);
    EXPECT_FLOAT_EQ(musicGain(w), fullGain * 0.25f);
    EXPECT_FLOAT_EQ(widget<kz::Slider>(w, kMusicSlider).value(), 0.25f);
    EXPECT_FLOAT_EQ(widget<kz::Slider>(w, kEffectsSlider).value(), 0.5f);
    EXPECT_FLOAT_EQ(kz::PlayerInput::lookSensitivity(), 2.0f);
    EXPECT_FLOAT_EQ(widget<kz::Slider>(w, kLookSlider).value(), 2.0f);
}

TEST_P(SettingsPanel, TheFullScreenToggleStoresItsChoiceAndTheNextSceneStartsWithIt) {
    kz::SimWorld w = shell_test::scene(GetParam());
    w.step();
    EXPECT_FALSE(kz::Screen::fullScreen());
    shell_test::call(w, "Canvas/Settings", "SettingsMenu.open");
    w.step();
    ASSERT_TRUE(w.active(kFullScreenToggle));
    EXPECT_FALSE(widget<kz::Toggle>(w, kFullScreenToggle).isOn());

    widget<kz::Toggle>(w, kFullScreenToggle).setIsOn(true);
    EXPECT_TRUE(kz::Screen::fullScreen());
    EXPECT_EQ(w.store().getInt("settings.fullscreen", -1), 1);

    // F11 turns it back behind the panel's back: the toggle shows it, the stored choice stays.
    kz::Screen::setFullScreen(false);
    w.step();
    EXPECT_FALSE(widget<kz::Toggle>(w, kFullScreenToggle).isOn());
    EXPECT_EQ(w.store().getInt("settings.fullscreen", -1), 1);

    // The screen is windowed at this point while the store still holds 1, so full screen can come
    // back only from the stored choice.
    ASSERT_TRUE(w.loadScene(GetParam())) << w.errors();
    w.step();
    EXPECT_TRUE(kz::Screen::fullScreen());
    EXPECT_TRUE(widget<kz::Toggle>(w, kFullScreenToggle).isOn());

    widget<kz::Toggle>(w, kFullScreenToggle).setIsOn(false);
    ASSERT_TRUE(w.loadScene(GetParam())) << w.errors();
    w.step();
    EXPECT_FALSE(kz::Screen::fullScreen());
    EXPECT_EQ(w.store().getInt("settings.fullscreen", -1), 0);
}
// Runs both tests of the suite for each scene, four runs in all.
INSTANTIATE_TEST_SUITE_P(MenuAndSeries, SettingsPanel, testing::Values("menu", "series"));

struct StoredFullScreenCase {
    const char* name;
    bool launchedFull;  // --fullscreen
    int stored;         // -1: absent
    // The state expected after the first step, for the screen and for the toggle alike.
    bool full;
    bool warns;
};
// GoogleTest finds this function by the type of its argument and prints the name of the case in
// place of its raw bytes.
void PrintTo(const StoredFullScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredFullScreen : public testing::TestWithParam<StoredFullScreenCase> {};

TEST_P(StoredFullScreen, OnlyAStoredChoiceOverridesHowTheGameWasLaunched) {
    const StoredFullScreenCase& c = GetParam();
    kz::LogCapture log;
    kz::SimWorld w = shell_test::scene("menu");
    // Stands in for the launch option. It has to come after the scene is built and before the
    // first step, in which the stored choice is applied.
    kz::Screen::setFullScreen(c.launchedFull);
    if (c.stored >= 0) w.store().setInt("settings.fullscreen", c.stored);
    w.step();
    EXPECT_EQ(kz::Screen::fullScreen(), c.full);
    EXPECT_EQ(widget<kz::Toggle>(w, kFullScreenToggle).isOn(), c.full);
    EXPECT_EQ(log.contains("\"settings.fullscreen\" is not 0 or 1"), c.warns);
}
// A stored 0 beats a full-screen launch and a stored 1 beats a windowed one. The 7 is neither, so
// it is reported and the launched state stays. The lambda puts the case name into the test name,
// so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StoredFullScreen,
                         testing::Values(StoredFullScreenCase{"absent_windowed", false, -1, false, false},
                                         StoredFullScreenCase{"absent_launched_full", true, -1, true, false},
                                         StoredFullScreenCase{"off_over_launched_full", true, 0, false,
                                                              false},
                                         StoredFullScreenCase{"on", false, 1, true, false},
                                         StoredFullScreenCase{"out_of_range", true, 7, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredVolumeCase {
    const char* name;
    bool stored;
    // Written to the store only if stored is true.
    float value;
    // Expected both as the channel's volume and as the position of the slider, which must not
    // drift apart.
    float heard;
    bool warns;
};
void PrintTo(const StoredVolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredVolume : public testing::TestWithParam<StoredVolumeCase> {};

TEST_P(StoredVolume, IsBroughtIntoRangeAndABrokenOneFallsBackToFull) {
    const StoredVolumeCase& c = GetParam();
    kz::LogCapture log;
    kz::SimWorld w = shell_test::scene("menu");
    if (c.stored) w.store().setFloat("settings.music", c.value);
    w.step();
    EXPECT_FLOAT_EQ(kz::AudioListener::channelVolume(kz::AudioChannel::Music), c.heard);
    EXPECT_FLOAT_EQ(widget<kz::Slider>(w, kMusicSlider).value(), c.heard);
    EXPECT_EQ(log.contains("\"settings.music\" is not a number"), c.warns);
}
// Numbers outside 0 to 1 are clamped silently: 7 becomes 1 and -1 becomes 0. A stored 0 stays
// silent and is not confused with a missing key, which means full volume. NaN compares false with
// every number, so clamping cannot be relied on to place it; it falls back to 1 with a warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredVolume,
    testing::Values(StoredVolumeCase{"absent", false, 0.0f, 1.0f, false},
                    StoredVolumeCase{"half", true, 0.5f, 0.5f, false},
                    StoredVolumeCase{"silent", true, 0.0f, 0.0f, false},
                    StoredVolumeCase{"above_one", true, 7.0f, 1.0f, false},
                    StoredVolumeCase{"negative", true, -1.0f, 0.0f, false},
                    StoredVolumeCase{"nan", true, std::numeric_limits<float>::quiet_NaN(), 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsPanel, AStoredLookSensitivityOutsideItsRangeIsClamped) {
    kz::SimWorld w = shell_test::scene("menu");
    w.store().setFloat("settings.look", 0.01f);
    w.step();
    // Compared with the constant of the menu, so the test follows if the lower limit is moved.
    EXPECT_FLOAT_EQ(kz::PlayerInput::lookSensitivity(), SettingsMenu::kMinLook);
}

TEST(SettingsPanel, AValueOutsideTheSlidersRangeIsStoredClamped) {
    kz::SimWorld w = shell_test::scene("menu");
    w.step();
    // Calls the handler directly, so the value reaches it without passing through a slider: 3.5
    // has to be brought down to 1 by the handler itself.
    shell_test::call(w, "Canvas/Settings", "SettingsMenu.setEffects", kz::Value(3.5f));
    EXPECT_FLOAT_EQ(w.store().getFloat("settings.effects", -1.0f), 1.0f);
    // Infinity is not treated as a very large volume to clamp; the default is what has to be
    // stored.
    shell_test::call(w, "Canvas/Settings", "SettingsMenu.setEffects", kz::Value(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(w.store().getFloat("settings.effects", -1.0f), SettingsMenu::kDefaultVolume);
}

}  // namespace
