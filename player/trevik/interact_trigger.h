#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

namespace Trevik {

// A trigger volume that acts when the player's "Player" collider enters it.
class InteractTrigger : public kz::Behaviour {
public:
    static constexpr std::string_view PlayerTag = "Player";

    void onTriggerEnter(kz::Collider& other) override;

protected:
    virtual void TriggerAction(kz::Collider& other) = 0;
};

}  // namespace Trevik
