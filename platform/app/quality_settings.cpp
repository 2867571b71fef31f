#include "platform/app/quality_settings.h"

#include <algorithm>

#include "platform/core/globals.h"

namespace kz {

namespace {
constexpr int kDefaultLevel = 2;
int gLevel = kDefaultLevel;
const bool kLevelReset = registerGlobalReset(&QualitySettings::reset);
}  // namespace

const std::vector<QualityPreset>& QualitySettings::presets() {
    static const std::vector<QualityPreset> kPresets = {
        {"Low", 0.5f, 0, false, 0.0f},
        {"Medium", 0.75f, 0, true, 20.0f},
        {"High", 1.0f, 2, true, 40.0f},
        {"Ultra", 1.0f, 4, true, 80.0f},
    };
    return kPresets;
}

int QualitySettings::level() {
    return gLevel;
}

void QualitySettings::setLevel(int level) {
    gLevel = std::clamp(level, 0, static_cast<int>(presets().size()) - 1);
}

const QualityPreset& QualitySettings::current() {
    return presets()[gLevel];
}

void QualitySettings::reset() {
    gLevel = kDefaultLevel;
}

}  // namespace kz
