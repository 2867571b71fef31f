#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows one of two objects by language: a picture with Russian lettering and its English twin.
class slLocalze : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> obj1;  // scene-set: shown in Russian
    kz::Ref<kz::GameObject> obj2;  // scene-set: shown otherwise

    void update() override;
};
KZ_FIELDS(slLocalze, obj1, obj2)
