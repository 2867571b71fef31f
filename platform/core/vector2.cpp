/*
 * Lifts 2D vectors into 3D for normalizing, angles, stepping, clamping and smoothing, so Vector3
 * decides their edge cases, and drops z from vector results.
 */
#include "platform/core/vector2.h"

#include "platform/core/vector3.h"

namespace kz {

// The 2D operations are the 3D ones in the z = 0 plane, which they reproduce exactly.

float& Vector2::operator[](int index) {
    static constexpr float Vector2::*kMembers[] = {&Vector2::x, &Vector2::y};
    return detail::componentAt(*this, kMembers, index, "Vector2");
}

float Vector2::operator[](int index) const {
    // The cast only reuses the non-const lookup; the element is returned by value, so callers
    // cannot write through it.
    return (*const_cast<Vector2*>(this))[index];
}

Vector2 Vector2::normalized() const {
    return Vector2(Vector3(*this).normalized());
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(Vector3(from), Vector3(to));
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Measured about the z axis: from (1, 0) to (0, 1) is 90, the reverse -90.
    return Vector3::SignedAngle(Vector3(from), Vector3(to), Vector3::forward());
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return Vector2(Vector3::MoveTowards(Vector3(current), Vector3(target), maxDistanceDelta));
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return Vector2(Vector3::ClampMagnitude(Vector3(v), maxLength));
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // A 3D copy carries the velocity in and back out, so the caller's value is ready for the next
    // call.
    Vector3 velocity(currentVelocity);
    Vector3 result =
        Vector3::SmoothDamp(Vector3(current), Vector3(target), velocity, smoothTime, maxSpeed, deltaTime);
    currentVelocity = Vector2(velocity);
    return Vector2(result);
}

}  // namespace kz
