/*
 * Places a camera rig behind and above its target's shoulder. On each drive the wanted position is
 * worked out from the target's pose, eased towards, then shortened by a sphere cast, and the
 * result goes to the rig's own transform and on to the camera with the lens. Because easing starts
 * from the rig's transform, that transform is the state carried between frames, along with
 * placed_.
 */
#include "platform/render/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace kz {

namespace {
// ln(100): after `damping` seconds one hundredth of the gap is left.
constexpr float kNegligibleResidual = 4.60517f;
}  // namespace

Vector3 FollowCamera::desiredPosition() const {
    if (!follow) return transform().position();
    const Transform& target = follow->transform();
    const Quaternion turn = target.rotation();
    const Vector3 shoulder = target.position() + turn * shoulderOffset;
    return shoulder + turn * Vector3(0.0f, verticalArmLength, 0.0f) -
           turn * Vector3(0.0f, 0.0f, cameraDistance);
}

Vector3 FollowCamera::unobstructed(const Vector3& point) const {
    if (!follow) return point;
    const Vector3 origin = follow->transform().position();
    const Vector3 arm = point - origin;
    const float length = arm.magnitude();
    RaycastHit hit;
    if (!Physics::SphereCast(origin, std::max(collisionRadius, 0.0f), arm, hit, length, collisionLayers,
                             QueryTriggerInteraction::Ignore))
        return point;
    // A hit at 3 on an arm of length 4 puts the camera three quarters of the way out.
    return origin + arm * (hit.distance / length);
}

Quaternion FollowCamera::desiredRotation() const {
    return follow ? follow->transform().rotation() : transform().rotation();
}

void FollowCamera::drive(Camera* camera, float seconds) {
    if (!follow) return;
    const Vector3 target = desiredPosition();
    // The exponential makes easing independent of frame rate: with damping 0.1, one step of 0.1 s
    // leaves 1% of the gap, and two of 0.05 s leave 10% of 10%, the same.
    Vector3 position = target;
    // The first frame places the camera outright; later ones ease towards the target.
    if (placed_ && damping > 0.0f)
        position = Vector3::LerpUnclamped(transform().position(), target,
                                          1.0f - std::exp(-kNegligibleResidual * seconds / damping));
    placed_ = true;
    // Pulled in at once, whatever the damping: easing would show the wall for a few frames.
    position = unobstructed(position);
    const Quaternion rotation = desiredRotation();
    transform().setPositionAndRotation(position, rotation);
    if (!camera) return;
    // When the rig sits on the camera's own object, the pose was already set above.
    if (&camera->gameObject() != &gameObject())
        camera->transform().setPositionAndRotation(position, rotation);
    camera->fieldOfView = lens.fieldOfView;
    camera->nearClipPlane = lens.nearClipPlane;
    camera->farClipPlane = lens.farClipPlane;
}

void FollowCamera::onEnable() {
    // Makes the next drive jump to the target instead of easing from wherever the rig was left.
    placed_ = false;
    gameObject().world().service<RenderSystem>().add(*this);
}

void FollowCamera::onDisable() {
    gameObject().world().service<RenderSystem>().remove(*this);
}

}  // namespace kz
