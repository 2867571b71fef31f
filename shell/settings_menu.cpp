/*
 * Keeps volumes, look sensitivity and full screen in the store and applies them to audio, input
 * and the window. awake applies the stored values and then fills the widgets. Later, a volume or
 * look setter brings the value into range, stores it, corrects the slider and applies the result.
 * Full screen and language can change elsewhere, so update shows them anew while the panel is
 * active.
 */
#include "shell/settings_menu.h"

#include <cmath>
#include <string>

#include "platform/app/player_input.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/localization.h"

namespace {

// Key, default and allowed range of one float setting, so that loading and saving follow the same
// rule.
struct Setting {
    std::string_view key;
    float fallback;
    float min;
    float max;
};

constexpr Setting kMusic{Keys::kMusicVolume, SettingsMenu::kDefaultVolume, 0.0f, 1.0f};
constexpr Setting kEffects{Keys::kEffectsVolume, SettingsMenu::kDefaultVolume, 0.0f, 1.0f};
constexpr Setting kLook{Keys::kLookScale, SettingsMenu::kDefaultLook, SettingsMenu::kMinLook,
                        SettingsMenu::kMaxLook};

// Any channel other than Music gets the effects setting.
const Setting& settingOf(kz::AudioChannel channel) {
    return channel == kz::AudioChannel::Music ? kMusic : kEffects;
}

// Not a number (a broken store, a scene handing over nonsense) is the default.
float sanitized(const Setting& s, float value) {
    // The finite test comes first because comparisons with NaN are false and a clamp could let it
    // through. For look, 5 becomes 3 and 0.1 becomes 0.25, but infinity becomes the default 1, not
    // the maximum.
    return std::isfinite(value) ? kz::Mathf::Clamp(value, s.min, s.max) : s.fallback;
}

float stored(const Setting& s) {
    // The raw value is kept for the warning, since sanitized hides what was wrong. Only the
    // returned value is corrected; the store is not rewritten.
    const float value = kz::Store::current().getFloat(s.key, s.fallback);
    if (!std::isfinite(value))
        kz::Log::warning("settings",
                         "stored \"" + std::string(s.key) + "\" is not a number; using the default");
    return sanitized(s, value);
}

void show(kz::Ref<kz::Slider>& slider, float value) {
    // Silent, so that a slider corrected from within a setter does not report another change.
    if (slider) slider->SetValueWithoutNotify(value);
}

// Stores a value the player chose and returns it as applied.
float store(const Setting& s, float value, kz::Ref<kz::Slider>& slider) {
    // The store, the slider and the caller all get this one value: a volume of 1.5 ends up as 1 in
    // all three.
    const float applied = sanitized(s, value);
    kz::Store::current().setFloat(s.key, applied);
    show(slider, applied);
    return applied;
}

// Only a choice the player made overrides how the game was launched (--fullscreen).
void applyStoredFullScreen() {
    const kz::Store& store = kz::Store::current();
    if (!store.hasKey(Keys::kFullScreen)) return;
    const int value = store.getInt(Keys::kFullScreen, -1);
    if (value != 0 && value != 1) {
        kz::Log::warning("settings",
                         "stored \"" + std::string(Keys::kFullScreen) + "\" is not 0 or 1; left as launched");
        return;
    }
    kz::Screen::setFullScreen(value == 1);
}

}  // namespace

float SettingsMenu::storedVolume(kz::AudioChannel channel) {
    return stored(settingOf(channel));
}

float SettingsMenu::storedLook() {
    return stored(kLook);
}

void SettingsMenu::awake() {
    const float music = storedVolume(kz::AudioChannel::Music);
    const float effects = storedVolume(kz::AudioChannel::Effects);
    const float look = storedLook();
    kz::AudioListener::setChannelVolume(kz::AudioChannel::Music, music);
    kz::AudioListener::setChannelVolume(kz::AudioChannel::Effects, effects);
    kz::PlayerInput::setLookSensitivity(look);
    applyStoredFullScreen();
    show(musicSlider, music);
    show(effectsSlider, effects);
    show(lookSlider, look);
    showFullScreen();
    showLanguage();
}

void SettingsMenu::update() {
    // This object stays shown while the panel is hidden, so update has to test the panel itself.
    if (!panel || !panel->activeInHierarchy()) return;
    showFullScreen();
    showLanguage();
}

void SettingsMenu::open() {
    if (panel) panel->setActive(true);
    // Filled at once, without waiting for the next update.
    showFullScreen();
    showLanguage();
}

void SettingsMenu::close() {
    if (panel) panel->setActive(false);
}

void SettingsMenu::setMusic(float volume) {
    kz::AudioListener::setChannelVolume(kz::AudioChannel::Music, store(kMusic, volume, musicSlider));
}

void SettingsMenu::setEffects(float volume) {
    kz::AudioListener::setChannelVolume(kz::AudioChannel::Effects, store(kEffects, volume, effectsSlider));
}

void SettingsMenu::setLook(float sensitivity) {
    kz::PlayerInput::setLookSensitivity(store(kLook, sensitivity, lookSlider));
}

void SettingsMenu::setFullScreen(bool on) {
    // The store records the player's choice, not the outcome; the toggle is filled from Screen
    // instead.
    kz::Store::current().setInt(Keys::kFullScreen, on ? 1 : 0);
    kz::Screen::setFullScreen(on);
}

// F11 or a window that refused changes Screen behind the panel's back.
void SettingsMenu::showFullScreen() {
    if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(kz::Screen::fullScreen());
}

void SettingsMenu::showLanguage() {
    const Localization* localization = Localization::Instance();
    const bool russian = localization && localization->Language() == GameLanguage::Russian;
    // Both lines test localization, so without one neither mark is shown; russian alone would be
    // false and pass for English.
    if (russianMark) russianMark->setActive(localization && russian);
    if (englishMark) englishMark->setActive(localization && !russian);
}
