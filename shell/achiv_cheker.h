#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_graphic.h"

// The records panel: the village and pie-survival best scores, five record times and the buttons they
// unlock.
class AchivCheker : public kz::Behaviour {
public:
    std::vector<bool> slozhn;                   // scene-set length N: button i is unlocked
    std::vector<kz::Ref<kz::CanvasGroup>> but;  // scene-set: the N buttons
    kz::Ref<kz::TextGraphic> minutes_record0, second_record0;
    kz::Ref<kz::TextGraphic> minutes_record1, second_record1;
    kz::Ref<kz::TextGraphic> minutes_record2, second_record2;
    kz::Ref<kz::TextGraphic> minutes_record3, second_record3;
    kz::Ref<kz::TextGraphic> minutes_record4, second_record4;
    kz::Ref<kz::TextGraphic> freeRecord;  // scene-set: the village best score
    kz::Ref<kz::TextGraphic> pieRecord;   // scene-set: the pie survival's best score

    void start() override;

    // Two digits at least: 7 reads 07, 12 reads 12.
    static std::string twoDigits(int value);
};
KZ_FIELDS(AchivCheker, slozhn, but, minutes_record0, second_record0, minutes_record1, second_record1,
          minutes_record2, second_record2, minutes_record3, second_record3, minutes_record4, second_record4,
          freeRecord, pieRecord)
