#include "challenge/red_light/mob_ai_quest1.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace {
constexpr const char* kWaypointTag = "movewayp";
constexpr const char* kPieTag = "pie";
}  // namespace

void MobAI_Quest1::start() {
    nav = gameObject().getComponent<kz::NavMeshAgent>();
    moveWaypoints.clear();
    for (kz::GameObject* waypoint : gameObject().world().findGameObjectsWithTag(kWaypointTag))
        moveWaypoints.emplace_back(waypoint);
    rand = kz::Random::Range(0, static_cast<int>(moveWaypoints.size()));

    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": MobAI_Quest1";
    if (!nav) kz::Log::error("red light", who + " needs a NavMeshAgent on its object");
    if (moveWaypoints.empty())
        kz::Log::error("red light", who + " found no object tagged \"" + kWaypointTag + "\" to run to");
}

void MobAI_Quest1::update() {
    // A shot bot keeps running on its last path until the pie reaches it.
    if (isDeath) return;
    kz::NavMeshAgent* agent = nav.get();
    const kz::GameObject* goal =
        moveWaypoints.empty() ? nullptr : moveWaypoints[static_cast<size_t>(rand)].get();
    if (isMove && !isFinish && agent && goal) {
        agent->setIsStopped(false);
        // A stopped agent keeps its path, so the path is planned again only when the goal has moved.
        const kz::Vector3 target = goal->transform().position();
        if (!hasPlan_ || target != planned_) {
            hasPlan_ = agent->SetDestination(target);
            planned_ = target;
        }
        play("run");
        return;
    }
    if (agent) agent->setIsStopped(true);
    play("idle");
}

void MobAI_Quest1::onTriggerEnter(kz::Collider& other) {
    // A pie that brushes past a bot nobody shot does nothing.
    if (!isDeath || !other.gameObject().compareTag(kPieTag)) return;
    if (kz::NavMeshAgent* agent = nav.get()) agent->setIsStopped(true);
    play("death");
    disableBody();
}

void MobAI_Quest1::finish() {
    isFinish = true;
    // It halts just past the line, and a crowd of finished bots would wall the line off: whoever runs into
    // their backs stays short of it. Its body goes, as a fallen bot's does; it cannot be shot any more.
    disableBody();
}

void MobAI_Quest1::disableBody() {
    if (kz::BoxCollider* body = gameObject().getComponent<kz::BoxCollider>()) body->setEnabled(false);
}

void MobAI_Quest1::play(const std::string& state) {
    kz::Animator* animator = anim.get();
    if (animator) animator->Play(state);
}
