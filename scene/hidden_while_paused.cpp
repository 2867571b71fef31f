/*
 * Polls the time scale every update and sets the group found in awake to match.
 */
#include "scene/hidden_while_paused.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void HiddenWhilePaused::awake() {
    group_ = gameObject().getComponent<kz::CanvasGroup>();
}

void HiddenWhilePaused::update() {
    kz::CanvasGroup* group = group_.get();
    // Without a group, the first update warns and later ones do nothing.
    if (!group) {
        if (!warned_)
            kz::Log::warning("scene", "\"" + kz::World::pathOf(gameObject()) +
                                          "\": HiddenWhilePaused needs a CanvasGroup on its object");
        warned_ = true;
        return;
    }
    // Only exactly 0 is a pause; slow motion at 0.1 keeps the group visible.
    const bool paused = kz::Time::timeScale() == 0.0f;
    group->setAlpha(paused ? 0.0f : 1.0f);
    group->blocksRaycasts = !paused;
}
