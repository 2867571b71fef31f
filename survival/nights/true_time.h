#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Shows `ui` a moment after the scene starts, once everything under it has settled.
class trueTime : public kz::Behaviour {
public:
    static constexpr float kDelay = 0.05f;  // seconds of scaled time

    kz::Ref<kz::GameObject> ui;

    void start() override;

private:
    kz::Routine reveal();
};
KZ_FIELDS(trueTime, ui)
