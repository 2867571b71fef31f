/*
 * Steers a flying body toward a target object that is a child of this anchor. Each update first
 * places the target, on the player or at a random drift point, then turns the body part of the way
 * and moves it forward. The body is a separate reference, and its loss after flight ends the
 * anchor as well.
 */
#include "village/ghost.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "shell/tags.h"
#include "village/field_rules.h"

namespace {
enum Problem { kNoBody, kNoTarget };
}  // namespace

void Ghost::checkFields(const Ghost& ghost, kz::LoadContext& ctx) {
    requireNotNegative(ctx, "flyingRadius", ghost.flyingRadius);
    requireNotNegative(ctx, "attackRadius", ghost.attackRadius);
    requireNotNegative(ctx, "nextPointTime", ghost.nextPointTime.x);
    if (ghost.nextPointTime.y < ghost.nextPointTime.x)
        ctx.fieldError("nextPointTime", "the longest time (y) is below the shortest (x)");
}

void Ghost::awake() {
    // Being a child of the anchor, the target takes drift points as local positions, while the
    // chase sets its world position.
    kz::GameObject& target = gameObject().world().createObject("Target", &transform());
    ghostPoint = &target.transform();
    if (kz::GameObject* found = gameObject().world().findWithTag(Tags::kPlayer1))
        player = &found->transform();
}

void Ghost::update() {
    kz::Transform* body = ghost.get();
    kz::Transform* target = ghostPoint.get();
    if (!body) {
        // A body killed in the survival takes its post along rather than leave it behind.
        if (flew_)
            kz::Destroy(&gameObject());
        else
            warned_.warn(*this, kNoBody, "Ghost: ghost is not set; nothing flies");
        return;
    }
    flew_ = true;
    if (!target) {
        warned_.warn(*this, kNoTarget, "Ghost: its \"Target\" is gone; the ghost stops");
        return;
    }
    const float dt = kz::Time::deltaTime();
    const kz::Transform* prey = player.get();
    // The distance is measured from the anchor, not from the body, so the chase area stays put
    // while the ghost flies about.
    if (prey && (prey->position() - transform().position()).magnitude() < attackRadius) {
        target->setPosition(prey->position());
    } else {
        // The timer stands still during a chase, so afterwards the target stays where the player
        // was last followed until the remaining time runs out.
        timer -= dt;
        if (timer <= 0.0f) {
            NextRandomPoint();
            timer = kz::Random::Range(nextPointTime.x, nextPointTime.y);
        }
    }
    direction = (target->position() - body->position()).normalized();
    lookRotation = kz::Quaternion::LookRotation(direction);
    body->setRotation(kz::Quaternion::Lerp(body->rotation(), lookRotation, rotationSpeed * dt));
    // Movement follows the body's own facing after the partial turn, not `direction`, which gives
    // curved flight instead of a straight line to the target.
    body->setPosition(body->position() + body->forward() * (ghostSpeed * dt));
}

void Ghost::NextRandomPoint() {
    kz::Vector3 point{kz::Random::Range(-flyingRadius, flyingRadius),
                      kz::Random::Range(-flyingRadius, flyingRadius),
                      kz::Random::Range(-flyingRadius, flyingRadius)};
    // The draw fills a cube, whose corners lie outside the sphere. With radius 5, (4, 4, 4) has
    // length 6.93 and is pulled back to about (2.89, 2.89, 2.89).
    if (point.magnitude() > flyingRadius) point = point.normalized() * flyingRadius;
    randomPoint = point;
    if (kz::Transform* target = ghostPoint.get()) target->setLocalPosition(point);
}
