/*
 * Applies the stored quality level to the platform preset and to the far clip of the scene's
 * cameras. start() fills both camera lists before it calls chekQuality(), which works from those
 * lists alone, so a camera created afterwards is not reached. Each call reads the store again, so
 * a new level has to be stored before chekQuality() is called.
 */
#include "shell/chek_far_cameras.h"

#include <array>
#include <cassert>

#include "platform/app/quality_settings.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"

namespace {
// Scene units, by level; every level above the last draws as far as the last.
constexpr std::array<float, 4> kFarByLevel = {100.0f, 150.0f, 200.0f, 400.0f};

template <class T>
std::vector<kz::Ref<T>> everyOne(const kz::World& world) {
    std::vector<kz::Ref<T>> found;
    for (T* c : world.findObjectsOfType<T>(/*includeInactive=*/true)) found.emplace_back(c);
    return found;
}
}  // namespace

float ChekFarCameras::farDistance(int level) {
    assert(level >= 0);
    // Levels past the table take its last entry: level 5 reads index 3 and gives 400.
    return kFarByLevel[static_cast<size_t>(level) < kFarByLevel.size() ? static_cast<size_t>(level)
                                                                       : kFarByLevel.size() - 1];
}

void ChekFarCameras::awake() {
    instance = this;
}

void ChekFarCameras::start() {
    const kz::World& world = gameObject().world();
    allCam = everyOne<kz::Camera>(world);
    followCam = everyOne<kz::FollowCamera>(world);
    chekQuality();
}

void ChekFarCameras::chekQuality() {
    qualityIndex = kz::Store::current().getInt(Keys::kQuality, kDefaultQuality);
    kz::QualitySettings::setLevel(qualityIndex);
    // farDistance() accepts only levels from 0 up, so a negative one stops here, after the preset
    // was set.
    if (qualityIndex < 0) return;
    const float far = farDistance(qualityIndex);
    for (const kz::Ref<kz::Camera>& camera : allCam)
        if (camera) camera->farClipPlane = far;
    for (const kz::Ref<kz::FollowCamera>& rig : followCam)
        if (rig) rig->lens.farClipPlane = far;
}
