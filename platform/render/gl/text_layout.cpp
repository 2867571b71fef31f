/*
 * Sets styled text in a box in three passes over shared buffers: advances_ gets each character's
 * width in pixels, breakLines cuts the text into spans by those widths, and place turns the spans
 * into baselines, pen positions and decorations. The later passes read what the earlier ones left,
 * so their order is fixed, and a new layout overwrites the old one. Fitting repeats the whole run
 * at different sizes and tests each outcome with fits.
 */
#include "platform/render/gl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace kz {

namespace {

// How far past the box's edge a line may reach before it breaks, in pixels:
// rounding must not push a word that just fits onto the next line.
constexpr float kSlack = 0.5f;
constexpr int kTabSpaces = 4;

// Underline and strike-through, in ems below and above the baseline.
constexpr float kUnderlineOffset = 0.11f;
constexpr float kStrikeOffset = 0.3f;
constexpr float kRuleThickness = 0.06f;

// Whitespace a line may break at (a no-break space is not one).
bool isBreakingSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x200B || c == 0x3000;
}

// Blanks get no glyph and are trimmed from a line's end when it is measured; unlike
// isBreakingSpace this takes in the no-break space and the line break.
bool isBlank(char32_t c) {
    return isBreakingSpace(c) || c == '\n' || c == 0xA0;
}

// A line may also break after a dash inside a word ("тридцати-двух").
bool breaksAfter(char32_t c) {
    return c == '-' || c == 0x2013 || c == 0x2014;
}

// This and verticalOf rely on the anchors being numbered row by row, three to a row: value 5 gives
// 5 % 3 = 2 (right) and 5 / 3 = 1 (middle).
int horizontalOf(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}

int verticalOf(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}

}  // namespace

void TextLayout::layOut(const StyledText& text, const GlyphMetrics& font, float size, const TextBox& box) {
    fontSize = size;
    const auto& chars = text.chars;
    advances_.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].codepoint;
        const TextStyle& style = text.styles[chars[i].style];
        const float em = style.sizeScale * size;
        float advance = 0.0f;
        if (c == '\t')
            advance = kTabSpaces * font.advance(' ', style.face) * em;
        else if (c != '\n')
            advance = font.advance(c, style.face) * em;
        // Spacing goes by the layout's size, not by em, so a style's sizeScale leaves it
        // unchanged.
        if (c != '\n') advance += style.spacing * size;
        if (i + 1 < chars.size()) {
            const char32_t next = chars[i + 1].codepoint;
            // Kerning is kept in the left character's advance, so it moves everything after it; a
            // pair in two faces gets none.
            if (!isBlank(c) && !isBlank(next) && text.styles[chars[i + 1].style].face == style.face)
                advance += font.kerning(c, next, style.face) * em;
        }
        advances_[i] = advance;
    }
    breakLines(text, box);
    place(text, font, box);
}

void TextLayout::breakLines(const StyledText& text, const TextBox& box) {
    const auto& chars = text.chars;
    const uint32_t count = static_cast<uint32_t>(chars.size());
    spans_.clear();
    brokeWord = false;
    uint32_t begin = 0;
    uint32_t breakAt = 0;  // Where the next line would start after the last break opportunity; 0: none
    float x = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const char32_t c = chars[i].codepoint;
        if (c == '\n') {
            spans_.push_back({begin, i});
            begin = i + 1, breakAt = 0, x = 0.0f;
            continue;
        }
        // A loop, because the piece of a word carried down may itself be too wide: the first pass
        // breaks at the last opportunity, the second, with breakAt cleared, inside the word. i >
        // begin leaves at least one character on a line, so this ends even in a box of no width.
        // Breaking spaces hang past the edge instead. With advances of 30 and a width of 100, "ab
        // cde" breaks at 'c' (90 + 30 > 100.5) into "ab " and "cde".
        while (box.wrap && !isBreakingSpace(c) && i > begin && x + advances_[i] > box.width + kSlack) {
            if (breakAt > begin) {
                spans_.push_back({begin, breakAt});
                begin = breakAt;
                x = 0.0f;
                for (uint32_t k = begin; k < i; ++k) x += advances_[k];
            } else {
                spans_.push_back({begin, i});
                begin = i, x = 0.0f;
                brokeWord = true;
            }
            breakAt = 0;
        }
        x += advances_[i];
        if (isBreakingSpace(c) || breaksAfter(c)) breakAt = i + 1;
    }
    // Pushed even when empty: text ending in a line break has an empty last line, and empty text
    // has one line.
    spans_.push_back({begin, count});
}

void TextLayout::place(const StyledText& text, const GlyphMetrics& font, const TextBox& box) {
    const auto& chars = text.chars;
    glyphs.clear();
    lines.clear();
    decorations.clear();
    widest = 0.0f;

    // Line heights follow the largest text on each line; an empty line takes
    // the size of the break that ends it.
    const auto sizeOf = [&](const LineSpan& span) {
        float largest = 0.0f;
        for (uint32_t i = span.begin; i < span.end; ++i)
            largest = std::max(largest, text.styles[chars[i].style].sizeScale);
        // Empty text falls back on the first style, so there must be at least one.
        if (largest == 0.0f)
            largest = span.end < chars.size() ? text.styles[chars[span.end].style].sizeScale
                                              : text.styles.front().sizeScale;
        return largest * fontSize;
    };

    // Baselines from the top of the block, down.
    float fromTop = 0.0f, previousDescent = 0.0f;
    for (size_t k = 0; k < spans_.size(); ++k) {
        const LineSpan& span = spans_[k];
        const float em = sizeOf(span);
        // The first baseline lies one ascent below the top whatever the spacing, which scales just
        // the steps between lines. With ascent 0.9, descent 0.2, gap 0.1 and 20 pixels per em at
        // spacing 1, baselines fall at 18 and 18 + 4 + 20 = 42.
        if (k == 0)
            fromTop = font.ascent() * em;
        else
            fromTop += (previousDescent + (font.lineGap() + font.ascent()) * em) * box.lineSpacing;
        previousDescent = font.descent() * em;
        uint32_t inkEnd = span.end;
        while (inkEnd > span.begin && isBlank(chars[inkEnd - 1].codepoint)) --inkEnd;
        float width = 0.0f;
        for (uint32_t i = span.begin; i < inkEnd; ++i) width += advances_[i];
        widest = std::max(widest, width);
        lines.push_back({0.0f, width, -fromTop});
    }
    height = spans_.empty() ? 0.0f : fromTop + previousDescent;

    const int vertical = verticalOf(box.alignment);
    // The block's top above the box's bottom: for a box 100 high and a block of 40 it is 100, 70
    // or 40.
    const float top = vertical == 0 ? box.height : vertical == 1 ? 0.5f * (box.height + height) : height;
    const int horizontal = horizontalOf(box.alignment);
    for (size_t k = 0; k < lines.size(); ++k) {
        LaidLine& line = lines[k];
        line.baseline += top;
        // A line wider than the box gets a negative left when centred or right-aligned, so it
        // sticks out on both sides or on the left.
        line.left = horizontal == 0 ? 0.0f : horizontal == 1 ? 0.5f * (box.width - line.width) : box.width - line.width;
        float pen = line.left;
        const LineSpan& span = spans_[k];
        uint32_t inkEnd = span.end;
        while (inkEnd > span.begin && isBlank(chars[inkEnd - 1].codepoint)) --inkEnd;
        for (uint32_t i = span.begin; i < span.end; ++i) {
            const StyledChar& ch = chars[i];
            if (!isBlank(ch.codepoint)) glyphs.push_back({ch.codepoint, ch.style, static_cast<uint16_t>(k), pen});
            if (i < inkEnd) decorate(text, font, ch.style, static_cast<uint16_t>(k), pen, advances_[i]);
            pen += advances_[i];
        }
    }
}

void TextLayout::decorate(const StyledText& text, const GlyphMetrics& font, uint16_t styleIndex, uint16_t line,
                          float x, float advance) {
    const TextStyle& style = text.styles[styleIndex];
    const float em = style.sizeScale * fontSize;
    const float baseline = lines[line].baseline + style.baselineShift * fontSize;
    const float rule = std::max(1.0f, kRuleThickness * em);
    const auto add = [&](TextDecoration::Kind kind, float y, float h) {
        // A run of one style on one line is one rectangle.
        if (!decorations.empty()) {
            TextDecoration& last = decorations.back();
            if (last.kind == kind && last.style == styleIndex && last.line == line &&
                std::abs(last.rect.x + last.rect.width - x) < 0.01f) {
                last.rect.width += advance;
                return;
            }
        }
        decorations.push_back({kind, styleIndex, line, Rect(x, y, advance, h)});
    };
    if (style.mark.a > 0.0f)
        add(TextDecoration::Kind::Mark, baseline - font.descent() * em, (font.ascent() + font.descent()) * em);
    if (style.underline) add(TextDecoration::Kind::Underline, baseline - kUnderlineOffset * em - rule, rule);
    if (style.strikethrough) add(TextDecoration::Kind::Strike, baseline + kStrikeOffset * em - 0.5f * rule, rule);
}

bool TextLayout::fits(const TextBox& box) const {
    return height <= box.height + kSlack && widest <= box.width + kSlack && !(box.wrap && brokeWord);
}

void TextLayout::layOutToFit(const StyledText& text, const GlyphMetrics& font, float minSize, float maxSize,
                             float step, const TextBox& box) {
    if (!(step > 0.0f)) step = 1.0f;
    if (!(maxSize > minSize)) return layOut(text, font, minSize, box);
    // The steps may miss maxSize, so it is tried first: from 10 to 15 by 2 they give 10, 12 and
    // 14.
    layOut(text, font, maxSize, box);
    if (fits(box)) return;
    // The largest step that fits, by halving.
    int low = 0, high = static_cast<int>(std::floor((maxSize - minSize) / step));
    // Halving relies on sizes below a fitting one fitting too. Rounding mid up keeps low = 0, high
    // = 1 from looping forever: mid is 1, and either branch ends the search.
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        layOut(text, font, minSize + static_cast<float>(mid) * step, box);
        if (fits(box))
            low = mid;
        else
            high = mid - 1;
    }
    // The last size tried may have failed, so the chosen one is set again; step 0 is taken even if
    // minSize was not found to fit.
    layOut(text, font, std::min(maxSize, minSize + static_cast<float>(low) * step), box);
}

}  // namespace kz
