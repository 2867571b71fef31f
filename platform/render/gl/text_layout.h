#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/styled_text.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_graphic.h"

namespace kz {

// What text layout needs of a font, in ems.
class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    virtual float advance(char32_t codepoint, FontFace face) const = 0;
    // Added to the advance of `left` when `right` follows it.
    virtual float kerning(char32_t left, char32_t right, FontFace face) const = 0;
    virtual float ascent() const = 0;   // Above the baseline
    virtual float descent() const = 0;  // Below it, positive
    virtual float lineGap() const = 0;
};

// The rectangle text is set in and how.
struct TextBox {
    float width = 0.0f;   // Pixels
    float height = 0.0f;  // Pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // Break lines between words at the right edge
    float lineSpacing = 1.0f;  // Times the font's line height
};

// A character placed in its box; whitespace is not among them.
struct LaidGlyph {
    char32_t codepoint;
    uint16_t style;
    uint16_t line;
    float x;  // Pen position from the box's left edge, pixels
};

struct LaidLine {
    float left;      // Where the line starts, from the box's left edge
    float width;     // Without trailing spaces
    float baseline;  // From the box's bottom edge, up
};

// A highlight, underline or strike-through under or over a run of a line.
struct TextDecoration {
    enum class Kind : uint8_t { Mark, Underline, Strike };
    Kind kind;
    uint16_t style;
    uint16_t line;
    Rect rect;  // From the box's lower-left corner
};

// A label's text set in its box: lines broken between words (within a word
// only when the word alone is wider than the box), each aligned on its own
// without its trailing spaces, the block of lines placed by the alignment;
// text is allowed to run out of the box. Sizes are pixels per em. Storage is
// reused from one layout to the next.
class TextLayout {
public:
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    std::vector<TextDecoration> decorations;
    float fontSize = 0.0f;    // The size it was set at
    float height = 0.0f;      // Of the block of lines
    float widest = 0.0f;      // Of its lines
    bool brokeWord = false;   // A word had to be broken to fit the width

    void layOut(const StyledText& text, const GlyphMetrics& font, float fontSize, const TextBox& box);
    // At the largest of minSize, minSize + step, ... up to maxSize that fits
    // the box (and at minSize when none does).
    void layOutToFit(const StyledText& text, const GlyphMetrics& font, float minSize, float maxSize, float step,
                     const TextBox& box);
    // Within the box (half a pixel of slack), no word broken when wrapping.
    bool fits(const TextBox& box) const;

private:
    void breakLines(const StyledText& text, const TextBox& box);
    void place(const StyledText& text, const GlyphMetrics& font, const TextBox& box);
    // Extends the decorations of the character's style over its advance.
    void decorate(const StyledText& text, const GlyphMetrics& font, uint16_t style, uint16_t line, float x,
                  float advance);

    // Per character of the text: its advance in pixels.
    std::vector<float> advances_;
    struct LineSpan {
        uint32_t begin, end;  // Characters, the line break excluded
    };
    std::vector<LineSpan> spans_;
};

}  // namespace kz
