/*
 * Turns a label's string into code points, each with an index into a table of distinct styles.
 * StyledText::parse feeds runs of text and tags to a Parser, which holds the style and case mode
 * in force. An opening tag saves both and then changes them, a closing tag puts back only what its
 * own kind changes, and a character takes the style as it stands when added. The small readers
 * before the Parser turn tag values into numbers, and a value they refuse leaves its tag without
 * effect.
 */
#include "platform/render/gl/styled_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/render/gl/utf8.h"
#include "platform/ui/text_markup.h"

namespace kz {

namespace {

// The tags that change how text looks; the other known ones are dropped.
enum class Tag : uint8_t {
    Bold,
    Italic,
    Underline,
    Strike,
    Color,
    Alpha,
    Size,
    Sup,
    Sub,
    Mark,
    CharSpace,
    Upper,
    Lower,
    SmallCaps,
    Break,
    Other
};

// Leaves the comparison of names to MarkupPiece::is. A name outside the table gives Other, which
// Parser::tag drops.
Tag tagOf(const MarkupPiece& piece) {
    static constexpr std::array<std::pair<std::string_view, Tag>, 15> kTags = {{{"b", Tag::Bold},
                                                                                 {"i", Tag::Italic},
                                                                                 {"u", Tag::Underline},
                                                                                 {"s", Tag::Strike},
                                                                                 {"color", Tag::Color},
                                                                                 {"alpha", Tag::Alpha},
                                                                                 {"size", Tag::Size},
                                                                                 {"sup", Tag::Sup},
                                                                                 {"sub", Tag::Sub},
                                                                                 {"mark", Tag::Mark},
                                                                                 {"cspace", Tag::CharSpace},
                                                                                 {"uppercase", Tag::Upper},
                                                                                 {"lowercase", Tag::Lower},
                                                                                 {"smallcaps", Tag::SmallCaps},
                                                                                 {"br", Tag::Break}}};
    for (const auto& [name, tag] : kTags)
        if (piece.is(name)) return tag;
    return Tag::Other;
}

// Kept apart from TextStyle because it changes the code points as they are added; only the smaller
// size of small capitals reaches the stored style.
enum class CaseMode : uint8_t { AsWritten, Upper, Lower, SmallCaps };

// What superscript, subscript and small capitals do to their text, in ems of it.
constexpr float kScriptScale = 0.6f;
constexpr float kSuperscriptShift = 0.45f;
constexpr float kSubscriptShift = -0.15f;
constexpr float kSmallCapsScale = 0.8f;

// Case mapping for the scripts the font atlas holds: Basic Latin, Latin-1
// and Cyrillic.
char32_t toUpper(char32_t c) {
    // In these ranges a small letter lies 0x20 above its capital, so 0xE9 gives 0xC9. 0xF7 is the
    // division sign among the letters and must stay as it is.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    // This Cyrillic block lies 0x50 above its capitals: 0x451 gives 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

char32_t toLower(char32_t c) {
    // The mirror of toUpper; the sign to leave alone here is 0xD7, the multiplication sign.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool parseFloat(std::string_view s, float& out) {
    // std::from_chars accepts a leading minus but no plus, so "+4" has to lose its sign first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must take up the whole string: "12px" fails, although `out` already holds 12 by
    // then. Callers must not use `out` after a false.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two characters without checking the length, so callers must pass at least two. "80" gives
// 8 * 16 + 0 = 128, which is about 0.502.
bool hexByte(std::string_view two, float& out) {
    const int hi = hexDigit(two[0]), lo = hexDigit(two[1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}

// "1.5em" in ems, otherwise canvas units, in ems of the label's size.
bool parseLength(std::string_view value, float fontSize, float& ems) {
    if (value.ends_with("em")) return parseFloat(value.substr(0, value.size() - 2), ems);
    if (!parseFloat(value, ems)) return false;
    // On a label of size 20, "5" becomes 0.25 em. The size must not be zero, which the Parser's
    // constructor sees to.
    ems /= fontSize;
    return true;
}

// Sizes are "24" (canvas units), "150%", "+4", "-4" (against the label's
// size) or "1.5em".
bool parseSize(std::string_view value, float fontSize, float& scale) {
    float n = 0.0f;
    if (value.ends_with("%")) {
        if (!parseFloat(value.substr(0, value.size() - 1), n)) return false;
        scale = n / 100.0f;
    } else if (value.starts_with("+") || value.starts_with("-")) {
        // A signed value is in canvas units, so "+1em" does not read. On a label of size 24, "+4"
        // gives 28 / 24, about 1.167.
        if (!parseFloat(value, n)) return false;
        scale = (fontSize + n) / fontSize;
    } else if (!parseLength(value, fontSize, scale)) {
        return false;
    }
    // Zero is allowed, but a change larger than the label's size is not: "-30" at size 24 gives
    // -0.25 and is refused.
    return scale >= 0.0f;
}

class Parser {
public:
    // A font size of zero or less becomes 1, since lengths are divided by it. The base style is
    // stored at once so that it has index 0 even if no character uses it.
    Parser(const TextStyle& base, float fontSize, StyledText& out)
        : fontSize_(fontSize > 0.0f ? fontSize : 1.0f), style_(base), out_(out) {
        out_.chars.clear();
        out_.styles.assign(1, base);
    }

    // The loop has no step of its own; it relies on nextCodepoint to move `at` forward.
    void text(std::string_view run) {
        for (size_t at = 0; at < run.size();) add(nextCodepoint(run, at));
    }

    void tag(const MarkupPiece& piece) {
        const Tag tag = tagOf(piece);
        // A break adds a character and leaves no state behind, so it is dealt with before the
        // stack of open tags comes into play.
        if (tag == Tag::Break) return add('\n');
        if (tag == Tag::Other) return;
        if (piece.closing) return close(tag);
        // Taken before apply() changes the style, but pushed only after it succeeds, so the stack
        // holds just the tags that took effect.
        Opened opened{tag, style_, case_};
        if (!apply(tag, piece.value)) return;
        opened_.push_back(opened);
    }

private:
    // Holds the whole style from before the tag, though close() takes from it only the fields that
    // kind of tag changes.
    struct Opened {
        Tag tag;
        TextStyle before;
        CaseMode caseBefore;
    };

    // False, changing nothing, when the tag's value does not read.
    bool apply(Tag tag, std::string_view value) {
        TextStyle& s = style_;
        float f = 0.0f;
        Color c;
        switch (tag) {
            case Tag::Bold:
                s.face = FontFace::Bold;
                return true;
            case Tag::Italic:
                s.italic = true;
                return true;
            case Tag::Underline:
                s.underline = true;
                return true;
            case Tag::Strike:
                s.strikethrough = true;
                return true;
            case Tag::Color:
                if (!parseMarkupColor(value, c)) return false;
                s.hasColor = true, s.color = c;
                return true;
            case Tag::Alpha:
                // Takes exactly "#" and two hex digits; the length check also keeps hexByte within
                // the string. "#80" gives about 0.502.
                if (value.size() != 3 || value[0] != '#' || !hexByte(value.substr(1), f)) return false;
                s.alpha = f;
                return true;
            case Tag::Size:
                if (!parseSize(value, fontSize_, f)) return false;
                // Replaces the scale rather than multiplying it: 50% inside 200% gives 0.5 of the
                // label's size, not 1.
                s.sizeScale = f;
                return true;
            case Tag::Sup:
            case Tag::Sub:
                // The shift uses the scale from before the text shrinks, so it must come first.
                // Nested tags add up: a superscript within a superscript rises 0.45 + 0.45 * 0.6 =
                // 0.72 em and is drawn at 0.36 of the size.
                s.baselineShift += (tag == Tag::Sup ? kSuperscriptShift : kSubscriptShift) * s.sizeScale;
                s.sizeScale *= kScriptScale;
                return true;
            case Tag::Mark:
                if (!parseMarkupColor(value, c)) return false;
                s.mark = c;
                return true;
            case Tag::CharSpace:
                if (!parseLength(value, fontSize_, f)) return false;
                s.spacing = f;
                return true;
            case Tag::Upper:
                case_ = CaseMode::Upper;
                return true;
            case Tag::Lower:
                case_ = CaseMode::Lower;
                return true;
            case Tag::SmallCaps:
                case_ = CaseMode::SmallCaps;
                return true;
            case Tag::Break:
            case Tag::Other:
                break;
        }
        return false;
    }

    // Puts back, from the latest opening of the same tag, what that tag changed;
    // a closing tag with none open is ignored.
    void close(Tag tag) {
        const auto it = std::find_if(opened_.rbegin(), opened_.rend(), [&](const Opened& o) { return o.tag == tag; });
        if (it == opened_.rend()) return;
        const TextStyle& b = it->before;
        TextStyle& s = style_;
        // Restoring single fields lets tags cross: in "<b><i>x</b>y</i>" the y is no longer bold
        // but still italic.
        switch (tag) {
            case Tag::Bold:
                s.face = b.face;
                break;
            case Tag::Italic:
                s.italic = b.italic;
                break;
            case Tag::Underline:
                s.underline = b.underline;
                break;
            case Tag::Strike:
                s.strikethrough = b.strikethrough;
                break;
            case Tag::Color:
                s.hasColor = b.hasColor, s.color = b.color;
                break;
            case Tag::Alpha:
                s.alpha = b.alpha;
                break;
            case Tag::Size:
                s.sizeScale = b.sizeScale;
                break;
            case Tag::Sup:
            case Tag::Sub:
                // Both fields go back together, because a script tag changes both.
                s.sizeScale = b.sizeScale, s.baselineShift = b.baselineShift;
                break;
            case Tag::Mark:
                s.mark = b.mark;
                break;
            case Tag::CharSpace:
                s.spacing = b.spacing;
                break;
            case Tag::Upper:
            case Tag::Lower:
            case Tag::SmallCaps:
                // The three case tags share one mode, so closing one brings back the mode that was
                // in force when it opened.
                case_ = it->caseBefore;
                break;
            case Tag::Break:
            case Tag::Other:
                break;
        }
        // A reverse iterator refers to the element before its base(), so std::next(it).base() is
        // the forward iterator to the very element found. Tags opened after it stay on the stack.
        opened_.erase(std::next(it).base());
    }

    void add(char32_t c) {
        // Dropping the carriage return leaves one line break for "\r\n". The last range is the
        // delete character and the controls from 0x80 to 0x9F.
        if (c == '\r' || (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c < 0xA0)) return;
        // A copy, so that the scale of a small capital touches this character alone.
        TextStyle style = style_;
        if (case_ == CaseMode::Upper) c = toUpper(c);
        if (case_ == CaseMode::Lower) c = toLower(c);
        // Only a letter with a capital form shrinks: "a" becomes "A" at 0.8 of the size, while "A"
        // and digits keep theirs.
        if (case_ == CaseMode::SmallCaps && toUpper(c) != c) {
            c = toUpper(c);
            style.sizeScale *= kSmallCapsScale;
        }
        out_.chars.push_back({c, indexOf(style)});
    }

    // Equal styles share one entry, so going back to an earlier style after a closing tag adds
    // nothing to the table.
    uint16_t indexOf(const TextStyle& style) {
        auto& styles = out_.styles;
        const auto found = std::find(styles.begin(), styles.end(), style);
        if (found != styles.end()) return static_cast<uint16_t>(found - styles.begin());
        // More styles than an index holds: the rest share the last one.
        if (styles.size() > 0xFFFF) return 0xFFFF;
        // The table holds at most 0xFFFF entries here, so the new index still fits 16 bits.
        styles.push_back(style);
        return static_cast<uint16_t>(styles.size() - 1);
    }

    float fontSize_;
    TextStyle style_;
    CaseMode case_ = CaseMode::AsWritten;
    std::vector<Opened> opened_;
    StyledText& out_;
};

}  // namespace

bool parseMarkupColor(std::string_view value, Color& out) {
    static constexpr std::array<std::pair<std::string_view, Color>, 10> kNames = {
        {{"black", Color::black()},
         {"blue", Color::blue()},
         {"green", Color::green()},
         {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
         {"purple", {0.63f, 0.125f, 0.94f, 1.0f}},
         {"red", Color::red()},
         {"white", Color::white()},
         {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
         {"grey", Color::grey()},
         {"gray", Color::gray()}}};
    // front() needs at least one character.
    if (value.empty()) return false;
    if (value.front() != '#') {
        // Wrapped as a tag so that colour names are matched by the same rule as tag names.
        const MarkupPiece name{MarkupPiece::Kind::Tag, {}, value, {}, false};
        for (const auto& [n, color] : kNames)
            if (name.is(n)) return out = color, true;
        return false;
    }
    const std::string_view hex = value.substr(1);
    // Alpha stays 1 when the value gives only three channels.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (hex.size() == 3 || hex.size() == 4) {
        for (size_t i = 0; i < hex.size(); ++i) {
            // A single digit stands for itself twice: "#f80" reads as ff, 88 and 00, or 1, 0.533
            // and 0.
            const char twice[2] = {hex[i], hex[i]};
            if (!hexByte({twice, 2}, channels[i])) return false;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            if (!hexByte(hex.substr(2 * i, 2), channels[i])) return false;
    } else {
        return false;
    }
    // Written only once all the channels have been read, so a bad value leaves `out` as it was.
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

void StyledText::parse(std::string_view text, bool markup, const TextStyle& base, float fontSize,
                       StyledText& out) {
    Parser parser(base, fontSize, out);
    // Without markup the tags remain in the text as ordinary characters.
    if (!markup) return parser.text(text);
    MarkupReader reader(text);
    for (MarkupPiece piece; reader.next(piece);) {
        if (piece.kind == MarkupPiece::Kind::Text)
            parser.text(piece.text);
        else
            parser.tag(piece);
    }
}

}  // namespace kz
