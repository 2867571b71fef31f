#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/rich_text.h"
#include "shell/keyed_label.h"

// A rich text label with a key.
class RichTextLocalization : public KeyedLabel {
public:
    kz::Ref<kz::RichText> text;  // the label on this object when left empty

protected:
    kz::TextGraphic* label() override;
};
KZ_FIELDS_BASE(RichTextLocalization, KeyedLabel, text)
