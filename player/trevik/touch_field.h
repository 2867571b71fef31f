#pragma once

#include "platform/app/touch.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"

namespace Trevik {

// The free area of the overlay that turns the view: while pressed, touchDist
// is how far the pressing finger (or the mouse) moved during the last frame,
// in screen pixels; zero otherwise. It follows the finger that pressed it
// until that finger lifts.
class TouchField : public kz::Behaviour {
public:
    kz::Vector2 touchDist;
    kz::Vector2 pointerOld;
    bool isPressed = false;
    kz::Touch touchControl;  // the finger followed; a mouse press follows the pointer

    // The movement with y down, as the input handler turns the view with it.
    kz::Vector2 GetSwipeDirection() const { return {touchDist.x, -touchDist.y}; }

    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;

private:
    static constexpr int kNoPointer = -1000;
    kz::Vector2 currentPosition() const;

    int pointerId_ = kNoPointer;
};
KZ_FIELDS(TouchField, touchDist, pointerOld, isPressed)

}  // namespace Trevik
