/*
 * Appends quads of position, texture coordinates and colour to a batch the caller owns and
 * flushes. A rectangle's corners go lower left, lower right, upper right, upper left. Shapes
 * without a picture take the atlas's solid texel and glyphs their own part of the atlas, and
 * whatever would be fully transparent is skipped before a quad is added.
 */
#include "platform/render/gl/ui_painter.h"

#include <cmath>

namespace kz {

namespace {

// How far italic glyphs lean: x moved per unit of height above the baseline.
constexpr float kItalicSlant = 0.2f;

void corner(UiVertex& v, float x, float y, float u, float w, const Color& c) {
    v.x = x, v.y = y, v.u = u, v.v = w;
    QuadBatch::setColor(v, c);
}

}  // namespace

void UiPainter::rect(QuadBatch& batch, const Rect& r, const Color& color) const {
    gradient(batch, r, color, color);
}

void UiPainter::gradient(QuadBatch& batch, const Rect& r, const Color& bottom, const Color& top) const {
    // Skipped when both ends are clear; with one end visible the quad still fades into the other.
    if (bottom.a <= 0.0f && top.a <= 0.0f) return;
    const float u = atlas_->solidU(), v = atlas_->solidV();
    UiVertex* q = batch.addQuad();
    corner(q[0], r.x, r.y, u, v, bottom);
    corner(q[1], r.x + r.width, r.y, u, v, bottom);
    corner(q[2], r.x + r.width, r.y + r.height, u, v, top);
    corner(q[3], r.x, r.y + r.height, u, v, top);
}

void UiPainter::quad(QuadBatch& batch, const FillQuad& fq, const Color& color, Vector2 offset,
                     GLuint picture) const {
    if (color.a <= 0.0f) return;
    UiVertex* q = batch.addQuad(picture);
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = fq.position[i] + offset;
        const Vector2 uv = picture ? fq.uv[i] : Vector2(atlas_->solidU(), atlas_->solidV());
        corner(q[i], p.x, p.y, uv.x, uv.y, color);
    }
}

void UiPainter::symbol(QuadBatch& batch, char32_t codepoint, const Rect& r, const Color& color) const {
    const AtlasGlyph& g = atlas_->glyph(codepoint, FontFace::Regular);
    // The quad holds the distance field's margin around the ink.
    const float margin = static_cast<float>(FontAtlas::kSpread) / FontAtlas::kBakeSize;
    const float inkWidth = g.right - g.left - 2.0f * margin, inkHeight = g.top - g.bottom - 2.0f * margin;
    if (!g.visible || color.a <= 0.0f || inkWidth <= 0.0f || inkHeight <= 0.0f) return;
    const float sx = r.width / inkWidth, sy = r.height / inkHeight;
    const float x0 = r.x - margin * sx, x1 = r.x + r.width + margin * sx;
    const float y0 = r.y - margin * sy, y1 = r.y + r.height + margin * sy;
    UiVertex* q = batch.addQuad();
    // v0 belongs to the glyph's top edge and v1 to its bottom, so the lower corners take v1.
    corner(q[0], x0, y0, g.u0, g.v1, color);
    corner(q[1], x1, y0, g.u1, g.v1, color);
    corner(q[2], x1, y1, g.u1, g.v0, color);
    corner(q[3], x0, y1, g.u0, g.v0, color);
}

Color UiPainter::glyphColor(const TextStyle& style, const TextColors& colors) const {
    Color c = style.hasColor ? style.color : colors.base;
    // A negative alpha leaves the colour's own in place.
    if (style.alpha >= 0.0f) c.a = style.alpha;
    if (colors.solid) {
        // Taken before c is replaced, so an outline can fade with the glyph it surrounds.
        const float glyphAlpha = c.a * colors.tint.a;
        c = colors.solidColor;
        if (colors.solidTakesGlyphAlpha) c.a *= glyphAlpha;
    } else {
        c *= colors.tint;
    }
    c.a *= colors.alpha;
    return c;
}

void UiPainter::text(QuadBatch& batch, const StyledText& styled, const TextLayout& layout, Vector2 origin,
                     const TextColors& colors) const {
    // Whole-pixel baselines keep every line's glyphs equally sharp.
    const auto baselineOf = [&](uint16_t line) { return std::round(origin.y + layout.lines[line].baseline); };
    // Run twice, marks before the glyphs and rules after them, since later quads cover earlier
    // ones.
    const auto decorations = [&](bool under) {
        for (const TextDecoration& d : layout.decorations) {
            if ((d.kind == TextDecoration::Kind::Mark) != under) continue;
            const TextStyle& style = styled.styles[d.style];
            // A mark keeps its own colour and takes just the alpha of the tint and the groups; in
            // a solid pass it becomes part of the outline, in the solid colour.
            Color c = under && !colors.solid ? style.mark : glyphColor(style, colors);
            if (under && !colors.solid) c.a *= colors.alpha * colors.tint.a;
            // Moved with its line's baseline.
            const float y = baselineOf(d.line) + (d.rect.y - layout.lines[d.line].baseline);
            rect(batch, Rect(origin.x + d.rect.x, y, d.rect.width, d.rect.height), c);
        }
    };
    decorations(true);
    for (const LaidGlyph& lg : layout.glyphs) {
        const TextStyle& style = styled.styles[lg.style];
        const AtlasGlyph& g = atlas_->glyph(lg.codepoint, style.face);
        if (!g.visible) continue;
        const Color c = glyphColor(style, colors);
        if (c.a <= 0.0f) continue;
        const float em = style.sizeScale * layout.fontSize;
        const float baseline = baselineOf(lg.line) + style.baselineShift * layout.fontSize;
        const float x0 = origin.x + lg.x + g.left * em, x1 = origin.x + lg.x + g.right * em;
        const float y0 = baseline + g.bottom * em, y1 = baseline + g.top * em;
        // The slant turns about the shifted baseline: a top edge 20 pixels above it moves 4 to the
        // right, a bottom edge 5 below it moves 1 to the left.
        const float lean0 = style.italic ? (y0 - baseline) * kItalicSlant : 0.0f;
        const float lean1 = style.italic ? (y1 - baseline) * kItalicSlant : 0.0f;
        UiVertex* q = batch.addQuad();
        corner(q[0], x0 + lean0, y0, g.u0, g.v1, c);
        corner(q[1], x1 + lean0, y0, g.u1, g.v1, c);
        corner(q[2], x1 + lean1, y1, g.u1, g.v0, c);
        corner(q[3], x0 + lean1, y1, g.u0, g.v0, c);
    }
    decorations(false);
}

}  // namespace kz
