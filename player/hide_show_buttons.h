#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Tab shows or hides a group of buttons. `areVisible` is what the next press
// sets, then flips: with it false, the first press hides the buttons.
class HideShowButtons : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> buttons;
    bool areVisible = false;

    void start() override;
    void update() override;
};
KZ_FIELDS(HideShowButtons, buttons, areVisible)
