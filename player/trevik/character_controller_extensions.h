#pragma once

#include "platform/core/vector3.h"
#include "platform/physics/character_controller.h"

namespace Trevik {

class CharacterControllerExtensions {
public:
    // Puts the capsule's object at `target` and lets the physics world see it at once.
    static void Transfer(kz::CharacterController& characterController, const kz::Vector3& target);
    // The bottom centre of the capsule's bounds.
    static kz::Vector3 GetUnderPosition(const kz::CharacterController& characterController);
};

}  // namespace Trevik
