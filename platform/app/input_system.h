#pragma once

#include <array>
#include <bitset>
#include <variant>
#include <vector>

#include "platform/app/cursor.h"
#include "platform/app/key_code.h"
#include "platform/app/touch.h"
#include "platform/core/event.h"
#include "platform/core/vector2.h"
#include "platform/core/world.h"

namespace kz {

// Mouse buttons as Input and the window number them.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The keys, buttons and pointer position of one frame.
struct MouseState {
    static constexpr int kButtonCount = 3;
    Vector2 position;
    Vector2 delta;   // Movement since the last frame, in pixels
    Vector2 scroll;  // Wheel steps this frame; y > 0 is away from the user
    std::array<bool, kButtonCount> held{};
    std::array<bool, kButtonCount> pressed{};   // Went down this frame
    std::array<bool, kButtonCount> released{};  // Came up this frame
};

// The world's input. The window (from SDL), the sim and tests hand it events
// between frames; at the input step of the next frame it turns them into that
// frame's state, which `Input` and the UI read until the next input step.
//   world.service<InputSystem>().touchDown(0, {640, 360});   world.step(dt);
// Positions are screen pixels from the bottom-left corner, y up.
class InputSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 100;
    // Sensitivity and gravity of the keyboard axes, in units per second.
    static constexpr float kAxisSpeed = 3.0f;

    // The events handed over, as they are queued.
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TouchEvent {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int fingerId;
        Vector2 position;
    };
    struct MouseMoveEvent {
        Vector2 position;  // the movement when relative
        bool relative;
    };
    struct MouseButtonEvent {
        int button;
        bool down;
    };
    struct ScrollEvent {
        Vector2 steps;
    };
    using InputEvent = std::variant<KeyEvent, TouchEvent, MouseMoveEvent, MouseButtonEvent, ScrollEvent>;

    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Events, applied in order at the next input step. A finger that goes
    // down and comes up between two frames is seen as pressed in one frame
    // and lifted in the next, so no touch goes unseen.
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    void touchDown(int fingerId, Vector2 position);
    void touchMove(int fingerId, Vector2 position);
    void touchUp(int fingerId, Vector2 position);
    void touchCancel(int fingerId);
    void mouseMove(Vector2 position);
    // Relative movement with the cursor locked: the position stays.
    void mouseMoveBy(Vector2 delta);
    void mouseButtonDown(MouseButton button);
    void mouseButtonUp(MouseButton button);
    void scroll(Vector2 steps);
    // Lets go of every key, button and finger (the window lost focus).
    void releaseAll();

    // This frame's state.
    const std::vector<Touch>& touches() const { return touches_; }
    // The touch of that finger this frame, or null.
    const Touch* findTouch(int fingerId) const;
    bool keyHeld(KeyCode key) const { return keys_.held.test(index(key)); }
    bool keyPressed(KeyCode key) const { return keys_.pressed.test(index(key)); }
    bool keyReleased(KeyCode key) const { return keys_.released.test(index(key)); }
    // Any key, or any button of the mouse as gameplay reads it (see pointer()).
    bool anyKeyHeld() const;
    bool anyKeyPressed() const;
    // The mouse itself, which the UI routes apart from the touches.
    const MouseState& mouse() const { return mouse_; }
    // The mouse as gameplay reads it: with simulateMouseWithTouches on and a
    // finger down, the first touch stands in for the left button.
    const MouseState& pointer() const { return pointer_; }
    // Keyboard axes in [-1, 1]: A/D and the arrows, W/S and the arrows.
    float horizontal(bool raw) const { return raw ? horizontalRaw_ : horizontal_; }
    float vertical(bool raw) const { return raw ? verticalRaw_ : vertical_; }

    // Whether the device has a touch screen; the window sets it.
    bool touchSupported = false;
    // Whether the mouse is there at all; the window clears it on phones.
    bool mousePresent = true;
    bool simulateMouseWithTouches = true;
    // A gamepad's sticks, each axis in [-1, 1] with forwards and up positive;
    // the window keeps them current, the controls read them.
    Vector2 gamepadMove;
    Vector2 gamepadLook;
    CursorLockMode cursorLockState = CursorLockMode::None;
    bool cursorVisible = true;

    // Raised at each input step once the frame's state is readable, before
    // the UI's pointer events: controls that turn input into a player's
    // input record write it here, ahead of every update.
    Event<> stateReady;
    // Raised for every event as it is handed over, before the frame that
    // applies it: a recording of the session notes them here.
    Event<const InputEvent&> eventQueued;

    void input() override;

private:
    struct Keys {
        std::bitset<kKeyCodeCount> held, pressed, released;
    };

    static size_t index(KeyCode key) { return static_cast<size_t>(key); }
    void enqueue(InputEvent e);
    void beginFrame();
    // Each returns false when the event must wait for the next frame.
    bool apply(const KeyEvent& e);
    bool apply(const TouchEvent& e);
    bool apply(const MouseMoveEvent& e);
    bool apply(const MouseButtonEvent& e);
    bool apply(const ScrollEvent& e);
    void updatePointer();
    void updateAxes();

    World& world_;
    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    Keys keys_;
    MouseState mouse_;
    MouseState pointer_;
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    float horizontalRaw_ = 0.0f, verticalRaw_ = 0.0f;
};

}  // namespace kz
