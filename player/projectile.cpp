/*
 * Launches copies of a template body and gives each copy its collision rule and its end. launch()
 * makes the copy and pushes it; on the copy, awake() turns off collisions between its layer and
 * passLayer, and start() begins the wait that destroys it.
 */
#include "player/projectile.h"

#include <string>

#include "platform/assets/instantiate.h"
#include "platform/core/game_object.h"
#include "platform/core/globals.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "player/player_warning.h"

namespace {
constexpr int kDefaultLayer = 0;

// Layers already warned about: every shot makes a copy, and one line says it.
unsigned gWarnedLayers = 0;
// After a global reset, a layer that was already reported is reported again.
const bool kWarnedLayersReset = kz::registerGlobalReset([] { gWarnedLayers = 0; });
}  // namespace

void Projectile::checkFields(const Projectile& projectile, kz::LoadContext& ctx) {
    if (projectile.lifetime <= 0.0f)
        ctx.fieldError("lifetime", "must be above 0 seconds, got " + std::to_string(projectile.lifetime));
    if (projectile.passLayer < 0 || projectile.passLayer >= kz::Layers::kCount)
        ctx.fieldError("passLayer",
                       "must be a layer from 0 to 31, got " + std::to_string(projectile.passLayer));
}

void Projectile::awake() {
    const int layer = gameObject().layer;
    // Ignoring Default (or the player's own layer) would drop the player through the floor.
    if (layer == kDefaultLayer || layer == passLayer) {
        // One bit per layer, so layer 8 is 1 << 8 = 256. The shift needs a layer from 0 to 31, the
        // range checkFields asks of passLayer.
        const unsigned bit = 1u << layer;
        if (!(gWarnedLayers & bit))
            playerWarning(*this, "Projectile is on layer " + std::to_string(layer) +
                                     ", so it does not pass the player; give it a layer of its own");
        gWarnedLayers |= bit;
        return;
    }
    // The rule holds between whole layers, not two objects, so whatever else shares the copy's
    // layer passes too.
    kz::Physics::IgnoreLayerCollision(layer, passLayer);
}

void Projectile::start() {
    startRoutine(expire());
}

kz::Routine Projectile::expire() {
    co_await kz::wait(lifetime);
    // Destroys the whole object, not just this component.
    kz::Destroy(&gameObject());
}

kz::Rigidbody* Projectile::bodyOf(const kz::Transform* prototype) {
    return prototype ? prototype->gameObject().getComponent<kz::Rigidbody>() : nullptr;
}

kz::Rigidbody* Projectile::launch(const kz::Rigidbody& prototype, const kz::Transform& from, float force) {
    kz::Rigidbody* copy = kz::Instantiate(&prototype, from.position(), from.rotation());
    if (copy) copy->AddForce(from.forward() * force);
    return copy;
}
