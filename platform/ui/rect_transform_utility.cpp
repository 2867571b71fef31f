/*
 * Answers pointer questions about a rectangle from its current placement, in its own units for the
 * conversion and in screen pixels for the containment test.
 */
#include "platform/ui/rect_transform_utility.h"

namespace kz {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    return rect.placement().toLocal(screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return rect.screenRect().Contains(screenPoint);
}

}  // namespace kz
