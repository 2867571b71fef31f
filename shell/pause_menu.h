#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// The pause menu of the playing scenes: pausing freezes time and silences every sound.
class PauseMenu : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> pause_ui;  // scene-set: the pause panel

    void pauseOn();
    void pauseOff();
    void exit();
    void restart();
};
KZ_FIELDS(PauseMenu, pause_ui)
KZ_OPS(PauseMenu, pauseOn, pauseOff, exit, restart)
