/*
 * Carries out the script verbs that act as the player's hands, and those that check what widgets
 * show. The table at the end pairs each verb with a handler, which reads its arguments from the
 * command, works on the world and, on failure, returns false with the reason in `what`. Verbs such
 * as tap, press and drag run a frame after each change of a finger, while the raw touch, keyboard,
 * mouse and pad events run none and leave that to later commands. Which fingers are down is kept
 * by the InputSystem between commands, so a press has to come before its move or release.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/app/player_input.h"
#include "platform/app/screen.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_verbs.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/floating_joystick.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_graphic.h"
#include "platform/ui/toggle.h"

namespace kz {

namespace {

// The fingers `hold move` and `hold look` keep down.
constexpr int kHoldMoveFinger = 1000;
// The hold fingers are numbered far above those that freeFinger hands out from 0, so taps and
// drags can go on while a stick is held. Having one for each stick lets both be held at once.
constexpr int kHoldLookFinger = 1001;
// A drag moves its finger this many pixels a frame at most.
constexpr float kDragStepPixels = 10.0f;

InputSystem& input(SimWorld& w) {
    return w.world().service<InputSystem>();
}

std::string describe(Vector2 p) {
    char buf[64];
    // %g drops needless zeros, so a point reads as (100, 20.5).
    std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

std::string inQuotes(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// Stricter than findTouch: a touch that has ended may still be listed, but here it counts as up.
bool fingerDown(SimWorld& w, int finger) {
    const Touch* t = input(w).findTouch(finger);
    return t && !t->ended();
}

// Takes the lowest number not listed at all. With finger 0 down and finger 1 just lifted it gives
// 2, so pressAt need not wait a frame for the old touch to go.
int freeFinger(SimWorld& w) {
    int finger = 0;
    while (input(w).findTouch(finger)) ++finger;
    return finger;
}

// For optional arguments at the end of a command: one that was not given takes the fallback.
int fingerArg(const SimCommand& c, size_t index, int fallback) {
    return c.args.size() > index ? static_cast<int>(c.args[index].asInt()) : fallback;
}

// Reads two arguments in a row without checking the count, so the command must hold both.
Vector2 pointArg(const SimCommand& c, size_t index) {
    return {static_cast<float>(c.args[index].asNumber()), static_cast<float>(c.args[index + 1].asNumber())};
}

// Tells a missing object from a hidden one, so that a script's failure says which it was.
GameObject* findActive(SimWorld& w, std::string_view path, std::string& what) {
    GameObject* go = w.find(path);
    if (!go) {
        what = "no object at " + inQuotes(path);
        return nullptr;
    }
    if (!go->activeInHierarchy()) {
        what = inQuotes(path) + " is not active";
        return nullptr;
    }
    return go;
}

// The middle of the widget, when a touch there reaches it (or one of its
// children): a covered or off-screen widget is a failure of its own.
bool widgetPoint(SimWorld& w, std::string_view path, Vector2& point, std::string& what) {
    GameObject* go = findActive(w, path, what);
    if (!go) return false;
    if (!go->getComponent<RectTransform>()) {
        what = inQuotes(path) + " has no RectTransform, so it is not a widget to touch";
        return false;
    }
    point = RectTransform::placementOf(*go).screenRect().center();
    // Tested before the raycast so that an off-screen widget gets its own message, not one about
    // what the touch hit.
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (!screen.Contains(point)) {
        what = inQuotes(path) + " is off the screen, at " + describe(point);
        return false;
    }
    // Without an event system nothing can be hit, so the check fails.
    const EventSystem* events = w.world().findService<EventSystem>();
    GameObject* hit = events ? events->Raycast(point).gameObject.get() : nullptr;
    // A hit on a child counts, such as a label lying over its button; a hit on a parent does not.
    if (hit && (hit == go || hit->transform().isChildOf(go->transform()))) return true;
    what = "a touch at " + describe(point) + " lands on " +
           (hit ? inQuotes(World::pathOf(*hit)) : std::string("nothing that takes touches")) + ", not on " +
           inQuotes(path);
    return false;
}

// The finger must not be held when this is called; the callers check that or pick a free one. The
// closing step gives the game a frame with the finger down before anything else happens to it.
void pressAt(SimWorld& w, int finger, Vector2 point) {
    // A finger lifted on the last frame is still listed until the next one.
    if (input(w).findTouch(finger)) w.step();
    input(w).touchDown(finger, point);
    w.step();
}

void moveTo(SimWorld& w, int finger, Vector2 point) {
    input(w).touchMove(finger, point);
    w.step();
}

// The finger must be listed, as the result of findTouch is used unchecked. It is lifted where it
// already is, so the release adds no movement.
void lift(SimWorld& w, int finger) {
    input(w).touchUp(finger, input(w).findTouch(finger)->position);
    w.step();
}

// A finger lifted on the last frame passes as free here; pressAt then waits until it is no longer
// listed.
bool needsFree(SimWorld& w, int finger, std::string& what) {
    if (!fingerDown(w, finger)) return true;
    what = "finger " + std::to_string(finger) + " is already down; release it first";
    return false;
}

bool needsDown(SimWorld& w, int finger, std::string& what) {
    if (fingerDown(w, finger)) return true;
    what = "finger " + std::to_string(finger) + " is not down; press it first";
    return false;
}

// Takes two frames, one with the finger down and one for the lift, and leaves fingers already held
// alone.
void tapAt(SimWorld& w, Vector2 point) {
    const int finger = freeFinger(w);
    pressAt(w, finger, point);
    lift(w, finger);
}

void dragFrom(SimWorld& w, int finger, Vector2 from, Vector2 by) {
    pressAt(w, finger, from);
    // A drag by (30, 40) is 50 pixels long and takes 5 moves of (6, 8). At least one move is made,
    // so a drag by nothing still runs its frame.
    const int steps = std::max(1, static_cast<int>(std::ceil(by.magnitude() / kDragStepPixels)));
    // Each point is measured from the start, not from the previous point, so rounding does not add
    // up and the last move ends at from + by.
    for (int i = 1; i <= steps; ++i) moveTo(w, finger, from + by * (static_cast<float>(i) / steps));
    lift(w, finger);
}

bool runTap(SimWorld& w, const SimCommand& c, std::string& what) {
    Vector2 point;
    if (!widgetPoint(w, c.args[0].asString(), point, what)) return false;
    tapAt(w, point);
    return true;
}

// Unlike tap, this looks for no widget: the touch goes to whatever is at the point, and the verb
// cannot fail.
bool runTapAt(SimWorld& w, const SimCommand& c, std::string&) {
    tapAt(w, pointArg(c, 0));
    return true;
}

// The finger stays down when this returns. Later move and release commands must name the same
// finger, or leave it out here and there to mean finger 0.
bool runPress(SimWorld& w, const SimCommand& c, std::string& what) {
    const int finger = fingerArg(c, 1, 0);
    Vector2 point;
    if (!needsFree(w, finger, what) || !widgetPoint(w, c.args[0].asString(), point, what)) return false;
    pressAt(w, finger, point);
    return true;
}

bool runPressAt(SimWorld& w, const SimCommand& c, std::string& what) {
    const int finger = fingerArg(c, 2, 0);
    if (!needsFree(w, finger, what)) return false;
    pressAt(w, finger, pointArg(c, 0));
    return true;
}

bool runMove(SimWorld& w, const SimCommand& c, std::string& what) {
    const int finger = fingerArg(c, 2, 0);
    if (!needsDown(w, finger, what)) return false;
    // The offset counts from where the finger is now and is covered in a single frame, however
    // long; drag is the verb that splits the way into steps.
    moveTo(w, finger, input(w).findTouch(finger)->position + pointArg(c, 0));
    return true;
}

bool runRelease(SimWorld& w, const SimCommand& c, std::string& what) {
    const int finger = fingerArg(c, 0, 0);
    if (!needsDown(w, finger, what)) return false;
    lift(w, finger);
    return true;
}

bool runDrag(SimWorld& w, const SimCommand& c, std::string& what) {
    // The finger is the fourth argument, after the path and the offset. When it is left out a free
    // one is picked, so the check below can only refuse a finger that the script named.
    const int finger = fingerArg(c, 3, freeFinger(w));
    Vector2 point;
    if (!needsFree(w, finger, what) || !widgetPoint(w, c.args[0].asString(), point, what)) return false;
    dragFrom(w, finger, point, pointArg(c, 1));
    return true;
}

// The first running on-screen stick of that output, or null.
FloatingJoystick* stickFor(SimWorld& w, StickOutput output) {
    for (FloatingJoystick* stick : w.world().findObjectsOfType<FloatingJoystick>())
        if (stick->isActiveAndEnabled() && stick->output == output) return stick;
    return nullptr;
}

// Holds the stick with its own finger so that it reads `v`; (0, 0) lets go.
bool holdStick(SimWorld& w, FloatingJoystick& stick, int finger, Vector2 v, std::string& what) {
    // The finger tells whether the stick is already held, so a repeated hold moves it without
    // pressing again.
    const bool held = fingerDown(w, finger);
    if (v == Vector2::zero()) {
        if (held) lift(w, finger);
        return true;
    }
    RectTransform* base = stick.background.get();
    if (!held) {
        Vector2 point;
        // Only the first press needs the widget to be reachable; once the finger is down,
        // something that covers the stick later does not stop the hold.
        if (!widgetPoint(w, World::pathOf(stick.gameObject()), point, what)) return false;
        // A stick that does not float is pressed at the centre of its background, which may lie
        // elsewhere than the middle of the stick's own area.
        if (base && !stick.floating) point = base->screenRect().center();
        pressAt(w, finger, point);
    }
    // Measured after the press has had its frame, so that the centre is where the background is
    // now.
    const Rect area =
        (base ? base->placement() : RectTransform::placementOf(stick.gameObject())).screenRect();
    // The finger's offset for a reading of 1 on each axis. With a background of 200 × 200 and a
    // handleRange of 1 it is (100, 100), so v = (0.5, -1) puts the finger at (50, -100) from the
    // centre.
    const Vector2 reach = area.size() * (0.5f * stick.handleRange);
    moveTo(w, finger, area.center() + Vector2::Scale(v, reach));
    return true;
}

// Tries three ways in order: letting go of the hold's finger, driving an on-screen stick, and
// writing to a PlayerInput. A zero value with no finger down passes the first, which is how a
// value written to the record gets reset to zero.
bool holdInput(SimWorld& w, StickOutput output, int finger, Vector2 v, std::string& what) {
    // Letting go lifts the hold's finger even when its stick was hidden meanwhile: a finger left down
    // would never press the next stick.
    if (v == Vector2::zero() && fingerDown(w, finger)) {
        lift(w, finger);
        return true;
    }
    if (FloatingJoystick* stick = stickFor(w, output)) return holdStick(w, *stick, finger, v, what);
    // Scenes with controls of their own: the record is written directly.
    if (PlayerInput* record = w.world().findObjectOfType<PlayerInput>()) {
        // No frame runs on this way, unlike holding a stick: the value is only stored.
        if (output == StickOutput::Move)
            record->MoveInput(v);
        else
            record->LookInput(v);
        return true;
    }
    what = std::string("the scene has no on-screen ") + (output == StickOutput::Move ? "move" : "look") +
           " stick and no PlayerInput";
    return false;
}

bool runHold(SimWorld& w, const SimCommand& c, std::string& what, StickOutput output, int finger) {
    return holdInput(w, output, finger, pointArg(c, 0), what);
}

bool runHoldMove(SimWorld& w, const SimCommand& c, std::string& what) {
    return runHold(w, c, what, StickOutput::Move, kHoldMoveFinger);
}

bool runHoldLook(SimWorld& w, const SimCommand& c, std::string& what) {
    return runHold(w, c, what, StickOutput::Look, kHoldLookFinger);
}

// Presses or lifts the key named by the first argument; false when no key has that name.
bool sendKey(SimWorld& w, const SimCommand& c, bool down, std::string& what) {
    const std::optional<KeyCode> key = keyCodeFromName(c.args[0].asString());
    if (!key) {
        what = "no key is named \"" + c.args[0].asString() +
               "\" (keys are named like Space, LeftShift, W, Alpha1)";
        return false;
    }
    // Runs no frame itself: the key verb steps afterwards, while the keyboard events leave the
    // step to a later command.
    down ? input(w).keyDown(*key) : input(w).keyUp(*key);
    return true;
}

bool runKey(SimWorld& w, const SimCommand& c, std::string& what) {
    // Any word other than "down" lifts the key.
    if (!sendKey(w, c, c.args[1].asString() == "down", what)) return false;
    w.step();
    return true;
}

// Input events as the window hands them over: no frame runs, the next one sees them.
bool runTouchEvent(SimWorld& w, const SimCommand& c, std::string&) {
    // These verbs name the finger first and the point after it, the reverse of press at. Whether
    // the finger is already down is not checked here, so the event is passed on as given.
    const int finger = fingerArg(c, 0, 0);
    // A cancel has no point, so it must return before pointArg reads one. The comma makes the call
    // and then yields true.
    if (c.verb == "touch cancel") return input(w).touchCancel(finger), true;
    const Vector2 at = pointArg(c, 1);
    if (c.verb == "touch down")
        input(w).touchDown(finger, at);
    else if (c.verb == "touch move")
        input(w).touchMove(finger, at);
    else
        input(w).touchUp(finger, at);
    return true;
}

bool runKeyboardEvent(SimWorld& w, const SimCommand& c, std::string& what) {
    return sendKey(w, c, c.verb == "keyboard down", what);
}

bool runMouseEvent(SimWorld& w, const SimCommand& c, std::string&) {
    // The first three verbs carry a pair of numbers and return here; the button verbs below carry
    // a name instead.
    if (c.verb == "mouse move") return input(w).mouseMove(pointArg(c, 0)), true;
    if (c.verb == "mouse by") return input(w).mouseMoveBy(pointArg(c, 0)), true;
    if (c.verb == "mouse scroll") return input(w).scroll(pointArg(c, 0)), true;
    const std::string& name = c.args[0].asString();
    // Any name other than Left or Right stands for the middle button.
    const MouseButton button = name == "Left"    ? MouseButton::Left
                               : name == "Right" ? MouseButton::Right
                                                 : MouseButton::Middle;
    c.verb == "mouse down" ? input(w).mouseButtonDown(button) : input(w).mouseButtonUp(button);
    return true;
}

// The verb picks which of the two fields is assigned; no frame runs.
bool runPad(SimWorld& w, const SimCommand& c, std::string&) {
    (c.verb == "pad move" ? input(w).gamepadMove : input(w).gamepadLook) = pointArg(c, 0);
    return true;
}

bool runTouchscreen(SimWorld& w, const SimCommand& c, std::string&) {
    input(w).touchSupported = c.args[0].asBool();
    return true;
}

template <class T>
T* widget(SimWorld& w, std::string_view path, std::string& what) {
    // Finds inactive objects too, unlike findActive, so the expect verbs can check a widget that
    // is hidden.
    GameObject* go = w.find(path);
    if (!go) {
        what = "no object at " + inQuotes(path);
        return nullptr;
    }
    T* found = go->getComponent<T>();
    if (!found) what = inQuotes(path) + " has no " + typeInfoOf<T>().name;
    return found;
}

// A widget the player could change now.
template <class T>
T* usable(SimWorld& w, std::string_view path, std::string& what) {
    // The set verbs change the widget directly instead of touching it, so these checks take the
    // place of widgetPoint. They do not notice when something else covers the widget.
    T* found = widget<T>(w, path, what);
    if (!found) return nullptr;
    if (!found->isActiveAndEnabled()) {
        what = inQuotes(path) + " is not active";
        return nullptr;
    }
    if (!found->IsInteractable()) {
        what = inQuotes(path) + " is not interactable";
        return nullptr;
    }
    return found;
}

bool runSetToggle(SimWorld& w, const SimCommand& c, std::string& what) {
    Toggle* toggle = usable<Toggle>(w, c.args[0].asString(), what);
    // A null toggle means usable has already put the reason in `what`. The new state is set
    // without running a frame.
    if (toggle) toggle->setIsOn(c.args[1].asBool());
    return toggle != nullptr;
}

bool runSetSlider(SimWorld& w, const SimCommand& c, std::string& what) {
    Slider* slider = usable<Slider>(w, c.args[0].asString(), what);
    if (slider) slider->setValue(static_cast<float>(c.args[1].asNumber()));
    return slider != nullptr;
}

bool runSetDropdown(SimWorld& w, const SimCommand& c, std::string& what) {
    Dropdown* dropdown = usable<Dropdown>(w, c.args[0].asString(), what);
    if (!dropdown) return false;
    const auto index = c.args[1].asInt();
    // Compared in 64 bits, before the cast to int, so a huge index cannot wrap into range. With
    // three options, index 3 is the first one refused.
    if (index >= static_cast<int64_t>(dropdown->options.size())) {
        what = inQuotes(c.args[0].asString()) + " has " + std::to_string(dropdown->options.size()) +
               " options, so there is no option " + std::to_string(index);
        return false;
    }
    dropdown->setValue(static_cast<int>(index));
    return true;
}

bool runExpectToggle(SimWorld& w, const SimCommand& c, std::string& what) {
    const Toggle* toggle = widget<Toggle>(w, c.args[0].asString(), what);
    if (!toggle) return false;
    if (toggle->isOn() == c.args[1].asBool()) return true;
    // Reports the state found; the expected one is already in the command.
    what = toggle->isOn() ? "was on" : "was off";
    return false;
}

bool runExpectInteractable(SimWorld& w, const SimCommand& c, std::string& what) {
    const Selectable* selectable = widget<Selectable>(w, c.args[0].asString(), what);
    if (!selectable) return false;
    if (selectable->IsInteractable() == c.args[1].asBool()) return true;
    what = selectable->IsInteractable() ? "was interactable" : "was not interactable";
    return false;
}

bool runExpectText(SimWorld& w, const SimCommand& c, std::string& what) {
    const TextGraphic* label = widget<TextGraphic>(w, c.args[0].asString(), what);
    if (!label) return false;
    // The whole text must match exactly, including case and spaces.
    if (label->text == c.args[1].asString()) return true;
    what = "shows " + SimValue::ofString(label->text).toString();
    return false;
}

bool runExpectFill(SimWorld& w, const SimCommand& c, std::string& what) {
    const Image* image = widget<Image>(w, c.args[0].asString(), what);
    if (!image) return false;
    // The first argument is the path; the ones after it form the condition that the fill has to
    // meet.
    if (simNumberHolds(image->fillAmount(), std::span(c.args).subspan(1))) return true;
    what = "fill is " + SimValue::ofFloat(image->fillAmount()).toString();
    return false;
}

// Where several verbs share a handler, it tells them apart by comparing c.verb with these same
// strings, and the last case is a plain else. A verb renamed or added here must be changed in its
// handler too, or it is taken for that last case.
constexpr SimVerbHandler kHandlers[] = {
    {"tap", runTap},
    {"tap at", runTapAt},
    {"press", runPress},
    {"press at", runPressAt},
    {"move", runMove},
    {"release", runRelease},
    {"drag", runDrag},
    {"hold move", runHoldMove},
    {"hold look", runHoldLook},
    {"key", runKey},
    {"set toggle", runSetToggle},
    {"set slider", runSetSlider},
    {"set dropdown", runSetDropdown},
    {"touch down", runTouchEvent},
    {"touch move", runTouchEvent},
    {"touch up", runTouchEvent},
    {"touch cancel", runTouchEvent},
    {"keyboard down", runKeyboardEvent},
    {"keyboard up", runKeyboardEvent},
    {"mouse move", runMouseEvent},
    {"mouse by", runMouseEvent},
    {"mouse down", runMouseEvent},
    {"mouse up", runMouseEvent},
    {"mouse scroll", runMouseEvent},
    {"pad move", runPad},
    {"pad look", runPad},
    {"touchscreen", runTouchscreen},
    {"expect text", runExpectText},
    {"expect fill", runExpectFill},
    {"expect toggle", runExpectToggle},
    {"expect interactable", runExpectInteractable},
};

}  // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const SimVerbHandler> inputVerbHandlers() {
    return kHandlers;
}

// Uses the same fingers as hold move and hold look, so other verbs can take over a stick that a
// script already holds, and a zero value from either side lets it go.
bool simHoldStick(SimWorld& world, StickOutput output, Vector2 value, std::string& what) {
    return holdInput(world, output, output == StickOutput::Move ? kHoldMoveFinger : kHoldLookFinger, value, what);
}

}  // namespace kz
