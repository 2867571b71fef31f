/*
 * Builds a target rotation from a look angle and the current euler angles, then hands both
 * rotations to smooth(), which returns the target itself or a step towards it.
 */
#include "player/trevik/rotate_helper.h"

#include "platform/core/time.h"

namespace Trevik {

namespace {
kz::Quaternion smooth(const kz::Quaternion& current, const kz::Quaternion& target, float rotateSpeedSmooth) {
    if (rotateSpeedSmooth <= 0.0f) return target;
    // At 0.02 s a frame and a speed of 10 the fraction is 0.2: each frame covers a fifth of the
    // angle still left, so the turn slows near the target.
    return kz::Quaternion::Slerp(current, target, kz::Time::deltaTime() * rotateSpeedSmooth);
}
}  // namespace

kz::Quaternion RotateHelper::SmoothRotateHorizontal(const kz::Quaternion& currentRotate,
                                                    float rotateSpeedSmooth, float lookDirection,
                                                    float offset) {
    const kz::Vector3 euler = currentRotate.eulerAngles();
    // lookDirection is an absolute angle, not a step: it replaces the current yaw and is not added
    // to it.
    return smooth(currentRotate, kz::Quaternion::Euler(euler.x, lookDirection + offset, euler.z),
                  rotateSpeedSmooth);
}

kz::Quaternion RotateHelper::SmoothRotateVertical(const kz::Quaternion& currentRotate,
                                                  float rotateSpeedSmooth, float lookDirection,
                                                  float offset) {
    const kz::Vector3 euler = currentRotate.eulerAngles();
    return smooth(currentRotate, kz::Quaternion::Euler(lookDirection + offset, 0.0f, euler.z),
                  rotateSpeedSmooth);
}

}  // namespace Trevik
