#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"

namespace Trevik {

// The run area of the overlay: InRunField tells whether the finger that
// pressed it is inside its rectangle (a drag may leave and come back), and
// its outline shows while it is. Disabled (stamina ran out) it reads false.
class RunField : public kz::Behaviour {
public:
    bool InRunField = false;  // written only by the field
    kz::Ref<kz::RectTransform> fieldRectTransform;
    kz::Ref<kz::Outline> runFieldOutline;

    void awake() override;
    void onDisable() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onDrag(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;

private:
    static constexpr int kNoPointer = -1000;
    void setInside(bool inside);

    int pointerId_ = kNoPointer;
};
KZ_FIELDS(RunField, InRunField, fieldRectTransform, runFieldOutline)

}  // namespace Trevik
