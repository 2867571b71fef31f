#pragma once

#include <cstdint>

namespace kz::w1 {

// PCG32 (XSH-RR output, 64-bit state) seeded as pcg32_srandom_r(seed, 1442695040888963407):
// W1's random numbers, so that any engine running the workload draws the same ones.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed);

    uint32_t next();

private:
    uint64_t state_ = 0;
    uint64_t inc_;
};

}  // namespace kz::w1
