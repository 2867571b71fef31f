#include "platform/ui/event_trigger.h"

#include <algorithm>

#include "platform/ui/pointer_event.h"

namespace kz {

namespace {

// Counts the pointer in; the event fires for the first one only.
void join(std::vector<int>& pointers, int pointerId, WidgetEvent<>& first) {
    if (std::find(pointers.begin(), pointers.end(), pointerId) != pointers.end()) return;
    pointers.push_back(pointerId);
    if (pointers.size() == 1) first.Invoke();
}

// Counts the pointer out; the event fires when the last one goes. A pointer
// that never joined (it pressed before the trigger was last shown) is ignored.
void leave(std::vector<int>& pointers, int pointerId, WidgetEvent<>& last) {
    if (std::erase(pointers, pointerId) > 0 && pointers.empty()) last.Invoke();
}

void leaveAll(std::vector<int>& pointers, WidgetEvent<>& last) {
    if (pointers.empty()) return;
    pointers.clear();
    last.Invoke();
}

}  // namespace

void EventTrigger::onDisable() {
    leaveAll(pressedBy_, onUp);
    leaveAll(over_, onExit);
}

void EventTrigger::onPointerDown(PointerEvent& event) {
    if (event.button == PointerButton::Left) join(pressedBy_, event.pointerId, onDown);
}

void EventTrigger::onPointerUp(PointerEvent& event) {
    leave(pressedBy_, event.pointerId, onUp);
}

void EventTrigger::onPointerEnter(PointerEvent& event) {
    join(over_, event.pointerId, onEnter);
}

void EventTrigger::onPointerExit(PointerEvent& event) {
    leave(over_, event.pointerId, onExit);
}

}  // namespace kz
