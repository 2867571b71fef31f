#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_outline.h"

namespace IRL {

// Base of everything the player uses by looking at it (chores, doors, keys,
// crafting). The interaction ray selects an object tagged "Interactive" that
// holds one, outlines it, and the use button calls Interact(). The outline is
// a MeshOutline on the same object, authored disabled: the selection switches it.
class Interactive : public kz::Behaviour {
public:
    kz::Ref<kz::Animator> animator;    // the object's own; fetched on first use when empty
    kz::Ref<kz::MeshOutline> outline;  // the object's own; fetched on first use when empty

    // The player pressed use while this was selected. The base does nothing.
    virtual void Interact() {}

    // Whether the outline shows; false without an outline.
    bool Outlined();
    // Shows or hides the outline; without one it does nothing (and warns once, on a show).
    void setOutlined(bool shown);
    bool hasOutline();
    // The animator of the same object, looked up again whenever the cached one is gone; may be null.
    kz::Animator* AnimationController();
    // Enabled on a shown object that is not going away at the end of this frame:
    // only such a selection may be used.
    bool usable() const;

private:
    bool warnedNoOutline_ = false;
};
KZ_FIELDS(Interactive, animator, outline)

}  // namespace IRL
