#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace kz {

class Toggle;

// Toggles that work as one choice: turning one on turns the others off, and
// unless allowSwitchOff, exactly one of them is on (the first on in the
// hierarchy wins when the scene starts with several; the first of them is
// switched on when it starts with none).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void start() override;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Every toggle off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns the others off; called by a toggle that went on.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void EnsureValidState();

    // A toggle that joins on after the group started wins over the others.
    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

private:
    std::vector<Ref<Toggle>> toggles_;
    bool started_ = false;
};
KZ_FIELDS(ToggleGroup, allowSwitchOff)

}  // namespace kz
