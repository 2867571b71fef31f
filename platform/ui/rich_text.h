#pragma once

#include "platform/assets/fields.h"
#include "platform/ui/text_graphic.h"

namespace kz {

// The richer label: sized between fontSizeMin and fontSizeMax to fit its
// rectangle when enableAutoSizing, wrapped at its edges, with margins.
class RichText : public TextGraphic {
public:
    RichText() { fontSize = 36.0f; }

    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    bool enableWordWrapping = true;
    Vector4 margin;  // Left, top, right, bottom, in canvas units
};
KZ_FIELDS_BASE(RichText, TextGraphic, enableAutoSizing, fontSizeMin, fontSizeMax, enableWordWrapping, margin)

}  // namespace kz
