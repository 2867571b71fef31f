/*
 * Turns one finger's presses and drags into a direction vector. The pointer callbacks filter
 * events by finger and pass screen points to OnPointerDown, OnDrag and OnPointerUp, which move the
 * knob and send InputV to the listeners. The per-frame update handles what needs time: recording
 * the resting place, the fade and the footsteps. pointerId_ and doFade tell these steps whether
 * the stick is held or released.
 */
#include "player/trevik/joystick.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform_utility.h"
#include "player/footstep.h"

namespace Trevik {

void Joystick::awake() {
    mainColor = kz::Color::white();
    if (kz::Image* knob = handle.get()) knob->color = kz::Color::white();
    // Must precede recordRestIfResized, which does nothing without background.
    if (kz::Image* base = joystick.get()) background = base->gameObject().getComponent<kz::RectTransform>();
    if (fadingJoystick) ChangeJoystickAlpha(0.0f);
    recordRestIfResized();
}

void Joystick::update() {
    recordRestIfResized();
    FadingJoystick();
    StepSound();
}

void Joystick::onDisable() {
    // Ends a held press as a lift would, so listeners get a zero output and are not left with the
    // last direction.
    if (pointerId_ != kNoPointer) OnPointerUp();
}

void Joystick::onPointerDown(kz::PointerEvent& event) {
    if (pointerId_ != kNoPointer) return;
    pointerId_ = event.pointerId;
    event.useDragThreshold = false;
    OnPointerDown(event.position);
}

void Joystick::onDrag(kz::PointerEvent& event) {
    if (event.pointerId == pointerId_) OnDrag(event.position);
}

void Joystick::onPointerUp(kz::PointerEvent& event) {
    if (event.pointerId == pointerId_) OnPointerUp();
}

void Joystick::OnPointerDown(kz::Vector2 screenPoint) {
    doFade = false;
    movingl = true;
    // The base moves before OnDrag measures the finger against it; otherwise the first output
    // would be taken from the old place.
    if (kz::RectTransform* base = background.get(); base && !fixedJoystick) base->setPosition(screenPoint);
    OnDrag(screenPoint);
    ChangeJoystickAlpha(1.0f);
}

void Joystick::OnDrag(kz::Vector2 screenPoint) {
    const kz::RectTransform* base = background.get();
    kz::Vector2 local;
    if (!base || !kz::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, screenPoint, local))
        return;
    // On a base 200 wide, a local x of 50 gives 50 / 200 * 2 = 0.5. With y at 0, an x of 150 gives
    // 1.5, which is cut to length 1, and the knob stops at 1 * 200 * 0.5 = 100.
    const kz::Vector2 size = base->size();
    // A base squashed to nothing on one axis gives no output on that axis.
    InputV = {size.x > 0.0f ? local.x / size.x * 2.0f : 0.0f, size.y > 0.0f ? local.y / size.y * 2.0f : 0.0f};
    if (InputV.sqrMagnitude() > 1.0f) InputV = InputV.normalized();
    if (kz::Image* knob = handle.get()) {
        if (auto* rect = knob->gameObject().getComponent<kz::RectTransform>())
            rect->anchoredPosition = {InputV.x * size.x * 0.5f, InputV.y * size.y * 0.5f};
    }
    OnJoystickDragged.Invoke(InputV);
}

void Joystick::OnPointerUp() {
    pointerId_ = kNoPointer;
    movingl = false;
    doFade = true;
    if (kz::Image* knob = handle.get()) {
        if (auto* rect = knob->gameObject().getComponent<kz::RectTransform>()) rect->anchoredPosition = {};
    }
    InputV = {};
    // Listeners hear only what is sent, so the zero has to go out for walking to stop.
    OnJoystickDragged.Invoke(InputV);
}

void Joystick::FadingJoystick() {
    if (!doFade) return;
    kz::RectTransform* base = background.get();
    const kz::Image* baseImage = joystick.get();
    // The damping only creeps towards zero, so an alpha of 0.01 counts as faded out. Without
    // fading or a base image the base goes back at once.
    if (!fadingJoystick || !baseImage || baseImage->color.a <= 0.01f) {
        if (base) base->setLocalPosition(StartJostick);
        return;
    }
    ChangeJoystickAlpha(kz::Mathf::SmoothDamp(mainColor.a, 0.0f, currentColorAlpha, timeToFadeIn,
                                              kz::Mathf::Infinity, kz::Time::deltaTime()));
}

void Joystick::ChangeJoystickAlpha(float alpha) {
    mainColor.a = alpha;
    if (kz::Image* base = joystick.get()) base->color = {mainColor.r, mainColor.g, mainColor.b, alpha};
    if (kz::Image* knob = handle.get()) knob->color = mainColor;
}

void Joystick::StepSound() {
    if (!movingl) return;
    stepTimer += kz::Time::deltaTime();
    // With 0.016-second frames and speedSteps at 0.5, the 32nd frame reaches 0.512 and plays a
    // step.
    if (stepTimer < speedSteps) return;
    playFootstep(audioSource.get(), stepsAudio);
    stepTimer = 0.0f;
}

// The resting place is taken again whenever the base changes size (a new
// screen size moves anchored widgets).
void Joystick::recordRestIfResized() {
    const kz::RectTransform* base = background.get();
    // A held or fading base is away from its rest: wait until it is back.
    if (!base || pointerId_ != kNoPointer || doFade || base->size() == baseSize_) return;
    // baseSize_ starts at (-1, -1), which matches no real size, so the first call with a base
    // records its place.
    baseSize_ = base->size();
    StartJostick = base->localPosition();
}

}  // namespace Trevik
