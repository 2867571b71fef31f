#pragma once

#include "platform/core/ref.h"
#include "platform/core/transform.h"

// What throws the item in the player's hand. The hand inventory gives it the
// template of every slot it selects; the throw component implements it.
class ThrowLauncher {
public:
    virtual ~ThrowLauncher() = default;
    // The object a throw launches from now on; empty when the slot has none.
    virtual void setLaunchTemplate(kz::Ref<kz::Transform> launched) = 0;
};
