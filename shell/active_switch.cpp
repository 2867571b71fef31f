/*
 * Sets its own object's active flag; toggle() reads activeSelf, so repeated calls alternate.
 */
#include "shell/active_switch.h"

#include "platform/core/game_object.h"

void ActiveSwitch::show() {
    gameObject().setActive(true);
}

void ActiveSwitch::hide() {
    gameObject().setActive(false);
}

void ActiveSwitch::toggle() {
    gameObject().setActive(!gameObject().activeSelf());
}
