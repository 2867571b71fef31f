#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

// The base of the trigger volumes that answer one tag, mostly one of the
// player's two colliders ("Player" or "Player1"): subclasses say what entry
// and exit do.
class TagTrigger : public kz::Behaviour {
public:
    void onTriggerEnter(kz::Collider& other) override;
    void onTriggerExit(kz::Collider& other) override;

protected:
    explicit TagTrigger(std::string_view tag) : tag_(tag) {}
    virtual void entered(kz::Collider& other) = 0;
    virtual void left(kz::Collider&) {}

private:
    std::string_view tag_;
};
