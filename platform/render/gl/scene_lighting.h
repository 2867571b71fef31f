#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector3.h"
#include "platform/core/vector4.h"
#include "platform/render/light.h"

namespace kz {

class RenderSettings;
class ViewFrustum;

// A light where the renderer found it this frame.
struct LightSample {
    LightType type = LightType::Point;
    Color color;          // colour × intensity
    Vector3 position;     // world
    Vector3 direction;    // world, unit: where a sun or spot shines
    float range = 10.0f;  // point and spot
    float spotAngle = 30.0f;
};

// A scene's fog as one formula for every mode, so the shader need not choose:
//   amount(d) = clamp(mix(1 - e^-(x or x²), d × linearScale + linearOffset, linear), 0, 1),
//   x = d × density. No fog is the linear form with both terms 0.
struct FogTerms {
    float linearScale = 0.0f;
    float linearOffset = 0.0f;
    float density = 0.0f;
    float squared = 0.0f;  // 1: exponential squared
    float linear = 1.0f;   // 1: linear (or none), 0: exponential

    static FogTerms of(const RenderSettings& settings);
    // What the shader computes; matches RenderSettings::fogAmount.
    float amount(float distance) const;
};

// The lighting and fog one frame is shaded with, as the shaders take it.
struct SceneLighting {
    static constexpr int kMaxSuns = 2;
    static constexpr int kMaxLamps = 8;

    int sunCount = 0;
    Vector3 sunDirection[kMaxSuns];  // towards where the light goes
    Color sunColor[kMaxSuns];
    // Point and spot lights.
    int lampCount = 0;
    Vector4 lampPositionRange[kMaxLamps];
    Color lampColor[kMaxLamps];
    Vector4 lampSpot[kMaxLamps];  // xyz direction, w cosine of half the cone; below -1 for a point light

    Color ambientSky, ambientEquator, ambientGround;
    FogTerms fog;
    Color fogColor;
};

// Picks what shades the frame: the brightest suns, and of the lamps whose
// reach the camera sees, those nearest to it; then the ambient and fog of
// `settings`.
SceneLighting lightScene(const std::vector<LightSample>& lights, const RenderSettings& settings,
                         const Vector3& cameraPosition, const ViewFrustum& frustum);

// The lamps that reach a shape, so its pixels add only those: at most
// `maxLamps` (up to kMaxLampsPerShape), as indices into SceneLighting's lamps
// packed three bits each from the lowest, nearest first.
inline constexpr int kMaxLampsPerShape = 4;
struct LampList {
    int count = 0;
    int packed = 0;
    int at(int k) const { return (packed >> (3 * k)) & 7; }
};
LampList lampsReaching(const SceneLighting& lighting, const Vector3& centre, float radius,
                       int maxLamps = kMaxLampsPerShape);

// The sky a camera that clears to its skybox shows: its background colour
// overhead, paling to the horizon. In fog the horizon takes the fog's colour,
// so fogged shapes melt into it, and the zenith does as much as fog hides at
// the far clip.
struct SkyColors {
    Color zenith, horizon, ground;
};
SkyColors skyColors(const Color& background, const RenderSettings& settings, float farClip);

}  // namespace kz
