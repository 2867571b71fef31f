#pragma once

#include "platform/assets/fields.h"
#include "platform/ui/widget_event.h"
#include "player/interactive.h"

namespace IRL {

// An item lying about: using it puts `value` items into inventory slot
// `invIndex` and removes it from the scene, once. `onTaken` lets the scene
// count what is picked up (a counter's `addGrib`).
class TakePredmet : public Interactive {
public:
    int invIndex = 0;
    int value = 0;
    kz::WidgetEvent<> onTaken;  // scene-set: called once, when taken

    void Interact() override;

private:
    bool taken_ = false;
};
KZ_FIELDS_BASE(TakePredmet, Interactive, invIndex, value, onTaken)

}  // namespace IRL
