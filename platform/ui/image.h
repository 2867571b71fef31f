#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/ui/fraction.h"
#include "platform/ui/graphic.h"

namespace kz {

enum class ImageType { Simple, Sliced, Tiled, Filled };
KZ_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
KZ_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A picture (or a plain colour with no sprite) in its rectangle. A filled
// image shows the part fillAmount says, which bars and timers use.
class Image : public Graphic {
    KZ_FIELDS_ACCESS(Image)

public:
    std::string sprite;  // A sprite of the game by name; empty for a plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts: for Horizontal 0 left, 1 right; for Vertical 0
    // bottom, 1 top; for the radial ones 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // In [0, 1]: what is set is clamped, so a bar is full exactly at 1 and
    // empty exactly at 0.
    float fillAmount() const { return fillAmount_.value; }
    void setFillAmount(float amount);

    void awake() override;

private:
    Fraction fillAmount_{1.0f};
};
KZ_FIELDS_BASE(Image, Graphic, sprite, type, fillMethod, fillAmount_, fillOrigin, fillClockwise,
               preserveAspect)

}  // namespace kz
