#pragma once

#include "platform/physics/detail/proxies.h"
#include "platform/physics/detail/shape_desc.h"

namespace kz::detail {

// The Bullet shape for a collider's scaled shape. Mesh and terrain data are
// copied, so the collider's fields may change without harm. `desc` must have
// passed shapeProblem().
BuiltShape buildBulletShape(const ShapeDesc& desc, const ScaledShape& scaled);

}  // namespace kz::detail
