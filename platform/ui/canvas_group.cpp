/*
 * Computes the combined effect of the groups on an object and its ancestors afresh at each query,
 * by one shared upward walk that takes a visitor and holds no state.
 */
#include "platform/ui/canvas_group.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"

namespace kz {

namespace {
// Visits the enabled groups from the object up, stopping after one that
// ignores its parents; `visit` returns false to stop early.
template <class F>
void forEachGroup(const GameObject& object, F visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool last = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled()) continue;
            if (!visit(*group)) return;
            // Noted instead of acted on at once, so that other groups on the same object still
            // count.
            last = last || group->ignoreParentGroups;
        }
        if (last) return;
    }
}
}  // namespace

void CanvasGroup::setAlpha(float alpha) {
    // NaN becomes 0, as it would otherwise spread through the product in alphaOf.
    alpha_.value = std::isnan(alpha) ? 0.0f : Mathf::Clamp01(alpha);
}

float CanvasGroup::alphaOf(const GameObject& object) {
    float alpha = 1.0f;
    // The comma expression yields true, so the walk goes on: 0.5 under 0.5 gives 0.25.
    forEachGroup(object, [&](const CanvasGroup& g) { return alpha *= g.alpha(), true; });
    return alpha;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    bool allowed = true;
    // The assigned flag is also the return value, so the first false ends the walk and stands.
    forEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    forEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

}  // namespace kz
