#include "village/quest_piece_trigger.h"

#include "platform/physics/collider.h"
#include "player/player_warning.h"
#include "village/quest_pieces.h"

void QuestPieceTrigger::entered(kz::Collider& other) {
    if (!gameObject().getComponent<kz::BoxCollider>()) {
        if (!warnedNoBox_) playerWarning(*this, "a quest piece needs a box collider, the one it is armed by");
        warnedNoBox_ = true;
        return;
    }
    // Two tools in the same physics step still use the piece once.
    if (!boxColliderOn(gameObject())) return;
    used(other);
    setBoxCollider(gameObject(), false);
    // A piece that finished its quest is hidden with it already.
    if (hideDelay_ >= 0.0f && gameObject().activeInHierarchy()) startRoutine(hideLater());
}

kz::Routine QuestPieceTrigger::hideLater() {
    co_await kz::wait(hideDelay_);
    gameObject().setActive(false);
}
