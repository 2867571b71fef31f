#pragma once

#include <string_view>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

// The settings panel of the menu and the pause menu: music and effects volume,
// look sensitivity, full screen and the language. It lives on an object that stays shown, so
// the stored settings hold from the scene's first frame whether or not the panel opens.
class SettingsMenu : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> panel;         // scene-set: shown by open, hidden by close
    kz::Ref<kz::Slider> musicSlider;       // scene-set, range 0..1
    kz::Ref<kz::Slider> effectsSlider;     // scene-set, range 0..1
    kz::Ref<kz::Slider> lookSlider;        // scene-set, within kMinLook..kMaxLook
    kz::Ref<kz::Toggle> fullScreenToggle;  // scene-set: shows Screen::fullScreen, F11 included
    kz::Ref<kz::GameObject> russianMark;   // scene-set: shown while Russian is the language
    kz::Ref<kz::GameObject> englishMark;   // scene-set: shown while English is the language

    static constexpr float kDefaultVolume = 1.0f;
    static constexpr float kDefaultLook = 1.0f;
    static constexpr float kMinLook = 0.25f;
    static constexpr float kMaxLook = 3.0f;

    void awake() override;
    void update() override;

    void open();
    void close();
    // Volume in [0, 1]: stored at once and applied to the channel.
    void setMusic(float volume);
    void setEffects(float volume);
    // A multiplier of every look control, in [kMinLook, kMaxLook]: stored at once and applied.
    void setLook(float sensitivity);
    // Stored at once; the window follows at the next frame (nothing to follow without one).
    void setFullScreen(bool on);

    // The stored values, brought into range; the default for a missing or broken value.
    static float storedVolume(kz::AudioChannel channel);
    static float storedLook();

private:
    void showLanguage();
    void showFullScreen();
};
KZ_FIELDS(SettingsMenu, panel, musicSlider, effectsSlider, lookSlider, fullScreenToggle, russianMark,
          englishMark)
KZ_OPS(SettingsMenu, open, close, setMusic, setEffects, setLook, setFullScreen)
