#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

namespace kz {

enum class LightType { Spot, Directional, Point };
KZ_ENUM(LightType, Spot, Directional, Point)

enum class LightShadows { None, Hard, Soft };
KZ_ENUM(LightShadows, None, Hard, Soft)

// A light at its object: the sun (directional, along the object's forward
// axis), a lamp (point) or a torch (spot, a cone along the forward axis).
class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // scene units a point or spot light reaches
    float spotAngle = 30.0f;  // full cone angle of a spot light, in degrees
    LightShadows shadows = LightShadows::None;

    void onEnable() override;
    void onDisable() override;
};
KZ_FIELDS(Light, type, color, intensity, range, spotAngle, shadows)

}  // namespace kz
