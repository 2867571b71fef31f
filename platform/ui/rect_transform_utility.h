#pragma once

#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"

namespace kz {

// Conversions between screen pixels and a UI rectangle (screen overlay canvases).
class RectTransformUtility {
public:
    // The screen point in the rectangle's own units, relative to its pivot
    // (so its rect() holds the points inside). False, leaving localPoint as
    // it was, when the rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace kz
