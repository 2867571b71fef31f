/*
 * Solves ray and ball tests with closed formulas, holding no state between calls. The ray tests
 * write the distance and normal only when they return true. A capsule is treated as a cylinder
 * side plus two balls, so its ray test calls the sphere test for each end. The ball tests find the
 * shape's point nearest to the ball's centre and compare squared distances, which needs no square
 * root.
 */
#include "platform/physics/detail/primitive_queries.h"

#include <cmath>
#include <limits>

namespace kz::detail {

namespace {
// `sign` is also used as a length: the capsule tests pass the half height to get the ball centres.
Vector3 unitAxis(int axis, float sign) {
    Vector3 v;
    v[axis] = sign;
    return v;
}
}  // namespace

// Cuts the ray by the three pairs of faces and keeps the latest entry and earliest exit. With half
// sizes of 1, a ray from (-5, 0.5, 0) along +x enters at 4 and leaves at 6, giving t = 4 and
// normal (-1, 0, 0).
bool rayBox(const Vector3& o, const Vector3& d, const Vector3& half, float& t, Vector3& normal) {
    if (std::fabs(o.x) <= half.x && std::fabs(o.y) <= half.y && std::fabs(o.z) <= half.z) return false;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it either stays between them or
        // misses. This also avoids dividing by zero.
        if (d[i] == 0.0f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        // The face the ray enters through is the one it faces first.
        float entry = ((d[i] > 0.0f ? -half[i] : half[i]) - o[i]) / d[i];
        float exit = ((d[i] > 0.0f ? half[i] : -half[i]) - o[i]) / d[i];
        if (entry > tNear) {
            tNear = entry;
            nearAxis = i;
        }
        if (exit < tFar) tFar = exit;
        // Leaving one pair of faces before entering another means the ray passes beside the box.
        if (tNear > tFar) return false;
    }
    // A negative entry means the box lies behind the origin.
    if (nearAxis < 0 || tNear < 0.0f) return false;
    t = tNear;
    normal = unitAxis(nearAxis, d[nearAxis] > 0.0f ? -1.0f : 1.0f);
    return true;
}

bool raySphere(const Vector3& o, const Vector3& d, float radius, float& t, Vector3& normal) {
    const float c = Vector3::Dot(o, o) - radius * radius;
    const float b = Vector3::Dot(o, d);
    // `c` is positive only outside the ball, and `b` is negative only when heading towards its
    // centre. From 5 away with radius 1, c = 24, b = -5 and disc = 1, so t = 4.
    if (c <= 0.0f || b >= 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    // Rounding can push a start very close to the surface just below zero.
    if (t < 0.0f) t = 0.0f;
    normal = (o + d * t).normalized();
    // With radius 0 the hit point is the centre itself and has no direction, so the normal faces
    // back along the ray.
    if (normal.sqrMagnitude() == 0.0f) normal = -d;
    return true;
}

bool rayCapsule(const Vector3& o, const Vector3& d, float radius, float halfHeight, int axis, float& t,
                Vector3& normal) {
    const Vector3 a = unitAxis(axis, halfHeight), b = unitAxis(axis, -halfHeight);
    if ((o - closestOnSegment(o, a, b)).sqrMagnitude() <= radius * radius) return false;
    bool hit = false;
    // The side: an infinite cylinder cut to the length between the ball centres.
    Vector3 op = o, dp = d;
    // Dropping the axis component leaves a ray against a circle. The shortened direction is no
    // longer of unit length, hence `qa` in the formula; it is 0 for a ray along the axis, which
    // can only meet the caps.
    op[axis] = 0.0f;
    dp[axis] = 0.0f;
    const float qa = Vector3::Dot(dp, dp);
    if (qa > 0.0f) {
        const float qb = Vector3::Dot(op, dp);
        const float qc = Vector3::Dot(op, op) - radius * radius;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f && qb < 0.0f) {
            const float side = (-qb - std::sqrt(disc)) / qa;
            const float along = o[axis] + d[axis] * side;
            if (side >= 0.0f && std::fabs(along) <= halfHeight) {
                t = side;
                Vector3 n = op + dp * side;
                normal = n.normalized();
                hit = true;
            }
        }
    }
    // The caps: a first hit inside the side's span would have hit the side first.
    for (const Vector3& end : {a, b}) {
        float capT;
        Vector3 capNormal;
        // Shifting the origin puts the ball's centre at zero, as raySphere expects. The nearest of
        // side and caps is kept.
        if (raySphere(o - end, d, radius, capT, capNormal) && (!hit || capT < t)) {
            t = capT;
            normal = capNormal;
            hit = true;
        }
    }
    return hit;
}

bool ballTouchesBox(const Vector3& c, float r, const Vector3& half) {
    // A centre inside the box is its own nearest point, so it always touches. For half sizes of 1,
    // a ball at (2, 2, 0) with radius 1 has squared distance 2 and does not touch.
    const Vector3 nearest = Vector3::Max(-half, Vector3::Min(c, half));
    return (c - nearest).sqrMagnitude() <= r * r;
}

bool ballTouchesSphere(const Vector3& c, float r, float radius) {
    const float reach = r + radius;
    return c.sqrMagnitude() <= reach * reach;
}

bool ballTouchesCapsule(const Vector3& c, float r, float radius, float halfHeight, int axis) {
    const Vector3 nearest = closestOnSegment(c, unitAxis(axis, halfHeight), unitAxis(axis, -halfHeight));
    const float reach = r + radius;
    return (c - nearest).sqrMagnitude() <= reach * reach;
}

bool ballTouchesTriangle(const Vector3& c, float r, const Vector3& a, const Vector3& b, const Vector3& tc) {
    return (c - closestOnTriangle(c, a, b, tc)).sqrMagnitude() <= r * r;
}

Vector3 closestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    // Happens for a capsule with no height between its ball centres, which is then a sphere.
    if (len2 == 0.0f) return a;
    float s = Vector3::Dot(p - a, ab) / len2;
    s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    return a + ab * s;
}

// Voronoi regions of the triangle: a vertex, an edge or the face.
Vector3 closestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // Not positive when p lies on or beyond the line of ab, away from c. For a = (0, 0, 0), b =
    // (4, 0, 0), c = (0, 4, 0) and p = (1, -2, 0), d1 = 4 and d3 = -12, so the nearest point is a
    // quarter along ab, at (1, 0, 0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Reached only after each vertex and edge has been ruled out. The three values are then the
    // corners' weights, scaled here to add up to one.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace kz::detail
