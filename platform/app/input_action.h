#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/key_code.h"
#include "platform/core/event.h"

namespace kz {

class World;
class InputAction;

enum class InputActionPhase { Started, Performed, Canceled };

// What an action's callbacks are told.
struct InputActionContext {
    const InputAction& action;
    InputActionPhase phase;
};

// A button action bound to control paths ("<Keyboard>/tab", "<Gamepad>/start").
// While enabled it follows the keys at each input step: when a bound control
// goes down while none was held it is started and then performed, and when
// the last one held comes up it is canceled. A control already held when the
// action is enabled counts from its next press. A gamepad's buttons reach the
// input as the keys the window turns them into (Start is Escape, Back is Tab,
// South is Space), so a pad path stands for that key.
class InputAction {
public:
    // `world` outlives the action.
    InputAction(std::string name, World& world) : name_(std::move(name)), world_(world) {}
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    // Adds a control; false, with a warning, for a path no device gives.
    bool addBinding(std::string_view path);
    const std::vector<std::string>& bindings() const { return paths_; }
    // The key a control path stands for.
    static std::optional<KeyCode> keyOfPath(std::string_view path);

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }

    Event<const InputActionContext&> started;
    Event<const InputActionContext&> performed;
    Event<const InputActionContext&> canceled;

private:
    void poll();

    std::string name_;
    World& world_;
    std::vector<std::string> paths_;
    std::vector<KeyCode> keys_;
    bool enabled_ = false;
    bool held_ = false;
};

}  // namespace kz
