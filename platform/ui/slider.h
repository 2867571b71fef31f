#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_event.h"

namespace kz {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
KZ_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between a minimum and a maximum, set by pressing or dragging along
// the slider. The value always lies in the range (and is whole with
// wholeNumbers); every change raises onValueChanged with the new value and
// moves the fill and the handle.
class Slider : public Selectable {
    KZ_FIELDS_ACCESS(Slider)

public:
    Ref<RectTransform> fillRect;    // Stretched from the start to the value
    Ref<RectTransform> handleRect;  // Put at the value
    SliderDirection direction = SliderDirection::LeftToRight;
    WidgetEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void SetValueWithoutNotify(float value) { set(value, false); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // The value is brought back into a new range (raising onValueChanged if it moves).
    void setMinValue(float min);
    void setMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    // The value as a fraction of the range, in [0, 1].
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void awake() override;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    // Arrows along the slider step it by a tenth of its range (by 1 with
    // wholeNumbers); the others move the selection on.
    bool onMove(Vector2 direction) override;

private:
    float clamp(float value) const;
    void set(float value, bool notify);
    void moveFillAndHandle();
    void follow(const PointerEvent& event);
    bool horizontal() const;
    bool reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};
KZ_FIELDS_BASE(Slider, Selectable, fillRect, handleRect, direction, minValue_, maxValue_, wholeNumbers_,
               value_, onValueChanged)
KZ_OPS(Slider, setValue)

}  // namespace kz
