/*
 * Builds the "Open" action from an embedded JSON text and passes its phases on to registered
 * listeners. The constructor parses the text and gives the action each binding path that names it.
 * callbacks_ mirrors what is hooked to the action's three events, so a listener has to be added
 * and removed through these methods.
 */
#include "player/trevik/settings_input_actions.h"

#include <algorithm>
#include <string>

#include "platform/assets/value.h"
#include "platform/core/assertion.h"

namespace Trevik {

namespace {
// The constructor reads only each binding's action and path; the other entries do not affect it.
constexpr std::string_view kAsset = R"({
    "version": 1,
    "name": "SettingsInputActions",
    "maps": [{
        "name": "Settings",
        "actions": [{"name": "Open", "type": "Button", "expectedControlType": "Button", "initialStateCheck": false}],
        "bindings": [
            {"path": "<Keyboard>/tab", "action": "Open", "interactions": "", "processors": "", "groups": ""},
            {"path": "<Gamepad>/start", "action": "Open", "interactions": "", "processors": "", "groups": ""}
        ]
    }],
    "controlSchemes": []
})";
}  // namespace

std::string_view SettingsInputActions::asset() {
    return kAsset;
}

SettingsInputActions::SettingsInputActions(kz::World& world) : settings_(world) {
    kz::Value description;
    std::string error;
    if (!kz::Value::parseJson(kAsset, description, error)) {
        kz::Assertion::fail("Trevik",
                            "SettingsInputActions: the embedded description does not parse: " + error);
        return;
    }
    // Relies on the text holding maps, bindings, action and path. Both bindings above name "Open",
    // so the action ends up with the Tab and the Start path.
    for (const kz::Value& map : description.find("maps")->asArray())
        for (const kz::Value& binding : map.find("bindings")->asArray())
            if (binding.find("action")->asString() == settings_.open_.name())
                settings_.open_.addBinding(binding.find("path")->asString());
}

void SettingsInputActions::SettingsActions::AddCallbacks(ISettingsActions* instance) {
    // The duplicate test keeps a listener hooked once, in step with the single entry that
    // RemoveCallbacks erases.
    if (!instance || std::find(callbacks_.begin(), callbacks_.end(), instance) != callbacks_.end()) return;
    callbacks_.push_back(instance);
    open_.started.add(instance, &ISettingsActions::OnOpen);
    open_.performed.add(instance, &ISettingsActions::OnOpen);
    open_.canceled.add(instance, &ISettingsActions::OnOpen);
}

void SettingsInputActions::SettingsActions::RemoveCallbacks(ISettingsActions* instance) {
    const auto it = std::find(callbacks_.begin(), callbacks_.end(), instance);
    if (it == callbacks_.end()) return;
    callbacks_.erase(it);
    unhook(instance);
}

void SettingsInputActions::SettingsActions::SetCallbacks(ISettingsActions* instance) {
    // Unhooks directly instead of calling RemoveCallbacks, which erases from callbacks_ and would
    // invalidate this loop.
    for (ISettingsActions* registered : callbacks_) unhook(registered);
    callbacks_.clear();
    AddCallbacks(instance);
}

void SettingsInputActions::SettingsActions::unhook(ISettingsActions* instance) {
    open_.started.remove(instance, &ISettingsActions::OnOpen);
    open_.performed.remove(instance, &ISettingsActions::OnOpen);
    open_.canceled.remove(instance, &ISettingsActions::OnOpen);
}

}  // namespace Trevik
