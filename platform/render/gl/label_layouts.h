#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/vector2.h"
#include "platform/render/gl/styled_text.h"
#include "platform/render/gl/text_layout.h"
#include "platform/ui/text_graphic.h"

namespace kz {

// Each label's text laid out, kept from frame to frame while the label, its
// text and its box stay the same, so steady frames neither parse nor lay out
// nor allocate.
class LabelLayouts {
public:
    struct Laid {
        StyledText styled;
        TextLayout layout;
    };

    // The label's text in a box of `box` pixels, at `pixelsPerUnit` screen
    // pixels per canvas unit: wrapped, fitted and aligned as the label says.
    const Laid& get(const TextGraphic& label, Vector2 box, float pixelsPerUnit, const GlyphMetrics& font);
    // Forgets the labels not asked for since the last call.
    void endFrame();

private:
    // What a layout depends on besides the text.
    struct Params {
        bool richText = false;
        float fontSize = 0.0f;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float width = 0.0f, height = 0.0f, pixelsPerUnit = 0.0f;
        float lineSpacing = 1.0f;
        bool wrap = true;
        bool fit = false;
        float minSize = 0.0f, maxSize = 0.0f;
        friend bool operator==(const Params&, const Params&) = default;
    };
    struct Entry {
        std::string text;
        Params params;
        Laid laid;
        bool laidOut = false;
        bool used = false;
    };
    static Params paramsOf(const TextGraphic& label, Vector2 box, float pixelsPerUnit);

    std::unordered_map<const TextGraphic*, Entry> entries_;
};

}  // namespace kz
