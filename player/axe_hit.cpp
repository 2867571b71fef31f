#include "player/axe_hit.h"

void axeHit::hitTopor() {
    // Restart, so a press after a finished swing swings again.
    if (anim)
        anim->Restart("hit");
    else
        warned_.warn(*this, 0, "axeHit.anim is not set; the axe swings unseen");
}
