#include "village/ai.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "shell/tags.h"
#include "village/dovozu_voice.h"
#include "village/game_controller.h"
#include "village/kakashka_trigger.h"
#include "village/random_death.h"
#include "village/waypoint_draw.h"

namespace {

constexpr const char* kRunning = "running";
constexpr const char* kIdle = "idle";
constexpr const char* kKick = "kick";

// What knocks a pursuer down: thrown stones of two kinds, a mug and a dropping.
constexpr std::string_view kStone = "kamen";
constexpr std::string_view kSmallStone = "kamen2";
constexpr std::string_view kMug = "mug";
constexpr std::string_view kDropping = "kaka";

}  // namespace

void AI::awake() {
    instance = this;
}

void AI::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void AI::onDisable() {
    // Hiding the pursuer ends the routines that would get it up and make it harmful again; shown again
    // it would lie harmless for good.
    kick = false;
    isLay = false;
    notDeath = false;
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(false);
    if (randomVoiceLizard* cry = voice.get()) cry->kick = false;
}

void AI::start() {
    // A pursuer that turns up while the village is furious sees that much farther.
    viewIndex = GameController::state().viewIndex;
    distance_patrol += viewIndex;

    kz::World& world = gameObject().world();
    waypoints.clear();
    if (waypoints_group.empty()) {
        warned_.warn(*this, kNoWaypoints, "AI.waypoints_group is empty: it stands idle");
    } else {
        for (kz::GameObject* point : world.findGameObjectsWithTag(waypoints_group))
            waypoints.emplace_back(point);
        if (waypoints.empty())
            warned_.warn(*this, kNoWaypoints,
                         "no waypoint is tagged \"" + waypoints_group + "\": it stands idle");
    }
    if (!waypoints.empty()) waypoint_index = kz::Random::Range(0, static_cast<int>(waypoints.size()));

    nav = gameObject().getComponent<kz::NavMeshAgent>();
    if (!nav) warned_.warn(*this, kNoAgent, "AI needs a NavMeshAgent on its object");
    player1 = world.findWithTag(Tags::kPlayer1);
    firstScale_ = transform().localScale();
    if (isIdle) startRoutine(idleRoutine());
}

void AI::update() {
    if (!notIdle) distanceTest();
    if (!patrool) {
        chase();
        return;
    }
    if (!idle)
        walkPatrol();
    else
        standPatrol();
}

void AI::distanceTest() {
    const kz::GameObject* player = player1.get();
    if (!player) {
        patrool = true;
        return;
    }
    const kz::Vector3 target = player->transform().position();
    const kz::Vector3 here = transform().position();
    dist = kz::Vector3::Distance(target, here);
    if (dist >= distance_patrol) {
        patrool = true;
        return;
    }
    // The path is planned at most once a second, and only within the detection radius.
    timer += kz::Time::deltaTime();
    if (timer <= kPathCheckPeriod) return;
    timer = 0.0f;
    kz::NavMeshPath path;
    const bool reachable =
        kz::NavMesh::CalculatePath(here, target, path) && path.status == kz::NavMeshPathStatus::PathComplete;
    patrool = !(reachable && GameController::state().mayChase());
}

void AI::chase() {
    kz::NavMeshAgent* agent = nav.get();
    const kz::GameObject* player = player1.get();
    if (!agent || !player) return;
    // Between the two distances the agent goes on as it was; the kill comes from the trigger volume.
    if (dist > kChaseFrom * atck_dist) {
        agent->setIsStopped(false);
        agent->SetDestination(player->transform().position());
        if (!kick) play(kRunning);
    }
    if (dist <= kStopWithin * atck_dist) halt();
}

void AI::walkPatrol() {
    // Nowhere to walk: it stands where it is.
    if (waypoints.empty()) {
        standPatrol();
        return;
    }
    if (!kick) play(kRunning);
    const kz::GameObject* point = waypointAt(waypoints, waypoint_index, *this, warned_, kBadWaypoint, "AI");
    if (!point) return;
    const kz::Vector3 target = point->transform().position();
    if (kz::NavMeshAgent* agent = nav.get()) agent->SetDestination(target);
    distCurrWayp = kz::Vector3::Distance(transform().position(), target);
    if (distCurrWayp < kWaypointReach && changeWayp) {
        changeWayp = false;
        randomizeWayp();
    } else {
        changeWayp = true;
    }
}

void AI::standPatrol() {
    if (!kick) play(kIdle);
    halt();
}

void AI::randomizeWayp() {
    waypoint_index = drawWaypointExcept(static_cast<int>(waypoints.size()), waypoint_last, waypoint_index);
}

kz::Routine AI::idleRoutine() {
    while (player1) {
        co_await kz::wait(static_cast<float>(kz::Random::Range(kWalkSecondsFrom, kWalkSecondsTo)));
        if (!patrool) continue;
        idle = true;
        play(kIdle);
        co_await kz::wait(static_cast<float>(kz::Random::Range(kPauseSecondsFrom, kPauseSecondsTo)));
        // A pursuer that started chasing meanwhile stays idle for its next patrol.
        if (patrool) {
            idle = false;
            play(kRunning);
            if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(false);
        }
    }
}

void AI::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(Tags::kPlayer1) && !isLay && GameController::state().mayKill()) deathPlayer();
    if (surv) return;

    const bool stone = other.compareTag(kStone);
    if (stone || other.compareTag(kSmallStone)) {
        kick = true;
        play(kKick);
        knockDown(other);
        // Only the tenth hit of a kind changes the size; later ones change nothing more.
        int& hits = stone ? x : y;
        if (++hits == kSizeChangeHit) {
            if (stone)
                changeSize(kStoneGrowth, kStonePitch);
            else
                changeSize(kSmallStoneShrink, kSmallStonePitch);
        }
        return;
    }
    const bool dropping = other.compareTag(kDropping);
    if (dropping || other.compareTag(kMug)) {
        if (dropping) {
            if (kakashkaTrigger* pile = other.gameObject().getComponent<kakashkaTrigger>())
                pile->Nastup();
            else
                warned_.warn(*this, kNoDropping,
                             "a collider tagged \"kaka\" has no kakashkaTrigger on its object");
        }
        play(kKick);
        knockDown(other);
    }
}

void AI::deathPlayer() {
    // Harmless for a moment after a size change.
    if (notDeath) return;
    // A survival scene that binds its own death sequence runs it instead of the village's screens.
    if (surv && onSurvivalKill.GetPersistentEventCount() > 0) {
        onSurvivalKill.Invoke();
        return;
    }
    randomDeath* screens = randomDeath::instance.get();
    if (!screens) {
        warned_.warn(*this, kNoDeathScreens, "AI: the scene has no randomDeath");
        return;
    }
    if (kuzdra) screens->deathStart({randomDeath::kKuzdraFirst, randomDeath::kKuzdraEnd});
    if (vare) screens->deathStart({randomDeath::kVare, randomDeath::kVare});
    if (vidiridez) screens->deathStart({randomDeath::kReziveved, randomDeath::kReziveved});
    if (zozeze) screens->deathStart({randomDeath::kZozeze, randomDeath::kZozeze});
    if (ded) screens->deathStart({randomDeath::kDed, randomDeath::kDed});
}

void AI::knockDown(kz::Collider& hit) {
    if (randomVoiceLizard* cry = voice.get())
        cry->kickv();
    else
        warned_.warn(*this, kNoVoice, "AI.voice is not set");
    if (DovozuVoice* dovozu = DovozuVoice::instance.get())
        dovozu->audPlay();
    else
        warned_.warn(*this, kNoDovozu, "AI: the scene has no DovozuVoice to comment on the hit");
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(true);
    // One object knocks down once: its box collider goes off, or, without one, the collider that hit.
    if (kz::BoxCollider* box = hit.gameObject().getComponent<kz::BoxCollider>())
        box->setEnabled(false);
    else
        hit.setEnabled(false);
    isLay = true;
    startRoutine(getUp());
}

kz::Routine AI::getUp() {
    if (GameController* controller = GameController::instance.get())
        controller->raiseBar(GameController::kKnockdownRaise);
    co_await kz::wait(kLieTime);
    kick = false;
    isLay = false;
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(false);
    if (randomVoiceLizard* cry = voice.get()) cry->kick = false;
}

void AI::changeSize(float factor, float pitch) {
    transform().setLocalScale(firstScale_ * factor);
    if (kz::AudioSource* source = gameObject().getComponent<kz::AudioSource>()) source->pitch = pitch;
    stopRoutine(harmless_);
    harmless_ = startRoutine(harmless());
}

kz::Routine AI::harmless() {
    notDeath = true;
    co_await kz::wait(kHarmlessTime);
    notDeath = false;
}

void AI::play(const char* state) {
    if (kz::Animator* animator = anim.get()) animator->Play(state);
}

void AI::halt() {
    if (kz::NavMeshAgent* agent = nav.get()) agent->stopNow();
}
