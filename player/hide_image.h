#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Hides the controls picture on the first frame.
class HideImage : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> controlsImage;

    void start() override;
};
KZ_FIELDS(HideImage, controlsImage)
