/*
 * Turns the object towards or along the main camera, then puts the locked angles back.
 */
#include "scene/billboard.h"

#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

void Billboard::awake() {
    originalRotation = transform().rotation().eulerAngles();
}

void Billboard::lateUpdate() {
    const kz::Camera* camera = kz::Camera::main();
    if (!camera) return;
    // LookAt aims at the camera's position; CameraForward copies its direction, so such sprites
    // stay parallel.
    const kz::Transform& eye = camera->transform();
    if (billboardType == BillboardType::CameraForward)
        transform().setForward(eye.forward());
    else
        transform().LookAt(eye.position());
    // Locks come after the turn, which sets the whole rotation.
    kz::Vector3 angles = transform().rotation().eulerAngles();
    if (lockX) angles.x = originalRotation.x;
    if (lockY) angles.y = originalRotation.y;
    if (lockZ) angles.z = originalRotation.z;
    transform().setRotation(kz::Quaternion::Euler(angles));
}
