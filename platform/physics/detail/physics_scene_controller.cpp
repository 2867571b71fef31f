// The character capsule's move: collide and slide in three passes (up by the
// step offset, across, down again), on Bullet's convex sweeps.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/hook_delivery.h"
#include "platform/physics/detail/physics_scene.h"

namespace kz::detail {

namespace {
constexpr int kMaxSlides = 4;
constexpr int kMaxRecoveries = 4;
constexpr float kTinyMove = 1e-5f;
// Contact normals this close to horizontal touch the capsule's side.
constexpr float kSideNormal = 1e-3f;
// Grazing touches keep the skin without backing far off along the move.
constexpr float kMinApproach = 0.1f;
// How far beside and above a slanted touch the ground under it is looked for.
constexpr float kProbe = 0.02f;

enum class Pass { Up, Across, Down };

// A scene-set setting in its range; one that is not a number counts as the low end.
float within(float value, float low, float high) {
    return std::isnan(value) ? low : std::clamp(value, low, high);
}

bool ownPart(const Transform& of, const CharacterController& controller) {
    return of.isChildOf(controller.transform());
}

bool blocks(const PhysicsScene& scene, const ColliderProxy& self, const ColliderProxy* other) {
    if (!other || other == &self || other->trigger) return false;
    const auto& controller = static_cast<const CharacterController&>(*self.collider);
    return scene.layersCollide(self.layer, other->layer) &&
           !ownPart(other->collider->transform(), controller);
}

// Whether the capsule may meet this Bullet object at all (a body's parts are checked one by one). Asked
// before the shapes are tested, so that triggers and the character's own colliders cost no contact test.
bool mayBlock(const PhysicsScene& scene, const ColliderProxy& self, const btCollisionObject* o) {
    if (o == self.object.get()) return false;
    const auto& controller = static_cast<const CharacterController&>(*self.collider);
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        return scene.layersCollide(self.layer, b->layer) && !ownPart(b->rb->transform(), controller);
    }
    return o->getUserIndex() == kColliderObject && blocks(scene, self, scene.colliderOf(o, -1));
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const PhysicsScene& scene, const ColliderProxy& self, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          scene(scene),
          self(self),
          direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayBlock(scene, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderProxy* other = scene.colliderOf(r.m_hitCollisionObject, child);
        if (!blocks(scene, self, other)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving away from a surface (out of a touch or an overlap) is never blocked by it.
        if (normal.dot(direction) >= 0.0f) return m_closestHitFraction;
        hit = other;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    const PhysicsScene& scene;
    const ColliderProxy& self;
    btVector3 direction;
    const ColliderProxy* hit = nullptr;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsScene& scene, const ColliderProxy& self) : scene(scene), self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return mayBlock(scene, self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool selfFirst = w0->getCollisionObject() == self.object.get();
        const btCollisionObject* other = (selfFirst ? w1 : w0)->getCollisionObject();
        const float overlap = -point.getDistance();
        if (overlap <= depth || !blocks(scene, self, scene.colliderOf(other, selfFirst ? index1 : index0)))
            return 0.0f;
        depth = overlap;
        // Bullet's normal points from the second object to the first.
        push = toKz(selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        return 0.0f;
    }

    const PhysicsScene& scene;
    const ColliderProxy& self;
    float depth = 0.0f;
    Vector3 push;
};

struct Sweep {
    float distance = 0.0f;
    Vector3 normal;
    Vector3 point;
    const ColliderProxy* collider = nullptr;
};

// What one move has found so far.
struct MoveState {
    float skin = 0.0f;
    float walkable = 0.0f;  // the lowest up component of a walkable ground normal
    float travelled = 0.0f;
    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
};
}  // namespace

CollisionFlags PhysicsScene::move(CharacterController& controller, const Vector3& motion) {
    ColliderProxy* self = controller.proxy_;
    if (!self) return CollisionFlags::None;
    if (!isFinite(motion)) {
        Log::error("physics", "\"" + World::pathOf(controller.gameObject()) +
                                  "\": CharacterController.Move got a motion that is not finite; not moving");
        return controller.flags_;
    }
    if (motion.magnitude() < within(controller.minMoveDistance, 0.0f, Mathf::Infinity)) {
        controller.velocity_ = Vector3::zero();
        return controller.flags_;
    }
    // A position set by gameplay since the last move counts as a teleport.
    syncCollider(*self);
    if (!self->object || !self->object->getBroadphaseHandle()) return controller.flags_;

    Transform& transform = controller.transform();
    const Vector3 start = transform.position();
    const Vector3 startCentre = start + transform.rotation() * self->scaled.offset;
    btCapsuleShape capsule(self->scaled.radius, self->scaled.halfHeight * 2.0f);

    MoveState state;
    state.skin = within(controller.skinWidth, 0.0f, self->scaled.radius);
    state.walkable = std::cos(within(controller.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
    hits_.clear();

    auto sweep = [&](const Vector3& from, const Vector3& dir, float length, Sweep& out) {
        const btVector3 a = toBt(from), b = toBt(from + dir * length);
        SweepCallback result(*this, *self, a, b);
        dynamics_->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), a),
                                   btTransform(btQuaternion::getIdentity(), b), result);
        if (!result.hit) return false;
        out = {result.m_closestHitFraction * length, toKz(result.m_hitNormalWorld).normalized(),
               toKz(result.m_hitPointWorld), result.hit};
        return true;
    };

    // Ground under a touch: a rounded capsule resting on a step's edge touches it
    // at a slant, so the surface itself is looked at, just past the touch (away
    // from the capsule, where the step's top goes on).
    auto groundUnder = [&](const Sweep& hit, const Vector3& centre) {
        if (hit.normal.y >= state.walkable) return true;
        Vector3 outwards = hit.point - centre;
        outwards.y = 0.0f;
        const Vector3 from = hit.point + outwards.normalized() * kProbe + Vector3::up() * kProbe;
        float t;
        Vector3 surface;
        return rayHits(*hit.collider, shapePose(*hit.collider), from, Vector3::down(), kProbe * 3.0f, t,
                       surface) &&
               surface.y >= state.walkable;
    };

    auto record = [&](const Sweep& hit, const Vector3& dir, bool ground) {
        if (hit.normal.y > kSideNormal) {
            state.flags = state.flags | CollisionFlags::Below;
            if (ground) state.grounded = true;
        } else if (hit.normal.y < -kSideNormal) {
            state.flags = state.flags | CollisionFlags::Above;
        } else {
            state.flags = state.flags | CollisionFlags::Sides;
        }
        for (const ControllerHit& seen : hits_)
            if (seen.collider == hit.collider->collider) return;
        hits_.push_back({&controller, hit.collider->collider, hit.point, hit.normal, dir, state.travelled});
    };

    auto slide = [&](Vector3 pos, Vector3 motion, Pass pass) {
        const Vector3 intended = motion;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = motion.magnitude();
            if (length < kTinyMove) break;
            const Vector3 dir = motion / length;
            Sweep hit;
            if (!sweep(pos, dir, length + state.skin, hit)) {
                pos += motion;
                state.travelled += length;
                break;
            }
            // Stop short so that the gap to the surface, not the way back along the move, is the skin.
            const float approach = std::max(-Vector3::Dot(dir, hit.normal), kMinApproach);
            const float advance = std::max(hit.distance - state.skin / approach, 0.0f);
            pos += dir * advance;
            state.travelled += advance;
            Vector3 normal = hit.normal;
            const bool walkable = normal.y >= state.walkable;
            const bool ground =
                hit.normal.y > kSideNormal && (walkable || (pass == Pass::Down && groundUnder(hit, pos)));
            record(hit, dir, ground);
            const Vector3 rest = motion - dir * advance;
            if (pass == Pass::Up && normal.y < -kSideNormal) break;  // a ceiling
            if (pass == Pass::Down && ground) break;                 // landed
            if (pass == Pass::Across && !walkable) {
                // A slope too steep to walk is a wall: slide along it, never up it.
                normal.y = 0.0f;
                normal = normal.normalized();
                if (normal == Vector3::zero()) break;
            }
            motion = Vector3::ProjectOnPlane(rest, normal);
            if (pass == Pass::Down && motion.y >= 0.0f) break;
            if (Vector3::Dot(motion, intended) <= 0.0f) break;
        }
        return pos;
    };

    // Out of anything the capsule was left overlapping (moved into it, or it moved into the capsule).
    Vector3 centre = startCentre;
    for (int i = 0; i < kMaxRecoveries; ++i) {
        self->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
        OverlapCallback overlap(*this, *self);
        dynamics_->contactTest(self->object.get(), overlap);
        if (overlap.depth <= 0.0f) break;
        centre += overlap.push * overlap.depth;
    }

    const float rise = motion.y;
    const Vector3 across(motion.x, 0.0f, motion.z);
    const bool walking = across.sqrMagnitude() > kTinyMove * kTinyMove;
    auto walk = [&](Vector3 from, float lift) {
        const Vector3 before = from;
        Vector3 pos = slide(from, Vector3::up() * (std::max(rise, 0.0f) + lift), Pass::Up);
        const float lifted = lift > 0.0f ? pos.y - before.y : 0.0f;
        if (walking) pos = slide(pos, across, Pass::Across);
        const float fall = std::max(-rise, 0.0f) + lifted;
        if (fall > 0.0f) pos = slide(pos, Vector3::down() * fall, Pass::Down);
        return pos;
    };
    const float lift = walking && rise <= 0.0f ? within(controller.stepOffset, 0.0f, Mathf::Infinity) : 0.0f;
    Vector3 end = walk(centre, lift);
    if (lift > 0.0f && !state.grounded && end.y > centre.y + kTinyMove) {
        // The step led onto ground too steep to stand on: walk again without stepping.
        state = {state.skin, state.walkable, 0.0f, false, CollisionFlags::None};
        hits_.clear();
        end = walk(centre, 0.0f);
    }

    const Vector3 position = start + (end - startCentre);
    if (!(position == start)) transform.setPosition(position);
    self->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(end)));
    dynamics_->updateSingleAabb(self->object.get());
    self->version = transform.version();

    const float dt = Time::deltaTime();
    controller.velocity_ = dt > 0.0f ? (position - start) / dt : Vector3::zero();
    controller.grounded_ = state.grounded;
    controller.flags_ = state.flags;

    // A hook may move a character too: the list is taken before anything is delivered.
    std::vector<ControllerHit> hits;
    hits.swap(hits_);
    for (ControllerHit& hit : hits)
        if (hit.collider) deliverControllerHit(controller, hit);
    hits.clear();
    if (hits_.empty()) hits_.swap(hits);
    return controller.flags_;
}

}  // namespace kz::detail
