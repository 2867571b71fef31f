#pragma once

#include <cstdint>

namespace kz {

struct Vector2;
struct Vector3;
struct Quaternion;

// The game's random numbers: one seedable PCG32 stream, so a seed replays a
// whole simulation exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed() { return seed_; }

    // An integer from [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float from [minInclusive, maxInclusive], both ends reachable.
    static float Range(float minInclusive, float maxInclusive);
    // A float from [0, 1] inclusive.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    // Raw 32 random bits of the stream.
    static uint32_t next();

private:
    static inline uint64_t seed_ = 0;
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};

}  // namespace kz
