#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows a hidden panel and hides a shown one; buttons bind `toggle` in the scene.
class PanelSwitch : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> panel;  // scene-set

    void toggle();
};
KZ_FIELDS(PanelSwitch, panel)
KZ_OPS(PanelSwitch, toggle)
