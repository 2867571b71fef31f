#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/third_person_controller.h"

// The player's pie thrower in the maze: while the character moves it fires one pie every timeHit seconds
// from where it stands, along its facing; with autoShoot it fires every frame. Sits on the character (or a
// child of it where the pies should leave from).
class AutoShooting : public kz::Behaviour {
public:
    kz::Ref<ThirdPersonController> controller;  // scene-set: the character, gives isMove
    kz::Ref<kz::GameObject> bulletPie;          // scene-set: the pie fired, a Rigidbody, tagged "bullet"
    float SpeedAim = 0.0f;                      // scene-set: launch force, applied for one physics step
    float timeHit = 0.5f;                       // scene-set: seconds of scaled time between shots
    bool canShoot = false;                      // a shot is ready
    bool autoShoot = false;                     // scene-set: fire every frame, moving or not
    float bulletLifetime = 3.0f;                // scene-set: seconds of scaled time a pie lasts; 0 keeps it

    void start() override;
    void update() override;

private:
    kz::Routine TIMEBOOL();
    kz::Routine expire(kz::Ref<kz::GameObject> pie);
    void fire();
};
KZ_FIELDS(AutoShooting, controller, bulletPie, SpeedAim, timeHit, canShoot, autoShoot, bulletLifetime)
