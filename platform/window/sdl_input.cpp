/*
 * Drains SDL's event queue once per pump and passes what it finds to the input system, the window
 * or the advert. Positions are first turned into drawable pixels with y up, so mouse and fingers
 * share one coordinate space. State kept between events decides how the next one is read:
 * relative_ chooses between looking and pointing, mouseTouch_ and fingers_ remember which touches
 * are down, and pad_ is the one open controller. Buttons arrive as events, while sticks are read
 * after the queue is empty. The frame loop calls applyCursor after pump, so a changed cursor lock
 * affects the events of the next pump.
 */
#include "platform/window/sdl_input.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/ads/simulated_ads.h"
#include "platform/app/input_system.h"
#include "platform/app/screen.h"
#include "platform/window/window.h"
#include "platform/render/gl/advert_layout.h"

namespace kz {

namespace {

// Sticks rest a little off centre.
constexpr float kStickDeadZone = 0.15f;

// Scancodes name physical key positions, so the result doesn't depend on the keyboard layout. The
// ranges are mapped by offset, which needs KeyCode to list those keys consecutively in the same
// order: C is two after A in both. Zero is handled apart because SDL places it after 9. Keys
// without a counterpart give None, which handle drops.
KeyCode keyOf(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0: return KeyCode::Keypad0;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return KeyCode::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return KeyCode::KeypadPeriod;
        default: return KeyCode::None;
    }
}

// Scales the raw axis to -1..1 and flattens small values: 3000 becomes about 0.09 and so 0, while
// 16384 gives about 0.5. Values past the dead zone are not rescaled, so output starts at about
// 0.15. The clamp is for the raw minimum, -32768, which divides to slightly less than -1.
float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

SdlInput::SdlInput() {
    // Touches arrive as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Once this subsystem runs, SDL also announces controllers that were already plugged in as
    // added devices, so handle opens them like later ones.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::~SdlInput() {
    // The controller has to be closed while its subsystem is still running.
    if (pad_) SDL_GameControllerClose(pad_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::pump(Window& window, InputSystem& input, SimulatedAds& ads) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, window, input, ads);
    // Read after the events, so a controller opened in this pump counts at once and one just
    // removed is no longer read.
    updateSticks(input);
    return !quit_;
}

// Switches the mouse mode only when the lock changes, and records it in relative_, which handle
// uses to interpret motion and the left button. A locked cursor stays hidden even if cursorVisible
// is set.
void SdlInput::applyCursor(Window& window, const InputSystem& input) {
    const bool relative = input.cursorLockState == CursorLockMode::Locked;
    if (relative != relative_) {
        window.setRelativeMouse(relative);
        relative_ = relative;
    }
    window.setCursorVisible(input.cursorVisible && !relative);
}

// Window points can be coarser than drawable pixels, so each axis is scaled by the ratio of the
// two sizes. The added half aims at the middle of the point. With a 1280x720 window drawn at
// 2560x1440, point (0, 0) becomes (1, 1439). If no window has the mouse focus, the scale is 1.
Vector2 SdlInput::toScreen(const Window& window, int x, int y) const {
    int w = 0, h = 0;
    SDL_Window* sdl = SDL_GetMouseFocus();
    if (sdl) SDL_GetWindowSize(sdl, &w, &h);
    const float sx = w > 0 ? static_cast<float>(window.width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(window.height()) / static_cast<float>(h) : 1.0f;
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(window.height()) - (static_cast<float>(y) + 0.5f) * sy};
}

// Looks up the game's id for an SDL finger. Without create, an unknown finger gives -1. With it,
// the lowest free id is assigned: if 0 and 2 are in use, the new finger gets 1.
int SdlInput::fingerFor(int64_t sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The smallest id no finger (nor the mouse, as finger 0) holds.
    for (int id = 0;; ++id) {
        bool taken = id == 0 && mouseTouch_;
        for (const auto& [sdl, used] : fingers_) taken = taken || used == id;
        if (!taken) return fingers_[sdlFinger] = id;
    }
}

// Returns whether the advert took the press. While one is showing that is true even for a point
// outside both its button and its card, so nothing underneath reacts. The close button is tested
// first and wins wherever it overlaps the card.
bool SdlInput::advertPointer(Vector2 point, SimulatedAds& ads) const {
    if (!ads.showing()) return false;
    const AdvertLayout layout = AdvertLayout::of(Screen::width(), Screen::height());
    if (layout.closeButton.Contains(point))
        ads.closeAdvert();
    else if (layout.card.Contains(point))
        ads.clickAdvert();
    return true;
}

void SdlInput::handle(const SDL_Event& e, Window& window, InputSystem& input, SimulatedAds& ads) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                // Key releases made while another window has the focus don't arrive here, so a key
                // held during the switch would otherwise seem stuck.
                input.releaseAll();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so holding a key counts as one press.
            if (e.key.repeat) break;
            // Handled before keyOf, which also knows F11, so neither its press nor its release
            // reaches the game.
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (down) window.toggleFullscreen();
                break;
            }
            const KeyCode key = keyOf(e.key.keysym.scancode);
            if (key == KeyCode::None) break;
            if (ads.showing()) {
                // The advert holds the screen; Escape closes it as its button would.
                if (down && key == KeyCode::Escape) ads.closeAdvert();
                break;
            }
            down ? input.keyDown(key) : input.keyUp(key);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (relative_) {
                // Relative motion is passed on in SDL's own units, without toScreen's scaling;
                // only y is flipped to point up.
                input.mouseMoveBy({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
                break;
            }
            const Vector2 at = toScreen(window, e.motion.x, e.motion.y);
            input.mouseMove(at);
            // A drag with the left button held has to move finger 0 along with the cursor.
            if (mouseTouch_) input.touchMove(0, at);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 at = toScreen(window, e.button.x, e.button.y);
            // Only presses are offered to the advert. A release goes on, so a touch begun before
            // the advert appeared can still end.
            if (down && advertPointer(at, ads)) break;
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            if (button == 0 && !relative_) {
                // A free cursor's left button is a finger, as on the phone.
                if (down && !mouseTouch_) {
                    mouseTouch_ = true;
                    input.touchDown(0, at);
                } else if (!down && mouseTouch_) {
                    // Reached only if the press was recorded; a release whose press went to the
                    // advert finds mouseTouch_ false and is ignored.
                    mouseTouch_ = false;
                    input.touchUp(0, at);
                }
                break;
            }
            // Right and middle come here in either cursor mode, left only while locked. The cast
            // relies on MouseButton numbering them 0 left, 1 right, 2 middle.
            down ? input.mouseButtonDown(static_cast<MouseButton>(button))
                 : input.mouseButtonUp(static_cast<MouseButton>(button));
            break;
        }
        case SDL_MOUSEWHEEL:
            input.scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            input.touchSupported = true;
            // SDL reports fingers as fractions of the window with y down, so toScreen isn't
            // needed: (0.25, 0.25) in 1280x720 becomes (320, 540).
            const Vector2 at{e.tfinger.x * static_cast<float>(window.width()),
                             (1.0f - e.tfinger.y) * static_cast<float>(window.height())};
            if (e.type == SDL_FINGERDOWN) {
                if (advertPointer(at, ads)) break;
                input.touchDown(fingerFor(e.tfinger.fingerId, true), at);
                break;
            }
            // Only a press may create an id. A finger whose press the advert took has none, so its
            // motion and release are ignored.
            const int id = fingerFor(e.tfinger.fingerId, false);
            if (id < 0) break;
            if (e.type == SDL_FINGERMOTION) {
                input.touchMove(id, at);
            } else {
                input.touchUp(id, at);
                // Frees the id for a later finger, and must follow the lookup above.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller is kept and others are ignored while it is open. Here the
            // event's which is a device index; on removal it is an instance id, hence the
            // different lookup there.
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                // With no controller updateSticks returns early, so the last tilt would otherwise
                // keep acting.
                input.gamepadMove = {};
                input.gamepadLook = {};
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, input);
            break;
        default:
            break;
    }
}

void SdlInput::gamepadButton(int button, bool down, InputSystem& input) {
    auto press = [&](KeyCode key) { down ? input.keyDown(key) : input.keyUp(key); };
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            // Jumps in play and presses the selected widget in menus.
            press(KeyCode::Space);
            press(KeyCode::Return);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            press(KeyCode::Escape);
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            press(KeyCode::LeftShift);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            press(KeyCode::Tab);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            press(KeyCode::UpArrow);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            press(KeyCode::DownArrow);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            press(KeyCode::LeftArrow);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            press(KeyCode::RightArrow);
            break;
        default:
            break;
    }
}

void SdlInput::updateSticks(InputSystem& input) {
    if (!pad_) return;
    // SDL's stick y grows downwards; the game's forwards and up are positive.
    input.gamepadMove = {stick(pad_, SDL_CONTROLLER_AXIS_LEFTX), -stick(pad_, SDL_CONTROLLER_AXIS_LEFTY)};
    input.gamepadLook = {stick(pad_, SDL_CONTROLLER_AXIS_RIGHTX), -stick(pad_, SDL_CONTROLLER_AXIS_RIGHTY)};
}

}  // namespace kz
