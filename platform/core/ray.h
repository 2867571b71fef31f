#pragma once

#include "platform/core/vector3.h"

namespace kz {

// A half-line from origin along a unit direction. A direction too short to
// normalise (length 1e-5 or less) is stored as zero, and such a ray hits nothing.
class Ray {
public:
    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    // Unit length, or zero (see above).
    const Vector3& direction() const { return direction_; }
    void setOrigin(const Vector3& origin) { origin_ = origin; }
    void setDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    // The point `distance` units along the ray (behind the origin when negative).
    Vector3 getPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward();
};

}  // namespace kz
