/*
 * Plays a random stick hit, then refuses another until swing() has waited out kSwing and set can
 * again.
 */
#include "player/kachok_shoot.h"

#include "platform/core/random.h"

void KachokShoot::shoot() {
    if (!can) return;
    can = false;
    startRoutine(swing());
    // The upper bound is excluded, so this gives 0 or 1.
    rand = kz::Random::Range(0, 2);
    if (animPalka)
        animPalka->Restart(rand == 1 ? "hit1" : "hit");
    else
        warned_.warn(*this, 0, "KachokShoot.animPalka is not set; the stick swings unseen");
}

kz::Routine KachokShoot::swing() {
    co_await kz::wait(kSwing);
    can = true;
}
