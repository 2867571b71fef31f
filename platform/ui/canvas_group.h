#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/ui/fraction.h"

namespace kz {

// Settings a panel hands down to every widget below it: fade, whether they
// can be used and whether they take the pointer. Groups combine down the
// hierarchy (alphas multiply, a false anywhere wins) up to a group that
// ignores its parents. A disabled group has no effect.
class CanvasGroup : public Behaviour {
    KZ_FIELDS_ACCESS(CanvasGroup)

public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // In [0, 1]; what is set is clamped.
    float alpha() const { return alpha_.value; }
    void setAlpha(float alpha);

    // What the groups on the object and above it make of it.
    static float alphaOf(const GameObject& object);
    static bool interactableAt(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);

private:
    Fraction alpha_{1.0f};
};
KZ_FIELDS(CanvasGroup, alpha_, interactable, blocksRaycasts, ignoreParentGroups)

}  // namespace kz
