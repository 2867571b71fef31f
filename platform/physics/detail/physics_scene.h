#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/vector3.h"
#include "platform/physics/bounds.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/proxies.h"
#include "platform/physics/physics.h"

class btBroadphaseProxy;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace kz {
struct RaycastHit;
}  // namespace kz

namespace kz::detail {

class LayeredBroadphase;
class PairFilter;

// A layer's place in the layer matrix as Bullet's broadphase filters pairs:
// the layer's bit, and the bits of the layers it meets.
struct LayerFilter {
    int group = 0;
    int mask = 0;
};

// Whether two objects' layers meet, by their broadphase groups and masks.
bool layersMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b);

// What one part of a swept body met along the step's path.
struct PathHit {
    ColliderProxy* part = nullptr;  // of the swept body
    ColliderProxy* other = nullptr;
    float fraction = 0.0f;  // of the way from the step's start to its end
    float into = 0.0f;      // how far the part's motion goes into the other's surface, in units
};

// Everything physical in one World, on Bullet: the enabled colliders and rigid
// bodies, the step, the queries and the character moves.
//
// Colliders with no rigid body are Bullet collision objects, static until they
// first move (then kinematic); solid colliders of a rigid body are children of
// its compound shape; triggers always keep their own object. A broadphase
// filter makes Bullet track only the pairs that can report something.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void addCollider(Collider& collider);
    // Ends the collider's overlaps at once: the exits are delivered before this returns.
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    // One fixed step of `dt` seconds: take over moved transforms and changed
    // fields, push, simulate, write bodies back, deliver the callbacks.
    void step(float dt);
    // Takes over every moved transform and changed field now.
    void syncAll();
    void syncCollider(ColliderProxy& proxy);

    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool triggers, RaycastHit* hit) const;
    // The first collider the moving ball meets, leaving out those it touches at the start.
    bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, bool triggers, RaycastHit& hit) const;
    // Whether any collider touches the ball; with `out`, collects all of them in registration order.
    bool overlapSphere(const Vector3& center, float radius, int layerMask, bool triggers,
                       std::vector<Collider*>* out) const;
    Bounds boundsOf(ColliderProxy& proxy);

    CollisionFlags move(CharacterController& controller, const Vector3& motion);

    Vector3 gravity() const { return gravity_; }
    void setGravity(const Vector3& g);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void ignoreLayerCollision(int layer1, int layer2, bool ignore);
    bool layersCollide(int layer1, int layer2) const;
    // Set on every Bullet object, and set again when the matrix or the object's layer changes.
    LayerFilter filterOf(int layer) const;

    // Where a ray (unit direction, `length` long) first meets one collider placed
    // at `pose`: exact for primitives, by Bullet's triangle test for the others.
    static bool rayHits(const ColliderProxy& p, const btTransform& pose, const Vector3& origin,
                        const Vector3& dir, float length, float& t, Vector3& normal);
    // The pose of a collider's shape as Bullet has it (it must be in Bullet).
    static btTransform shapePose(const ColliderProxy& p);

    // The collider behind a Bullet object (and the child index of a body's shape).
    ColliderProxy* colliderOf(const btCollisionObject* object, int childIndex) const;
    // Whether Bullet should track a pair whose layers meet (the rest of the broadphase filter).
    bool wantsPair(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    // How far a query from `origin` may usefully reach: to the far side of everything there is.
    float reachFrom(const Vector3& origin) const;
    void buildShape(ColliderProxy& p);
    btTransform poseOf(const ColliderProxy& p) const;
    void place(ColliderProxy& p);
    // Puts a collider into Bullet: into its body's shape, or as an object of its own.
    void settle(ColliderProxy& p);
    // Takes it out again (and off its body).
    void unplace(ColliderProxy& p);
    void insertObject(ColliderProxy& p);
    BodyProxy* bodyFor(const Collider& collider) const;

    void syncBody(BodyProxy& b);
    // Hands a body's settings and shape to Bullet (out of the world and back in).
    void reinsertBody(BodyProxy& b);
    void teleportBody(BodyProxy& b);
    void applyPushes(float dt);
    // Continuous bodies: casts each part along the step's path, holds the body
    // at the first solid in its way and hands the triggers crossed to the tracker.
    void sweepPaths();
    void sweepPath(BodyProxy& b);
    void writeBack();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<LayeredBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<PairFilter> filter_;
    ContactTracker tracker_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    uint32_t nextSeq_ = 1;

    Vector3 gravity_ = Physics::kDefaultGravity;
    bool queriesHitTriggers_ = false;
    std::array<uint32_t, 32> ignoredLayers_{};  // bit b of entry a: layers a and b do not meet
    bool refilterAll_ = false;
    std::vector<ControllerHit> hits_;  // reused by move()
    std::vector<PathHit> pathHits_;    // reused by sweepPath()
};

}  // namespace kz::detail
