/*
 * Turns a use of the door into a hint or a pair of animations, depending on the controller's
 * nakachan at that moment.
 */
#include "village/hit_big_door.h"

#include "village/game_controller.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoController, kNoPunch, kNoDoor };
}  // namespace

void HitBigDoor::Interact() {
    const GameController* controller = GameController::instance.get();
    if (!controller)
        warned_.warn(*this, kNoController,
                     "there is no GameController in the scene; the player counts as weak");
    // A missing controller joins the weak case, so the door stays shut and only the hint shows.
    if (!controller || !controller->nakachan) {
        hint_.show(*this, podskazka1, kHintSeconds, "podskazka1");
        return;
    }
    // The two animators are checked separately: without animPunch the door still opens.
    if (auto* punch =
            orWarn(animPunch, warned_, *this, kNoPunch, "animPunch is not set; the punch is not shown"))
        punch->Play("hit");
    if (auto* door = orWarn(animDoor, warned_, *this, kNoDoor, "animDoor is not set; the door cannot open"))
        door->Play("open");
}
