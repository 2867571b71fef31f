#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/mathf.h"
#include "platform/core/ray.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/collider.h"

namespace kz {

class Rigidbody;
class Transform;

// Whether a query reports trigger volumes; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
KZ_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, over one fixed step
    Acceleration,    // units per second squared over one fixed step, whatever the mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // units per second, at once, whatever the mass
};
KZ_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// The first collider a ray met.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;         // unit, facing the side the ray came from
    float distance = 0.0f;  // from the ray's origin to the point, in units
    Ref<Collider> collider;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};
KZ_FIELDS(RaycastHit, point, normal, distance, collider)

// Queries and settings of the physics of World::current(). Queries see the
// colliders where the last fixed step (or SyncTransforms, or a character move)
// left them; with no world, or nothing in it, they find nothing. Layer masks
// have bit n set for layer n.
class Physics {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kIgnoreRaycastLayers = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayers;
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // The first collider along the ray within maxDistance (a hit exactly at
    // maxDistance counts). A collider the ray starts inside is not hit. The
    // direction need not be unit length; a zero one finds nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same along a Ray (say one from Camera::ScreenPointToRay); triggers
    // are hit only when hitTriggers is set, whatever queriesHitTriggers() says.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers, bool hitTriggers = false);
    // The first collider a ball of `radius` meets as its centre moves from origin
    // along direction, within maxDistance. hit.distance is how far the centre
    // went, hit.point where the ball touched. Colliders the ball already touches
    // at the origin are not hit; a zero direction finds nothing.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches or overlaps the ball.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or overlapping the ball, oldest first; the pointers
    // are good for this frame only.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Makes the physics world take over every transform moved since the last step, now.
    static void SyncTransforms();

    // Units per second squared; (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    // Whether queries asked with UseGlobal report triggers; false by default.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    // Colliders on the two layers stop touching and triggering each other (or start again).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace kz
