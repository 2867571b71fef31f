#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The shooting quest's counter: kTarget targets hit finish the quest (the clip holds one shot more).
class SchetKills : public kz::Behaviour {
public:
    static inline kz::Ref<SchetKills> instance;
    static constexpr int kTarget = 7;

    int kills = 0;                      // targets hit
    kz::Ref<kz::TextGraphic> txt_kill;  // shows kills

    void awake() override;

    void killad();
    void obnullKill();
};
KZ_FIELDS(SchetKills, kills, txt_kill)
KZ_OPS(SchetKills, killad, obnullKill)
