#pragma once

#include <LinearMath/btTransform.h>

#include <cmath>

#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

// Conversions between the engine's math types and Bullet's. Both use the same
// component order and quaternion algebra, so values pass through unchanged.
namespace kz::detail {

inline btVector3 toBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 toKz(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion toKz(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

inline bool isFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool isFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace kz::detail
