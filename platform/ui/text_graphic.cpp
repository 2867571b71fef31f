#include "platform/ui/text_graphic.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kz {

namespace {

constexpr std::array<std::string_view, 22> kTags = {
    "b",     "i",        "u",         "s",         "color",     "size", "sup",    "sub",
    "mark",  "material", "quad",      "alpha",     "noparse",   "font", "sprite", "style",
    "align", "cspace",   "lowercase", "uppercase", "smallcaps", "br"};

// The tag's name: letters up to '=', '>' or a space, after an optional '/'.
std::string_view tagName(std::string_view tag) {
    if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
    size_t end = 0;
    while (end < tag.size() && std::isalpha(static_cast<unsigned char>(tag[end]))) ++end;
    return tag.substr(0, end);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool knownTag(std::string_view name) {
    return std::any_of(kTags.begin(), kTags.end(),
                       [&](std::string_view t) { return equalsIgnoringCase(t, name); });
}

}  // namespace

std::string TextGraphic::displayedText() const {
    if (!richText) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string_view inside = std::string_view(text).substr(i + 1, close - i - 1);
                const std::string_view name = tagName(inside);
                if (!name.empty() && knownTag(name)) {
                    if (equalsIgnoringCase(name, "br")) out += '\n';
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace kz
