/*
 * Teleports a character capsule and finds the point at its feet, both as stateless helpers.
 */
#include "player/trevik/character_controller_extensions.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace Trevik {

void CharacterControllerExtensions::Transfer(kz::CharacterController& characterController,
                                             const kz::Vector3& target) {
    characterController.gameObject().transform().setPosition(target);
    kz::Physics::SyncTransforms();
}

kz::Vector3 CharacterControllerExtensions::GetUnderPosition(
    const kz::CharacterController& characterController) {
    // Extents are half sizes: a centre at y 1 with extent 0.9 puts the bottom at 0.1.
    const kz::Bounds bounds = characterController.bounds();
    return {bounds.center.x, bounds.center.y - bounds.extents.y, bounds.center.z};
}

}  // namespace Trevik
