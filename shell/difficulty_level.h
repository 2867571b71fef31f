#pragma once

// The difficulty as the level switches read it: 0 when none was chosen.
struct DifficultyLevel {
    static int stored();
};
