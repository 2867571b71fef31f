/*
 * Resolves anchored UI rectangles into screen pixels and back. placementOf() climbs the Transform
 * parents until it meets a root canvas or runs out of parents, then placeIn() applies each
 * RectTransform on the way back down. Nothing is cached, so a read walks the chain again with the
 * current anchors, scales and screen size. The setters run the same relations backwards, solving
 * for anchoredPosition or sizeDelta and leaving anchors and pivot alone.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace kz {

namespace {
// Outside any canvas a rectangle is set against the screen, a pixel per unit.
RectPlacement bareScreen() {
    return {Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
            Vector2::zero(), Vector2::one()};
}
}  // namespace

Rect RectPlacement::screenRect() const {
    // A negative scale swaps the corners on that axis, so they are sorted before the size is
    // taken.
    const Vector2 a = toScreen(rect.min());
    const Vector2 b = toScreen(rect.max());
    const Vector2 lo = Vector2::Min(a, b);
    const Vector2 hi = Vector2::Max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectPlacement::toLocal(Vector2 screen, Vector2& local) const {
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    local = (screen - origin) / scale;
    return true;
}

Vector2 RectTransform::anchorReference(const Rect& parentRect) const {
    // With a parent running from -100 to 100 and anchors at 0.25 and 0.75, lo is -50 and hi is 50;
    // a pivot of 0.5 gives 0.
    const Vector2 lo = parentRect.min() + Vector2::Scale(anchorMin, parentRect.size());
    const Vector2 hi = parentRect.min() + Vector2::Scale(anchorMax, parentRect.size());
    return lo + Vector2::Scale(hi - lo, pivot);
}

RectPlacement RectTransform::placeIn(const RectPlacement& parent, Vector2 localScale) const {
    const Vector2 span = Vector2::Scale(anchorMax - anchorMin, parent.rect.size());
    // Anchors 0 and 1 on a 200-unit parent span 200, so a sizeDelta of -20 makes the size 180.
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotInParent = anchorReference(parent.rect) + anchoredPosition;
    RectPlacement out;
    // Keeps the pivot at (0, 0): a width of 100 with pivot 0.25 runs from -25 to 75.
    out.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    out.origin = parent.toScreen(pivotInParent);
    out.scale = Vector2::Scale(parent.scale, localScale);
    return out;
}

RectPlacement RectTransform::placementOf(const GameObject& object) {
    // Tested first, so a root canvas ignores its own RectTransform and its parents.
    if (const Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->screenPlacement();
    const Transform* parent = object.transform().parent();
    const RectPlacement inherited = parent ? placementOf(parent->gameObject()) : bareScreen();
    const RectTransform* own = object.getComponent<RectTransform>();
    // The local scale of such an object is passed over too.
    if (!own) return inherited;
    const Vector3 s = object.transform().localScale();
    return own->placeIn(inherited, {s.x, s.y});
}

RectPlacement RectTransform::placement() const {
    return placementOf(gameObject());
}

RectPlacement RectTransform::parentPlacement() const {
    const Transform* parent = gameObject().transform().parent();
    return parent ? placementOf(parent->gameObject()) : bareScreen();
}

void RectTransform::setPosition(Vector2 screenPoint) {
    const RectPlacement parent = parentPlacement();
    Vector2 local;
    // With a parent scale of 0 no offset can reach the point, so the position stays as it was.
    if (parent.toLocal(screenPoint, local)) anchoredPosition = local - anchorReference(parent.rect);
}

Vector2 RectTransform::localPosition() const {
    return anchorReference(parentPlacement().rect) + anchoredPosition;
}

void RectTransform::setLocalPosition(Vector2 point) {
    anchoredPosition = point - anchorReference(parentPlacement().rect);
}

void RectTransform::setSize(Vector2 size) {
    // Undoes the sum in placeIn(): a size of 180 over a span of 200 stores -20.
    sizeDelta = size - Vector2::Scale(anchorMax - anchorMin, parentPlacement().rect.size());
}

}  // namespace kz
