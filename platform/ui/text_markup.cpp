/*
 * Splits label text into plain runs and known tags without copying, so the source text must
 * outlive the pieces. next() asks tagAt() about the current position and, failing that, extends a
 * plain run to the next place where tagAt() succeeds. Tags are neither paired nor checked for
 * nesting; joined in order, the pieces give back the whole source.
 */
#include "platform/ui/text_markup.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kz {

namespace {

// A new name must consist of letters only, as tagAt() reads no others, and the array's count must
// grow with it.
constexpr std::array<std::string_view, 22> kTags = {
    "b",     "i",        "u",         "s",         "color",     "size", "sup",    "sub",
    "mark",  "material", "quad",      "alpha",     "noparse",   "font", "sprite", "style",
    "align", "cspace",   "lowercase", "uppercase", "smallcaps", "br"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Comparing sizes first keeps std::equal from reading past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

bool MarkupPiece::is(std::string_view other) const {
    return equalsIgnoringCase(name, other);
}

bool MarkupReader::tagAt(size_t at, MarkupPiece& piece) const {
    if (text_[at] != '<') return false;
    // The first closing bracket ends the tag, even one inside a quoted value.
    const size_t close = text_.find('>', at + 1);
    if (close == std::string_view::npos) return false;
    std::string_view inside = text_.substr(at + 1, close - at - 1);
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    // The name: letters up to '=', '>' or a space.
    size_t end = 0;
    while (end < inside.size() && std::isalpha(static_cast<unsigned char>(inside[end]))) ++end;
    const std::string_view name = inside.substr(0, end);
    if (name.empty() ||
        std::none_of(kTags.begin(), kTags.end(), [&](std::string_view t) { return equalsIgnoringCase(t, name); }))
        return false;
    std::string_view value;
    if (const std::string_view rest = trimmed(inside.substr(end)); !rest.empty() && rest.front() == '=') {
        value = trimmed(rest.substr(1));
        // The size check keeps a lone quote, which is both first and last character, from being
        // cut as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    // Written only on success; text spans both brackets because next() advances by its size.
    piece = {MarkupPiece::Kind::Tag, text_.substr(at, close - at + 1), name, value, closing};
    return true;
}

bool MarkupReader::next(MarkupPiece& piece) {
    if (at_ >= text_.size()) return false;
    if (tagAt(at_, piece)) {
        at_ += piece.text.size();
        return true;
    }
    // Plain text up to the next '<' that starts a known tag.
    size_t end = at_ + 1;
    // Begins one past at_, where tagAt() has just failed, so a run holds at least one character
    // and reading always moves on.
    for (MarkupPiece ignored; end < text_.size(); ++end)
        if (text_[end] == '<' && tagAt(end, ignored)) break;
    piece = {MarkupPiece::Kind::Text, text_.substr(at_, end - at_), {}, {}, false};
    at_ = end;
    return true;
}

}  // namespace kz
