/*
 * Turns a button press into a pie flying level from the hand. throwPie() checks that the duel is
 * on and the cooldown is over, then asks aim() for a direction and spawns a copy of the template
 * turned that way. From there the pie moves itself.
 */
#include "challenge/final/pie_thrower.h"

#include <string>

#include "challenge/final/hit_trigger.h"
#include "challenge/final/thrown_pie.h"
#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {
kz::Vector3 level(kz::Vector3 v) {
    v.y = 0.0f;
    return v;
}
}  // namespace

void PieThrower::start() {
    // A thrower missing a part would leave the button dead; say which part.
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": PieThrower.";
    if (!game) kz::Log::error("series", who + "game is not set");
    if (!hand) kz::Log::error("series", who + "hand is not set");
    if (!pieTemplate || !pieTemplate->getComponent<ThrownPie>())
        kz::Log::error("series", who + "pieTemplate is not set or has no ThrownPie");
}

void PieThrower::throwPie() {
    const FinalGameMg* duel = game.get();
    const ThrownPie* prototype = pieTemplate ? pieTemplate->getComponent<ThrownPie>() : nullptr;
    if (!duel || !duel->fighting() || !hand || !prototype || kz::Time::time() < nextThrow_) return;
    // Set only once the checks have passed, so a refused press costs no waiting time.
    nextThrow_ = kz::Time::time() + cooldown;

    const kz::Vector3 from = hand->position();
    kz::Instantiate(prototype, from, kz::Quaternion::LookRotation(aim(from)));
    if (kz::AudioSource* sound = throwSound.get()) sound->Play();
}

// Needs game to be set, which throwPie() checks before calling.
kz::Vector3 PieThrower::aim(const kz::Vector3& from) const {
    kz::Vector3 facing = level(transform().forward()).normalized();
    // Facing straight up or down leaves nothing once levelled, so world forward stands in.
    if (facing == kz::Vector3::zero()) facing = kz::Vector3::forward();
    const kz::GameObject* crowd = game->bots.get();
    if (!crowd) return facing;

    kz::Vector3 best = facing;
    // Starting at the cone's edge makes one comparison do both jobs: with a limit of 20, a bot at
    // 15 degrees is taken, one at 8 then replaces it, and one at 25 never qualifies. The best bot
    // is the nearest by angle, not by distance.
    float bestAngle = aimAngle;
    for (const HitTrigger* bot : crowd->getComponentsInChildren<HitTrigger>()) {
        const kz::Vector3 to = level(bot->transform().position() - from);
        const float distance = to.magnitude();
        if (distance > aimRange || distance <= 0.0f) continue;
        const float angle = kz::Vector3::Angle(facing, to);
        if (angle <= bestAngle) {
            bestAngle = angle;
            best = to / distance;
        }
    }
    return best;
}
