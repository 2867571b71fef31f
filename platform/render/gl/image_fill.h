#pragma once

#include <array>

#include "platform/core/vector2.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace kz {

// Four corners of a quad drawn as the triangles (0, 1, 2) and (2, 3, 0): a
// rectangle counter-clockwise from its lower left, or a fan around corner 0.
struct FillQuad {
    std::array<Vector2, 4> position;
    std::array<Vector2, 4> uv;
};

// The part of `rect` a filled image shows, as up to three quads; returns how
// many it wrote. `uv` is the rectangle of texture the whole image shows.
// Horizontal and Vertical cut the rectangle from their origin side. The
// radial fills sweep by angle about a centre: Radial360 about the middle,
// starting towards origin side (0 bottom, 1 right, 2 top, 3 left); Radial180
// about the middle of the origin side; Radial90 about a corner (0 lower
// left, 1 upper left, 2 upper right, 3 lower right), clockwise on screen
// unless `clockwise` is false. Amount 0 shows nothing, 1 all of it.
int fillQuads(const Rect& rect, const Rect& uv, FillMethod method, int origin, bool clockwise, float amount,
              std::array<FillQuad, 3>& out);

}  // namespace kz
