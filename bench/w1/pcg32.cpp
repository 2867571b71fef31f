/*
 * Draws 32-bit numbers by advancing a 64-bit state and scrambling its old value.
 */
#include "bench/w1/pcg32.h"

namespace kz::w1 {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kStream = 1442695040888963407ull;
}  // namespace

Pcg32::Pcg32(uint64_t seed) : inc_((kStream << 1) | 1) {
    next();
    state_ += seed;
    next();
}

uint32_t Pcg32::next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<uint32_t>(old >> 59);
    // With rot 0 the mask makes the left shift 0, where 32 would be undefined.
    return (xorShifted >> rot) | (xorShifted << ((32 - rot) & 31));
}

}  // namespace kz::w1
