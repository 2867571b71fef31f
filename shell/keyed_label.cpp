/*
 * Enabling and changing the key both look the text up through Localization::Find, so an unknown
 * key empties the label instead of leaving its old text.
 */
#include "shell/keyed_label.h"

#include "shell/localization.h"

void KeyedLabel::onEnable() {
    Apply(Localization::Find(key));
}

void KeyedLabel::Apply(const std::string& value) {
    if (kz::TextGraphic* text = label()) text->text = value;
}

void KeyedLabel::setKey(std::string newKey) {
    key = std::move(newKey);
    Apply(Localization::Find(key));
}
