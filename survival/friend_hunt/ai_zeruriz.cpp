/*
 * Walks an agent between tagged points until the player touches it, then runs a one-way ending.
 * While it is free, update sends the agent to the current waypoint each frame and draws another on
 * arrival. The trigger leads to caughtBy, which shuts the body down, reports to the spawner and
 * the money controller, and starts destTimer to remove the object. Either of those two may be
 * absent: that costs a warning and its own step, and the rest of the ending still runs.
 */
#include "survival/friend_hunt/ai_zeruriz.h"

#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shell/money_controller.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"
#include "survival/friend_hunt/hunt_tags.h"
#include "survival/friend_hunt/spawn_zeruriz.h"
#include "village/random_voice_lizard.h"
#include "village/scene_ref.h"
#include "village/waypoint_draw.h"

namespace {

constexpr const char* kWalkState = "walk";
constexpr const char* kDeathState = "death";

}  // namespace

void AI_Zeruriz::start() {
    // A list from the scene is dropped, so waypoint_index counts in the order in which the world
    // returns the tagged objects.
    waypoints.clear();
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(HuntTags::kWaypoint))
        waypoints.emplace_back(point);
    if (waypoints.empty())
        warned_.warn(*this, kNoWaypoints, "no object is tagged \"waypoint\": it stands still");
    if (!nav) nav = gameObject().getComponent<kz::NavMeshAgent>();
    if (!nav) warned_.warn(*this, kNoAgent, "AI_Zeruriz has no NavMeshAgent: it stands still");
    warnUnset(*this, {{"deathObj", deathObj}});
    // A friend is always on the move until it is caught.
    if (kz::Animator* animator = anim.get()) animator->Play(kWalkState);
}

void AI_Zeruriz::update() {
    kz::NavMeshAgent* agent = nav.get();
    // A stopped agent gets no destination and draws no waypoint, so its route resumes where it
    // was.
    if (caught_ || !agent || agent->isStopped() || waypoints.empty()) return;
    const kz::GameObject* point =
        waypointAt(waypoints, waypoint_index, *this, warned_, kBadWaypoint, "AI_Zeruriz");
    if (!point) return;
    const kz::Vector3 target = point->transform().position();
    // Sent again every frame, so a waypoint that moves is followed.
    agent->SetDestination(target);
    distCurrWayp = kz::Vector3::Distance(transform().position(), target);
    // A draw clears the flag, and the next pass takes the other branch and sets it again. Two
    // draws are therefore never in consecutive passes, even when the new waypoint is only 4 units
    // away.
    if (distCurrWayp < kWaypointReach && changeWayp) {
        changeWayp = false;
        waypoint_index =
            drawWaypointExcept(static_cast<int>(waypoints.size()), waypoint_last, waypoint_index);
    } else {
        changeWayp = true;
    }
}

void AI_Zeruriz::onTriggerEnter(kz::Collider& other) {
    if (!caught_ && other.compareTag(Tags::kPlayer1)) caughtBy();
}

void AI_Zeruriz::caughtBy() {
    // Set before the other steps: onTriggerEnter and update both test it, so no second catch and
    // no new destination can follow.
    caught_ = true;
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(true);
    if (kz::Animator* animator = anim.get())
        animator->Play(kDeathState);
    else
        warned_.warn(*this, kNoAnimator, "AI_Zeruriz.anim is not set: no death pose");
    // Off go its colliders (the catch volume and the body), its voice and its sound: a caught friend no
    // longer meets anyone.
    for (kz::Collider* collider : gameObject().getComponents<kz::Collider>()) collider->setEnabled(false);
    // Disabling leaves a component's routines running: the voice's idle lines are stopped with it.
    for (randomVoiceLizard* voice : gameObject().getComponents<randomVoiceLizard>()) {
        voice->setEnabled(false);
        voice->stopAllRoutines();
    }
    for (kz::AudioSource* source : gameObject().getComponents<kz::AudioSource>()) source->setEnabled(false);
    setShown(deathObj, true);

    if (spawnZeruriz* spawner = spawnZeruriz::instance.get()) {
        spawner->addSCHET();
        setShown(spawner->pirozhok, true);
        // The count falls at the catch, not when the body goes. With maxCount 10 and 10 alive it
        // becomes 9, and the spawner's next pass may add a friend while this one still lies here.
        --spawner->count;
    } else {
        warned_.warn(*this, kNoSpawner, "the scene has no spawnZeruriz: the catch is not counted");
    }
    if (MoneyController* money = MoneyController::instance.get())
        money->updateMoneySurv();
    else
        warned_.warn(*this, kNoMoney, "the scene has no MoneyController: the catch pays nothing");
    startRoutine(destTimer());
}

kz::Routine AI_Zeruriz::destTimer() {
    // The spawner is looked up again after the wait, since it may be gone by then.
    co_await kz::wait(kLieTime);
    // The one pie of the scene: the first catch's timer hides it, whatever came after.
    if (spawnZeruriz* spawner = spawnZeruriz::instance.get()) setShown(spawner->pirozhok, false);
    // Comes last, because the routine belongs to a component of the object it destroys.
    gameObject().world().destroy(gameObject());
}
