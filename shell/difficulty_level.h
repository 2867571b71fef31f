#pragma once

#include <array>

// The difficulty as the level switches read it: 0 when none was chosen.
struct DifficultyLevel {
    // Levels 0, 1 and 2 have a toggle each; the drop-down also stores 3 and 4.
    static constexpr int kToggleLevels = 3;

    static int stored();
    // A per-level constant for the toggles' levels; `otherwise` (as a rule the scene's value) for the others.
    template <typename T>
    static T byLevel(int level, const std::array<T, kToggleLevels>& table, T otherwise) {
        return level >= 0 && level < kToggleLevels ? table[level] : otherwise;
    }
};
