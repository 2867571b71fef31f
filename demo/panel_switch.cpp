/*
 * Flips the panel's own active flag; a missing panel is ignored.
 */
#include "demo/panel_switch.h"

#include "platform/core/game_object.h"

void PanelSwitch::toggle() {
    if (kz::GameObject* p = panel.get()) p->setActive(!p->activeSelf());
}
