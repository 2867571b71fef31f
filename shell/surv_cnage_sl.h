#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"

// Three difficulty toggles outside the lives menu.
class SurvCnageSL : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::Toggle>> slToggle;  // scene-set: levels 0, 1, 2

    void changeSL();
};
KZ_FIELDS(SurvCnageSL, slToggle)
KZ_OPS(SurvCnageSL, changeSL)
