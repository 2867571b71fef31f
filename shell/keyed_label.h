#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/ui/text_graphic.h"

// A label that shows the text of its key in the current language: filled each time it is enabled, and by
// Localization after a language change or a scene load. The two kinds of label derive from it.
class KeyedLabel : public kz::Behaviour {
public:
    std::string key;  // scene-set

    void onEnable() override;

    // Sets the label's text.
    void Apply(const std::string& value);
    const std::string& Key() const { return key; }
    // A new key refills the label at once.
    void setKey(std::string newKey);

protected:
    KeyedLabel() = default;
    // The label of this kind on the component's own object when the scene names none.
    virtual kz::TextGraphic* label() = 0;
};
KZ_FIELDS(KeyedLabel, key)
