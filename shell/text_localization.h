#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "shell/keyed_label.h"

// A plain label with a key.
class TextLocalization : public KeyedLabel {
public:
    kz::Ref<kz::Text> text;  // the label on this object when left empty

protected:
    kz::TextGraphic* label() override;
};
KZ_FIELDS_BASE(TextLocalization, KeyedLabel, text)
