#pragma once

#include <epoxy/gl.h>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/image_fill.h"
#include "platform/render/gl/quad_batch.h"
#include "platform/render/gl/styled_text.h"
#include "platform/render/gl/text_layout.h"
#include "platform/ui/rect.h"

namespace kz {

// How a label's glyphs are coloured: each style's colour (or the label's),
// times the tint, with the alpha of the groups above; or, for an outline,
// one colour for all.
struct TextColors {
    Color base = Color::white();  // The label's colour
    Color tint = Color::white();
    float alpha = 1.0f;  // Of the canvas groups
    bool solid = false;  // Every glyph in `solidColor`
    Color solidColor = Color::clear();
    bool solidTakesGlyphAlpha = false;  // Times each glyph's own alpha
};

// Turns shapes and laid-out text into a batch's quads: plain colours sample
// the atlas's solid texel, so they share draw calls with text.
class UiPainter {
public:
    explicit UiPainter(const FontAtlas& atlas) : atlas_(&atlas) {}

    void rect(QuadBatch& batch, const Rect& r, const Color& color) const;
    // A rectangle shaded from its bottom colour to its top one.
    void gradient(QuadBatch& batch, const Rect& r, const Color& bottom, const Color& top) const;
    // One quad of an image: of the picture texture, or a plain colour when `picture` is 0.
    void quad(QuadBatch& batch, const FillQuad& q, const Color& color, Vector2 offset, GLuint picture) const;
    // A symbol of the font (● ▶ ×) stretched so that its ink fills `r`.
    void symbol(QuadBatch& batch, char32_t codepoint, const Rect& r, const Color& color) const;
    // Laid-out text whose box has its lower-left corner at `origin`, with
    // highlights under it and rules over it. Baselines land on whole pixels.
    void text(QuadBatch& batch, const StyledText& styled, const TextLayout& layout, Vector2 origin,
              const TextColors& colors) const;

private:
    Color glyphColor(const TextStyle& style, const TextColors& colors) const;

    const FontAtlas* atlas_;
};

}  // namespace kz
