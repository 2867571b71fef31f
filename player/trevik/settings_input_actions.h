#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/app/input_action.h"

namespace kz {
class World;
}

namespace Trevik {

// The controller settings' input actions on a desktop, built from the embedded
// description (asset()): the map "Settings" with the button action "Open",
// bound to Tab and a gamepad's Start. Nothing listens until the set or its map
// is enabled.
class SettingsInputActions {
public:
    // Told of every phase of "Open".
    class ISettingsActions {
    public:
        virtual ~ISettingsActions() = default;
        virtual void OnOpen(const kz::InputActionContext& context) = 0;
    };

    // The "Settings" map.
    class SettingsActions {
    public:
        kz::InputAction& Open() { return open_; }
        void Enable() { open_.Enable(); }
        void Disable() { open_.Disable(); }
        bool enabled() const { return open_.enabled(); }
        // An empty instance, or one already registered, is ignored.
        void AddCallbacks(ISettingsActions* instance);
        void RemoveCallbacks(ISettingsActions* instance);
        // Only `instance` (or none) hears "Open" from now on.
        void SetCallbacks(ISettingsActions* instance);

    private:
        friend class SettingsInputActions;
        explicit SettingsActions(kz::World& world) : open_("Open", world) {}
        void unhook(ISettingsActions* instance);

        kz::InputAction open_;
        std::vector<ISettingsActions*> callbacks_;
    };

    // `world` outlives the set.
    explicit SettingsInputActions(kz::World& world);

    // The description the actions are built from (JSON).
    static std::string_view asset();
    void Enable() { settings_.Enable(); }
    void Disable() { settings_.Disable(); }
    SettingsActions& Settings() { return settings_; }

private:
    SettingsActions settings_;
};

}  // namespace Trevik
