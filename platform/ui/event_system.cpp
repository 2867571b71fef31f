/*
 * Turns one frame's touches, mouse buttons and key presses into widget callbacks. input() runs
 * touches, then the mouse, then the keys, so a key acts on the selection the presses have left. A
 * raycast walks the root canvases in drawing order and yields the graphics under a point;
 * handlerFor climbs from the top one to the object that takes the event, and dispatch calls its
 * behaviours. press stores that choice in pointers_ by pointer id, move and release read it back,
 * and release erases it. hover keeps its own record in entered_.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <typeinfo>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/selectable.h"
#include "platform/ui/look_surface.h"

namespace kz {

namespace {

// Sibling indices from the root down, for ordering by hierarchy.
std::vector<int> hierarchyKey(const GameObject& object, const World& world) {
    // Gathered from the object upwards, then reversed, because vectors compare from the front: {2}
    // sorts before {2, 0}, and that before {2, 1}, so a parent precedes its children.
    std::vector<int> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->siblingIndex());
    const auto& roots = world.rootTransforms();
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// Appends hits bottom first, a parent ahead of its children; RaycastAll turns the order round.
struct RaycastWalk {
    Vector2 point;
    std::vector<RaycastResult>& hits;

    // Depth first in hierarchy order, which is drawing order, with one pass
    // over each object's components: this runs for every widget on every
    // press and move. `placement` is the parent's; a root canvas gives its own.
    void visit(const GameObject& object, const RectPlacement& placement, bool blocks, bool root) {
        const RectTransform* rt = nullptr;
        bool target = false;
        bool clips = false;
        for (const auto& c : object.components()) {
            const Component* component = c.get();
            const std::type_info& type = typeid(*component);
            // Exact type tests settle the two plain transforms without trying the dynamic_casts
            // below.
            if (type == typeid(Transform)) continue;
            if (type == typeid(RectTransform)) {
                rt = static_cast<const RectTransform*>(component);
            } else if (const auto* g = dynamic_cast<const Graphic*>(component)) {
                target = target || (g->enabled() && g->raycastTarget);
            } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                // A group that ignores its parents replaces the inherited flag with its own;
                // otherwise both must be true. blocks is passed by value, so the result reaches
                // this object and its subtree but not its siblings.
                if (group->enabled()) blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
            } else if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
                // A disabled canvas inside this one hides its part.
                if (!canvas->enabled()) return;
            } else if (const auto* mask = dynamic_cast<const RectMask*>(component)) {
                clips = clips || mask->enabled();
            }
        }
        const Vector3 s = object.transform().localScale();
        // An object without a RectTransform hands its parent's placement on unchanged.
        const RectPlacement own = root || !rt ? placement : rt->placeIn(placement, {s.x, s.y});
        const bool inside = own.screenRect().Contains(point);
        if (target && blocks && inside) hits.push_back({Ref<GameObject>(const_cast<GameObject*>(&object)), point});
        // Nothing a mask clips away can be hit outside it.
        if (clips && !inside) return;
        // activeSelf is enough here: the walk starts at active canvases and does not enter an
        // inactive child, so the parents are known to be active.
        for (const Transform* child : object.transform().children())
            if (child->gameObject().activeSelf()) visit(child->gameObject(), own, blocks, false);
    }
};

void dispatch(GameObject* target, Behaviour::Hook hook, PointerEvent& event) {
    if (!target) return;
    // Taken first: a handler may add or destroy components.
    std::vector<Ref<Behaviour>> handlers;
    // Picks the behaviours on this one object that declare the hook; finding the right object is
    // handlerFor's job.
    for (const auto& c : target->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (b->hooks() & hook) && b->isActiveAndEnabled())
            handlers.emplace_back(b);
    for (const Ref<Behaviour>& ref : handlers) {
        Behaviour* b = ref.get();
        // Checked again because an earlier handler in this loop may have destroyed or disabled
        // this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        switch (hook) {
            case Behaviour::kHookPointerDown:
                b->onPointerDown(event);
                break;
            case Behaviour::kHookPointerUp:
                b->onPointerUp(event);
                break;
            case Behaviour::kHookDrag:
                b->onDrag(event);
                break;
            case Behaviour::kHookPointerClick:
                b->onPointerClick(event);
                break;
            case Behaviour::kHookPointerEnter:
                b->onPointerEnter(event);
                break;
            case Behaviour::kHookPointerExit:
                b->onPointerExit(event);
                break;
            default:
                break;
        }
    }
}

PointerButton buttonOf(int index) {
    return index == 0 ? PointerButton::Left : index == 1 ? PointerButton::Right : PointerButton::Middle;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
    // Found again on each call rather than captured: the world outlives both systems.
    world_.service<InputSystem>().uiAt = [&world](Vector2 point) {
        const EventSystem* ui = world.findService<EventSystem>();
        // Without an event system in the world, controls are told that nothing is under the point.
        return ui ? ui->targetAt(point) : PointerTarget::Nothing;
    };
    world_.addSystem(*this, kOrder);
}

EventSystem::~EventSystem() {
    world_.removeSystem(*this);
}

PointerTarget EventSystem::targetAt(Vector2 screenPoint) const {
    GameObject* hit = Raycast(screenPoint).gameObject.get();
    if (!hit) return PointerTarget::Nothing;
    // Judged by the object that would take the press, not by the graphic that was hit: a plain
    // image inside a look surface counts as the surface. A graphic with no press handler above it
    // still counts as a widget.
    GameObject* taker = handlerFor(hit, Behaviour::kHookPointerDown);
    return taker && taker->getComponent<LookSurface>() ? PointerTarget::LookSurface : PointerTarget::Widget;
}

void EventSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.emplace_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    // Also drops references whose canvas is already gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == &canvas || !c; });
}

void EventSystem::addSelectable(Selectable& selectable) {
    if (std::find(selectables_.begin(), selectables_.end(), &selectable) == selectables_.end())
        selectables_.emplace_back(&selectable);
}

void EventSystem::removeSelectable(Selectable& selectable) {
    std::erase_if(selectables_, [&](const Ref<Selectable>& s) { return s == &selectable || !s; });
}

std::vector<Canvas*> EventSystem::sortedCanvases() const {
    std::vector<std::pair<std::pair<int, std::vector<int>>, Canvas*>> keyed;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        // Nested canvases are left out because the walk reaches them as children of their root;
        // listing them too would report their graphics twice.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas())
            keyed.push_back({{c->sortingOrder, hierarchyKey(c->gameObject(), world_)}, c});
    }
    // Compares sortingOrder first and the hierarchy key on a tie: order 0 with key {5} comes
    // before order 1 with key {0}. The canvas pointer takes no part in it.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& [key, c] : keyed) out.push_back(c);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    RaycastWalk walk{screenPoint, hits};
    for (Canvas* canvas : sortedCanvases())
        walk.visit(canvas->gameObject(), canvas->screenPlacement(), true, true);
    // One reversal of the whole list puts the last canvas, and the last graphic drawn in it,
    // first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    // A miss still carries the point, with an empty object.
    return hits.empty() ? RaycastResult{{}, screenPoint} : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const bool mouse = pointerId == kAnyPointer || pointerId < 0;
    // For a negative id, the default included, the mouse's hover is enough, with no button down.
    if (mouse && hovered_) return true;
    // An id of -100 or less matches whichever pointers are down; another id must match exactly, so
    // 0 asks about finger 0 alone.
    for (const auto& [id, event] : pointers_)
        if ((pointerId <= kAnyPointer || id == pointerId) && event.pointerCurrentRaycast.isValid())
            return true;
    return false;
}

const PointerEvent* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The address points into the map and stays good while other pointers come and go, until this
    // one is released or cancelled.
    return it == pointers_.end() ? nullptr : &it->second;
}

GameObject* EventSystem::handlerFor(GameObject* start, uint32_t hooks) {
    // One matching bit of hooks is enough. Disabled behaviours don't count, so the search goes on
    // to the parents past them.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get());
                b && (b->hooks() & hooks) && b->isActiveAndEnabled())
                return &t->gameObject();
    return nullptr;
}

void EventSystem::input() {
    const InputSystem& in = world_.service<InputSystem>();
    processTouches(in);
    processMouse(in);
    processKeys(in);
}

void EventSystem::processKeys(const InputSystem& in) {
    const bool submit = in.keyPressed(KeyCode::Return) || in.keyPressed(KeyCode::KeypadEnter);
    const bool cancel = in.keyPressed(KeyCode::Escape);
    Vector2 direction;
    // One direction per frame: with several arrows pressed together, the first in this order wins.
    if (in.keyPressed(KeyCode::UpArrow))
        direction = Vector2::up();
    else if (in.keyPressed(KeyCode::DownArrow))
        direction = Vector2::down();
    else if (in.keyPressed(KeyCode::LeftArrow))
        direction = Vector2::left();
    else if (in.keyPressed(KeyCode::RightArrow))
        direction = Vector2::right();
    if (!submit && !cancel && direction == Vector2::zero()) return;
    Selectable* current = selected_ ? selected_->getComponent<Selectable>() : nullptr;
    // A selected widget that is disabled or not interactable counts as no selection, so an arrow
    // starts again from the upper-left widget.
    if (current && !(current->isActiveAndEnabled() && current->IsInteractable())) current = nullptr;
    if (submit || cancel) {
        if (current && submit) current->onSubmit();
        if (current && cancel) current->onCancel();
        // Return or Escape uses up the frame's keys; an arrow pressed along with it is dropped.
        return;
    }
    // True means the widget used the arrow itself, as an open drop-down does, and the selection
    // stays put.
    if (current && current->onMove(direction)) return;
    if (Selectable* next = navigate(current, direction)) selected_ = &next->gameObject();
}

Selectable* EventSystem::navigate(const Selectable* from, Vector2 direction) const {
    const Vector2 origin =
        from ? RectTransform::placementOf(from->gameObject()).screenRect().center() : Vector2();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (const Ref<Selectable>& ref : selectables_) {
        Selectable* s = ref.get();
        if (!s || s == from || !s->isActiveAndEnabled() || !s->IsInteractable()) continue;
        const Vector2 c = RectTransform::placementOf(s->gameObject()).screenRect().center();
        float score;
        if (from) {
            // Nearer and straighter ahead wins: the cosine over the distance.
            const Vector2 d = c - origin;
            const float along = Vector2::Dot(d, direction);
            // Skips what lies behind or exactly sideways, and with it a widget at the same centre,
            // which would make the division below 0 by 0.
            if (along <= 0.0f) continue;
            // Going up, a widget at offset (0, 100) scores 100 / 10000 = 0.01 and one at (100,
            // 100) 100 / 20000 = 0.005, so the straight one wins; a nearer one at (30, 40) beats
            // both with 40 / 2500 = 0.016.
            score = along / d.sqrMagnitude();
        } else {
            score = c.y - c.x + 1e6f;  // The upper-left one starts
        }
        // On equal scores the one registered first stays.
        if (!best || score > bestScore) best = s, bestScore = score;
    }
    return best;
}

void EventSystem::processTouches(const InputSystem& in) {
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                press(t.fingerId, PointerButton::Left, t.position);
                break;
            case TouchPhase::Moved:
                move(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                release(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                release(t.fingerId, t.position, true);
                break;
        }
    }
}

void EventSystem::processMouse(const InputSystem& in) {
    const MouseState& m = in.mouse();
    // Stays true once set. Until the mouse has moved or a button has been used, its position is
    // not taken as hovering.
    mouseSeen_ = mouseSeen_ || m.delta.sqrMagnitude() > 0.0f ||
                 std::any_of(m.held.begin(), m.held.end(), [](bool b) { return b; }) ||
                 std::any_of(m.released.begin(), m.released.end(), [](bool b) { return b; });
    for (int b = 0; b < MouseState::kButtonCount; ++b) {
        const size_t i = static_cast<size_t>(b);
        // Gives every button its own pointer, counting down from kMouseLeft, so two buttons held
        // together keep separate presses and drags.
        const int id = PointerEvent::kMouseLeft - b;
        if (m.pressed[i])
            press(id, buttonOf(b), m.position);
        else if (m.held[i])
            move(id, m.position);
        else if (m.released[i])
            release(id, m.position, false);
    }
    const bool hovering = mouseSeen_ && in.mousePresent;
    if (hovering) hovered_ = Raycast(m.position).gameObject;
    // A separate event for the hover, so it works with no button down and leaves the buttons'
    // press state alone.
    PointerEvent mouse;
    mouse.pointerId = PointerEvent::kMouseLeft;
    mouse.position = m.position;
    // When the mouse isn't hovering the result is empty, and hover() then sends an exit to what it
    // had entered.
    mouse.pointerCurrentRaycast = {hovering ? hovered_ : Ref<GameObject>(), m.position};
    hover(mouse.pointerCurrentRaycast, mouse);
}

void EventSystem::press(int pointerId, PointerButton button, Vector2 position) {
    // A second press with an id that is still down first cancels the old one: its taker gets its
    // pointer up, but no click.
    if (pointers_.count(pointerId)) release(pointerId, pointers_[pointerId].position, true);
    PointerEvent& event = pointers_[pointerId];
    event.pointerId = pointerId;
    event.button = button;
    event.position = event.pressPosition = position;
    event.pointerCurrentRaycast = event.pointerPressRaycast = Raycast(position);
    GameObject* hit = event.pointerCurrentRaycast.gameObject.get();
    GameObject* down = handlerFor(hit, Behaviour::kHookPointerDown);
    GameObject* click = handlerFor(hit, Behaviour::kHookPointerClick);
    event.rawPointerPress = hit;
    // An object that handles clicks but not presses still owns the press, so move() can tell
    // whether a drag is taken by someone else.
    event.pointerPress = down ? down : click;
    event.pointerClick = click;
    event.pointerDrag = handlerFor(hit, Behaviour::kHookDrag);
    event.eligibleForClick = true;
    // Pressing anything but the selected widget ends the selection; a
    // selectable that takes the press selects itself.
    Selectable* selectable = hit ? hit->getComponentInParent<Selectable>() : nullptr;
    // Must come before the dispatch below, or it would undo a selection made by the press handler.
    if (!selectable || &selectable->gameObject() != selected_.get()) selected_.reset();
    // The mouse's buttons enter nothing: its hover does, every frame.
    if (event.isTouch()) hover(event.pointerCurrentRaycast, event);
    dispatch(down, Behaviour::kHookPointerDown, event);
}

void EventSystem::move(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEvent& event = it->second;
    event.delta = position - event.position;
    // No movement, no drag event; release() relies on this when the pointer lifts where it last
    // was.
    if (event.delta.sqrMagnitude() == 0.0f) return;
    event.position = position;
    event.pointerCurrentRaycast = Raycast(position);
    if (event.isTouch()) hover(event.pointerCurrentRaycast, event);
    if (!event.pointerDrag) return;
    if (!event.dragging) {
        const float threshold = event.useDragThreshold ? pixelDragThreshold : 0.0f;
        // Measured from the press, in squares to avoid a root: with a threshold of 10, an offset
        // of (6, 7) gives 85 and waits, while (6, 8) gives 100 and starts the drag.
        if ((position - event.pressPosition).sqrMagnitude() < threshold * threshold) return;
        event.dragging = true;
        // A drag taken by another object than the press (a list dragged from
        // one of its buttons) ends the press without a click.
        if (event.pointerPress && event.pointerPress != event.pointerDrag) {
            // Sent while pointerPress is still set; clearing it afterwards keeps release() from
            // sending a second pointer up.
            dispatch(event.pointerPress.get(), Behaviour::kHookPointerUp, event);
            event.eligibleForClick = false;
            event.pointerPress.reset();
            event.rawPointerPress.reset();
        }
    }
    // delta holds just the latest step, even on the first drag; the way covered below the
    // threshold shows in position minus pressPosition.
    dispatch(event.pointerDrag.get(), Behaviour::kHookDrag, event);
}

void EventSystem::release(int pointerId, Vector2 position, bool canceled) {
    // Delivers the last stretch of movement, as a drag and a finger's hover, before the pointer
    // goes up.
    move(pointerId, position);
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEvent& event = it->second;
    event.delta = {};
    // Cast again even after move(), which skips its own cast without movement, and whose handlers
    // may have changed what lies here.
    event.pointerCurrentRaycast = Raycast(position);
    dispatch(event.pointerPress.get(), Behaviour::kHookPointerUp, event);
    GameObject* clickNow =
        handlerFor(event.pointerCurrentRaycast.gameObject.get(), Behaviour::kHookPointerClick);
    // The click needs the same handler under the press and the release; sliding from a button's
    // icon to its label still clicks. A drag taken by the pressed object itself does not clear
    // eligibleForClick here.
    if (!canceled && event.eligibleForClick && clickNow && event.pointerClick == clickNow)
        dispatch(clickNow, Behaviour::kHookPointerClick, event);
    if (event.isTouch()) hover({}, event);
    // Erased last, since event refers into the map and the handlers above still use it.
    pointers_.erase(pointerId);
}

void EventSystem::hover(const RaycastResult& hit, PointerEvent& event) {
    // Either hook makes an object enterable, so one that handles only exits is still recorded and
    // told.
    const Ref<GameObject> now(
        handlerFor(hit.gameObject.get(), Behaviour::kHookPointerEnter | Behaviour::kHookPointerExit));
    Ref<GameObject> was;
    if (auto it = entered_.find(event.pointerId); it != entered_.end()) was = it->second;
    // Moving between graphics that share a handler sends nothing.
    if (was == now) return;
    // Recorded first: a handler may move the pointer on again.
    if (now)
        entered_[event.pointerId] = now;
    else
        entered_.erase(event.pointerId);
    dispatch(was.get(), Behaviour::kHookPointerExit, event);
    dispatch(now.get(), Behaviour::kHookPointerEnter, event);
}

}  // namespace kz
