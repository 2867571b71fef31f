#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/ui/graphic.h"

namespace kz {

// Where a label's text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
KZ_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
KZ_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

// What both kinds of label share: the text as set (tags and all), the font,
// its size and style, and the alignment.
class TextGraphic : public Graphic {
public:
    std::string text;
    std::string font;  // A font of the game by name; empty for the default one
    float fontSize = 14.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;  // Whether <b>, <color=...> and the like are markup

    // The text as read on screen: with richText, markup tags taken out and
    // <br> turned into a line break.
    std::string displayedText() const;

protected:
    TextGraphic() = default;
};
KZ_FIELDS_BASE(TextGraphic, Graphic, text, font, fontSize, fontStyle, alignment, richText)

}  // namespace kz
