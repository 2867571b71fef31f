#pragma once

#include <cstdint>
#include <map>

#include "platform/core/vector2.h"

union SDL_Event;
struct _SDL_GameController;

namespace kz {

class InputSystem;
class SimulatedAds;
class Window;

// Turns SDL's events into the world's input. The mouse's left button is a
// touch of finger 0 while the cursor is free (as a phone would see it) and a
// mouse button while it is locked for looking; real fingers keep ids of their
// own from press to release. While an advert covers the screen, pointers go to
// the advert alone.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Handles every pending event; false once the window was asked to close.
    bool pump(Window& window, InputSystem& input, SimulatedAds& ads);
    // Whether the window has the keyboard focus (sound stops while it has not).
    bool focused() const { return focused_; }
    // Applies the cursor lock and visibility gameplay asked for.
    void applyCursor(Window& window, const InputSystem& input);

private:
    void handle(const SDL_Event& e, Window& window, InputSystem& input, SimulatedAds& ads);
    void gamepadButton(int button, bool down, InputSystem& input);
    void updateSticks(InputSystem& input);
    // Screen pixels, y up, of a window point in SDL's coordinates.
    Vector2 toScreen(const Window& window, int x, int y) const;
    int fingerFor(int64_t sdlFinger, bool create);
    bool advertPointer(Vector2 point, SimulatedAds& ads) const;

    std::map<int64_t, int> fingers_;  // SDL finger -> the id the game sees
    bool mouseTouch_ = false;         // the left button is down as finger 0
    bool relative_ = false;
    _SDL_GameController* pad_ = nullptr;
    bool quit_ = false;
    bool focused_ = true;
};

}  // namespace kz
