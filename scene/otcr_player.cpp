/*
 * ACTIVE latches the first entry; as a loaded field, a true value prevents any firing.
 */
#include "scene/otcr_player.h"

#include "scene/object_list.h"
#include "shell/tags.h"

otcrPlayer::otcrPlayer() : TagTrigger(Tags::kPlayer1) {}

void otcrPlayer::entered(kz::Collider&) {
    if (ACTIVE) return;
    ACTIVE = true;
    setAllActive(otcr, true);
    setAllActive(podbor, false);
}
