#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera.h"

// Draw distance by quality level: on its first frame it gathers every camera and follow camera of the
// scene, hidden ones and scene templates included, so a camera shown later already draws as far as the
// chosen level allows.
class ChekFarCameras : public kz::Behaviour {
public:
    static inline kz::Ref<ChekFarCameras> instance;
    static constexpr int kDefaultQuality = 1;

    std::vector<kz::Ref<kz::Camera>> allCam;           // gathered on the first frame
    std::vector<kz::Ref<kz::FollowCamera>> followCam;  // gathered on the first frame
    int qualityIndex = 0;                              // the level read from the store

    // Far clip in scene units for a quality level [Limit: >= 0]: 100, 150, 200, then 400 from level 3 up.
    static float farDistance(int level);

    void awake() override;
    void start() override;

    // Reads "quality", selects its preset and gives every gathered camera that is still there the far
    // clip of the level. A negative level selects the lowest preset and leaves the distances alone.
    void chekQuality();
};
KZ_FIELDS(ChekFarCameras, allCam, followCam, qualityIndex)
KZ_OPS(ChekFarCameras, chekQuality)
