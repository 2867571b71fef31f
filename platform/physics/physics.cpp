/*
 * Forwards the static physics calls to the scene of the current world, looked up afresh on each
 * call. Queries and getters use current(), which accepts that there is no scene and falls back to
 * a default answer. Setters use currentOrNew(), so a setting made before any collider exists still
 * has a scene to live in. With no current world, setters do nothing.
 */
#include "platform/physics/physics.h"

#include "platform/core/world.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/physics_world.h"

namespace kz {

namespace {
// The physics of the current world, if anything has made it.
detail::PhysicsScene* current() {
    // Looks up without creating, so a mere query doesn't bring a physics world into being.
    World* world = World::current();
    PhysicsWorld* physics = world ? world->findService<PhysicsWorld>() : nullptr;
    return physics ? &physics->scene() : nullptr;
}

// Settings are made on demand: they hold from then on, also for colliders added later.
detail::PhysicsScene* currentOrNew() {
    World* world = World::current();
    return world ? &world->service<PhysicsWorld>().scene() : nullptr;
}

// Settles the three-way choice to a plain yes or no before the scene sees it; an explicit Ignore
// or Collide overrides the scene's setting.
bool hitsTriggers(const detail::PhysicsScene& scene, QueryTriggerInteraction triggers) {
    return triggers == QueryTriggerInteraction::UseGlobal ? scene.queriesHitTriggers()
                                                          : triggers == QueryTriggerInteraction::Collide;
}
}  // namespace

// Null when nothing was hit, as in a default RaycastHit.
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
// Null both when there is no collider and when the collider belongs to no body.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// The scene test must come first: the && keeps *scene from being dereferenced when it is null. The
// null last argument asks for the answer without hit details.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = current();
    return scene &&
           scene->raycast(origin, direction, maxDistance, layerMask, hitsTriggers(*scene, triggers), nullptr);
}

// Without a scene the call returns false and leaves hit as it was, so read hit only after a true
// result.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = current();
    return scene &&
           scene->raycast(origin, direction, maxDistance, layerMask, hitsTriggers(*scene, triggers), &hit);
}

// The flag becomes an explicit Collide or Ignore, never UseGlobal, which is what makes this
// overload independent of the scene's setting.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask,
                   hitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = current();
    return scene && scene->sphereCast(origin, radius, direction, maxDistance, layerMask,
                                      hitsTriggers(*scene, triggers), hit);
}

// Shares overlapSphere with OverlapSphere below; the null list means only the yes or no is wanted.
bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    detail::PhysicsScene* scene = current();
    return scene &&
           scene->overlapSphere(position, radius, layerMask, hitsTriggers(*scene, triggers), nullptr);
}

// The list itself is the answer, so the scene's bool is dropped; no scene gives an empty list.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (detail::PhysicsScene* scene = current())
        scene->overlapSphere(position, radius, layerMask, hitsTriggers(*scene, triggers), &found);
    return found;
}

// With no scene there is nothing to bring up to date, so none is made for it.
void Physics::SyncTransforms() {
    if (detail::PhysicsScene* scene = current()) scene->syncAll();
}

// Before a scene exists this reports the default, without creating one.
Vector3 Physics::gravity() {
    detail::PhysicsScene* scene = current();
    return scene ? scene->gravity() : kDefaultGravity;
}

void Physics::setGravity(const Vector3& g) {
    if (detail::PhysicsScene* scene = currentOrNew()) scene->setGravity(g);
}

bool Physics::queriesHitTriggers() {
    detail::PhysicsScene* scene = current();
    return scene && scene->queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (detail::PhysicsScene* scene = currentOrNew()) scene->setQueriesHitTriggers(hit);
}

// Creates the scene if needed, so layers can be set up before the first collider is added.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (detail::PhysicsScene* scene = currentOrNew()) scene->ignoreLayerCollision(layer1, layer2, ignore);
}

// The scene stores the question the other way round, hence the negation. Without a scene no pair
// is ignored, so the answer is false.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    detail::PhysicsScene* scene = current();
    return scene && !scene->layersCollide(layer1, layer2);
}

}  // namespace kz
