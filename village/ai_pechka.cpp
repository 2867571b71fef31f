/*
 * Each frame sends the agent towards the current point and then measures the straight-line
 * distance to it. An arrival replaces the index, so the new point becomes the goal on the next
 * frame. A missing point ends the frame before anything is steered or measured.
 */
#include "village/ai_pechka.h"

#include <string>

#include "village/list_index.h"
#include "village/waypoint_draw.h"

namespace {
enum Problem { kNoPoint, kNoAgent };
}  // namespace

void AI_Pechka::update() {
    const kz::GameObject* point = entryAt(waypoints, waypoint_index);
    if (!point) {
        warned_.warn(*this, kNoPoint,
                     "AI_Pechka: waypoint " + std::to_string(waypoint_index) + " of " +
                         std::to_string(waypoints.size()) + " is missing; the stove stands");
        return;
    }
    const kz::Vector3 target = point->transform().position();
    if (kz::NavMeshAgent* agent = nav.get())
        goal_.follow(*agent, target);
    else
        warned_.warn(*this, kNoAgent, "AI_Pechka: nav is not set; the stove cannot walk");
    distCurrWayp = (target - transform().position()).magnitude();
    // After a draw, the next frame only re-arms the flag, even if the new point is also within 5
    // units, so two draws never fall on consecutive frames.
    if (distCurrWayp < kArriveDistance && changeWayp) {
        changeWayp = false;
        randomizeWayp();
    } else {
        changeWayp = true;
    }
}

void AI_Pechka::randomizeWayp() {
    waypoint_index = drawWaypointExcept(static_cast<int>(waypoints.size()), waypoint_last, waypoint_index);
}
