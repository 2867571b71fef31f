#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The end of the series: the player walking in counts a completion at the current difficulty, pays the
// level plus one in coins and resets the series. It loads no scene; with an end panel it shows that panel
// with the coins paid, and the panel's own button leaves.
class TrigEndAdd : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> endPanel;    // scene-set, optional: the series-complete panel
    kz::Ref<kz::TextGraphic> coinsText;  // scene-set, optional: the coins this completion paid, on that panel

    void onTriggerEnter(kz::Collider& other) override;

private:
    // Behind an end panel the player is still in the scene: walking in again must not pay twice.
    bool paidBehindPanel = false;
};
KZ_FIELDS(TrigEndAdd, endPanel, coinsText)
