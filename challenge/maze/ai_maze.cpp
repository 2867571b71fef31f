/*
 * Steers a boss from flags that timed routines set: iqrand() and iqrand2() re-roll moveToTarget
 * and moveToPlayer, and timerstart() sets startGame. Each frame update() reads them, refreshes the
 * pie list and moves the agent through goTo() or wanderStep(). The agent and the wander points
 * come from start(), and deathAI() clears startGame to end the steering.
 */
#include "challenge/maze/ai_maze.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "shell/difficulty_level.h"
#include "shell/tags.h"

void AI_maze::start() {
    sl = DifficultyLevel::stored();
    iq2 = DifficultyLevel::byLevel(sl, kHuntChanceByLevel, iq2);
    nav = gameObject().getComponent<kz::NavMeshAgent>();
    if (kz::NavMeshAgent* agent = nav.get())
        agent->speed = DifficultyLevel::byLevel(sl, kSpeedByLevel, agent->speed);

    // A boss missing a part would stand still or never be hit; say which part.
    const std::string who = this->who("AI_maze");
    if (!nav) kz::Log::error("maze", who + " needs a NavMeshAgent on its object");
    hitVolume_ = gameObject().getComponentInChildren<kz::BoxCollider>();
    if (!hitVolume_)
        kz::Log::error("maze", who + " needs a BoxCollider on or below its object, the volume pies hit");
    if (!player) kz::Log::error("maze", who + ".player is not set");

    // The hit volume stays off while the boss waits, whatever the scene left it at.
    if (kz::BoxCollider* volume = hitVolume_.get()) volume->setEnabled(false);

    startRoutine(iqrand());
    startRoutine(iqrand2());
    startRoutine(timerstart());
    findPies();
    findWanderPoints(who);
}

kz::Routine AI_maze::timerstart() {
    co_await kz::wait(kStartDelay);
    // A boss beaten while it waited stays down.
    if (death) co_return;
    startGame = true;
    if (kz::BoxCollider* volume = hitVolume_.get()) volume->setEnabled(true);
}

kz::Routine AI_maze::iqrand() {
    // The roll is 0 to 99 and equality passes, so an iq of 40 succeeds on 41 of 100 rolls, and an
    // iq of 0 still succeeds on a roll of 0.
    moveToTarget = iq >= kz::Random::Range(0, 100);
    co_await kz::wait(kPieRollPeriod);
    // Each roll starts its successor and nothing here stops the chain, so rolls also go on while
    // the boss waits and after it has died.
    startRoutine(iqrand());
}

kz::Routine AI_maze::iqrand2() {
    moveToPlayer = iq2 >= kz::Random::Range(0, 100);
    co_await kz::wait(kHuntRollPeriod);
    startRoutine(iqrand2());
}

void AI_maze::update() {
    if (!startGame) {
        // Playing idle on a dead boss would replace the state deathAI() started.
        if (!death) play("idle");
        return;
    }
    play("run");
    if (player) distPl = kz::Vector3::Distance(transform().position(), player->position());
    // The list must be rebuilt before the choice below, because minIndex is only meaningful for
    // the pies found in this same frame.
    findPies();
    // Hunting comes first: a hunting boss with the player out of range wanders rather than going for pies.
    if (moveToPlayer) {
        if (player && distPl < maxPlayerDist)
            goTo(player->position());
        else
            wanderStep(kWanderReach);
    } else if (moveToTarget && !pies.empty()) {
        goTo(pies[static_cast<size_t>(minIndex)]->transform().position());
    } else {
        wanderStep(kWanderReach);
    }
}

void AI_maze::findPies() {
    const kz::Vector3 here = transform().position();
    pies.clear();
    piesDistance.clear();
    minIndex = 0;
    for (kz::GameObject* pie : gameObject().world().findGameObjectsWithTag(Tags::kPie)) {
        pies.emplace_back(pie);
        piesDistance.push_back(kz::Vector3::Distance(here, pie->transform().position()));
        // The new distance is already in the list, so the first pie compares with itself and takes
        // index 0. Distances 5, 3, 3 end with minIndex 2.
        if (piesDistance.back() <= piesDistance[static_cast<size_t>(minIndex)])
            minIndex = static_cast<int>(piesDistance.size()) - 1;
    }
}

void AI_maze::deathAI() {
    death = true;
    startGame = false;
    // Clearing startGame only stops new destinations; the agent has to be halted itself or it
    // would walk on along its last path.
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(true);
    if (kz::CharacterController* body = gameObject().getComponent<kz::CharacterController>())
        body->setEnabled(false);
    if (kz::BoxCollider* volume = hitVolume_.get()) volume->setEnabled(false);
    play("death");
}

void AI_maze::play(const std::string& state) {
    kz::Animator* animator = anim.get();
    if (animator) animator->Play(state);
}
