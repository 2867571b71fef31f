/*
 * Polls the throw input every frame and launches a pie when the run allows it. drop() goes through
 * everything that can refuse the throw first; only then does it play the animation, take one pie
 * from the run and launch the copy.
 */
#include "survival/pie/pirog_drop.h"

#include "platform/app/cursor.h"
#include "platform/app/input.h"
#include "platform/app/key_code.h"
#include "player/projectile.h"
#include "survival/pie/death_surv_manager.h"

namespace {
enum Problem { kNoManager, kNoBullet, kNoPoint };
}  // namespace

void PirogDrop::update() {
    // A left click counts only with the pointer locked; with a free pointer the same click may be
    // meant for a button on the screen.
    const bool pressed =
        kz::Input::GetKeyDown(kz::KeyCode::Q) ||
        (kz::Cursor::lockState() == kz::CursorLockMode::Locked && kz::Input::GetMouseButtonDown(0));
    if (pressed) drop();
}

void PirogDrop::drop() {
    deathSurvManager* run = deathSurvManager::instance.get();
    if (!run) {
        warned_.warn(*this, kNoManager, "PirogDrop finds no deathSurvManager in the scene; nothing to throw");
        return;
    }
    if (run->pirogCount <= 0 || run->over()) return;
    // Checked before the pie is taken, so a throw that cannot fly keeps it.
    const kz::Rigidbody* prototype = Projectile::bodyOf(bullet.get());
    if (!prototype) {
        warned_.warn(*this, kNoBullet,
                     "PirogDrop.bullet is not set or has no Rigidbody; the pie stays in hand");
        return;
    }
    if (!point) {
        warned_.warn(*this, kNoPoint, "PirogDrop.point is not set; the pie stays in hand");
        return;
    }
    // The animator is optional: without one the pie still flies, and no warning is given.
    if (kz::Animator* animator = anim.get()) animator->Play("use");
    run->minusPirog();
    Projectile::launch(*prototype, point->transform(), SpeedAim);
}
