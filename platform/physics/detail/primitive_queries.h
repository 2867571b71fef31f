#pragma once

#include "platform/core/vector3.h"

// Exact ray and ball tests against the primitive shapes, in the shape's own
// frame (centred on it, its axes): rays have an origin `o` and a unit direction
// `d`, and report the distance `t` along it and the unit surface normal. A ray
// that starts inside a shape (or on its surface) does not hit it. Ball tests
// count touching as overlapping.
namespace kz::detail {

bool rayBox(const Vector3& o, const Vector3& d, const Vector3& halfExtents, float& t, Vector3& normal);
bool raySphere(const Vector3& o, const Vector3& d, float radius, float& t, Vector3& normal);
// A capsule along `axis` (0 x, 1 y, 2 z) whose ball centres sit at -halfHeight and +halfHeight.
bool rayCapsule(const Vector3& o, const Vector3& d, float radius, float halfHeight, int axis, float& t,
                Vector3& normal);

bool ballTouchesBox(const Vector3& c, float r, const Vector3& halfExtents);
bool ballTouchesSphere(const Vector3& c, float r, float radius);
bool ballTouchesCapsule(const Vector3& c, float r, float radius, float halfHeight, int axis);
bool ballTouchesTriangle(const Vector3& c, float r, const Vector3& a, const Vector3& b, const Vector3& tc);

// The point of segment [a, b] nearest to p.
Vector3 closestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
// The point of triangle abc nearest to p.
Vector3 closestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);

}  // namespace kz::detail
