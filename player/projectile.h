#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

// A launched copy of a projectile template (bullet, rock, rocket): it flies
// through the player's colliders and goes after `lifetime`, so that misses do
// not pile up. Its object needs a layer of its own (not Default, not the
// player's): the copy makes that layer and `passLayer` ignore each other.
class Projectile : public kz::Behaviour {
public:
    static constexpr int kPlayerLayer = 8;

    float lifetime = 4.0f;         // seconds of scaled time the copy lasts [Limit: > 0]
    int passLayer = kPlayerLayer;  // the layer it flies through [Limit: 0..31]

    // A lifetime of 0 or less would drop the copy on its first frame; a layer outside 0..31 has no meaning.
    static void checkFields(const Projectile& projectile, kz::LoadContext& ctx);

    void awake() override;
    void start() override;

    // The body a template flies by: its own Rigidbody. Null without a template or a body.
    static kz::Rigidbody* bodyOf(const kz::Transform* prototype);
    // A copy of the prototype's object at `from` (position and rotation), pushed once
    // with `force` newtons along from's forward, over the next fixed step.
    static kz::Rigidbody* launch(const kz::Rigidbody& prototype, const kz::Transform& from, float force);

private:
    kz::Routine expire();
};
KZ_FIELDS(Projectile, lifetime, passLayer)
KZ_VALIDATE(Projectile, Projectile::checkFields)
