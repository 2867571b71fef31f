#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas_group.h"

// Fades the canvas group on its own object out, and lets the pointer through it,
// while the game is paused (a time scale of 0): an overlay drawn above the pause
// panel must neither hide its buttons nor take their taps. The group's alpha and
// raycast blocking are this component's to set.
class HiddenWhilePaused : public kz::Behaviour {
public:
    void awake() override;
    void update() override;

private:
    kz::Ref<kz::CanvasGroup> group_;
    bool warned_ = false;
};
KZ_FIELDS(HiddenWhilePaused)
