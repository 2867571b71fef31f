/*
 * Fires copies of bulletPie from update() when a shot is ready and the character moves, or every
 * frame under autoShoot. TIMEBOOL() readies the shot on its own clock, and each pie with a
 * lifetime gets its own expire() routine.
 */
#include "challenge/maze/auto_shooting.h"

#include <string>

#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

void AutoShooting::start() {
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": AutoShooting.";
    if (!controller) kz::Log::error("maze", who + "controller is not set");
    if (!bulletPie || !bulletPie->getComponent<kz::Rigidbody>())
        kz::Log::error("maze", who + "bulletPie is not set or has no Rigidbody");
    startRoutine(TIMEBOOL());
}

kz::Routine AutoShooting::TIMEBOOL() {
    co_await kz::wait(timeHit);
    // A flag, not a count: standing still for 2 seconds with timeHit 0.5 leaves one shot ready,
    // not four.
    canShoot = true;
    startRoutine(TIMEBOOL());
}

void AutoShooting::update() {
    const ThirdPersonController* character = controller.get();
    const bool moving = character && character->isMove;
    if ((moving && canShoot) || autoShoot) {
        canShoot = false;
        fire();
    }
}

void AutoShooting::fire() {
    const kz::Rigidbody* prototype = bulletPie ? bulletPie->getComponent<kz::Rigidbody>() : nullptr;
    kz::Rigidbody* pie = kz::Instantiate(prototype, transform().position(), transform().rotation());
    if (!pie) return;
    // The pie was created with this object's rotation, so its own forward is the thrower's facing.
    pie->AddForce(pie->transform().forward() * SpeedAim);
    if (bulletLifetime > 0.0f) startRoutine(expire(kz::Ref<kz::GameObject>(&pie->gameObject())));
}

kz::Routine AutoShooting::expire(kz::Ref<kz::GameObject> pie) {
    co_await kz::wait(bulletLifetime);
    // A pie that hit a boss is gone already.
    if (kz::GameObject* left = pie.get()) kz::Destroy(left);
}
