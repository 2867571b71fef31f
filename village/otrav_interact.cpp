#include "village/otrav_interact.h"

void OtravInteract::Interact() {
    // Latched: the collider goes off, but a use already under way must not poison twice.
    if (used_) return;
    if (held(kPoisonSlot) <= 0) {
        showHint(pods, "pods", {pods});
        return;
    }
    used_ = true;
    take(kPoisonSlot);
    play(anim_Otrava, "otrav", "anim_Otrava");
    show(trigOtrav, true, "trigOtrav");
    setColliderEnabled(false);
    setOutlined(false);
}
