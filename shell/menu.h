#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// The simple menu: play, survival, quit and erase.
class Menu : public kz::Behaviour {
public:
    void StartGame();
    void SURVIVAL();
    void Exit();
    // Erases every stored key, then shows the menu as on a fresh installation.
    void del();
};
KZ_FIELDS(Menu)
KZ_OPS(Menu, StartGame, SURVIVAL, Exit, del)
