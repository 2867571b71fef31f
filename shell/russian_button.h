/*
 * Declares a stateless behaviour with one click handler; its field list is empty.
 */
#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// The Russian language button.
class RussianButton : public kz::Behaviour {
public:
    void OnButtonClick();
};
KZ_FIELDS(RussianButton)
KZ_OPS(RussianButton, OnButtonClick)
