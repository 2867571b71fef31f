/*
 * Drives a bot through two cooperating parts: routines that choose the mode over time, and a
 * per-frame update that acts on it. The routines set chasing and stunned, while update() steers
 * the agent and picks the animation. hasPlan_ links them: clearing it makes the next moving frame
 * plan a new path. phases_ holds the one routine in charge, so a pie can stop it and put the
 * recovery in its place.
 */
#include "challenge/final/arena_bot.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "shell/difficulty_level.h"
#include "shell/tags.h"

void ArenaBot::start() {
    sl = DifficultyLevel::stored();
    chaseSpeed = DifficultyLevel::byLevel(sl, kChaseSpeedByLevel, chaseSpeed);
    nav_ = gameObject().getComponent<kz::NavMeshAgent>();
    home_ = transform().position();

    // A bot missing a part would stand about for the whole duel; say which part.
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": ArenaBot";
    if (!nav_) kz::Log::error("series", who + " needs a NavMeshAgent on its object");
    if (!game) kz::Log::error("series", who + ".game is not set");
    if (!target) kz::Log::error("series", who + ".target is not set");
    phases_ = startRoutine(phases());
}

kz::Routine ArenaBot::phases() {
    while (!game || !game->fighting()) co_await kz::nextFrame();
    chasing = true;
    // Without this, the hunt would measure the player's distance from the last wander point and
    // might keep walking there.
    hasPlan_ = false;
    co_await kz::wait(kz::Random::Range(chaseTime.x, chaseTime.y));
    chasing = false;
    hasPlan_ = false;
    co_await kz::wait(kz::Random::Range(wanderTime.x, wanderTime.y));
    // Each round ends by starting the next and storing its handle, so onTriggerEnter() stops the
    // current one.
    phases_ = startRoutine(phases());
}

kz::Routine ArenaBot::recover() {
    stunned = true;
    co_await kz::wait(stunTime);
    stunned = false;
    chasing = false;
    hasPlan_ = false;
    co_await kz::wait(kz::Random::Range(wanderTime.x, wanderTime.y));
    phases_ = startRoutine(phases());
}

void ArenaBot::update() {
    kz::NavMeshAgent* agent = nav_.get();
    if (!agent) return;
    const FinalGameMg* duel = game.get();
    if (stunned || !duel || !duel->fighting()) {
        agent->setIsStopped(true);
        play(stunned ? "hit" : "idle");
        return;
    }
    agent->setIsStopped(false);
    if (chasing)
        hunt(*agent);
    else
        wander(*agent);
    play("run");
}

void ArenaBot::hunt(kz::NavMeshAgent& agent) {
    agent.speed = chaseSpeed;
    const kz::Transform* player = target.get();
    if (!player) return;
    const kz::Vector3 at = player->position();
    // Distance counts from the planned point, not from the last frame: two moves of 0.3 the same
    // way add up to 0.6 and replan. A refused destination leaves hasPlan_ false and is tried again
    // next frame.
    if (!hasPlan_ || kz::Vector3::Distance(at, planned_) > kReplanDistance) {
        hasPlan_ = agent.SetDestination(at);
        planned_ = at;
    }
}

void ArenaBot::wander(kz::NavMeshAgent& agent) {
    agent.speed = wanderSpeed;
    if (hasPlan_ && agent.remainingDistance() > kArrivedDistance) return;
    const kz::Vector2 offset = kz::Random::insideUnitCircle() * wanderRadius;
    const kz::Vector3 point = home_ + kz::Vector3{offset.x, 0.0f, offset.y};
    kz::NavMeshHit hit;
    hasPlan_ = kz::NavMesh::SamplePosition(point, hit, kz::NavMesh::kQueryHorizontalRange) &&
               agent.SetDestination(hit.position);
    planned_ = point;
}

void ArenaBot::onTriggerEnter(kz::Collider& other) {
    if (!other.compareTag(Tags::kPie)) return;
    // Stopping comes first, or the old cycle could change chasing in the middle of the stun. A pie
    // during recovery starts the stun over.
    stopRoutine(phases_);
    phases_ = startRoutine(recover());
}

void ArenaBot::play(const std::string& state) {
    kz::Animator* animator = anim.get();
    if (animator) animator->Play(state);
}
