#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "player/trevik/i_settings_input.h"

namespace Trevik {

// Forwards the open requests of whichever settings source is in force, so the
// settings listen once and the source can change under them.
class ProxySettingsInputHandler final : public ISettingsInput {
public:
    ProxySettingsInputHandler() = default;
    ~ProxySettingsInputHandler() override;
    ProxySettingsInputHandler(const ProxySettingsInputHandler&) = delete;
    ProxySettingsInputHandler& operator=(const ProxySettingsInputHandler&) = delete;

    // Listens to `settingsInput` (a component) instead of the source held;
    // null is ignored.
    void SetSettingsInputHandler(ISettingsInput* settingsInput);
    ISettingsInput* currentSettingsInput() const { return currentSettingsInput_.get(); }

    kz::Event<>& OnOpenSettings() override { return onOpenSettings_; }
    void SetSettingsField(kz::GameObject* settingsField) override;
    void UpdateUIInput() override;

private:
    void OpenSettingsAction() { onOpenSettings_.invoke(); }

    kz::Event<> onOpenSettings_;
    kz::Ref<ISettingsInput> currentSettingsInput_;
};

}  // namespace Trevik
