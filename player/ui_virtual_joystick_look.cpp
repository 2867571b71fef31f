/*
 * Maps one finger's place in the area to an output value and a knob position. A press claims the
 * pointer id, drags with that id send values, and release() undoes it all, whether the finger
 * lifts or the component is disabled.
 */
#include "player/ui_virtual_joystick_look.h"

#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform_utility.h"
#include "player/player_warning.h"

void UIVirtualJoystickLook::start() {
    if (!containerRect)
        playerWarning(*this, "UIVirtualJoystickLook.containerRect is empty; the stick gives no output");
    UpdateHandleRectPosition({});
}

void UIVirtualJoystickLook::onPointerDown(kz::PointerEvent& event) {
    // A second finger is ignored while the first holds the stick.
    if (pointerId_ != kNoPointer) return;
    pointerId_ = event.pointerId;
    event.useDragThreshold = false;
    if (TouchField* field = touch.get()) field->pressedStick = true;
    // The press is handled as a drag, so the stick answers before the finger moves; onDrag needs
    // pointerId_ set by now.
    onDrag(event);
}

void UIVirtualJoystickLook::onDrag(kz::PointerEvent& event) {
    const kz::RectTransform* area = containerRect.get();
    kz::Vector2 p;
    if (event.pointerId != pointerId_ || !area ||
        !kz::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, event.position, p))
        return;
    const kz::Vector2 size = area->size();
    // With a width of 200, a local x of 60 gives 0.75 and 100 gives 1.25; a zero size gives 0
    // instead of dividing by it.
    p = {size.x > 0.0f ? p.x / size.x * 2.5f : 0.0f, size.y > 0.0f ? p.y / size.y * 2.5f : 0.0f};
    const kz::Vector2 clamped = p.sqrMagnitude() > 1.0f ? p.normalized() : p;
    const kz::Vector2 output{invertXOutputValue ? -p.x : p.x, invertYOutputValue ? -p.y : p.y};
    OutputPointerEventValue(output * magnitudeMultiplier);
    UpdateHandleRectPosition(clamped * joystickRange);
}

void UIVirtualJoystickLook::onPointerUp(kz::PointerEvent& event) {
    if (event.pointerId == pointerId_) release();
}

// Disabled while held, the stick lets go here, so pressedStick and the last output do not stay on.
void UIVirtualJoystickLook::onDisable() {
    if (pointerId_ != kNoPointer) release();
}

void UIVirtualJoystickLook::release() {
    pointerId_ = kNoPointer;
    if (TouchField* field = touch.get()) field->pressedStick = false;
    OutputPointerEventValue({});
    UpdateHandleRectPosition({});
}

void UIVirtualJoystickLook::UpdateHandleRectPosition(kz::Vector2 position) {
    if (kz::RectTransform* knob = handleRect.get()) knob->anchoredPosition = position;
}

void UIVirtualJoystickLook::OutputPointerEventValue(kz::Vector2 value) {
    joystickOutputEvent.Invoke(value);
}
