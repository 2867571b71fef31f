#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/warned_once.h"

// The survival's throw, on the player: one pie of the hand flies from `point` as a copy of `bullet`. The
// throw button calls drop(); on a keyboard Q does, and the left mouse button with the pointer locked.
class PirogDrop : public kz::Behaviour {
public:
    kz::Ref<kz::Animator> anim;     // scene-set: state "use"
    kz::Ref<kz::Transform> bullet;  // scene-set: template of the thrown pie, with a Rigidbody
    kz::Ref<kz::GameObject> point;  // scene-set: launch point: position, rotation, forward
    float SpeedAim = 0.0f;          // newtons along the point's forward, for one fixed step

    void update() override;
    // Throws a pie when one is in hand; nothing otherwise, nor when the throw cannot fly (the pie is kept).
    void drop();

private:
    WarnedOnce warned_;
};
KZ_FIELDS(PirogDrop, anim, bullet, point, SpeedAim)
KZ_OPS(PirogDrop, drop)
