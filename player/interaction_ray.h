#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/physics.h"
#include "player/interactive.h"

namespace IRL {

// The player's gaze, on the camera: every frame a ray through the centre of
// the view picks the Interactive in reach, outlines it and shows the use
// button. The button (or E) uses the selection. Looking at the sky keeps the
// selection; looking at anything else drops every outline at once.
class InteractionRay : public kz::Behaviour {
public:
    static constexpr const char* kInteractiveTag = "Interactive";

    float maxDistance = 2.0f;                   // reach from the camera, in units; compared strictly
    kz::Ref<kz::GameObject> interactionButton;  // the on-screen use button, shown while something is selected
    static inline kz::Ref<InteractionRay> instance;
    // Every Interactive of the scene as of the last refresh (when a selection was dropped).
    std::vector<kz::Ref<Interactive>> interactiveObj;
    bool hasHit = false;                   // the last ray met something
    kz::RaycastHit hit;                    // what it met
    kz::Ref<Interactive> lastInteractive;  // the selection; may be empty

    void awake() override;
    void update() override;

    // Hides the use button and, when there was a selection, drops it and every outline.
    void UnselectLast();
    // Bound to the use button: uses the selection if it is still there, then unselects.
    void OnInteractionButtonClick();

private:
    void castGaze();
    // The Interactive the last hit may select, or null when it is any other hit.
    Interactive* selectable();
    void refreshInteractives();

    bool warnedNoCamera_ = false;
    kz::Ref<kz::GameObject> warnedHit_;  // the tagged object last warned about
};
KZ_FIELDS(InteractionRay, maxDistance, interactionButton, interactiveObj, hasHit, hit, lastInteractive)
KZ_OPS(InteractionRay, UnselectLast, OnInteractionButtonClick)

}  // namespace IRL
