/*
 * Relays a button's press and release to a ShootingScript through two public handlers that share
 * press().
 */
#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/shooting_script.h"
#include "player/warned_once.h"

// A second fire button for the same pistol.
class ShootMobile : public kz::Behaviour {
public:
    // The pistol to fire; while this is empty, a press or release only warns, once.
    kz::Ref<ShootingScript> sht;
    static inline kz::Ref<ShootMobile> instance;

    void awake() override;
    void onPointerDownRaceButton();
    void onPointerUpRaceButton();

private:
    void press(bool held);

    WarnedOnce warned_;
};
KZ_FIELDS(ShootMobile, sht)
KZ_OPS(ShootMobile, onPointerDownRaceButton, onPointerUpRaceButton)
