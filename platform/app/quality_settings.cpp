/*
 * Keeps one process-wide index into a fixed preset table; setLevel() clamps it, so current() can
 * index without a check.
 */
#include "platform/app/quality_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/globals.h"

namespace kz {

namespace {
constexpr int kDefaultLevel = 2;
int gLevel = kDefaultLevel;
const bool kLevelReset = registerGlobalReset(&QualitySettings::reset);
}  // namespace

// Rounds to the nearest pixel: 1081 at 0.75 is 810.75, so 811. A side of 0 still gives 1.
int QualityPreset::scaledPixels(int pixels) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * renderScale)));
}

const std::vector<QualityPreset>& QualitySettings::presets() {
    static const std::vector<QualityPreset> kPresets = {
        {"Low", 0.5f, 0, 1},
        {"Medium", 0.75f, 0, 2},
        {"High", 1.0f, 0, 4},
        {"Ultra", 1.0f, 4, 4},
    };
    return kPresets;
}

int QualitySettings::level() {
    return gLevel;
}

void QualitySettings::setLevel(int level) {
    // The upper bound follows the table: with four presets, 9 becomes 3 and -3 becomes 0.
    gLevel = std::clamp(level, 0, static_cast<int>(presets().size()) - 1);
}

const QualityPreset& QualitySettings::current() {
    return presets()[gLevel];
}

void QualitySettings::reset() {
    gLevel = kDefaultLevel;
}

}  // namespace kz
