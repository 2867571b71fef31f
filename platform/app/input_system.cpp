/*
 * Turns queued key, touch and mouse events into one steady snapshot per frame. The senders only
 * append to queue_; input() then clears the last frame's edges, applies what fits into this frame
 * and puts the rest back in queue_ in its old order. An apply() that returns false would have
 * hidden an earlier change of the same frame, so its event waits. The pointer and the axes are
 * worked out from the result, which is why they come after the events and before stateReady.
 */
#include "platform/app/input_system.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace kz {

namespace {

// Events of one key, one finger or the mouse keep their order: once one of
// them waits for the next frame, the later ones wait too.
struct Stream {
    // 0 is a key, 1 a finger, 2 the mouse, whose moves, buttons and wheel share one stream; id
    // tells keys and fingers apart.
    int kind;
    int id;
    friend bool operator==(Stream, Stream) = default;
};

// Guards the three-element button arrays, since an event carries a plain int: 3 or -1 is logged
// and refused.
bool validButton(int button) {
    if (button >= 0 && button < MouseState::kButtonCount) return true;
    Log::error("input", "no mouse button " + std::to_string(button));
    return false;
}

// A keyboard axis: towards the keys held, back to 0 when none is, and
// through 0 at once when reversed.
float stepAxis(float value, float raw, float dt) {
    if (raw == 0.0f) return Mathf::MoveTowards(value, 0.0f, InputSystem::kAxisSpeed * dt);
    // With value 0.5, raw -1 and dt 0.1 the axis drops to 0 and then moves 0.3, ending at -0.3;
    // without this line it would still be at 0.2.
    if (value * raw < 0.0f) value = 0.0f;
    return Mathf::MoveTowards(value, raw, InputSystem::kAxisSpeed * dt);
}

}  // namespace

// The destructor uses the world again to unregister, so the world must outlive this system.
InputSystem::InputSystem(World& world) : world_(world) {
    world_.addSystem(*this, kOrder);
}

InputSystem::~InputSystem() {
    world_.removeSystem(*this);
}

void InputSystem::enqueue(InputEvent e) {
    // Listeners come first, because the move below leaves e without a dependable value.
    eventQueued.invoke(e);
    queue_.push_back(std::move(e));
}

void InputSystem::keyDown(KeyCode key) {
    enqueue(KeyEvent{key, true});
}
void InputSystem::keyUp(KeyCode key) {
    enqueue(KeyEvent{key, false});
}

void InputSystem::touchDown(int fingerId, Vector2 position) {
    enqueue(TouchEvent{TouchEvent::Kind::Down, fingerId, position});
}
void InputSystem::touchMove(int fingerId, Vector2 position) {
    enqueue(TouchEvent{TouchEvent::Kind::Move, fingerId, position});
}
void InputSystem::touchUp(int fingerId, Vector2 position) {
    enqueue(TouchEvent{TouchEvent::Kind::Up, fingerId, position});
}
void InputSystem::touchCancel(int fingerId) {
    enqueue(TouchEvent{TouchEvent::Kind::Cancel, fingerId, {}});
}

void InputSystem::mouseMove(Vector2 position) {
    enqueue(MouseMoveEvent{position, false});
}
void InputSystem::mouseMoveBy(Vector2 delta) {
    enqueue(MouseMoveEvent{delta, true});
}
void InputSystem::mouseButtonDown(MouseButton button) {
    enqueue(MouseButtonEvent{static_cast<int>(button), true});
}
void InputSystem::mouseButtonUp(MouseButton button) {
    enqueue(MouseButtonEvent{static_cast<int>(button), false});
}
void InputSystem::scroll(Vector2 steps) {
    enqueue(ScrollEvent{steps});
}

// Queues ordinary releases instead of clearing the state, so readers still see the released edges
// and canceled touches at the next input step.
void InputSystem::releaseAll() {
    for (int k = 0; k < kKeyCodeCount; ++k)
        if (keys_.held.test(static_cast<size_t>(k))) keyUp(static_cast<KeyCode>(k));
    for (int b = 0; b < MouseState::kButtonCount; ++b)
        if (mouse_.held[static_cast<size_t>(b)]) mouseButtonUp(static_cast<MouseButton>(b));
    for (const Touch& t : touches_)
        if (!t.ended()) touchCancel(t.fingerId);
}

// The pointer leads into touches_ and may dangle after the next input step. A finger lifted this
// frame is still found.
const Touch* InputSystem::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool InputSystem::anyKeyHeld() const {
    return keys_.held.any() ||
           std::any_of(pointer_.held.begin(), pointer_.held.end(), [](bool b) { return b; });
}

bool InputSystem::anyKeyPressed() const {
    return keys_.pressed.any() ||
           std::any_of(pointer_.pressed.begin(), pointer_.pressed.end(), [](bool b) { return b; });
}

void InputSystem::input() {
    beginFrame();
    std::vector<InputEvent> events;
    // The swap empties queue_, so an event put back below is tried again next frame, not in this
    // loop.
    events.swap(queue_);
    std::vector<Stream> waiting;
    for (InputEvent& event : events) {
        const bool applied = std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                Stream stream{2, 0};
                if constexpr (std::is_same_v<E, KeyEvent>) stream = {0, static_cast<int>(e.key)};
                if constexpr (std::is_same_v<E, TouchEvent>) stream = {1, e.fingerId};
                // Down, up, down of one key in a single batch takes three frames, one change in
                // each. Without this check the second down would find the key still held and be
                // dropped, leaving the key up at the end.
                if (std::find(waiting.begin(), waiting.end(), stream) != waiting.end()) return false;
                if (apply(e)) return true;
                waiting.push_back(stream);
                return false;
            },
            event);
        if (!applied) queue_.push_back(std::move(event));
    }
    updatePointer();
    updateAxes();
    stateReady.invoke();
}

void InputSystem::beginFrame() {
    keys_.pressed.reset();
    keys_.released.reset();
    mouse_.delta = {};
    mouse_.scroll = {};
    mouse_.pressed.fill(false);
    mouse_.released.fill(false);
    // A finished touch stays in the list for the frame that ended it and goes here, one step
    // later.
    std::erase_if(touches_, [](const Touch& t) { return t.ended(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

bool InputSystem::apply(const KeyEvent& e) {
    const size_t k = index(e.key);
    if (e.down) {
        // A key lifted this frame that goes down again waits, so both are seen.
        if (keys_.released.test(k)) return false;
        // A repeated down for a held key is used up without a second pressed edge.
        if (keys_.held.test(k)) return true;
        keys_.held.set(k);
        keys_.pressed.set(k);
    } else {
        if (!keys_.held.test(k)) return true;
        // The lift waits while the press is new, so a quick tap reads as pressed in one frame and
        // released in the next.
        if (keys_.pressed.test(k)) return false;
        keys_.held.reset(k);
        keys_.released.set(k);
    }
    return true;
}

bool InputSystem::apply(const TouchEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.kind == TouchEvent::Kind::Down) {
        if (it != touches_.end()) {
            // The same finger landing again waits until beginFrame() has erased its old touch, so
            // touches_ holds one entry per finger id.
            if (it->ended()) return false;
            Log::warning("input",
                         "finger " + std::to_string(e.fingerId) + " went down twice; kept the first");
            return true;
        }
        Touch t;
        t.fingerId = e.fingerId;
        t.position = t.startPosition = e.position;
        t.phase = TouchPhase::Began;
        touches_.push_back(t);
        return true;
    }
    // Movement or a lift of a finger that is not down is stale; it is dropped.
    if (it == touches_.end() || it->ended()) return true;
    // Moves, lifts and cancels all wait out the first frame, which keeps the touch where it
    // landed.
    if (it->phase == TouchPhase::Began) return false;
    // Leaves before the position is read, as touchCancel() fills in only a default one.
    if (e.kind == TouchEvent::Kind::Cancel) {
        it->phase = TouchPhase::Canceled;
        return true;
    }
    // Sums the moves of a frame: from x 10 to 14 and then 20 gives 4 + 6 = 10. The difference must
    // be taken before position is overwritten.
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (e.kind == TouchEvent::Kind::Up)
        it->phase = TouchPhase::Ended;
    else if (it->deltaPosition.sqrMagnitude() > 0.0f)
        it->phase = TouchPhase::Moved;
    return true;
}

bool InputSystem::apply(const MouseMoveEvent& e) {
    // A move after a button change of this frame waits, so the UI sees the
    // press where it happened.
    for (int b = 0; b < MouseState::kButtonCount; ++b)
        if (mouse_.pressed[static_cast<size_t>(b)] || mouse_.released[static_cast<size_t>(b)]) return false;
    if (e.relative) {
        mouse_.delta += e.position;
    } else {
        mouse_.delta += e.position - mouse_.position;
        mouse_.position = e.position;
    }
    return true;
}

bool InputSystem::apply(const MouseButtonEvent& e) {
    // Returning true drops a bad button; false would bring it back every frame and hold up the
    // mouse events behind it.
    if (!validButton(e.button)) return true;
    const size_t b = static_cast<size_t>(e.button);
    if (e.down) {
        if (mouse_.released[b]) return false;
        if (mouse_.held[b]) return true;
        mouse_.held[b] = mouse_.pressed[b] = true;
    } else {
        if (!mouse_.held[b]) return true;
        // Press, move and release queued together take two frames: the press alone, then the move
        // and the release.
        if (mouse_.pressed[b]) return false;
        mouse_.held[b] = false;
        mouse_.released[b] = true;
    }
    return true;
}

// Never waits by itself, but input() holds it back behind a mouse event that does.
bool InputSystem::apply(const ScrollEvent& e) {
    mouse_.scroll += e.steps;
    return true;
}

// Starts from a full copy of the mouse, so the wheel and the other two buttons stay real. A touch
// that ended this frame is still in the list, which is how the left button gets its released edge.
void InputSystem::updatePointer() {
    pointer_ = mouse_;
    if (!simulateMouseWithTouches || touches_.empty()) return;
    const Touch& first = touches_.front();
    pointer_.position = first.position;
    pointer_.delta = first.deltaPosition;
    pointer_.held[0] = mouse_.held[0] || !first.ended();
    pointer_.pressed[0] = mouse_.pressed[0] || first.phase == TouchPhase::Began;
    pointer_.released[0] = mouse_.released[0] || first.ended();
}

// Two keys for one direction count once, and opposite directions cancel: D with the right arrow
// gives 1, D with A gives 0.
void InputSystem::updateAxes() {
    auto held = [&](KeyCode a, KeyCode b) { return keyHeld(a) || keyHeld(b); };
    horizontalRaw_ = (held(KeyCode::D, KeyCode::RightArrow) ? 1.0f : 0.0f) -
                     (held(KeyCode::A, KeyCode::LeftArrow) ? 1.0f : 0.0f);
    verticalRaw_ = (held(KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f) -
                   (held(KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f);
    // Unscaled time lets the smoothed axes settle even while the time scale is 0.
    const float dt = Time::unscaledDeltaTime();
    horizontal_ = stepAxis(horizontal_, horizontalRaw_, dt);
    vertical_ = stepAxis(vertical_, verticalRaw_, dt);
}

}  // namespace kz
