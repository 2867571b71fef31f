#pragma once

#include <string>
#include <vector>

namespace kz {

// One graphics quality preset: what the window spends on the 3D view each frame. The renderer
// draws no shadows, so the levels differ in resolution, smoothing and how many lamps light a shape;
// a view drawn at a lower resolution also leaves out smaller far shapes and rounds its curves more
// coarsely.
struct QualityPreset {
    std::string name;
    float renderScale;  // fraction of the screen's resolution drawn, (0, 1]
    int antiAliasing;   // samples per pixel: 0 (off), 2, 4 or 8
    // Point and spot lights shading one shape, nearest first, [1, 4]: each is a loop for every pixel
    // of the shape on a software rasteriser. Suns and ambient light are always all there.
    int lampsPerShape = 4;

    // Pixels the 3D view draws along a side of the screen `pixels` long: at least 1.
    int scaledPixels(int pixels) const;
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
