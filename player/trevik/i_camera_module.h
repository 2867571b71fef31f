#pragma once

#include "platform/core/transform.h"

namespace Trevik {

// An extra step of the camera, run after its pitch every frame.
class ICameraModule {
public:
    virtual ~ICameraModule() = default;
    virtual void SetCameraTransform(kz::Transform& transform) = 0;
    virtual void Update() = 0;
};

}  // namespace Trevik
