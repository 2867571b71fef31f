#pragma once

#include "platform/core/event.h"

namespace kz {
class GameObject;
}

namespace Trevik {

// A source of the settings panel's open-and-close request (a button on a
// phone, a key on a desktop).
class ISettingsInput {
public:
    virtual ~ISettingsInput() = default;

    // Raised for each request to open or close the panel.
    virtual kz::Event<>& OnOpenSettings() = 0;
    // The panel whose visibility decides what the pointer does.
    virtual void SetSettingsField(kz::GameObject* settingsField) = 0;
    // Brings the pointer in line with the panel: free while it is shown.
    virtual void UpdateUIInput() = 0;
};

}  // namespace Trevik
