/*
 * Ties the look sliders to the tuner's settings and to a key-value store. Initialize drops earlier
 * listeners, gives each slider its range and value, lets Load lay the stored values over them and
 * pass the result to the tuner, and only then adds the listeners. From then on a slider's move
 * runs its Change method, which updates the tuner and saves the sliders. _saver doubles as the
 * mark that Initialize has run.
 */
#include "player/trevik/sensivity_setup.h"

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "player/trevik/player_input_tuner.h"
#include "player/trevik/player_prefs_saver.h"

namespace Trevik {

namespace {
// These strings are the names the values are stored under, odd spelling included; after a rename,
// values saved under the old key would no longer be read.
constexpr const char* kSensivityKey = "sensivitySlider";
constexpr const char* kHorizontalKey = "cameraSpeedSmoothHorizontalSlider";
constexpr const char* kVerticalKey = "cameraSpeedSmoothVerticalSlider";

// Loading must not raise the slider's events: the scene's own calls on them
// would run, and a listener would write back what was just read.
void setQuietly(const kz::Ref<kz::Slider>& slider, float value) {
    if (kz::Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}
}  // namespace

void SensivitySetup::Initialize(PlayerInputTuner* playerInputTuner, const std::string& owner) {
    // Takes off the listeners of an earlier call, so that none is bound while the sliders are
    // refilled below.
    Release();
    _playerInputTuner = playerInputTuner;
    _saver = std::make_unique<PlayerPrefsSaver>("SensivitySetup");
    std::string unset;
    // With the first and third sliders unset, the text becomes "sensivitySetup.sensivitySlider,
    // sensivitySetup.cameraSpeedSmoothVerticalSlider".
    for (const auto& [name, slider] :
         {std::pair{"sensivitySlider", &sensivitySlider},
          std::pair{"cameraSpeedSmoothHorizontalSlider", &cameraSpeedSmoothHorizontalSlider},
          std::pair{"cameraSpeedSmoothVerticalSlider", &cameraSpeedSmoothVerticalSlider}})
        if (!*slider) unset += (unset.empty() ? "sensivitySetup." : ", sensivitySetup.") + std::string(name);
    if (!unset.empty())
        kz::Log::warning("Trevik", owner + ": " + unset + " not set; that value keeps the scene's");
    // Without a tuner no listener is added, but _saver is already set, so Load and Save still move
    // values between the sliders and the store.
    if (!playerInputTuner) return;
    const SensitiveData& data = playerInputTuner->SensitiveData;
    const struct {
        const kz::Ref<kz::Slider>& slider;
        float max;
        float value;
        void (SensivitySetup::*change)(float);
    } bindings[] = {
        {sensivitySlider, SensitiveData::MaxSensitivity, data.Sensitivity, &SensivitySetup::ChangeSensivity},
        {cameraSpeedSmoothHorizontalSlider, SensitiveData::MaxRotateSpeedSmooth,
         data.RotateSpeedSmoothHorizontal, &SensivitySetup::ChangeCameraSpeedSmoothHorizontal},
        {cameraSpeedSmoothVerticalSlider, SensitiveData::MaxRotateSpeedSmooth, data.RotateSpeedSmoothVertical,
         &SensivitySetup::ChangeCameraSpeedSmoothVertical},
    };
    for (const auto& b : bindings)
        if (kz::Slider* s = b.slider.get()) {
            // The maximum comes before the value, so that a value such as 15 is not set against a
            // smaller maximum left from the scene.
            s->setMaxValue(b.max);
            s->SetValueWithoutNotify(b.value);
        }
    Load();
    // Bound last, so that filling the sliders writes nothing back.
    for (const auto& b : bindings)
        if (kz::Slider* s = b.slider.get()) s->onValueChanged.AddListener(this, b.change);
}

void SensivitySetup::Release() {
    const auto unbind = [this](const kz::Ref<kz::Slider>& slider, void (SensivitySetup::*change)(float)) {
        if (kz::Slider* s = slider.get()) s->onValueChanged.RemoveListener(this, change);
    };
    // No saver means Initialize has not run and there is nothing to unbind. The saver itself is
    // kept, so Load and Save go on working after a release.
    if (!_saver) return;
    unbind(sensivitySlider, &SensivitySetup::ChangeSensivity);
    unbind(cameraSpeedSmoothHorizontalSlider, &SensivitySetup::ChangeCameraSpeedSmoothHorizontal);
    unbind(cameraSpeedSmoothVerticalSlider, &SensivitySetup::ChangeCameraSpeedSmoothVertical);
}

void SensivitySetup::Load() {
    if (!_saver) return;
    _saver->Load<float>(kSensivityKey, [this](float v) { setQuietly(sensivitySlider, v); })
        .Load<float>(kHorizontalKey, [this](float v) { setQuietly(cameraSpeedSmoothHorizontalSlider, v); })
        .Load<float>(kVerticalKey, [this](float v) { setQuietly(cameraSpeedSmoothVerticalSlider, v); });
    // The tuner is fed from the sliders rather than from the store, so it gets what they now show.
    // Its setters check the range once more, and a slider that is not set leaves the tuner's value
    // alone.
    PlayerInputTuner* tuner = _playerInputTuner.get();
    if (!tuner) return;
    SensitiveData& data = tuner->SensitiveData;
    if (const kz::Slider* s = sensivitySlider.get()) data.SetSensitivity(s->value());
    if (const kz::Slider* s = cameraSpeedSmoothHorizontalSlider.get())
        data.SetRotateSpeedSmoothHorizontal(s->value());
    if (const kz::Slider* s = cameraSpeedSmoothVerticalSlider.get())
        data.SetRotateSpeedSmoothVertical(s->value());
}

void SensivitySetup::Save() {
    if (!_saver) return;
    const struct {
        const char* key;
        const kz::Ref<kz::Slider>& slider;
    } entries[] = {{kSensivityKey, sensivitySlider},
                   {kHorizontalKey, cameraSpeedSmoothHorizontalSlider},
                   {kVerticalKey, cameraSpeedSmoothVerticalSlider}};
    // A slider that is not set is skipped, so whatever is stored under its key stays as it was.
    for (const auto& e : entries)
        if (const kz::Slider* s = e.slider.get()) _saver->Save(e.key, s->value());
}

// Save reads the slider, not `value` or the tuner's field, so the move is stored even when the
// tuner is gone or its setter refuses the value.
void SensivitySetup::ChangeSensivity(float value) {
    if (PlayerInputTuner* tuner = _playerInputTuner.get()) tuner->SensitiveData.SetSensitivity(value);
    Save();
}

void SensivitySetup::ChangeCameraSpeedSmoothHorizontal(float value) {
    if (PlayerInputTuner* tuner = _playerInputTuner.get())
        tuner->SensitiveData.SetRotateSpeedSmoothHorizontal(value);
    Save();
}

void SensivitySetup::ChangeCameraSpeedSmoothVertical(float value) {
    if (PlayerInputTuner* tuner = _playerInputTuner.get())
        tuner->SensitiveData.SetRotateSpeedSmoothVertical(value);
    Save();
}

}  // namespace Trevik
