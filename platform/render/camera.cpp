/*
 * Builds the view and projection matrices from a camera's transform and lens fields, and maps
 * points between world space, the viewport and screen pixels. Going forward the caller supplies
 * the aspect or size, while the rays going back take it from the current Screen. The list of
 * cameras lives in the world's RenderSystem: enabling adds this camera, disabling removes it, and
 * the static lookups ask that service, giving null or an empty list when there is no current
 * world.
 */
#include "platform/render/camera.h"

#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/render/render_system.h"

namespace kz {

Camera* Camera::main() {
    World* world = World::current();
    return world ? world->service<RenderSystem>().mainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::current();
    return world ? world->service<RenderSystem>().cameras() : std::vector<Camera*>{};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The scene's +z forward becomes eye space's -z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
    // With a half height of 5 and an aspect of 2 the box is 20 wide and 10 high.
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint, float aspect) const {
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    const Vector4 clip = projectionMatrix(aspect) * Vector4(eye, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint, float width, float height) const {
    const Vector3 v = WorldToViewportPoint(worldPoint, height > 0.0f ? width / height : 1.0f);
    return {v.x * width, v.y * height, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // Undo the projection into eye space rather than rebuilding the frustum by hand,
    // so rays always agree with what is drawn and with WorldToViewportPoint.
    const Vector3 ndc{viewportPoint.x * 2.0f - 1.0f, viewportPoint.y * 2.0f - 1.0f, -1.0f};
    const Vector3 nearEye = projectionMatrix(aspect).inverse().MultiplyPoint(ndc);
    // Perspective rays all start from the eye, which is the origin of eye space, so the near-plane
    // point is also the direction. Orthographic rays are parallel.
    const Vector3 directionEye = orthographic ? Vector3{0.0f, 0.0f, -1.0f} : nearEye;
    const Matrix4x4 cameraToWorld = worldToCameraMatrix().inverse();
    return {cameraToWorld.MultiplyPoint3x4(nearEye), cameraToWorld.MultiplyVector(directionEye)};
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay({screenPoint.x / static_cast<float>(Screen::width()),
                               screenPoint.y / static_cast<float>(Screen::height()), 0.0f});
}

void Camera::onEnable() {
    gameObject().world().service<RenderSystem>().add(*this);
}

void Camera::onDisable() {
    gameObject().world().service<RenderSystem>().remove(*this);
}

}  // namespace kz
