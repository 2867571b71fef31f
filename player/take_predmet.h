#pragma once

#include "platform/assets/fields.h"
#include "player/interactive.h"

namespace IRL {

// An item lying about: using it puts `value` items into inventory slot
// `invIndex` and removes it from the scene, once.
class TakePredmet : public Interactive {
public:
    int invIndex = 0;
    int value = 0;

    void Interact() override;

private:
    bool taken_ = false;
};
KZ_FIELDS_BASE(TakePredmet, Interactive, invIndex, value)

}  // namespace IRL
