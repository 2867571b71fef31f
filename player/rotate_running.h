#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/touch_field.h"

// Lets a run button turn the view too: its presses and releases go on to the
// scene's touch-look field.
class rotateRunning : public kz::Behaviour {
public:
    kz::Ref<TouchField> touch;  // found on the first frame

    void start() override;
    void onPointerDown(kz::PointerEvent& event) override;
    void onPointerUp(kz::PointerEvent& event) override;
};
KZ_FIELDS(rotateRunning, touch)
