#pragma once

#include "platform/assets/fields.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_event.h"

namespace kz {

// A button: a click (press and release on it with the same finger or the
// left mouse button), or Return while it is selected, raises onClick while
// it is interactable, with the scene's ClickSound.
class Button : public Selectable {
public:
    WidgetEvent<> onClick;

    void onPointerClick(PointerEvent& event) override;
    void onSubmit() override { Press(); }
    // As a click would, when interactable and shown.
    void Press();
};
KZ_FIELDS_BASE(Button, Selectable, onClick)
KZ_OPS(Button, Press)

}  // namespace kz
