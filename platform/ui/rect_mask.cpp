/*
 * Finds the screen area an object may draw in by walking from it to the root and intersecting the
 * rectangles of the enabled masks on the way.
 */
#include "platform/ui/rect_mask.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace kz {

namespace {
// The overlap of two rectangles; empty (at a's corner) when they do not meet.
Rect overlap(const Rect& a, const Rect& b) {
    const Vector2 lo = Vector2::Max(a.min(), b.min());
    // Keeping hi at or above lo stops negative sizes: with a ending at x 10 and b starting at 15,
    // the width is 0.
    const Vector2 hi = Vector2::Max(lo, Vector2::Min(a.max(), b.max()));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

// Includes the masks above this one; with no enabled mask the rectangle stays all zero.
Rect RectMask::clipRect() const {
    Rect clip;
    clipRectFor(gameObject(), clip);
    return clip;
}

bool RectMask::clipRectFor(const GameObject& object, Rect& clip) {
    bool clipped = false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        const RectMask* mask = go.getComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        const Rect own = RectTransform::placementOf(go).screenRect();
        // The first mask replaces whatever the caller passed in; without one, clip is left
        // untouched and the result is false.
        clip = clipped ? overlap(clip, own) : own;
        clipped = true;
    }
    return clipped;
}

}  // namespace kz
