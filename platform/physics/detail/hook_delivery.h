#pragma once

namespace kz {
class CharacterController;
class Collider;
class GameObject;
struct Collision;
struct ControllerHit;
}  // namespace kz

// Calls physics hooks on the running behaviours of an object: enabled ones on an
// active object. An object hidden by one of its own hooks gets no further calls.
namespace kz::detail {

enum class TriggerPhase { Enter, Stay, Exit };

// To `self`'s object, then to `selfBody` (the object of the rigid body it moves
// with) when that is another object. With `leaving` (an exit because a collider
// is going away) objects being destroyed are skipped: no gameplay runs for what
// a scene unload or Destroy is tearing down.
void deliverTrigger(TriggerPhase phase, Collider& self, GameObject* selfBody, Collider& other, bool leaving);
void deliverCollision(Collider& self, GameObject* selfBody, Collision& collision);
// To the controller's object only.
void deliverControllerHit(CharacterController& controller, ControllerHit& hit);

}  // namespace kz::detail
