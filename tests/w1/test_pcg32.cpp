#include <gtest/gtest.h>

#include <array>

#include "bench/w1/pcg32.h"

namespace kz::w1 {
namespace {

// The reference generator's own figures for seed 12345.
TEST(Pcg32, MatchesTheReferenceStream) {
    Pcg32 random(12345);
    constexpr std::array<uint32_t, 5> kExpected{1321476956u, 17539747u, 3348728241u, 2863338820u, 85463406u};
    for (uint32_t expected : kExpected) EXPECT_EQ(random.next(), expected);
}

}  // namespace
}  // namespace kz::w1
