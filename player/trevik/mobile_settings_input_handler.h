#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "player/trevik/i_settings_input.h"

namespace Trevik {

// The phone's settings source: the on-screen button on its own object opens
// and closes the panel.
class MobileSettingsInputHandler : public kz::Behaviour, public ISettingsInput {
public:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Bound to the button's click.
    void OpenSettings();

    kz::Event<>& OnOpenSettings() override { return onOpenSettings_; }
    void SetSettingsField(kz::GameObject* settingsField) override { _settingsField = settingsField; }
    // Frees the pointer while the panel is shown; leaves it alone otherwise.
    void UpdateUIInput() override;

private:
    kz::Event<> onOpenSettings_;
    kz::Ref<kz::Button> _openSettingsButton;
    kz::Ref<kz::GameObject> _settingsField;
};
KZ_FIELDS(MobileSettingsInputHandler)

}  // namespace Trevik
