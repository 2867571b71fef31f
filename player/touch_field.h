#pragma once

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/look_surface.h"

// The touch-look area of the first-person scenes: while a finger (or the
// mouse) holds it, its movement since the last frame, in pixels, goes to the
// player's look every timerSmooth seconds. The first-person controller turns
// the view only while it is pressed; pressedStick is set by the look stick,
// whose hold aims. The look is cleared on release so the next press starts
// still.
class TouchField : public kz::LookSurface {
public:
    kz::Vector2 touchOffset;
    kz::Vector2 lastPosition;
    static inline kz::Ref<TouchField> instance;
    float timerSmooth = 0.0f;  // seconds between look writes
    float timer = 0.0f;
    kz::Ref<kz::PlayerInput> cont;  // the player's input record
    bool pressed = false;
    int pointerId = -1;
    bool pressedStick = false;  // the look stick is held

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;

private:
    kz::Vector2 currentPosition() const;
    void release();
};
KZ_FIELDS(TouchField, touchOffset, lastPosition, timerSmooth, timer, cont, pressed, pointerId, pressedStick)
