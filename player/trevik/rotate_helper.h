#pragma once

#include "platform/core/quaternion.h"

namespace Trevik {

// Rotations towards a look angle in degrees, eased by `rotateSpeedSmooth`
// (per second; 0 or less applies the target at once).
class RotateHelper {
public:
    // Yaw: keeps the current pitch and roll, turns to `lookDirection` + `offset`.
    static kz::Quaternion SmoothRotateHorizontal(const kz::Quaternion& currentRotate, float rotateSpeedSmooth,
                                                 float lookDirection, float offset);
    // Pitch: keeps the current roll, takes the yaw to 0 and the pitch to
    // `lookDirection` + `offset` (positive looks down).
    static kz::Quaternion SmoothRotateVertical(const kz::Quaternion& currentRotate, float rotateSpeedSmooth,
                                               float lookDirection, float offset);
};

}  // namespace Trevik
