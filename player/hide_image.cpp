/*
 * Deactivates the linked picture once at start, or warns when none is linked.
 */
#include "player/hide_image.h"

#include "player/player_warning.h"

void HideImage::start() {
    if (kz::GameObject* image = controlsImage.get())
        image->setActive(false);
    else
        playerWarning(*this, "HideImage.controlsImage is empty; nothing to hide");
}
