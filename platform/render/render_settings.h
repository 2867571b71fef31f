#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

namespace kz {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
KZ_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

// The scene's fog and ambient light: one per scene, on any object. Gameplay
// changes the scene's look through active().
class RenderSettings : public Behaviour {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;                                 // exponential modes
    float fogStartDistance = 0.0f;                            // linear mode: fog begins here
    float fogEndDistance = 300.0f;                            // linear mode: all fog from here on
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};      // light from above
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};  // from the sides
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};   // from below

    // The scene's settings (the one enabled last); null when the scene has none,
    // and the renderer then uses the defaults above.
    static RenderSettings* active();

    // How much of a surface `distance` away is hidden by the fog, in [0, 1]; 0 with fog off.
    float fogAmount(float distance) const;

    void onEnable() override;
    void onDisable() override;
};
KZ_FIELDS(RenderSettings, fog, fogColor, fogMode, fogDensity, fogStartDistance, fogEndDistance,
          ambientSkyColor, ambientEquatorColor, ambientGroundColor)

}  // namespace kz
