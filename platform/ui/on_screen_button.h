#pragma once

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace kz {

enum class ButtonAction { Jump, Sprint };
KZ_ENUM(ButtonAction, Jump, Sprint)

// A ready-made on-screen button for the player's input record: its flag
// (jump or sprint) is set while a finger holds the button and cleared when
// that finger lifts. It follows the finger that pressed it; others are ignored.
class OnScreenButton : public Behaviour {
public:
    Ref<PlayerInput> target;
    ButtonAction action = ButtonAction::Jump;

    bool isPressed() const { return pointerId_ != kNoPointer; }

    void onDisable() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;

private:
    static constexpr int kNoPointer = -1000;
    void write(bool held);

    int pointerId_ = kNoPointer;
};
KZ_FIELDS(OnScreenButton, target, action)

}  // namespace kz
