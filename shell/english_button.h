/*
 * Offers the scene one click operation and has no fields to set up.
 */
#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// The English language button.
class EnglishButton : public kz::Behaviour {
public:
    void OnButtonClick();
};
KZ_FIELDS(EnglishButton)
KZ_OPS(EnglishButton, OnButtonClick)
