#include "shell/settings_menu.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/localization.h"

namespace {

std::string_view keyOf(kz::AudioChannel channel) {
    return channel == kz::AudioChannel::Music ? Keys::kMusicVolume : Keys::kEffectsVolume;
}

void apply(kz::AudioChannel channel, float volume, kz::Ref<kz::Slider>& slider) {
    kz::AudioListener::setChannelVolume(channel, volume);
    if (slider) slider->SetValueWithoutNotify(volume);
}

void store(kz::AudioChannel channel, float volume, kz::Ref<kz::Slider>& slider) {
    // A slider hands over values in its range; clamp anyway, a scene may give it another.
    const float clamped = std::isfinite(volume) ? kz::Mathf::Clamp01(volume) : SettingsMenu::kDefaultVolume;
    kz::Store::current().setFloat(keyOf(channel), clamped);
    apply(channel, clamped, slider);
}

}  // namespace

float SettingsMenu::storedVolume(kz::AudioChannel channel) {
    const float volume = kz::Store::current().getFloat(keyOf(channel), kDefaultVolume);
    if (std::isfinite(volume)) return kz::Mathf::Clamp01(volume);
    kz::Log::warning("settings", "stored \"" + std::string(keyOf(channel)) + "\" is not a number; using the default");
    return kDefaultVolume;
}

void SettingsMenu::awake() {
    apply(kz::AudioChannel::Music, storedVolume(kz::AudioChannel::Music), musicSlider);
    apply(kz::AudioChannel::Effects, storedVolume(kz::AudioChannel::Effects), effectsSlider);
    showLanguage();
}

void SettingsMenu::update() {
    if (panel && panel->activeInHierarchy()) showLanguage();
}

void SettingsMenu::open() {
    if (panel) panel->setActive(true);
    showLanguage();
}

void SettingsMenu::close() {
    if (panel) panel->setActive(false);
}

void SettingsMenu::setMusic(float volume) {
    store(kz::AudioChannel::Music, volume, musicSlider);
}

void SettingsMenu::setEffects(float volume) {
    store(kz::AudioChannel::Effects, volume, effectsSlider);
}

void SettingsMenu::showLanguage() {
    const Localization* localization = Localization::Instance();
    const bool russian = localization && localization->Language() == GameLanguage::Russian;
    if (russianMark) russianMark->setActive(localization && russian);
    if (englishMark) englishMark->setActive(localization && !russian);
}
