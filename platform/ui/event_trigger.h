#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/ui/widget_event.h"

namespace kz {

// The calls a scene binds to the edges of a held widget (a run button, a fire
// button), where a Button acts only on a click. Every pointer is counted by
// its id, so several fingers on one trigger make one press and one release:
// - onDown: the first finger (or the left mouse button) presses on it.
// - onUp: the last finger that pressed it lets go, wherever it lifts, when
//   its touch is cancelled, or when a drag elsewhere takes it away.
// - onEnter: the first pointer comes over it, the mouse hovering or a finger
//   pressing on it or sliding onto it.
// - onExit: the last pointer over it leaves; a finger leaves as it lifts.
// Hiding or disabling it lets go of what it holds (onUp, onExit), so a held
// button never stays held.
class EventTrigger : public Behaviour {
public:
    WidgetEvent<> onDown;
    WidgetEvent<> onUp;
    WidgetEvent<> onEnter;
    WidgetEvent<> onExit;

    bool isPressed() const { return !pressedBy_.empty(); }
    bool isPointerOver() const { return !over_.empty(); }

    void onDisable() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;

private:
    std::vector<int> pressedBy_;  // Pointers holding it down
    std::vector<int> over_;       // Pointers over it
};
KZ_FIELDS(EventTrigger, onDown, onUp, onEnter, onExit)

}  // namespace kz
