#pragma once

#include <string>

#include "platform/assets/fields.h"

namespace Trevik {

// How strongly and how smoothly the first-person view turns. One instance per
// player input tuner, shared by the proxy and every handler it adopts, so the
// settings sliders take effect at once.
struct SensitiveData {
    static constexpr float MaxSensitivity = 20.0f;
    static constexpr float MaxRotateSpeedSmooth = 30.0f;

    float Sensitivity = 1.0f;                   // [Limit: 0..MaxSensitivity]
    float RotateSpeedSmoothVertical = 15.0f;    // [Limit: 0..MaxRotateSpeedSmooth]
    float RotateSpeedSmoothHorizontal = 15.0f;  // [Limit: 0..MaxRotateSpeedSmooth]

    // Each stores the value when it is in range; otherwise logs "Value out of
    // range" and keeps the old one (a slider callback must not fail).
    void SetSensitivity(float value);
    void SetRotateSpeedSmoothHorizontal(float value);
    void SetRotateSpeedSmoothVertical(float value);

    // True inside [min, max], both ends included; otherwise logs the error and
    // returns false (also for a value that is not a number).
    static bool InRange(float x, float min, float max);

    // Reports each value out of range as `field`.Name, for the component
    // that holds this data (a nested struct has no rules of its own).
    static void checkFields(const SensitiveData& data, kz::LoadContext& ctx, const std::string& field);
};
KZ_FIELDS(SensitiveData, Sensitivity, RotateSpeedSmoothVertical, RotateSpeedSmoothHorizontal)

}  // namespace Trevik
