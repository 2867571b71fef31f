#pragma once

#include <cstddef>
#include <string_view>

namespace kz {

// Shown for bytes that are not UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point starting at `at`, moving `at` past it. A malformed sequence
// (a stray continuation byte, a truncated, overlong or surrogate form, a value
// past U+10FFFF) gives one kReplacementCharacter for its first byte, so a bad
// byte never hides the text after it. [Limit: at < text.size()]
char32_t nextCodepoint(std::string_view text, size_t& at);

}  // namespace kz
