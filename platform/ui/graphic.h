#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/ui/rect_transform.h"

namespace kz {

// Something a canvas draws in its object's rectangle (an image, a label). A
// raycast-target graphic is what pointer events hit.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The tint widget state puts over the colour (a pressed button, a hidden
    // checkmark); opaque white when nothing does.
    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    // Colour, tint and the alpha of the canvas groups above, as drawn.
    Color drawnColor() const;
    // Null when the object has none (then it is never hit).
    RectTransform* rectTransform() const { return gameObject().getComponent<RectTransform>(); }

private:
    Color tint_ = Color::white();
};
KZ_FIELDS(Graphic, color, raycastTarget)

}  // namespace kz
