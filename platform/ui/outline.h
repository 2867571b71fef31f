#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"

namespace kz {

// An outline drawn around the graphic on the same object while the
// component is enabled (a highlight that gameplay switches on and off).
class Outline : public Behaviour {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};  // Canvas units
    bool useGraphicAlpha = true;
};
KZ_FIELDS(Outline, effectColor, effectDistance, useGraphicAlpha)

}  // namespace kz
