#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_graphic.h"
#include "player/first_person_controller.h"

// The graphics panel of the first-person scenes: four quality levels, each with its label, and the
// look-sensitivity slider. A level chosen here also resets the scene's draw distance at once.
class Settings : public kz::Behaviour {
public:
    static constexpr int kFrameRate = 60;
    static constexpr int kDefaultQuality = 1;
    static constexpr float kDefaultLook = 0.4f;

    kz::Ref<kz::Slider> setCam;                       // scene-set: look sensitivity, stored as "sens0"
    kz::Ref<FirstPersonController> controller;        // the scene's, found at start; takes new sensitivities
    std::vector<kz::Ref<kz::TextGraphic>> txtLights;  // scene-set: one label per level, in order
    int qualityIndex = 0;                             // the level read from the store

    void start() override;

    // Bound to the level buttons: stores the level, selects its preset, marks its label and gives
    // the scene's cameras the level's far clip.
    void QualitySet(int ind);
    // Bound to the slider: stores the sensitivity at once and hands it to the controller; one that
    // is not a finite number is refused.
    void sensCamera(float Look);

private:
    bool warnedNoFarCheck_ = false;
};
KZ_FIELDS(Settings, setCam, controller, txtLights, qualityIndex)
KZ_OPS(Settings, QualitySet, sensCamera)
