#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The menu's quality list: one button per level, the chosen one's label red. It selects the preset
// only; the scenes with far cameras apply their draw distance when they start.
class QualitySett : public kz::Behaviour {
public:
    static constexpr int kDefaultQuality = 2;

    std::vector<kz::Ref<kz::TextGraphic>> textsQuality;  // scene-set: one label per level, in order
    int qualityIndex = 0;                                // the level read from the store

    void start() override;

    // Bound to the level buttons: stores the level, selects its preset and marks its label.
    void QualityChange(int level);
};
KZ_FIELDS(QualitySett, textsQuality, qualityIndex)
KZ_OPS(QualitySett, QualityChange)
