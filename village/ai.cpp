#include "village/ai.h"

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/tags.h"
#include "village/game_controller.h"

void AI::awake() {
    instance = this;
}

void AI::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void AI::start() {
    viewIndex = GameController::state().viewIndex;
    distance_patrol += viewIndex;

    kz::World& world = gameObject().world();
    waypoints.clear();
    if (waypoints_group.empty()) {
        warned_.warn(*this, 0, "AI.waypoints_group is empty: it stands idle");
    } else {
        for (kz::GameObject* point : world.findGameObjectsWithTag(waypoints_group)) waypoints.emplace_back(point);
        if (waypoints.empty()) warned_.warn(*this, 0, "no waypoint is tagged \"" + waypoints_group + "\"");
    }
    if (!waypoints.empty()) waypoint_index = kz::Random::Range(0, static_cast<int>(waypoints.size()));

    nav = gameObject().getComponent<kz::NavMeshAgent>();
    if (!nav) warned_.warn(*this, 1, "AI needs a NavMeshAgent on its object");
    player1 = world.findWithTag(Tags::kPlayer1);
}
