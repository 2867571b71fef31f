/*
 * Lays out short strings with made-up glyph metrics and checks line breaks, alignment, decorations
 * and font fitting to exact pixel values. Most tests go through lay(), which parses the text into
 * styled runs and then lays them out in a box; the best-fit test does the two steps itself because
 * there the layout chooses the size. Coordinates are pixels from the box's lower left corner with
 * y pointing up, so the first line has the highest baseline.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/text_layout.h"

namespace kz {
namespace {

// Every glyph half an em wide, spaces a quarter; "AV" kerns in by a tenth.
class FixedMetrics final : public GlyphMetrics {
public:
    float advance(char32_t c, FontFace face) const override {
        // The space is tested before the face, so a bold space stays a quarter em wide.
        return c == ' ' ? 0.25f : face == FontFace::Bold ? 0.6f : 0.5f;
    }
    // The pair is ordered: "AV" moves together by 1 px at 10 px per em, "VA" does not.
    float kerning(char32_t l, char32_t r, FontFace) const override { return l == 'A' && r == 'V' ? -0.1f : 0.0f; }
    float ascent() const override { return 0.8f; }
    float descent() const override { return 0.2f; }
    float lineGap() const override { return 0.0f; }
};

// At 10 pixels per em: letters 5 px, spaces 2.5 px, lines 10 px.
constexpr float kSize = 10.0f;

class Layout : public ::testing::Test {
protected:
    // The result refers to the fixture's own layout_, so the next lay() call changes what an
    // earlier reference shows. Take what you need from one layout before asking for another.
    const TextLayout& lay(std::string_view text, TextBox box, bool markup = false) {
        StyledText::parse(text, markup, TextStyle{}, kSize, styled_);
        layout_.layOut(styled_, metrics_, kSize, box);
        return layout_;
    }
    // The text of each line as laid out, spaces left out.
    std::vector<std::u32string> lineTexts() const {
        std::vector<std::u32string> lines(layout_.lines.size());
        // g.line indexes layout_.lines, so each glyph's line has to exist there. A line without
        // glyphs stays in the result as an empty string.
        for (const LaidGlyph& g : layout_.glyphs) lines[g.line] += g.codepoint;
        return lines;
    }

    FixedMetrics metrics_;
    StyledText styled_;
    TextLayout layout_;
};

TEST_F(Layout, WrapsBetweenWordsAndMeasuresWithoutTrailingSpaces) {
    const TextLayout& l = lay("aaa bbb ccc", {40.0f, 100.0f});
    // "aaa bbb" takes 15 + 2.5 + 15 = 32.5 px. Another space and "ccc" would make 50, more than
    // the 40 available, and the space at the break counts towards neither line.
    EXPECT_EQ(lineTexts(), (std::vector<std::u32string>{U"aaabbb", U"ccc"}));
    EXPECT_FLOAT_EQ(l.lines[0].width, 32.5f);
    EXPECT_FLOAT_EQ(l.lines[1].width, 15.0f);
    EXPECT_FALSE(l.brokeWord);
    // A word that just fits stays on its line.
    lay("aaaa bbbb", {42.5f, 100.0f});
    // 20 + 2.5 + 20 is exactly 42.5, so a width equal to the box has to count as fitting.
    EXPECT_EQ(lineTexts().size(), 1u);
}

TEST_F(Layout, BreaksInsideAWordOnlyWhenItIsWiderThanTheBox) {
    const TextLayout& l = lay("ab aaaaaaaaaa", {22.0f, 100.0f});
    // Four letters take 20 of the 22 px and a fifth would need 25, so ten letters split 4, 4, 2.
    // The long word starts on a fresh line instead of filling the space after "ab".
    EXPECT_EQ(lineTexts(), (std::vector<std::u32string>{U"ab", U"aaaa", U"aaaa", U"aa"}));
    EXPECT_TRUE(l.brokeWord);
    // And after a dash inside a word, before breaking it.
    lay("aaa-bbb", {25.0f, 100.0f});
    // The whole word is 35 px wide, but "aaa-" is 20 and fits. The dash stays at the end of the
    // upper line.
    EXPECT_EQ(lineTexts(), (std::vector<std::u32string>{U"aaa-", U"bbb"}));
}

TEST_F(Layout, LineBreaksAndEmptyLinesKeepTheirPlace) {
    const TextLayout& l = lay("a\n\nb", {100.0f, 100.0f, TextAnchor::UpperLeft, true, 1.5f});
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_FLOAT_EQ(l.lines[0].baseline, 100.0f - 8.0f);
    EXPECT_FLOAT_EQ(l.lines[0].baseline - l.lines[1].baseline, 15.0f) << "line height times lineSpacing";
    EXPECT_FLOAT_EQ(l.lines[1].baseline - l.lines[2].baseline, 15.0f);
    // Ascent 8, two steps of 15 and descent 2 give 40. Line spacing stretches the gaps between
    // lines, not the space below the last one.
    EXPECT_FLOAT_EQ(l.height, 8.0f + 30.0f + 2.0f);
}

TEST_F(Layout, AlignsEachLineAndTheBlock) {
    struct Case {
        TextAnchor anchor;
        float left, baseline;
    };
    // "ab" is 10 px wide; the block is 10 px high (ascent 8, descent 2) in a 100 x 50 box.
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0.0f, 42.0f}, Case{TextAnchor::UpperCenter, 45.0f, 42.0f},
                          Case{TextAnchor::UpperRight, 90.0f, 42.0f}, Case{TextAnchor::MiddleLeft, 0.0f, 22.0f},
                          Case{TextAnchor::MiddleCenter, 45.0f, 22.0f}, Case{TextAnchor::MiddleRight, 90.0f, 22.0f},
                          Case{TextAnchor::LowerLeft, 0.0f, 2.0f}, Case{TextAnchor::LowerCenter, 45.0f, 2.0f},
                          Case{TextAnchor::LowerRight, 90.0f, 2.0f}}) {
        // The trailing spaces would add 7.5 px if they were measured, moving the centred and
        // right-aligned cases. For the middle row, (50 - 10) / 2 leaves 20 px below the block, and
        // the descent of 2 puts the baseline at 22.
        const TextLayout& l = lay("ab   ", {100.0f, 50.0f, c.anchor});
        EXPECT_FLOAT_EQ(l.lines[0].left, c.left) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(l.lines[0].baseline, c.baseline) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(l.glyphs[1].x, c.left + 5.0f);
    }
    // Each line of a centred block is centred on its own.
    const TextLayout& l = lay("aaaa\nbb", {100.0f, 50.0f, TextAnchor::UpperCenter});
    EXPECT_FLOAT_EQ(l.lines[0].left, 40.0f);
    EXPECT_FLOAT_EQ(l.lines[1].left, 45.0f);
}

TEST_F(Layout, WithoutWrappingALineRunsOutOfTheBox) {
    const TextLayout& l = lay("aaa bbb ccc", {20.0f, 100.0f, TextAnchor::UpperLeft, false});
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_FLOAT_EQ(l.widest, 50.0f);
    EXPECT_FALSE(l.fits({20.0f, 100.0f, TextAnchor::UpperLeft, false}));
}

TEST_F(Layout, KerningAndMarkupChangeAdvances) {
    // 5 - 1 + 5: kerning shortens the step from A to V.
    EXPECT_FLOAT_EQ(lay("AV", {100.0f, 50.0f}).widest, 9.0f);
    const TextLayout& l = lay("<b>ab</b><size=200%>c</size>", {100.0f, 50.0f}, true);
    EXPECT_FLOAT_EQ(l.glyphs[1].x, 6.0f) << "bold letters are wider";
    EXPECT_FLOAT_EQ(l.glyphs[2].x, 12.0f);
    // Two bold letters of 6 px, then one regular letter at 20 px per em, which is 10 px wide.
    EXPECT_FLOAT_EQ(l.widest, 22.0f) << "the large letter is twice as wide";
    EXPECT_FLOAT_EQ(l.lines[0].baseline, 50.0f - 16.0f) << "the line is as tall as its largest text";
}

TEST_F(Layout, DecorationsRunUnderWholeStylesOfALine) {
    const TextLayout& l = lay("x <u>ab cd</u>  ", {100.0f, 50.0f}, true);
    // The space inside the underlined text belongs to the same stretch, so there is one rectangle
    // of 10 + 2.5 + 10 px and not one per word. It starts after "x ", at 5 + 2.5.
    ASSERT_EQ(l.decorations.size(), 1u);
    EXPECT_EQ(l.decorations[0].kind, TextDecoration::Kind::Underline);
    EXPECT_FLOAT_EQ(l.decorations[0].rect.x, 7.5f);
    EXPECT_FLOAT_EQ(l.decorations[0].rect.width, 22.5f);
    EXPECT_LT(l.decorations[0].rect.y, l.lines[0].baseline);
    // Wrapped, each line gets its own.
    lay("<mark=#ff0>aaa bbb</mark>", {20.0f, 50.0f}, true);
    ASSERT_EQ(layout_.decorations.size(), 2u);
    EXPECT_EQ(layout_.decorations[1].line, 1);
    EXPECT_FLOAT_EQ(layout_.decorations[0].rect.width, 15.0f) << "not under the space the line broke at";
}

TEST_F(Layout, BestFitTakesTheLargestSizeThatFits) {
    StyledText::parse("aaaa bbbb", false, TextStyle{}, kSize, styled_);
    const TextBox box{30.0f, 12.0f};
    // At 7 px per em the line is 29.75 px wide. At 8 it would be 34, so it wraps, and two lines of
    // 8 px are too high for 12.
    layout_.layOutToFit(styled_, metrics_, 1.0f, 20.0f, 1.0f, box);
    // One line of 4.25 em fits 30 px up to 7 px per em; two lines never fit 12 px at more than 6.
    EXPECT_FLOAT_EQ(layout_.fontSize, 7.0f);
    EXPECT_TRUE(layout_.fits(box));
    layout_.layOutToFit(styled_, metrics_, 1.0f, 5.0f, 1.0f, box);
    EXPECT_FLOAT_EQ(layout_.fontSize, 5.0f) << "no larger than the largest size";
    layout_.layOutToFit(styled_, metrics_, 9.0f, 20.0f, 1.0f, box);
    EXPECT_FLOAT_EQ(layout_.fontSize, 9.0f) << "no smaller than the smallest, fitting or not";
}

TEST_F(Layout, EmptyTextIsOneEmptyLine) {
    const TextLayout& l = lay("", {100.0f, 50.0f});
    // The line exists even without glyphs, so lines[0] can be read for empty text.
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_TRUE(l.glyphs.empty());
}

}  // namespace
}  // namespace kz
