#pragma once

#include "platform/assets/fields.h"
#include "platform/ui/text_graphic.h"

namespace kz {

// A plain text label.
class Text : public TextGraphic {
public:
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;  // Shrinks the size to fit the rectangle
};
KZ_FIELDS_BASE(Text, TextGraphic, lineSpacing, resizeTextForBestFit)

}  // namespace kz
