/*
 * Checks how marked-up label text is parsed into characters and styles. Each character holds an
 * index into the text's table of styles, so a test reads the plain text with codepoints() and the
 * look of one character with styleAt(). Characters are counted after the tags are taken out. Bad
 * values, stray closing tags and broken bytes are tested as well as good markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl/styled_text.h"

namespace kz {
namespace {

StyledText parse(std::string_view text, bool markup = true, float fontSize = 20.0f) {
    StyledText out;
    StyledText::parse(text, markup, TextStyle{}, fontSize, out);
    return out;
}

std::u32string codepoints(const StyledText& t) {
    std::u32string s;
    for (const StyledChar& c : t.chars) s += c.codepoint;
    return s;
}

// The reference points into t, so with a temporary it has to be used within the same expression.
const TextStyle& styleAt(const StyledText& t, size_t i) {
    return t.styles[t.chars[i].style];
}

TEST(StyledText, TagsAreTakenOutAndUnknownOnesKept) {
    // The lone less-than sign opens no known tag and stays as text, while the br tag turns into a
    // line break.
    const StyledText t = parse("<b>Score</b>: <color=#ff0000>12</color><br>a < b <unknown>");
    EXPECT_EQ(codepoints(t), U"Score: 12\na < b <unknown>");
    // Without markup every character is shown as written.
    EXPECT_EQ(codepoints(parse("<b>x</b>", false)), U"<b>x</b>");
}

TEST(StyledText, NestedTagsRestoreWhatTheyChanged) {
    const StyledText t = parse("<color=red>a<color=#00f>b</color>c</color>d");
    EXPECT_EQ(styleAt(t, 0).color, Color::red());
    EXPECT_EQ(styleAt(t, 1).color, Color::blue());
    EXPECT_EQ(styleAt(t, 2).color, Color::red());
    EXPECT_FALSE(styleAt(t, 3).hasColor);
    // Tags closed out of order each put back only their own part.
    const StyledText crossed = parse("<b>a<i>b</b>c</i>d");
    EXPECT_EQ(styleAt(crossed, 1).face, FontFace::Bold);
    EXPECT_TRUE(styleAt(crossed, 1).italic);
    EXPECT_EQ(styleAt(crossed, 2).face, FontFace::Regular);
    EXPECT_TRUE(styleAt(crossed, 2).italic);
    EXPECT_FALSE(styleAt(crossed, 3).italic);
    // A closing tag with nothing open changes nothing.
    EXPECT_EQ(styleAt(parse("</b>x"), 0), TextStyle{});
}

TEST(StyledText, SizesAreReadAgainstTheLabelsSize) {
    struct Case {
        const char* markup;
        float scale;
    };
    // The label's size is 20, so 30 gives 30 / 20 = 1.5, +10 gives (20 + 10) / 20 = 1.5 and -5
    // gives 15 / 20 = 0.75. A size that does not read leaves the scale at 1.
    for (const Case& c : {Case{"<size=30>x", 1.5f}, Case{"<size=50%>x", 0.5f}, Case{"<size=+10>x", 1.5f},
                          Case{"<size=-5>x", 0.75f}, Case{"<size=2em>x", 2.0f}, Case{"<size=big>x", 1.0f}})
        EXPECT_FLOAT_EQ(styleAt(parse(c.markup), 0).sizeScale, c.scale) << c.markup;
}

TEST(StyledText, ColoursReadInEveryForm) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    // Short forms double each digit, so the 8 in #0f08 is hex 88, or 136. Four digits include
    // alpha, which makes #ff00 a fully transparent yellow. Quotes are refused here because the tag
    // parser strips them before the value is read.
    for (const Case& c : {Case{"#ff0000", true, Color::red()},
                          Case{"#F00", true, Color::red()},
                          Case{"#ff000080", true, {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
                          Case{"#0f08", true, {0.0f, 1.0f, 0.0f, 136.0f / 255.0f}},
                          Case{"\"white\"", false, {}},
                          Case{"WHITE", true, Color::white()},
                          Case{"#ff00", true, {1.0f, 1.0f, 0.0f, 0.0f}},
                          Case{"#12345", false, {}},
                          Case{"#gg0000", false, {}},
                          Case{"", false, {}}}) {
        Color out;
        EXPECT_EQ(parseMarkupColor(c.value, out), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.value;
        }
    }
    // A colour that does not read leaves the text as it was.
    const StyledText t = parse("<color=#zz>x</color>");
    EXPECT_EQ(codepoints(t), U"x");
    EXPECT_FALSE(styleAt(t, 0).hasColor);
    // Quoted values are read without their quotes.
    EXPECT_EQ(styleAt(parse("<color=\"#00ff00\">x"), 0).color, Color::green());
}

TEST(StyledText, CaseTagsChangeLatinAndCyrillicLetters) {
    EXPECT_EQ(codepoints(parse("<uppercase>ёжик and hedgehog</uppercase>")), U"ЁЖИК AND HEDGEHOG");
    EXPECT_EQ(codepoints(parse("<lowercase>ПРИВЕТ World</lowercase>")), U"привет world");
    // The first letter is already a capital and keeps its full size; only the second, raised from
    // lower case, is shrunk.
    const StyledText small = parse("<smallcaps>Аб</smallcaps>");
    EXPECT_EQ(codepoints(small), U"АБ");
    EXPECT_FLOAT_EQ(styleAt(small, 0).sizeScale, 1.0f);
    EXPECT_LT(styleAt(small, 1).sizeScale, 1.0f) << "small capitals are smaller";
}

TEST(StyledText, BadBytesAndControlCharactersDoNotReachTheText) {
    const StyledText t = parse("a\xFF\r\n\x01\tb");
    // The byte FF can't occur in UTF-8 and becomes the replacement character U+FFFD. The carriage
    // return and the 01 byte are dropped, while the line break and the tab stay.
    EXPECT_EQ(codepoints(t), (std::u32string{U'a', 0xFFFD, U'\n', U'\t', U'b'}));
}

}  // namespace
}  // namespace kz
