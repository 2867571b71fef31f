/*
 * Looks up an interactive object's outline and animator on demand and decides whether the object
 * may be used. A reference is fetched from the object only while it tests empty, so one set by the
 * scene is used as it stands.
 */
#include "player/interactive.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace IRL {

bool Interactive::hasOutline() {
    if (!outline) outline = gameObject().getComponent<kz::MeshOutline>();
    return static_cast<bool>(outline);
}

bool Interactive::Outlined() {
    return hasOutline() && outline->enabled();
}

void Interactive::setOutlined(bool shown) {
    if (hasOutline()) {
        outline->setEnabled(shown);
    } else if (shown && !warnedNoOutline_) {
        // Set before logging, so repeated attempts to show the outline add no further lines.
        warnedNoOutline_ = true;
        kz::Log::warning("interaction", "\"" + kz::World::pathOf(gameObject()) +
                                            "\" is Interactive without a MeshOutline; it cannot be selected");
    }
}

kz::Animator* Interactive::AnimationController() {
    if (!animator) animator = gameObject().getComponent<kz::Animator>();
    return animator.get();
}

// The walk starts at the object's own transform, so its own destroyed flag counts as well as its
// parents'.
bool Interactive::usable() const {
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    // A destroyed parent takes its children with it at the end of the frame.
    for (const kz::Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject().destroyed()) return false;
    return true;
}

}  // namespace IRL
