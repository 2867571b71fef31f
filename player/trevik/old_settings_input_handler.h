#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "player/trevik/i_settings_input.h"
#include "player/trevik/settings_input_actions.h"

namespace Trevik {

// The desktop's settings source: Tab (or a pad's Start) opens and closes the
// panel, and the pointer is locked to the view whenever the panel is hidden.
class OldSettingsInputHandler : public kz::Behaviour,
                                public ISettingsInput,
                                public SettingsInputActions::ISettingsActions {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void OnOpen(const kz::InputActionContext& context) override;

    kz::Event<>& OnOpenSettings() override { return onOpenSettings_; }
    void SetSettingsField(kz::GameObject* settingsField) override { _settingsField = settingsField; }
    // Frees the pointer while the panel is shown and locks it otherwise.
    void UpdateUIInput() override;

private:
    kz::Event<> onOpenSettings_;
    kz::Ref<kz::GameObject> _settingsField;
    std::unique_ptr<SettingsInputActions> actions_;
};
KZ_FIELDS(OldSettingsInputHandler)

}  // namespace Trevik
