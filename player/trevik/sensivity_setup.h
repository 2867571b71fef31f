#pragma once

#include <memory>
#include <string>

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "player/trevik/i_saver.h"

namespace Trevik {

class PlayerInputTuner;

// The look sliders of the settings panel: sensitivity and the two smoothing
// speeds. They show the tuner's values, overwritten by stored ones, and every
// move of one writes all three to the store.
struct SensivitySetup {
    kz::Ref<kz::Slider> sensivitySlider;
    kz::Ref<kz::Slider> cameraSpeedSmoothHorizontalSlider;
    kz::Ref<kz::Slider> cameraSpeedSmoothVerticalSlider;

    // Fills the sliders from the tuner's values and the store, then follows
    // them; `owner` names the holder in warnings. Sliders left unset are
    // skipped, with one warning for them all.
    void Initialize(PlayerInputTuner* playerInputTuner, const std::string& owner);
    // Stops following the sliders (the holder goes before them).
    void Release();
    void Load();
    void Save();
    void ChangeSensivity(float value);
    void ChangeCameraSpeedSmoothHorizontal(float value);
    void ChangeCameraSpeedSmoothVertical(float value);

private:
    kz::Ref<PlayerInputTuner> _playerInputTuner;
    std::unique_ptr<ISaver> _saver;
};
KZ_FIELDS(SensivitySetup, sensivitySlider, cameraSpeedSmoothHorizontalSlider, cameraSpeedSmoothVerticalSlider)

}  // namespace Trevik
