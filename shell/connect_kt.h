#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// Shows the object of the current difficulty; the others stay as the scene has them.
class ConnectKT : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::GameObject>> kt;  // scene-set: one per difficulty level
    int sl = 0;

    void start() override;
};
KZ_FIELDS(ConnectKT, kt, sl)
