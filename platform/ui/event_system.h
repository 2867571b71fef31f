#pragma once

#include <map>
#include <vector>

#include "platform/app/input_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_event.h"

namespace kz {

class Canvas;
class Selectable;

// Routes the frame's touches and mouse buttons to the widgets, right after
// the input state is published. A press goes to the top-most raycast-target
// graphic under the point (canvases by sortingOrder, then hierarchy order;
// within a canvas, later in the hierarchy is on top), and there to the
// nearest object from it up its parents with a component that handles the
// press; likewise for drags and clicks. Every finger keeps its own state from
// press to release: its drags go to what took its press, wherever it moves,
// and its release and click are judged against that press alone.
//
// Enter and exit go to the nearest handler of either from the top-most
// graphic up, like the other pointer events: the mouse enters what it hovers
// every frame; a finger enters what it presses on, moves with its drags and
// exits as it lifts (or is cancelled).
//
// The keyboard works the widgets too: the arrow keys move the selection to
// the nearest usable widget that way (the upper-left one when nothing is
// selected), and Return submits the selected one (a click for a button).
class EventSystem final : public WorldSystem {
public:
    static constexpr int kOrder = InputSystem::kOrder + 1;

    explicit EventSystem(World& world);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // How far a pointer must move from its press before a drag starts, in pixels.
    float pixelDragThreshold = 10.0f;

    // What is under a screen point, top-most first; only raycast-target
    // graphics that are enabled, shown and not under a group that lets the
    // pointer through.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    RaycastResult Raycast(Vector2 screenPoint) const;
    // What is under a screen point as controls see it (InputSystem::uiAt).
    PointerTarget targetAt(Vector2 screenPoint) const;
    // Whether a pointer is down on a widget now (any pointer when -100 or less).
    bool IsPointerOverGameObject(int pointerId = kAnyPointer) const;

    // The state of a pointer that is down, or null.
    const PointerEvent* pointer(int pointerId) const;
    // The object the mouse is over, for highlighting; null without a mouse.
    GameObject* hovered() const { return hovered_.get(); }
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    // The object with a handler for any of the hooks nearest to `start`, from
    // it up its parents; null when there is none.
    static GameObject* handlerFor(GameObject* start, uint32_t hooks);

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // The enabled canvases, in no particular order (the renderer sorts them).
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
    void addSelectable(Selectable& selectable);
    void removeSelectable(Selectable& selectable);

    void input() override;

private:
    static constexpr int kAnyPointer = -100;

    void press(int pointerId, PointerButton button, Vector2 position);
    void move(int pointerId, Vector2 position);
    void release(int pointerId, Vector2 position, bool canceled);
    // Sends exit and enter when what the pointer is over changes to `hit`'s handler.
    void hover(const RaycastResult& hit, PointerEvent& event);
    void processTouches(const InputSystem& in);
    void processMouse(const InputSystem& in);
    void processKeys(const InputSystem& in);
    // The usable widget the arrow goes to from `from` (any when null).
    Selectable* navigate(const Selectable* from, Vector2 direction) const;
    // Canvases in drawing order, bottom first.
    std::vector<Canvas*> sortedCanvases() const;

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Selectable>> selectables_;
    std::map<int, PointerEvent> pointers_;
    // What each pointer entered last: fingers while down, the mouse's hover as kMouseLeft.
    std::map<int, Ref<GameObject>> entered_;
    Ref<GameObject> hovered_;
    Ref<GameObject> selected_;
    bool mouseSeen_ = false;
};

}  // namespace kz
