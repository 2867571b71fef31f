/*
 * Decodes byte strings through nextCodepoint() and compares the result with the expected code
 * points, for valid UTF-8 and for malformed sequences. decode() drives the function over a whole
 * string, and the parameterised test runs it once for each row of the table at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/gl/utf8.h"

namespace kz {
namespace {

std::u32string decode(std::string_view bytes) {
    std::u32string out;
    // nextCodepoint() moves `at` forward itself; the loop ends only because it consumes at least
    // one byte per call, bad ones included.
    for (size_t at = 0; at < bytes.size();) out += nextCodepoint(bytes, at);
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

class Utf8 : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8, DecodesOrReplacesEachBadByte) {
    EXPECT_EQ(decode(GetParam().bytes), GetParam().expected) << GetParam().what;
}

constexpr char32_t R = kReplacementCharacter;

// A bad sequence costs one byte at a time: in E2 82 'z' the lead and the continuation are each
// replaced and the 'z' survives. The nul case passes a length because a string built from a plain
// literal would stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8,
    ::testing::Values(Case{"ascii", "Play", U"Play"}, Case{"two bytes", "\xD0\x96\xD1\x91", U"Жё"},
                      Case{"three bytes", "\xE2\x82\xAC", U"€"}, Case{"four bytes", "\xF0\x9F\x98\x80", U"😀"},
                      Case{"stray continuation", "a\x80z", {U'a', R, U'z'}},
                      Case{"truncated at the end", "ok\xD0", {U'o', U'k', R}},
                      Case{"lead without its continuation", "\xE2\x82z", {R, R, U'z'}},
                      Case{"overlong slash", "\xC0\xAF", {R, R}},
                      Case{"surrogate half", "\xED\xA0\x80", {R, R, R}},
                      Case{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                      Case{"never valid", "\xFF\xFE", {R, R}}, Case{"nul kept", std::string("a\0b", 3), {U'a', 0, U'b'}}));

}  // namespace
}  // namespace kz
