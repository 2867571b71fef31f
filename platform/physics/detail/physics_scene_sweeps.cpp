// Continuous collision for fast bodies. The discrete step only sees a body where
// each step leaves it; a continuous body's parts are also cast along the path in
// between. Bullet's own motion clamping is no help here: it skips compound
// shapes (every body's shape) and objects without contact response (triggers).
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/detail/physics_scene.h"

namespace kz::detail {

namespace {
// How deep into a solid a stopped body is held: enough for a contact, well within the contact offset.
constexpr float kHoldDepth = ContactTracker::kContactOffset * 0.5f;

// How far a part may move in one step unswept: its thinnest half measure. A
// part moving less cannot skip over anything, however thin, between two steps.
float unsweptReach(const ScaledShape& s) {
    if (s.kind == ShapeKind::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    return s.radius;
}

bool simulated(const ColliderProxy& p) {
    return p.inCompound && p.body->dynamic();
}

// A solid hit the body cannot go on through: the other side holds still (or is
// moved by gameplay), and the part is heading into it rather than grazing it.
// Shallow approaches are left to the next step's contacts.
bool stops(const PathHit& hit) {
    return hit.part->inCompound && !hit.other->trigger && !simulated(*hit.other) &&
           hit.into > ContactTracker::kContactOffset;
}

// Every collider one part meets along its path that the pair filter lets it meet.
class PathSweep : public btCollisionWorld::ConvexResultCallback {
public:
    PathSweep(const PhysicsScene& scene, const btCollisionObject& self, ColliderProxy& part,
              const btVector3& motion, std::vector<PathHit>& hits)
        : scene_(scene), self_(self), part_(part), motion_(motion), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self_ && layersMeet(*self_.getBroadphaseHandle(), *proxy) &&
               scene_.wantsPair(&self_, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (ColliderProxy* other = scene_.colliderOf(r.m_hitCollisionObject, child)) {
            btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        r.m_hitNormalLocal;
            if (normal.length2() > 0.0f) normal.normalize();
            // Bullet's normal points from the other collider towards the cast part.
            hits_.push_back({&part_, other, r.m_hitFraction, -normal.dot(motion_)});
        }
        // Every hit along the path counts, not only the nearest.
        return m_closestHitFraction;
    }

private:
    const PhysicsScene& scene_;
    const btCollisionObject& self_;
    ColliderProxy& part_;
    btVector3 motion_;
    std::vector<PathHit>& hits_;
};
}  // namespace

void PhysicsScene::sweepPaths() {
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        if (b.dynamic() && b.rb->collisionDetectionMode == CollisionDetectionMode::Continuous) sweepPath(b);
    }
}

void PhysicsScene::sweepPath(BodyProxy& b) {
    btRigidBody& body = *b.body;
    const btTransform from = b.preStepPose;
    const btTransform to = body.getWorldTransform();
    pathHits_.clear();
    for (ColliderProxy* p : b.attached) {
        const btCollisionObject* self = p->inCompound ? &body : p->object.get();
        if (!p->built.shape || !p->built.shape->isConvex() || !self || !self->getBroadphaseHandle()) continue;
        // Solid parts have moved with the body; a part with its own object (a
        // trigger) is still where the step began and follows at the next one.
        const btTransform local = (p->inCompound ? to : from).inverseTimes(shapePose(*p));
        const btTransform start = from * local, end = to * local;
        const btVector3 motion = end.getOrigin() - start.getOrigin();
        // Written so that a motion that is not a number is not swept either.
        if (!(motion.length() > unsweptReach(p->scaled))) continue;
        PathSweep sweep(*this, *self, *p, motion, pathHits_);
        dynamics_->convexSweepTest(static_cast<const btConvexShape*>(p->built.shape.get()), start, end,
                                   sweep);
    }
    const PathHit* first = nullptr;
    for (const PathHit& hit : pathHits_)
        if (stops(hit) && (!first || hit.fraction < first->fraction)) first = &hit;
    const float stop = first ? first->fraction : 1.0f;
    if (first) {
        // Held just inside the solid, its velocity kept: the next step meets it
        // as a contact, which stops the body and reports the collision.
        const float held = std::min(1.0f, stop + kHoldDepth / first->into);
        const btTransform at(from.getRotation().slerp(to.getRotation(), held),
                             from.getOrigin().lerp(to.getOrigin(), held));
        body.setWorldTransform(at);
        body.setInterpolationWorldTransform(at);
        dynamics_->updateSingleAabb(&body);
    }
    for (const PathHit& hit : pathHits_)
        if (hit.fraction <= stop && (hit.part->trigger || hit.other->trigger))
            tracker_.addSwept(*hit.part, *hit.other);
}

}  // namespace kz::detail
