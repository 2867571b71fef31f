#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"

namespace kz {

// A scrolling view: its object's rectangle is the viewport, and dragging in
// it moves `content` (a rectangle under it) along the enabled axes. The
// content never leaves gaps it could cover: larger than the viewport, it
// stays over the whole of it; smaller, it rests at the top and left. Put a
// RectMask on the same object to clip the content to the viewport.
class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    void awake() override;
    // Brings the content back in bounds after its size changed.
    void lateUpdate() override { clamp(); }
    // Takes drags that start on it or on any widget in it.
    void onDrag(PointerEvent& event) override;

    // Moves the content by a screen distance in pixels, within bounds.
    void scrollBy(Vector2 pixels);

private:
    // Screen pixels per unit of the content's parent (0 when it cannot be placed).
    Vector2 contentParentScale() const;
    void clamp();
};
KZ_FIELDS(ScrollRect, content, horizontal, vertical)

}  // namespace kz
