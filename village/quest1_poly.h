#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The floor-cleaning quest's counter: kTarget wiped dirt spots finish the quest.
class Quest1Poly : public kz::Behaviour {
public:
    static inline kz::Ref<Quest1Poly> instance;
    static constexpr int kTarget = 10;

    int count1 = 0;                       // spots wiped
    kz::Ref<kz::TextGraphic> count1_txt;  // shows count1

    void awake() override;

    // A counting spot was wiped.
    void addCount1();
    // A spot that does not count was wiped: only the target check and the sound.
    void addCount2();
    void chekWin();
    void clearStat();
};
KZ_FIELDS(Quest1Poly, count1, count1_txt)
KZ_OPS(Quest1Poly, addCount1, addCount2, chekWin, clearStat)
