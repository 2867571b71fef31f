#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace kz {

enum class FontFace : uint8_t { Regular, Bold };

// How a stretch of a label's text is drawn, as the label and its markup set
// it. Sizes and spacings are in ems of the label's font size, so a label
// that shrinks to fit scales all of its text alike.
struct TextStyle {
    float sizeScale = 1.0f;  // Of the label's font size
    FontFace face = FontFace::Regular;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool hasColor = false;  // <color>: replaces the label's colour
    Color color;
    float alpha = -1.0f;          // <alpha>: replaces the alpha when >= 0
    Color mark = Color::clear();  // <mark>: a highlight behind the text
    float spacing = 0.0f;         // <cspace>: added after each character
    float baselineShift = 0.0f;   // <sup>, <sub>: up from the baseline

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct StyledChar {
    char32_t codepoint;
    uint16_t style;  // Index into StyledText::styles
};

// A label's text as code points with their styles.
struct StyledText {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;  // styles[0] is the label's own

    // Decodes UTF-8 (bad bytes read as U+FFFD) and, with `markup`, applies the
    // tags labels know: b, i, u, s, color, alpha, size, sup, sub, mark,
    // cspace, uppercase, lowercase, smallcaps and br; the others are taken
    // out unapplied. <size=N> and <cspace=N> are canvas units, read against
    // `fontSize` (the label's, in canvas units). Control characters other than
    // line breaks and tabs are dropped. Reuses `out`'s storage.
    static void parse(std::string_view text, bool markup, const TextStyle& base, float fontSize,
                      StyledText& out);
};

// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name of rich text.
bool parseMarkupColor(std::string_view value, Color& out);

}  // namespace kz
