#pragma once

#include "platform/assets/fields.h"
#include "platform/core/component.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect.h"

namespace kz {

// Where a UI rectangle lies: its rectangle in its own units (relative to its
// pivot) and how those units map to the screen.
struct RectPlacement {
    Rect rect;
    Vector2 origin;  // The pivot, in screen pixels
    Vector2 scale;   // Screen pixels per unit of its own

    Rect screenRect() const;
    Vector2 toScreen(Vector2 local) const { return origin + Vector2::Scale(local, scale); }
    // False when the scale is 0 on an axis (nothing can be inside).
    bool toLocal(Vector2 screen, Vector2& local) const;
};

// The rectangle of a UI object, set against its parent's rectangle. The
// object keeps its Transform; of it only the local scale counts here (it
// scales the rectangle and its children about the pivot). A root Canvas
// stands for the whole screen; an object between two rectangles without a
// RectTransform of its own passes its parent's on; a rectangle outside any
// canvas is set against the screen at one pixel per unit.
class RectTransform : public Component {
public:
    // Corners of the parent's rectangle the rectangle's corners hang from, as
    // fractions of it: (0, 0) lower left, (1, 1) upper right.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The pivot's offset from the point between the anchors it hangs from, in parent units.
    Vector2 anchoredPosition;
    // The size beyond the anchors' span (the size itself when both anchors are one point).
    Vector2 sizeDelta{100.0f, 100.0f};
    // The point the rectangle turns and scales about, as a fraction of it.
    Vector2 pivot{0.5f, 0.5f};

    // In its own units, relative to the pivot.
    Rect rect() const { return placement().rect; }
    Vector2 size() const { return rect().size(); }
    Rect screenRect() const { return placement().screenRect(); }
    RectPlacement placement() const;
    // Placed inside a parent's placement, with the object's own scale.
    RectPlacement placeIn(const RectPlacement& parent, Vector2 localScale) const;

    // The pivot on the screen; setting it moves anchoredPosition.
    Vector2 position() const { return placement().origin; }
    void setPosition(Vector2 screenPoint);
    // The pivot relative to the parent's pivot, in parent units.
    Vector2 localPosition() const;
    void setLocalPosition(Vector2 point);
    // Sets sizeDelta so that the rectangle gets this size with its anchors as they are.
    void setSize(Vector2 size);

    // The placement of any UI object: its own RectTransform's, or what it
    // inherits (see the class comment).
    static RectPlacement placementOf(const GameObject& object);

private:
    // Where the pivot sits in the parent's units, before anchoredPosition.
    Vector2 anchorReference(const Rect& parentRect) const;
    RectPlacement parentPlacement() const;
};
KZ_FIELDS(RectTransform, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot)

}  // namespace kz
