/*
 * Flips the light by its own active flag, keeping no copy.
 */
#include "survival/nights/flash_light.h"

#include "shell/panel_helpers.h"

void FlashLight::flashLight() {
    if (kz::GameObject* light = sLight.get()) setShown(sLight, !light->activeSelf());
}
