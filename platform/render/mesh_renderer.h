#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/render/texture.h"

namespace kz {

// The built-in shapes, each one unit across, centred on its object.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };
KZ_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad)

// How a surface looks: a colour tinting an optional texture.
struct Material {
    Color color = Color::white();
    Texture mainTexture;                   // none: plain colour
    Vector2 mainTextureScale{1.0f, 1.0f};  // tiling: repeats across the surface
    Vector2 mainTextureOffset{0.0f, 0.0f};
};
KZ_FIELDS(Material, color, mainTexture, mainTextureScale, mainTextureOffset)

// Draws a primitive shape with its materials. Each renderer owns its
// materials: changing one changes only this object.
class MeshRenderer : public Behaviour {
public:
    PrimitiveType primitive = PrimitiveType::Cube;
    std::vector<Material> materials{
        Material{}};  // one per part of the shape; the first covers a one-part shape
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material (made when the list is empty).
    Material& material();

    void onEnable() override;
    void onDisable() override;
};
KZ_FIELDS(MeshRenderer, primitive, materials, castShadows, receiveShadows)

}  // namespace kz
