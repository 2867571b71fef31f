#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"

// The red flash over the screen when the player is caught or struck. The image shows at kPeakAlpha and
// fades out over kSeconds of real time, so a pause or a frozen quest never holds it up, then hides again.
// Keep this component off the image's own object: hiding that object would end the fade.
class HitFlash : public kz::Behaviour {
public:
    // Alpha the flash opens with, in [0, 1].
    static constexpr float kPeakAlpha = 0.5f;
    // Seconds of real time from the peak to nothing.
    static constexpr float kSeconds = 0.4f;

    kz::Ref<kz::Image> image;  // scene-set: full-screen, not a raycast target, hidden between flashes

    // Shows the flash from its peak; a flash still fading starts over.
    void flash();

private:
    kz::Routine fade();
    void setAlpha(float alpha);

    kz::RoutineHandle fade_;
};
KZ_FIELDS(HitFlash, image)
KZ_OPS(HitFlash, flash)
