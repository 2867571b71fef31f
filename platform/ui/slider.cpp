/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Presses
 * and drags go through follow(), which turns a screen position into a fraction of the track, while
 * arrows go through onMove(); both end in set(). That method clamps, stores, moves the parts and
 * only then notifies, so listeners find the slider already up to date.
 */
#include "platform/ui/slider.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace kz {

void Slider::awake() {
    Selectable::awake();
    // A value filled in as a field has not passed through set(), so it is fitted here, without
    // raising onValueChanged.
    const float fitted = clamp(value_);
    if (fitted != value_)
        Log::error("ui", "\"" + World::pathOf(gameObject()) + "\": Slider.value " + std::to_string(value_) +
                             " is outside its range; using " + std::to_string(fitted));
    value_ = fitted;
    moveFillAndHandle();
}

float Slider::clamp(float value) const {
    // NaN differs even from itself, so set() would take it for a change every time.
    if (std::isnan(value)) value = minValue_;
    // Ordering the bounds lets a minimum of 10 and a maximum of 0 still clamp to 0 through 10.
    float v = Mathf::Clamp(value, Mathf::Min(minValue_, maxValue_), Mathf::Max(minValue_, maxValue_));
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

void Slider::set(float value, bool notify) {
    const float v = clamp(value);
    // Compares the clamped value: asking for 5 on a 0 to 1 slider already at 1 raises nothing.
    if (v == value_) return;
    value_ = v;
    moveFillAndHandle();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::setMinValue(float min) {
    minValue_ = min;
    set(value_, true);
    // Needed even when set() returns early: a value of 5 goes from 0.5 to 0.75 of the range when
    // the minimum drops from 0 to -10 under a maximum of 10.
    moveFillAndHandle();
}

void Slider::setMaxValue(float max) {
    maxValue_ = max;
    set(value_, true);
    moveFillAndHandle();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so the parts go to the start.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(Mathf::Lerp(minValue_, maxValue_, fraction));
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::moveFillAndHandle() {
    const int axis = horizontal() ? 0 : 1;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // At 0.3 the fill covers 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
        fill->anchorMin[axis] = reversed() ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed() ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        // Both anchors meet in one point, so the handle's length along the axis is its sizeDelta
        // alone.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.0f - t : t;
    }
}

void Slider::follow(const PointerEvent& event) {
    // The handle slides along its parent, the fill along its parent, or along
    // the slider itself when it has neither.
    const GameObject* track = &gameObject();
    if (const RectTransform* part = handleRect ? handleRect.get() : fillRect.get())
        if (const Transform* parent = part->gameObject().transform().parent()) track = &parent->gameObject();
    const RectPlacement p = RectTransform::placementOf(*track);
    Vector2 local;
    if (!p.toLocal(event.position, local)) return;
    const int axis = horizontal() ? 0 : 1;
    const float length = p.rect.size()[axis];
    if (length <= 0.0f) return;
    // Local points are relative to the pivot, so the near edge is subtracted: on a track from -100
    // to 100, a point at 50 gives 0.75. Dragging past an end holds the value there.
    const float t = Mathf::Clamp01((local[axis] - p.rect.min()[axis]) / length);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onPointerDown(PointerEvent& event) {
    Selectable::onPointerDown(event);
    // Checked again because the base method returns nothing to tell whether it took the press.
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    event.useDragThreshold = false;
    follow(event);
}

bool Slider::onMove(Vector2 direction) {
    float along = horizontal() ? direction.x : direction.y;
    if (along == 0.0f) return false;
    if (reversed()) along = -along;
    // A range of 0 to 50 moves by 5 per arrow.
    const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
    setValue(value_ + along * step);
    // Also true at the end of the range, so an arrow along the slider does not move the selection
    // there.
    return true;
}

void Slider::onDrag(PointerEvent& event) {
    if (event.button == PointerButton::Left && IsInteractable()) follow(event);
}

}  // namespace kz
