/*
 * Guards the look settings on two paths: the setters go through InRange, which logs a refusal,
 * while checkFields judges values loaded with a component and reports them to the load context.
 * Both accept 0 up to the field's maximum, so a sensitivity of 20 passes and 20.5 is refused.
 */
#include "player/trevik/sensitive_data.h"

#include <string>

#include "platform/core/log.h"

namespace Trevik {

namespace {
void setChecked(float& field, float value, float max) {
    if (SensitiveData::InRange(value, 0.0f, max)) field = value;
}
}  // namespace

void SensitiveData::SetSensitivity(float value) {
    setChecked(Sensitivity, value, MaxSensitivity);
}

void SensitiveData::SetRotateSpeedSmoothHorizontal(float value) {
    setChecked(RotateSpeedSmoothHorizontal, value, MaxRotateSpeedSmooth);
}

void SensitiveData::SetRotateSpeedSmoothVertical(float value) {
    setChecked(RotateSpeedSmoothVertical, value, MaxRotateSpeedSmooth);
}

bool SensitiveData::InRange(float x, float min, float max) {
    if (x >= min && x <= max) return true;
    kz::Log::error("Trevik", "Value out of range");
    return false;
}

void SensitiveData::checkFields(const SensitiveData& data, kz::LoadContext& ctx, const std::string& field) {
    const auto check = [&](const char* name, float value, float max) {
        // The test is a negated "in range" so that a NaN, which fails both comparisons, is
        // reported too.
        if (!(value >= 0.0f && value <= max))
            ctx.fieldError(field + "." + name, "must be from 0 to " + std::to_string(static_cast<int>(max)) +
                                                   ", got " + std::to_string(value));
    };
    check("Sensitivity", data.Sensitivity, MaxSensitivity);
    check("RotateSpeedSmoothVertical", data.RotateSpeedSmoothVertical, MaxRotateSpeedSmooth);
    check("RotateSpeedSmoothHorizontal", data.RotateSpeedSmoothHorizontal, MaxRotateSpeedSmooth);
}

}  // namespace Trevik
