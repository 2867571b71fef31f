// Ray and ball queries: Bullet's broadphase finds the candidates; primitives
// are tested exactly here, meshes and terrains by Bullet's triangle tests.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/layered_broadphase.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/detail/primitive_queries.h"
#include "platform/physics/physics.h"

namespace kz::detail {

namespace {
// Extra length for the broadphase walk only. A query for 10 units walks 10.01 if the scene reaches
// that far, and a hit found at 10.005 is then refused because it lies past the asked distance.
constexpr float kRaySlack = 0.01f;

// Calls f(collider, its world pose) for each collider behind a broadphase entry.
template <class F>
void forEachCollider(const btCollisionObject* o, const F& f) {
    // The user index must be read first, since it tells which proxy type the user pointer has. A
    // body has one entry for all its solid parts, so the parts are unpacked here and each gets the
    // body's pose times its own place in the compound.
    if (o->getUserIndex() == kColliderObject) {
        f(*static_cast<const ColliderProxy*>(o->getUserPointer()), o->getWorldTransform());
    } else if (o->getUserIndex() == kBodyObject) {
        const btCompoundShape& compound = *static_cast<const BodyProxy*>(o->getUserPointer())->compound;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            f(*static_cast<const ColliderProxy*>(compound.getChildShape(i)->getUserPointer()),
              o->getWorldTransform() * compound.getChildTransform(i));
    }
}

// Layer and trigger rules, read from the collider as it is now.
bool queryable(const ColliderProxy& p, int layerMask, bool triggers) {
    const Collider& c = *p.collider;
    const int layer = c.gameObject().layer;
    // The range test comes before the shift, because shifting by a negative count or by 32 and
    // more is undefined. A mask of 5 (binary 101) lets layers 0 and 2 through.
    if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) return false;
    // A character's capsule counts as solid here even when its collider is marked as a trigger.
    return triggers || p.character || !c.isTrigger;
}

bool primitive(const ColliderProxy& p) {
    return p.desc.kind != ShapeKind::Mesh && p.desc.kind != ShapeKind::Terrain;
}

// Keeps the nearest hit over all the candidates. The walk is not shortened after a hit, because a
// later entry may still hold a nearer collider.
struct RayVisitor : btBroadphaseRayCallback {
    RayVisitor(const Vector3& origin, const Vector3& dir, float limit, float length, int mask, bool triggers)
        : origin(origin), dir(dir), limit(limit), length(length), mask(mask), triggers(triggers) {
        for (int i = 0; i < 3; ++i) {
            // Bullet's box test multiplies by these inverses and uses the signs to pick the near
            // side. A direction of (0.6, -0.8, 0) gives about 1.67, -1.25 and a very large number,
            // with signs 0, 1, 0. The large number stands in for a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        forEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                        [&](const ColliderProxy& p, const btTransform& pose) {
                            if (!queryable(p, mask, triggers)) return;
                            float t;
                            Vector3 normal;
                            // The exact test runs over the slightly longer length, so the caller's
                            // own limit has to be applied again here.
                            if (!PhysicsScene::rayHits(p, pose, origin, dir, length, t, normal) || t > limit)
                                return;
                            // Equal distances go to the collider registered first, so the answer
                            // does not hang on the order of the broadphase. With two faces at 5.0
                            // and seq 3 and 7, seq 3 wins.
                            if (best && (t > bestDistance || (t == bestDistance && p.seq > best->seq)))
                                return;
                            best = &p;
                            bestDistance = t;
                            bestNormal = normal;
                        });
        return true;
    }

    Vector3 origin, dir;
    // `limit` is the farthest distance a hit may have, while `length` is how far the ray is
    // traced.
    float limit, length;
    int mask;
    bool triggers;
    // While this is null, the distance and normal below mean nothing.
    const ColliderProxy* best = nullptr;
    float bestDistance = 0.0f;
    Vector3 bestNormal;
};

// Bullet hands over triangles near the ball's box one at a time. The callback has no way to end
// that walk, so after the first touch the rest are passed over without a test.
struct TriangleToucher : btTriangleCallback {
    TriangleToucher(const Vector3& center, float radius) : center(center), radius(radius) {}
    void processTriangle(btVector3* triangle, int, int) override {
        if (!touched)
            touched =
                ballTouchesTriangle(center, radius, toKz(triangle[0]), toKz(triangle[1]), toKz(triangle[2]));
    }
    // In the frame of the mesh or terrain, like the triangles it is compared with.
    Vector3 center;
    float radius;
    bool touched = false;
};

struct BallVisitor : btBroadphaseAabbCallback {
    BallVisitor(const Vector3& center, float radius, int mask, bool triggers, bool all)
        : center(center), radius(radius), mask(mask), triggers(triggers), all(all) {}

    bool process(const btBroadphaseProxy* proxy) override {
        // A plain yes or no needs a single find, so later entries skip their exact tests. One body
        // entry can still add several parts.
        if (!found.empty() && !all) return true;
        forEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                        [&](const ColliderProxy& p, const btTransform& pose) {
                            if (queryable(p, mask, triggers) && touches(p, pose)) found.push_back(&p);
                        });
        return true;
    }

    bool touches(const ColliderProxy& p, const btTransform& pose) const {
        // The pose holds no scale, as the scaled shape's measures already include it. Moving the
        // centre into the shape's frame therefore keeps distances, and the radius can be used as
        // it is.
        const Vector3 local = toKz(pose.inverse() * toBt(center));
        const ScaledShape& s = p.scaled;
        switch (s.kind) {
            case ShapeKind::Box:
                return ballTouchesBox(local, radius, s.halfExtents);
            case ShapeKind::Sphere:
                return ballTouchesSphere(local, radius, s.radius);
            case ShapeKind::Capsule:
                return ballTouchesCapsule(local, radius, s.radius, s.halfHeight, s.axis);
            default: {
                // Only meshes and terrains get here, and both Bullet classes built for them are
                // concave shapes, which the cast below relies on. The box around the ball limits
                // which triangles are visited.
                TriangleToucher toucher(local, radius);
                const btVector3 reach(radius, radius, radius);
                static_cast<const btConcaveShape&>(*p.built.shape)
                    .processAllTriangles(&toucher, toBt(local) - reach, toBt(local) + reach);
                return toucher.touched;
            }
        }
    }

    Vector3 center;
    float radius;
    int mask;
    bool triggers;
    bool all;
    // In the order the broadphase gave them; overlapSphere sorts them before handing them out.
    std::vector<const ColliderProxy*> found;
};
// The nearest queryable collider a swept ball meets, leaving out those in `skip`.
struct BallSweep : btCollisionWorld::ClosestConvexResultCallback {
    BallSweep(const PhysicsScene& scene, const btVector3& from, const btVector3& to, int mask, bool triggers,
              const std::vector<Collider*>& skip)
        : ClosestConvexResultCallback(from, to), scene(scene), mask(mask), triggers(triggers), skip(skip) {}

    // The objects' groups and masks are the layer matrix, which queries do not
    // follow: the query's own layer mask decides.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // For a body's compound shape Bullet passes the child's number in the triangle index.
        // Without shape info there is no child, which is written as -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderProxy* p = scene.colliderOf(r.m_hitCollisionObject, child);
        // Returning the fraction unchanged keeps the sweep open to its current end, so a refused
        // collider does not hide one behind it.
        if (!p || !queryable(*p, mask, triggers) ||
            std::find(skip.begin(), skip.end(), p->collider) != skip.end())
            return m_closestHitFraction;
        // Bullet reports only hits no farther than the closest one so far, and the base class
        // lowers that bound. After hits at 0.6 and then 0.3, the collider kept here is the one at
        // 0.3.
        hit = p;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const PhysicsScene& scene;
    int mask;
    bool triggers;
    // Borrowed from the caller, so the list must outlive the sweep.
    const std::vector<Collider*>& skip;
    const ColliderProxy* hit = nullptr;
};
}  // namespace

// Tests one collider at the given pose. `t` and `normal` may be written even when the result is
// false, as with a primitive hit beyond `length`, so read them only after true.
bool PhysicsScene::rayHits(const ColliderProxy& p, const btTransform& pose, const Vector3& origin,
                           const Vector3& dir, float length, float& t, Vector3& normal) {
    if (primitive(p)) {
        const Quaternion q = toKz(pose.getRotation());
        // Turning the ray instead of the shape keeps the direction's length at one, so `t` is the
        // same distance in both frames. Only the normal has to be turned back.
        const Quaternion back = Quaternion::Inverse(q);
        const Vector3 lo = back * (origin - toKz(pose.getOrigin()));
        const Vector3 ld = back * dir;
        const ScaledShape& s = p.scaled;
        bool hit = false;
        switch (s.kind) {
            case ShapeKind::Box:
                hit = rayBox(lo, ld, s.halfExtents, t, normal);
                break;
            case ShapeKind::Sphere:
                hit = raySphere(lo, ld, s.radius, t, normal);
                break;
            default:
                hit = rayCapsule(lo, ld, s.radius, s.halfHeight, s.axis, t, normal);
                break;
        }
        if (hit) normal = q * normal;
        return hit && t <= length;
    }
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * length));
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, p.object.get(), p.built.shape.get(), pose, result);
    if (!result.hasHit()) return false;
    // Bullet gives the hit as a part of the whole path: 0.25 of a length of 20 is a distance of 5.
    t = result.m_closestHitFraction * length;
    normal = toKz(result.m_hitNormalWorld).normalized();
    return true;
}

// A solid part has no Bullet object of its own, so its pose comes from the body and the matching
// compound child, found by shape pointer. A collider outside a compound must have its object. If
// no child matches, the body's pose is returned.
btTransform PhysicsScene::shapePose(const ColliderProxy& p) {
    if (!p.inCompound) return p.object->getWorldTransform();
    const btCompoundShape& compound = *p.body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == p.built.shape.get())
            return p.body->body->getWorldTransform() * compound.getChildTransform(i);
    return p.body->body->getWorldTransform();
}

// Adds the distance to the middle of the scene's bounds, half their diagonal and one spare unit.
// For bounds from (-3, -4, 0) to (3, 4, 0) and an origin at (12, 0, 0) that is 12 + 5 + 1 = 18.
float PhysicsScene::reachFrom(const Vector3& origin) const {
    // An endless query is cut where it leaves everything there is, which keeps its
    // length (and so the precision of mesh hits) in proportion to the scene.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    return (origin - toKz((lo + hi) * 0.5f)).magnitude() + toKz((hi - lo) * 0.5f).magnitude() + 1.0f;
}

bool PhysicsScene::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool triggers, RaycastHit* hit) const {
    // The distance test is written so that a value that is not a number fails too. Infinity passes
    // and is cut to the scene's reach below.
    if (!isFinite(origin) || !isFinite(direction) || !(maxDistance > 0.0f) || colliders_.empty())
        return false;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) return false;
    // A little longer than asked: Bullet's bounds test would miss a face right at the end.
    const float length = std::min(maxDistance + kRaySlack, reachFrom(origin));
    RayVisitor visitor(origin, dir, maxDistance, length, layerMask, triggers);
    broadphase_->rayTest(toBt(origin), toBt(origin + dir * length), visitor);
    if (!visitor.best) return false;
    // A null `hit` asks only whether something is there. On a miss the caller's struct is left
    // untouched.
    if (hit) {
        hit->distance = visitor.bestDistance;
        hit->point = origin + dir * visitor.bestDistance;
        hit->normal = visitor.bestNormal;
        hit->collider = visitor.best->collider;
    }
    return true;
}

bool PhysicsScene::sphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, int layerMask, bool triggers, RaycastHit& hit) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return false;
    // A ball of no size is a ray, so it takes the exact path.
    if (radius == 0.0f) return raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
    if (!isFinite(origin) || !isFinite(direction) || !(maxDistance > 0.0f) || colliders_.empty())
        return false;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) return false;
    std::vector<Collider*> touching;
    // Colliders the ball already touches at the start are left out of the sweep, as a ray leaves
    // out shapes it starts in. The same mask and trigger rule must be used for both.
    overlapSphere(origin, radius, layerMask, triggers, &touching);
    // The ball can still touch the scene's edge when its centre is one radius beyond it, hence the
    // added radius.
    const float length = std::min(maxDistance, reachFrom(origin) + radius);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    btSphereShape ball(radius);
    BallSweep sweep(*this, from, to, layerMask, triggers, touching);
    dynamics_->convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hit) return false;
    hit.distance = sweep.m_closestHitFraction * length;
    // This is the point of contact on the surface, not the ball's centre at that moment.
    hit.point = toKz(sweep.m_hitPointWorld);
    hit.normal = toKz(sweep.m_hitNormalWorld).normalized();
    hit.collider = sweep.hit->collider;
    return true;
}

// With `out` null the search settles for the first find. Otherwise results are appended, and what
// the list already held stays.
bool PhysicsScene::overlapSphere(const Vector3& center, float radius, int layerMask, bool triggers,
                                 std::vector<Collider*>* out) const {
    if (!isFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return false;
    BallVisitor visitor(center, radius, layerMask, triggers, out != nullptr);
    const btVector3 reach(radius, radius, radius);
    broadphase_->aabbTest(toBt(center) - reach, toBt(center) + reach, visitor);
    if (out) {
        // Sorting by registration order makes the result independent of how the broadphase stores
        // its entries.
        std::sort(visitor.found.begin(), visitor.found.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->seq < b->seq; });
        for (const ColliderProxy* p : visitor.found) out->push_back(p->collider);
    }
    return !visitor.found.empty();
}

}  // namespace kz::detail
