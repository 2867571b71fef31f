#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/warned_once.h"

// A rocket launcher prop: a frame with `shoot` set (by scene data, a script
// or another component) launches one copy of `rocket` from `point`.
class rocketPusk : public kz::Behaviour {
public:
    kz::Ref<kz::Transform> rocket;  // the template, with a Rigidbody
    kz::Ref<kz::Transform> point;   // launch point: position, rotation, forward
    float speed = 0.0f;             // newtons along the point's forward, for one fixed step
    bool shoot = false;             // a request to launch

    void update() override;
    void shooting();

private:
    WarnedOnce warned_;
};
KZ_FIELDS(rocketPusk, rocket, point, speed, shoot)
KZ_OPS(rocketPusk, shooting)
