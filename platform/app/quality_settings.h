#pragma once

#include <string>
#include <vector>

namespace kz {

// One graphics quality preset: what the renderer spends on a frame.
struct QualityPreset {
    std::string name;
    float renderScale;  // fraction of the screen's resolution drawn, (0, 1]
    int antiAliasing;   // samples per pixel: 0 (off), 2, 4 or 8
    bool shadows;
    float shadowDistance;  // scene units from the camera that shadows reach
};

// The graphics quality level, 0 (Low) to 3 (Ultra). One per process.
class QualitySettings {
public:
    static const std::vector<QualityPreset>& presets();
    static int level();
    // Levels outside the presets are clamped into them.
    static void setLevel(int level);
    static const QualityPreset& current();

    // Back to the default level (tests).
    static void reset();
};

}  // namespace kz
