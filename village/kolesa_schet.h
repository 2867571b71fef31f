#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The wheel-cleaning quest's counter: kTarget wiped wheel spots finish the quest.
class kolesaSchet : public kz::Behaviour {
public:
    static inline kz::Ref<kolesaSchet> instance;
    static constexpr int kTarget = 4;

    int count = 0;                       // spots wiped
    kz::Ref<kz::TextGraphic> count_txt;  // shows count

    void awake() override;

    void addCount();
    void chekWin();
    void clearStat();
};
KZ_FIELDS(kolesaSchet, count, count_txt)
KZ_OPS(kolesaSchet, addCount, chekWin, clearStat)
