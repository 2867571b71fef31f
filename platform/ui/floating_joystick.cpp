/*
 * Turns one finger's position into a stick vector. A press claims the pointer id and runs straight
 * into the drag path, which measures against the base's current placement; a release or a disable
 * puts knob and base back. Both ways end in write, which alone changes the stored value and passes
 * it to the record and the event.
 */
#include "platform/ui/floating_joystick.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace kz {

void FloatingJoystick::awake() {
    // Negated so that NaN is caught too.
    if (!(handleRange > 0.0f)) {
        Log::error("ui", "\"" + World::pathOf(gameObject()) +
                             "\": FloatingJoystick.handleRange must be above 0; using 1");
        handleRange = 1.0f;
    }
    deadZone = Mathf::Clamp01(deadZone);
    // Taken once, so release brings a floating base back to where it stood at awake.
    if (RectTransform* base = background.get()) restPosition_ = base->localPosition();
}

void FloatingJoystick::onDisable() {
    if (isPressed()) release();
}

void FloatingJoystick::onPointerDown(PointerEvent& event) {
    if (isPressed()) return;
    pointerId_ = event.pointerId;
    event.useDragThreshold = false;
    // The base must move before onDrag reads its placement, or the vector would be measured from
    // the old centre.
    if (RectTransform* base = background.get(); base && floating) base->setPosition(event.position);
    onDrag(event);
}

void FloatingJoystick::onDrag(PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    const RectTransform* base = background ? background.get() : gameObject().getComponent<RectTransform>();
    const RectPlacement p = base ? base->placement() : RectTransform::placementOf(gameObject());
    Vector2 local;
    const Vector2 reach = p.rect.size() * (0.5f * handleRange);
    if (!p.toLocal(event.position, local) || reach.x <= 0.0f || reach.y <= 0.0f) return;
    const Vector2 offset = local - p.rect.center();
    Vector2 v{offset.x / reach.x, offset.y / reach.y};
    // With reach (50, 50), an offset of (60, 80) gives (1.2, 1.6), length 2, cut to (0.6, 0.8);
    // the knob then stops at (30, 40).
    if (v.sqrMagnitude() > 1.0f) v = v.normalized();
    // A cut without rescaling: at deadZone 0.2 a length of 0.19 reads 0 and 0.21 stays 0.21.
    if (v.magnitude() < deadZone) v = Vector2::zero();
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vector2::Scale(v, reach);
    write(v);
}

void FloatingJoystick::onPointerUp(PointerEvent& event) {
    if (event.pointerId == pointerId_) release();
}

void FloatingJoystick::release() {
    // Cleared before the write below, so listeners of onValueChanged already see isPressed()
    // false.
    pointerId_ = kNoPointer;
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vector2::zero();
    if (RectTransform* base = background.get(); base && floating) base->setLocalPosition(restPosition_);
    write(Vector2::zero());
}

void FloatingJoystick::write(Vector2 v) {
    if (v == value_) return;
    value_ = v;
    if (PlayerInput* record = target.get()) {
        if (output == StickOutput::Move)
            record->MoveInput(v);
        else
            record->LookInput(v * lookScale);
    }
    onValueChanged.Invoke(v);
}

}  // namespace kz
