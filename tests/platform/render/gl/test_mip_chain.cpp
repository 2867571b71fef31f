/*
 * Runs small images with hand-worked answers through halveImage and compares the returned bytes
 * with the expected ones. One test body serves all the rows of the table, and a row's name is
 * printed when its bytes differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/gl/mip_chain.h"

namespace kz {
namespace {

struct HalveCase {
    const char* name;
    int width, height, channels;
    std::vector<uint8_t> pixels;
    // The function returns bytes without a size, so these two only check that the row's own
    // expected list has the right length.
    int expectedWidth, expectedHeight;
    std::vector<uint8_t> expected;
};

class HalveImage : public ::testing::TestWithParam<HalveCase> {};

// Worked rows: 2x2 sums to 2, and 2 / 4 = 0.5 rounds up to 1. In 3x1 the single row is paired with
// itself, (10 + 20 + 10 + 20) / 4 = 15, and 90 plays no part.
TEST_P(HalveImage, EachTexelIsTheRoundedMeanOfTheFourBelow) {
    const HalveCase& c = GetParam();
    EXPECT_EQ(halveImage(c.pixels.data(), c.width, c.height, c.channels), c.expected) << c.name;
    EXPECT_EQ(c.expected.size(), static_cast<size_t>(c.expectedWidth * c.expectedHeight * c.channels));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HalveImage,
    ::testing::Values(
        HalveCase{"2x2 rounds half up", 2, 2, 1, {0, 1, 1, 0}, 1, 1, {1}},
        HalveCase{"4x2 keeps its halves apart", 4, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}, 2, 1, {0, 255}},
        // The odd column is paired with itself, not with texels outside the image.
        HalveCase{"3x1 repeats its edge", 3, 1, 1, {10, 20, 90}, 1, 1, {15}},
        HalveCase{"1x1 stays", 1, 1, 1, {77}, 1, 1, {77}},
        HalveCase{"1x4 halves down only", 1, 4, 1, {0, 40, 100, 200}, 1, 2, {20, 150}},
        HalveCase{"channels apart", 2, 2, 4, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255},
                  1, 1, {128, 0, 128, 255}}),
    [](const ::testing::TestParamInfo<HalveCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace kz
