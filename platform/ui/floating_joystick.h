#pragma once

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget_event.h"

namespace kz {

enum class StickOutput { Move, Look };
KZ_ENUM(StickOutput, Move, Look)

// A ready-made on-screen stick. It sits on a touch area (a raycast-target
// graphic); a finger pressed in the area brings the base under it (unless
// `floating` is off) and the knob follows the finger within the base. The
// vector is the knob's offset in base half-sizes, each axis in [-1, 1] and
// at most length 1, written to the player's input record as move or look
// for as long as it changes, and (0, 0) when the finger lifts. It follows
// the finger that pressed it; other fingers on it are ignored.
class FloatingJoystick : public Behaviour {
public:
    Ref<PlayerInput> target;
    StickOutput output = StickOutput::Move;
    Ref<RectTransform> background;  // The base; its half-size is full travel
    Ref<RectTransform> handle;      // The knob, a child of the base
    bool floating = true;           // The base jumps to the finger
    float handleRange = 1.0f;       // Travel of full output, in base half-sizes [Limit: > 0]
    float deadZone = 0.0f;          // Lengths below it read as 0 [Limit: 0..1]
    float lookScale = 1.0f;         // Look output per unit of stick
    WidgetEvent<Vector2> onValueChanged;

    Vector2 value() const { return value_; }
    bool isPressed() const { return pointerId_ != kNoPointer; }
    int pointerId() const { return pointerId_; }

    void awake() override;
    void onDisable() override;
    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

private:
    static constexpr int kNoPointer = -1000;
    void release();
    void write(Vector2 value);

    int pointerId_ = kNoPointer;
    Vector2 value_;
    Vector2 restPosition_;
};
KZ_FIELDS(FloatingJoystick, target, output, background, handle, floating, handleRange, deadZone, lookScale,
          onValueChanged)

}  // namespace kz
