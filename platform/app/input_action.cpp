/*
 * Resolves binding paths to keys and turns the state of those keys into started, performed and
 * canceled events. Enable() subscribes poll() to the input system's stateReady, and each poll
 * weighs the bound keys against held_ to see whether a press begins or ends. Disable() removes the
 * subscription and closes an open press.
 */
#include "platform/app/input_action.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/app/input_system.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {

namespace {
constexpr std::string_view kKeyboard = "<Keyboard>/";
constexpr std::string_view kGamepad = "<Gamepad>/";

// The keys the window turns a gamepad's buttons into.
struct PadButton {
    std::string_view control;
    KeyCode key;
};
// Several controls may share a key: "start" and "buttonEast" both give Escape and cannot be told
// apart once resolved.
constexpr PadButton kPadButtons[] = {
    {"buttonSouth", KeyCode::Space},      {"buttonEast", KeyCode::Escape},
    {"start", KeyCode::Escape},           {"select", KeyCode::Tab},
    {"leftShoulder", KeyCode::LeftShift}, {"leftStickPress", KeyCode::LeftShift},
    {"dpad/up", KeyCode::UpArrow},        {"dpad/down", KeyCode::DownArrow},
    {"dpad/left", KeyCode::LeftArrow},    {"dpad/right", KeyCode::RightArrow},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "Spac" does not match "Space".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

InputAction::~InputAction() {
    // Unsubscribes so that stateReady keeps no pointer to a dead action. Handlers of canceled may
    // run from here, while the members still exist.
    Disable();
}

std::optional<KeyCode> InputAction::keyOfPath(std::string_view path) {
    if (path.starts_with(kKeyboard)) {
        const std::string_view control = path.substr(kKeyboard.size());
        // The null pointer only carries the type KeyCode. None is skipped because it is no key to
        // bind.
        for (const auto& [name, value] : kzEnumInfo(static_cast<const KeyCode*>(nullptr)).values)
            if (value != static_cast<int>(KeyCode::None) && sameIgnoringCase(name, control))
                return static_cast<KeyCode>(value);
    } else if (path.starts_with(kGamepad)) {
        const std::string_view control = path.substr(kGamepad.size());
        for (const PadButton& b : kPadButtons)
            if (sameIgnoringCase(b.control, control)) return b.key;
    }
    return std::nullopt;
}

bool InputAction::addBinding(std::string_view path) {
    const std::optional<KeyCode> key = keyOfPath(path);
    if (!key) {
        Log::warning("input",
                     "InputAction '" + name_ + "': no control at binding path '" + std::string(path) + "'");
        return false;
    }
    paths_.emplace_back(path);
    keys_.push_back(*key);
    return true;
}

void InputAction::Enable() {
    // A second subscription would run poll() twice per signal.
    if (enabled_) return;
    enabled_ = true;
    world_.service<InputSystem>().stateReady.add(this, &InputAction::poll);
}

void InputAction::Disable() {
    if (!enabled_) return;
    enabled_ = false;
    // The lookup may find no input system, in which case there is nothing to unsubscribe from.
    if (auto* in = world_.findService<InputSystem>()) in->stateReady.remove(this, &InputAction::poll);
    // A press in progress ends with the action.
    if (std::exchange(held_, false)) canceled.invoke({*this, InputActionPhase::Canceled});
}

void InputAction::poll() {
    const InputSystem& in = world_.service<InputSystem>();
    const auto any = [this](auto&& test) { return std::any_of(keys_.begin(), keys_.end(), test); };
    // Only a press starts: a control already held when the action is enabled
    // waits for its next press.
    if (!held_ && any([&in](KeyCode k) { return in.keyPressed(k); })) {
        // Stays set until every bound key is up: with two keys bound, pressing the second while
        // the first is held starts nothing new. A key pressed and released within one frame starts
        // here and is canceled at the next poll.
        held_ = true;
        started.invoke({*this, InputActionPhase::Started});
        performed.invoke({*this, InputActionPhase::Performed});
    } else if (held_ && !any([&in](KeyCode k) { return in.keyHeld(k); })) {
        held_ = false;
        canceled.invoke({*this, InputActionPhase::Canceled});
    }
}

}  // namespace kz
