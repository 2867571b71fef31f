/*
 * Scrolls a content rectangle inside a viewport by changing its anchoredPosition. Drags go through
 * scrollBy(), which turns pixels into units of the content's parent and ends in clamp();
 * lateUpdate() runs clamp() as well. Both do nothing while content is empty or its parent's scale
 * is 0 on an axis.
 */
#include "platform/ui/scroll_rect.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace kz {

namespace {
bool isBelow(const GameObject& object, const GameObject& ancestor) {
    // Starts at the parent, so an object is not below itself.
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}
}  // namespace

void ScrollRect::awake() {
    const std::string where = "\"" + World::pathOf(gameObject()) + "\": ScrollRect.content";
    if (!content) {
        Log::warning("ui", where + " is not set; nothing scrolls");
    } else if (!isBelow(content->gameObject(), gameObject())) {
        Log::error("ui", where + " must lie under the scroll view; nothing scrolls");
        // Emptied so that the checks in scrollBy() and clamp() stop any movement.
        content.reset();
    }
}

Vector2 ScrollRect::contentParentScale() const {
    // Callers check content first. The parent's scale is used because anchoredPosition is in
    // parent units.
    const Transform* parent = content->gameObject().transform().parent();
    return parent ? RectTransform::placementOf(parent->gameObject()).scale : Vector2::zero();
}

void ScrollRect::onDrag(PointerEvent& event) {
    if (event.button == PointerButton::Left) scrollBy(event.delta);
}

void ScrollRect::scrollBy(Vector2 pixels) {
    if (!content) return;
    const Vector2 scale = contentParentScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const Vector2 units = pixels / scale;
    if (horizontal) content->anchoredPosition.x += units.x;
    if (vertical) content->anchoredPosition.y += units.y;
    clamp();
}

void ScrollRect::clamp() {
    if (!content) return;
    const Vector2 scale = contentParentScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    const Rect view = RectTransform::placementOf(gameObject()).screenRect();
    const Rect moved = content->screenRect();
    const bool axes[2] = {horizontal, vertical};
    Vector2 shift;  // Screen pixels
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        // A positive lo is a gap at the left or bottom, a negative hi one at the right or top. A
        // view of 0 to 100 with content from 10 to 210 gives lo = 10 and a shift of -10.
        const float lo = moved.min()[axis] - view.min()[axis];
        const float hi = moved.max()[axis] - view.max()[axis];
        if (moved.size()[axis] < view.size()[axis])
            shift[axis] = axis == 0 ? -lo : -hi;  // Rests at the left, or the top
        else if (lo > 0.0f)
            shift[axis] = -lo;
        else if (hi < 0.0f)
            shift[axis] = -hi;
    }
    // The shift was measured in pixels, so it is divided back into parent units.
    content->anchoredPosition += shift / scale;
}

}  // namespace kz
