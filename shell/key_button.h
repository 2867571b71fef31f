#pragma once

#include "platform/app/key_code.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

// Presses a button from the keyboard (Return plays, Escape goes back), as a click would: only while the
// button is shown and usable.
class KeyButton : public kz::Behaviour {
public:
    kz::KeyCode key = kz::KeyCode::None;  // scene-set
    kz::Ref<kz::Button> button;           // scene-set: the button on this object when left empty

    void update() override;
};
KZ_FIELDS(KeyButton, key, button)
