#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

namespace kz {

class GameObject;
class LoadContext;

// A highlight around the meshes of its object and of everything under it,
// while the component runs (gameplay enables it on what the player points
// at). The window build draws it as a shell of `color` standing `width`
// pixels out from each shape's silhouette (where the shell sinks into what
// the shape rests on, as under a crate on the ground, that part of the rim
// stays hidden); headless it is only this flag.
// The nearest running outline on or above a shape is the one it gets.
class MeshOutline : public Behaviour {
public:
    Color color{1.0f, 0.85f, 0.2f, 1.0f};  // drawn opaque: alpha is not used
    float width = 3.0f;                    // pixels on screen [Limit: >= 0]; 0 draws nothing

    void onEnable() override;
    void onDisable() override;

    // The outline drawn around the meshes on `object`: the nearest running one
    // on it or above it while the object is shown, else null.
    static const MeshOutline* of(const GameObject& object);
    // The outline `object` itself holds, while it runs; null otherwise.
    static const MeshOutline* runningOn(const GameObject& object);
    // The width to draw, in pixels: a negative one set from a script draws nothing.
    float drawnWidth() const { return width > 0.0f ? width : 0.0f; }

    static void checkFields(const MeshOutline& outline, LoadContext& ctx);
};
KZ_FIELDS(MeshOutline, color, width)
KZ_VALIDATE(MeshOutline, MeshOutline::checkFields)

}  // namespace kz
