#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// The end of the series: the player walking in counts a completion at the current difficulty, pays the
// level plus one in coins and resets the series. It loads no scene.
class TrigEndAdd : public kz::Behaviour {
public:
    void onTriggerEnter(kz::Collider& other) override;
};
KZ_FIELDS(TrigEndAdd)
