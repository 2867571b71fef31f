/*
 * Moves a pie on fixed steps and retires it through useUp(), whether its time runs out or it meets
 * something solid.
 */
#include "challenge/final/thrown_pie.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shell/tags.h"

void ThrownPie::fixedUpdate() {
    const float dt = kz::Time::deltaTime();
    transform().setPosition(transform().position() + transform().forward() * (speed * dt));
    flown_ += dt;
    // At the defaults, 12 units per second for 0.9 seconds gives a reach of about 10.8 units.
    if (flown_ >= lifetime) useUp(gameObject());
}

void ThrownPie::onTriggerEnter(kz::Collider& other) {
    // Walls and floors stop it; volumes and the thrower's own body do not.
    if (other.isTrigger || other.compareTag(Tags::kPlayer) || other.compareTag(Tags::kPlayer1)) return;
    useUp(gameObject());
}

void ThrownPie::useUp(kz::GameObject& pie) {
    pie.setActive(false);
    kz::Destroy(&pie);
}
