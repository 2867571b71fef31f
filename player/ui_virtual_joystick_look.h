#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_event.h"
#include "player/touch_field.h"

// A look stick: the finger's place in the stick's area, 2.5 per full width or
// height from the centre, goes out through joystickOutputEvent (unclamped, so
// a finger past the edge turns faster); the knob stops at joystickRange. While
// held it sets the touch-look field's pressedStick, which makes the
// first-person controller aim. Follows the finger that pressed it.
class UIVirtualJoystickLook : public kz::Behaviour {
public:
    kz::Ref<kz::RectTransform> containerRect;
    kz::Ref<kz::RectTransform> handleRect;  // may be empty
    float joystickRange = 50.0f;            // knob travel, in the area's units
    float magnitudeMultiplier = 1.0f;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    kz::WidgetEvent<kz::Vector2> joystickOutputEvent;
    kz::Ref<TouchField> touch;

    void start() override;
    void onDisable() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onDrag(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;

private:
    static constexpr int kNoPointer = -1000;
    void release();
    void UpdateHandleRectPosition(kz::Vector2 position);
    void OutputPointerEventValue(kz::Vector2 value);

    int pointerId_ = kNoPointer;
};
KZ_FIELDS(UIVirtualJoystickLook, containerRect, handleRect, joystickRange, magnitudeMultiplier,
          invertXOutputValue, invertYOutputValue, joystickOutputEvent, touch)
