#pragma once

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/look_surface.h"

namespace kz {

// A ready-made touch area that turns the view: while the finger that pressed
// it moves, the player's look is its movement this frame in pixels times
// `sensitivity`; on frames it holds still the look is (0, 0), and when it
// lifts too. Fingers pressed after the first are ignored.
class TouchLookZone : public LookSurface {
public:
    Ref<PlayerInput> target;
    float sensitivity = 1.0f;  // Look units per pixel
    // A finger moving up gives a negative look.y, which the controllers read
    // as pitching up.
    bool invertY = true;

    bool isPressed() const { return pointerId_ != kNoPointer; }

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

private:
    static constexpr int kNoPointer = -1000;
    // At each input step, before this frame's drags.
    void newFrame();
    void write(Vector2 look);

    int pointerId_ = kNoPointer;
};
KZ_FIELDS(TouchLookZone, target, sensitivity, invertY)

}  // namespace kz
