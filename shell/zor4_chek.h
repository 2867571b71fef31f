#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// The announcement panel, shown on every start until the player closes it once.
class ZOR4Chek : public kz::Behaviour {
public:
    int chek = 0;
    kz::Ref<kz::GameObject> zor4UI;  // scene-set: the announcement panel

    void start() override;
    // Bound to the panel's close button, which hides the panel itself.
    void close();
};
KZ_FIELDS(ZOR4Chek, chek, zor4UI)
KZ_OPS(ZOR4Chek, close)
