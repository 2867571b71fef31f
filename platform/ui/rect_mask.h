#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/ui/rect.h"

namespace kz {

// Clips what lies below it to its object's rectangle while enabled: the
// pointer hits its children only inside it, and the renderer draws them
// only inside clipRectFor(). Masks nest: a child of two masks shows where
// both overlap.
class RectMask : public Behaviour {
public:
    // This mask's clip on the screen, in pixels (with the masks above it).
    Rect clipRect() const;

    // The screen rectangle, in pixels, an object is drawn within: the overlap
    // of the enabled masks on it and above it. False when none clips it.
    static bool clipRectFor(const GameObject& object, Rect& clip);
};
KZ_FIELDS(RectMask)

}  // namespace kz
