#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/matrix4x4.h"
#include "platform/core/ray.h"
#include "platform/core/vector3.h"

namespace kz {

// What a camera paints before the scene.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
KZ_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A view of the scene from its object, looking along the object's forward (+z) axis.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;     // vertical, in degrees [Limit: (0, 180)]
    float nearClipPlane = 0.3f;    // scene units
    float farClipPlane = 1000.0f;  // scene units; nothing beyond is drawn
    Color backgroundColor{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, when orthographic
    float depth = 0.0f;             // cameras draw in increasing depth

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    // World space to the camera's eye space (looking down -z, as OpenGL expects).
    Matrix4x4 worldToCameraMatrix() const;
    // Eye space to clip space for a view `aspect` (width / height) wide.
    Matrix4x4 projectionMatrix(float aspect) const;
    // (0, 0) bottom left to (1, 1) top right of the view; z is the distance in
    // front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& worldPoint, float aspect) const;
    // The same in pixels of a screen `width` × `height`.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint, float width, float height) const;
    // The ray from the near plane through a point of the view, (0, 0) bottom left
    // to (1, 1) top right, for the aspect of the current Screen; z is ignored.
    // Points outside [0, 1] give rays outside the view.
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // The same for a point in Screen pixels from the bottom-left corner, y up
    // (as Input::mousePosition and touches read); z is ignored.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;

    void onEnable() override;
    void onDisable() override;
};
KZ_FIELDS(Camera, fieldOfView, nearClipPlane, farClipPlane, backgroundColor, clearFlags, orthographic,
          orthographicSize, depth)

}  // namespace kz
