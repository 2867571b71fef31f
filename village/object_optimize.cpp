/*
 * Switches two object lists, and optionally the terrain's tree distance, between an inside and an
 * outside state. Staying in the trigger applies the inside state; leaving it or trigDeath applies
 * the outside one.
 */
#include "village/object_optimize.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "player/player_warning.h"
#include "scene/object_list.h"
#include "shell/tags.h"

void ObjectOptimize::start() {
    const std::vector<kz::Terrain*> terrains = gameObject().world().findObjectsOfType<kz::Terrain>();
    terrain = terrains.empty() ? nullptr : terrains.front();
    if (bterr && !terrain) playerWarning(*this, "ObjectOptimize.bterr is set but the scene has no terrain");
}

void ObjectOptimize::onTriggerStay(kz::Collider& other) {
    if (other.compareTag(Tags::kPlayer1)) setInside(true);
}

void ObjectOptimize::onTriggerExit(kz::Collider& other) {
    if (other.compareTag(Tags::kPlayer1)) setInside(false);
}

void ObjectOptimize::trigDeath() {
    setInside(false);
}

// Safe to repeat, since it only sets states. An object in both lists ends as objTrue says, because
// that list is applied second.
void ObjectOptimize::setInside(bool inside) {
    setAllActive(objFalse, !inside);
    setAllActive(objTrue, inside);
    if (!bterr) return;
    if (kz::Terrain* ground = terrain.get())
        ground->treeDistance = inside ? kTreeDistanceInside : kTreeDistanceOutside;
}
