/*
 * Keeps a Bullet world matched to the engine's colliders and rigid bodies, steps it and carries
 * the results back. A collider's shape becomes either a child of its rigid body's compound or a
 * collision object of its own; settling makes that choice and unplacing undoes it, so the two must
 * alternate. A step takes over engine changes, applies pushes and drag, simulates, sweeps, writes
 * poses to the transforms and lastly sends callbacks. Recorded transform versions tell moves made
 * from outside from those the simulation wrote.
 */
#include "platform/physics/detail/physics_scene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/assets/type_info.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/layered_broadphase.h"
#include "platform/physics/detail/shape_builder.h"
#include "platform/physics/rigidbody.h"

namespace kz::detail {

namespace {
// Used for a mass that is zero, negative or not finite, because Bullet takes mass 0 to mean a body
// that cannot move.
constexpr float kMinMass = 1e-7f;
// How far ahead (in half sizes) the broadphase stretches a moving object's bounds.
constexpr float kBoundsPrediction = 0.5f;

// Slot-indexed lists: removal swaps the last entry in, so removing stays O(1).
template <class T>
void eraseSlot(std::vector<std::unique_ptr<T>>& list, size_t slot) {
    // Only the owning pointers move, so proxy addresses held elsewhere stay good. Removing slot 1
    // of 4 moves entry 3 there and rewrites its slot to 1.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// std::to_string would show kMinMass as 0.000000; %g gives 1e-07.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string where(const Component& component) {
    const TypeInfo* type = TypeRegistry::of(component);
    return "\"" + World::pathOf(component.gameObject()) +
           "\": " + (type ? type->name : std::string("Collider"));
}

// Something on the object or above it that moves it: its colliders are not static.
bool movedByOwner(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Rigidbody>() || t->gameObject().getComponent<CharacterController>())
            return true;
    return false;
}

// A CharacterController is a collider too and finds itself here, so the capsule and the colliders
// below it share one owner and wantsPair can keep them apart.
const Collider* characterAbove(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (const auto* character = t->gameObject().getComponent<CharacterController>()) return character;
    return nullptr;
}

bool validLayer(int layer) {
    return layer >= 0 && layer < 32;
}

// q and -q are the same rotation, hence the absolute value of the dot product. The tolerance hides
// the rounding left when a child's local pose is worked out from two world poses.
bool sameTransform(const btTransform& a, const btTransform& b) {
    constexpr float kTolerance = 1e-5f;
    return a.getOrigin().distance2(b.getOrigin()) <= kTolerance * kTolerance &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) <= kTolerance;
}

// Whether the collider is where Bullet sees it (or has nothing to show).
bool inBullet(const ColliderProxy& p) {
    // A collider whose shape could not be built counts as present, so its moves do not make
    // syncCollider settle it again and again.
    return !p.built.shape || p.inCompound || (p.object && p.object->getBroadphaseHandle());
}

btVector3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {hasConstraint(c, x) ? 0.0f : 1.0f, hasConstraint(c, y) ? 0.0f : 1.0f,
            hasConstraint(c, z) ? 0.0f : 1.0f};
}
}  // namespace

// Tests every pair the broadphase filter kept, asleep or not: colliders without a
// rigid body sleep (so that Bullet leaves their bounds alone) and still meet.
class PairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject*, const btCollisionObject*) override { return true; }
};

// Lets Bullet keep only pairs that can report something or push something.
// Layers that never meet are told apart by the proxies' groups and masks alone,
// before anything else of the pair is looked at: with many objects on such
// layers (a crowd's trigger spheres) most overlaps of bounds end here.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return layersMeet(*p0, *p1) && scene_.wantsPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                                        static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsScene& scene_;
};

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PairDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<LayeredBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
    dynamics_->setGravity(toBt(gravity_));
    // Only awake objects (rigid bodies) get fresh bounds each step.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Bounds of moving objects are stretched ahead along their motion, so that
    // they are re-sorted a few steps apart rather than every step.
    broadphase_->setVelocityPrediction(kBoundsPrediction);
}

PhysicsScene::~PhysicsScene() {
    // The world's objects have all gone by now; whatever is left is taken out before Bullet goes.
    for (auto& p : colliders_) {
        if (p->object && p->object->getBroadphaseHandle()) dynamics_->removeCollisionObject(p->object.get());
        p->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies_) {
        dynamics_->removeRigidBody(b->body.get());
        b->rb->proxy_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

void PhysicsScene::addCollider(Collider& collider) {
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &collider;
    // The number stays with the collider, so one that is removed and added again keeps its place
    // in the callback order.
    if (collider.seq_ == 0) collider.seq_ = nextSeq_++;
    p.seq = collider.seq_;
    p.slot = colliders_.size();
    p.character = dynamic_cast<CharacterController*>(&collider) != nullptr;
    p.trigger = !p.character && collider.isTrigger;
    p.layer = collider.gameObject().layer;
    // moved_ outlives the proxy: a collider that has once moved comes back as a kinematic object,
    // not a static one. insertObject reads trigger, layer and moving, so they are set before
    // settle.
    p.moving = p.character || collider.moved_ || movedByOwner(collider);
    colliders_.push_back(std::move(owned));
    collider.proxy_ = &p;
    buildShape(p);
    settle(p);
}

// The order matters. forget needs the proxy alive because pairs point to it, and unplace must take
// the shape out of Bullet before eraseSlot frees it. Exits go out last, when the scene is
// consistent again, since their hooks may add or remove colliders themselves.
void PhysicsScene::removeCollider(Collider& collider) {
    ColliderProxy* p = collider.proxy_;
    if (!p) return;
    std::vector<ContactTracker::Event> exits;
    tracker_.forget(*p, exits);
    unplace(*p);
    collider.proxy_ = nullptr;
    eraseSlot(colliders_, p->slot);
    for (const auto& exit : exits) tracker_.deliver(exit);
}

// An existing proxy must be unplaced first, as replacing built frees a shape Bullet would still be
// using. On failure built.shape stays null, which settle and place take as nothing to insert. desc
// and scale are stored even then, so that syncCollider compares with what was tried.
void PhysicsScene::buildShape(ColliderProxy& p) {
    Collider& c = *p.collider;
    p.desc = {};
    c.describe(p.desc);
    p.scale = c.transform().lossyScale();
    p.scaled = scaleShape(p.desc, p.scale);
    p.built = {};
    const ShapeCheck check = checkShape(p.desc);
    if (!check.error.empty()) {
        Log::error("physics", where(c) + "." + check.error + "; the collider is left out");
        return;
    }
    if (!isFinite(p.scale)) {
        Log::error("physics", where(c) + ": the object's scale is not finite; the collider is left out");
        return;
    }
    if (!check.warning.empty()) Log::warning("physics", where(c) + "." + check.warning);
    p.built = buildBulletShape(p.desc, p.scaled);
    p.built.shape->setUserPointer(&p);
}

// The offset turns with the object even when the shape stays upright: an object at (10, 0, 0)
// turned 180 degrees about y with offset (1, 0, 0) puts the shape at (9, 0, 0).
btTransform PhysicsScene::poseOf(const ColliderProxy& p) const {
    const Transform& t = p.collider->transform();
    const Quaternion q = t.rotation();
    return toBt(t.position() + q * p.scaled.offset, p.desc.upright ? Quaternion::identity() : q);
}

// Finds the nearest body that has a proxy, passing over those without one. addBody and removeBody
// rely on this: one sets proxy_ before colliders are settled, the other clears it.
BodyProxy* PhysicsScene::bodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

// Expects a collider that is in neither a body's list nor the Bullet world, as after unplace.
// Records parent and version so that syncCollider reacts only to later changes.
void PhysicsScene::settle(ColliderProxy& p) {
    const Transform& t = p.collider->transform();
    p.parent = t.parent();
    p.version = t.version();
    p.owner = characterAbove(*p.collider);
    p.body = bodyFor(*p.collider);
    if (p.body) {
        p.moving = true;
        p.body->attached.push_back(&p);
    }
    p.collider->moved_ = p.moving;
    if (!p.built.shape) return;
    const btTransform pose = poseOf(p);
    // The collider keeps its shape and its place in the body's list, so syncCollider can settle it
    // again once it moves.
    if (!isFinite(toKz(pose.getOrigin()))) {
        Log::error("physics",
                   where(*p.collider) + ": the object's position is not finite; the collider is left out");
        return;
    }
    // Meshes and terrains stay out of the compound even under a body, and so do triggers: they get
    // their own kinematic object, which place() moves along with the transform.
    const bool primitive = p.desc.kind != ShapeKind::Mesh && p.desc.kind != ShapeKind::Terrain;
    if (p.body && !p.trigger && !p.character && primitive) {
        const Transform& bt = p.body->rb->transform();
        // The child's pose seen from the body: an unrotated body at x = 10 and a collider at x =
        // 12 give x = 2.
        const btTransform local = toBt(bt.position(), bt.rotation()).inverseTimes(pose);
        p.body->compound->addChildShape(local, p.built.shape.get());
        p.inCompound = true;
        reinsertBody(*p.body);
        return;
    }
    if (!p.object) {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserIndex(kColliderObject);
        p.object->setUserPointer(&p);
    }
    p.object->setCollisionShape(p.built.shape.get());
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    insertObject(p);
}

void PhysicsScene::insertObject(ColliderProxy& p) {
    btCollisionObject& o = *p.object;
    int flags = p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Asleep, Bullet leaves the object's bounds alone; place() updates them when it moves.
    o.forceActivationState(ISLAND_SLEEPING);
    // Bullet stores group and mask on insertion, so a changed layer or matrix takes effect only by
    // removing and adding the object again.
    const LayerFilter filter = filterOf(p.layer);
    dynamics_->addCollisionObject(&o, filter.group, filter.mask);
}

// The object itself is kept for the next settle. A null broadphase handle means it is not in the
// world, so a collider that was left out is only detached from its body.
void PhysicsScene::unplace(ColliderProxy& p) {
    if (p.inCompound) {
        p.body->compound->removeChildShape(p.built.shape.get());
        p.inCompound = false;
        reinsertBody(*p.body);
    } else if (p.object && p.object->getBroadphaseHandle()) {
        dynamics_->removeCollisionObject(p.object.get());
    }
    if (p.body) {
        std::erase(p.body->attached, &p);
        p.body = nullptr;
    }
}

void PhysicsScene::place(ColliderProxy& p) {
    if (!p.built.shape) return;
    const btTransform pose = poseOf(p);
    if (!isFinite(toKz(pose.getOrigin())) || !isFinite(toKz(pose.getRotation()))) return;
    if (p.inCompound) {
        btCompoundShape& compound = *p.body->compound;
        const Transform& bt = p.body->rb->transform();
        const btTransform local = toBt(bt.position(), bt.rotation()).inverseTimes(pose);
        // Searched by shape, because Bullet moves the last child into the gap when one is removed
        // and indices do not last. Children carried along by the body keep their local pose and
        // skip the update.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == p.built.shape.get() &&
                !sameTransform(compound.getChildTransform(i), local)) {
                compound.updateChildTransform(i, local, true);
                dynamics_->updateSingleAabb(p.body->body.get());
            }
        return;
    }
    if (!p.object || !p.object->getBroadphaseHandle()) return;
    p.object->setWorldTransform(pose);
    dynamics_->updateSingleAabb(p.object.get());
}

void PhysicsScene::syncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    const Transform& t = c.transform();
    const uint64_t version = t.version();
    const bool moved = version != p.version;
    ShapeDesc desc;
    c.describe(desc);
    const bool trigger = !p.character && c.isTrigger;
    const int layer = c.gameObject().layer;
    // The scale can only have changed with the transform's version.
    const bool reshaped = !(desc == p.desc) || (moved && !(t.lossyScale() == p.scale));
    // A new parent may mean a new body; a new kind or layer, other pairs.
    if (reshaped || trigger != p.trigger || layer != p.layer || t.parent() != p.parent) {
        // Comes first, while the proxy still holds the shape and body that Bullet knows.
        unplace(p);
        p.trigger = trigger;
        p.layer = layer;
        p.moving = p.moving || moved;
        if (reshaped) buildShape(p);
        settle(p);
        return;
    }
    if (!moved) return;
    p.version = version;
    // A write of the same pose is not a move.
    if (!p.moving && p.object && p.object->getBroadphaseHandle() &&
        poseOf(p) == p.object->getWorldTransform())
        return;
    if (!p.moving || !inBullet(p)) {
        // First move: from now on a kinematic object, which meets static triggers.
        // (Or a collider left out at a bad position coming back.)
        p.moving = true;
        unplace(p);
        settle(p);
        return;
    }
    place(p);
}

// Syncs first, so the answer follows changes made since the last step. A collider not in Bullet
// gets an empty box at its object's position.
Bounds PhysicsScene::boundsOf(ColliderProxy& p) {
    syncCollider(p);
    if (!p.inCompound && !(p.object && p.object->getBroadphaseHandle()))
        return {p.collider->transform().position(), Vector3::zero()};
    btVector3 lo, hi;
    p.built.shape->getAabb(shapePose(p), lo, hi);
    return Bounds::FromMinMax(toKz(lo), toKz(hi));
}

namespace {
BodySettings settingsOf(const Rigidbody& rb) {
    return {rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.constraints};
}
}  // namespace

void PhysicsScene::addBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rb = &rb;
    b.slot = bodies_.size();
    b.compound = std::make_unique<btCompoundShape>(false);
    // The mass of 1 is provisional; reinsertBody sets the real one from applied, which must be
    // filled before it is called.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    const Transform& t = rb.transform();
    const btTransform pose = toBt(t.position(), t.rotation());
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.applied = settingsOf(rb);
    b.layer = rb.gameObject().layer;
    b.version = t.version();
    bodies_.push_back(std::move(owned));
    rb.proxy_ = &b;
    reinsertBody(b);
    // Restores what removeBody saved, so a body taken out and put back keeps its motion. A
    // kinematic body gets its velocity from its transform's moves instead.
    if (b.dynamic()) {
        b.body->setLinearVelocity(toBt(rb.velocity_));
        b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    }
    // Colliders enabled before the body now move with it.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (ColliderProxy* p = c->proxy_; p && bodyFor(*c) == &b) {
            unplace(*p);
            settle(*p);
        }
}

// Works on a copy of attached, since unplace erases from the original. The body leaves Bullet only
// after that loop, because unplacing a compound child puts it back in. proxy_ is cleared before
// settling, or bodyFor would hand out the body just freed.
void PhysicsScene::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    rb.velocity_ = toKz(b->body->getLinearVelocity());
    rb.angularVelocity_ = toKz(b->body->getAngularVelocity());
    const std::vector<ColliderProxy*> attached = b->attached;
    for (ColliderProxy* p : attached) unplace(*p);
    if (b->body->getBroadphaseHandle()) dynamics_->removeRigidBody(b->body.get());
    rb.proxy_ = nullptr;
    eraseSlot(bodies_, b->slot);
    // Its colliders move on with a body further up, or by themselves.
    for (ColliderProxy* p : attached) settle(*p);
}

// Removes the body and adds it again with everything derived anew from applied, layer and the
// compound's children. Velocity is left alone, so a changed drag does not stop a moving body.
void PhysicsScene::reinsertBody(BodyProxy& b) {
    btRigidBody& body = *b.body;
    if (body.getBroadphaseHandle()) dynamics_->removeRigidBody(&body);
    const BodySettings& s = b.applied;
    btCompoundShape& shape = *b.compound;
    shape.recalculateLocalAabb();
    if (s.isKinematic) {
        // Mass 0 makes Bullet flag the body static, so the kinematic flag must be set afterwards.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const bool usable = std::isfinite(s.mass) && s.mass > 0.0f;
        if (!usable)
            Log::warning("physics", where(*b.rb) + ".mass: " + number(s.mass) +
                                        " is not a finite mass above 0; using " + number(kMinMass));
        const float mass = usable ? s.mass : kMinMass;
        // A solid cube of side 1 has inertia mass / 6 about each axis: 0.5 for mass 3.
        btVector3 inertia(1.0f, 1.0f, 1.0f);
        // A body without colliders still falls; it turns like a small block.
        if (shape.getNumChildShapes() > 0)
            shape.calculateLocalInertia(mass, inertia);
        else
            inertia *= mass / 6.0f;
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(0);
    }
    body.updateInertiaTensor();
    body.setLinearFactor(freeAxes(s.constraints, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(freeAxes(s.constraints, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
    // Drag is applied by applyPushes, the engine's way rather than Bullet's.
    body.setDamping(0.0f, 0.0f);
    // Set before addRigidBody, which otherwise gives the body the world's gravity.
    body.setFlags(s.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(s.useGravity ? toBt(gravity_) : btVector3(0.0f, 0.0f, 0.0f));
    // Keeps the body awake at rest; a sleeping one would not get fresh bounds, as only awake
    // objects do.
    body.forceActivationState(DISABLE_DEACTIVATION);
    const LayerFilter filter = filterOf(b.layer);
    dynamics_->addRigidBody(&body, filter.group, filter.mask);
}

void PhysicsScene::syncBody(BodyProxy& b) {
    Rigidbody& rb = *b.rb;
    const BodySettings now = settingsOf(rb);
    const int layer = rb.gameObject().layer;
    if (!(now == b.applied) || layer != b.layer) {
        const bool released = b.applied.isKinematic && !now.isKinematic;
        b.applied = now;
        b.layer = layer;
        reinsertBody(b);
        // A body handed to the simulation starts at rest, whatever its kinematic motion was.
        if (released) {
            b.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            b.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
    const uint64_t version = rb.transform().version();
    if (version != b.version) {
        b.version = version;
        teleportBody(b);
    }
}

void PhysicsScene::teleportBody(BodyProxy& b) {
    const Transform& t = b.rb->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (!isFinite(position) || !isFinite(rotation)) return;
    const btTransform pose = toBt(position, rotation);
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its last pose as the start of its motion, so that
    // Bullet gives it the velocity of that motion.
    if (b.dynamic()) body.setInterpolationWorldTransform(pose);
    if (body.getBroadphaseHandle()) dynamics_->updateSingleAabb(&body);
}

void PhysicsScene::applyPushes(float dt) {
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (b.dynamic()) {
            body.applyCentralImpulse(toBt(rb.pendingImpulse_));
            body.applyTorqueImpulse(toBt(rb.pendingAngularImpulse_));
            // Drag 2 at dt 0.02 keeps 0.96 of the velocity, including this step's impulses: 5
            // becomes 4.8. The outer max stops a drag above 1 / dt from reversing the motion, the
            // inner one makes negative drag count as 0.
            const float linearKeep = std::max(0.0f, 1.0f - std::max(0.0f, b.applied.drag) * dt);
            const float angularKeep = std::max(0.0f, 1.0f - std::max(0.0f, b.applied.angularDrag) * dt);
            body.setLinearVelocity(body.getLinearVelocity() * linearKeep);
            body.setAngularVelocity(body.getAngularVelocity() * angularKeep);
        }
        // Also cleared for kinematic bodies, or pushes would pile up and go off at once on
        // release.
        rb.pendingImpulse_ = Vector3::zero();
        rb.pendingAngularImpulse_ = Vector3::zero();
        b.preStepVelocity = toKz(body.getLinearVelocity());
        b.preStepPose = body.getWorldTransform();
    }
}

void PhysicsScene::writeBack() {
    for (auto& owned : bodies_) {
        BodyProxy& b = *owned;
        if (!b.dynamic()) continue;
        Transform& t = b.rb->transform();
        const btTransform& pose = b.body->getWorldTransform();
        t.setPositionAndRotation(toKz(pose.getOrigin()), toKz(pose.getRotation()));
        // Without this, the next syncBody would take the simulation's own write for a teleport.
        b.version = t.version();
    }
}

void PhysicsScene::syncAll() {
    if (refilterAll_) {
        // The layer matrix changed: every pair is decided again.
        refilterAll_ = false;
        // Adding objects back makes Bullet ask the filter about their pairs anew. Compound
        // colliders need no turn of their own, as they go with their body.
        for (auto& b : bodies_) reinsertBody(*b);
        for (auto& p : colliders_)
            if (p->object && p->object->getBroadphaseHandle()) {
                dynamics_->removeCollisionObject(p->object.get());
                insertObject(*p);
            }
    }
    for (size_t i = 0; i < bodies_.size(); ++i) syncBody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
}

// Engine changes go in before anything moves, and transforms are written before the callbacks, so
// hooks read the poses after the step. Pairs from sweepPaths count in the same update.
void PhysicsScene::step(float dt) {
    syncAll();
    applyPushes(dt);
    // No substeps: one Bullet step of exactly the engine's fixed step.
    dynamics_->stepSimulation(dt, 0);
    sweepPaths();
    writeBack();
    tracker_.update(*this, *dispatcher_);
}

void PhysicsScene::setGravity(const Vector3& g) {
    if (!isFinite(g)) {
        Log::error("physics", "gravity must be finite; keeping the old value");
        return;
    }
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
}

void PhysicsScene::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!validLayer(layer1) || !validLayer(layer2)) {
        Log::error("physics", "IgnoreLayerCollision: layers are 0..31, got " + std::to_string(layer1) +
                                  " and " + std::to_string(layer2));
        return;
    }
    // The matrix is symmetric, so both rows change: ignoring layers 3 and 5 sets bit 5 in row 3
    // and bit 3 in row 5.
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    const std::array<uint32_t, 32> before = ignoredLayers_;
    auto& row1 = ignoredLayers_[static_cast<size_t>(layer1)];
    auto& row2 = ignoredLayers_[static_cast<size_t>(layer2)];
    row1 = ignore ? (row1 | bit2) : (row1 & ~bit2);
    row2 = ignore ? (row2 | bit1) : (row2 & ~bit1);
    // Only a real change sets the flag, and the work waits for the next syncAll, so several calls
    // cost one refilter.
    if (ignoredLayers_ != before) refilterAll_ = true;
}

bool PhysicsScene::layersCollide(int layer1, int layer2) const {
    if (!validLayer(layer1) || !validLayer(layer2)) return true;
    return (ignoredLayers_[static_cast<size_t>(layer1)] & (1u << layer2)) == 0;
}

// Layer 3 ignoring only layer 5 gives group 0x8 and mask 0xFFFFFFDF.
LayerFilter PhysicsScene::filterOf(int layer) const {
    // A layer out of range meets everything, as layersCollide has it.
    if (!validLayer(layer)) return {btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter};
    // Bullet's groups and masks are ints: the bits are the layers'.
    return {static_cast<int>(1u << layer), static_cast<int>(~ignoredLayers_[static_cast<size_t>(layer)])};
}

bool layersMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) != 0 &&
           (b.m_collisionFilterGroup & a.m_collisionFilterMask) != 0;
}

ColliderProxy* PhysicsScene::colliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const btCompoundShape& compound = *static_cast<const BodyProxy*>(object->getUserPointer())->compound;
    const int children = compound.getNumChildShapes();
    // An index outside the children is still clear with one child; with several the collider is
    // unknown and the result is null, so the tracker skips the point.
    if (childIndex < 0 || childIndex >= children) childIndex = children == 1 ? 0 : -1;
    return childIndex < 0 ? nullptr
                          : static_cast<ColliderProxy*>(compound.getChildShape(childIndex)->getUserPointer());
}

namespace {
// What the pair filter needs to know of one side.
struct Side {
    bool isStatic = false;
    bool simulated = false;
    bool trigger = false;
    const BodyProxy* body = nullptr;
    const Collider* character = nullptr;
};

// A body's side is never a trigger or a character, as settle keeps both out of compounds. A
// collider with its own object is never simulated, even on a dynamic body.
Side sideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) {
        const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        return {false, b->dynamic(), false, b, nullptr};
    }
    const auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
    return {!p->moving, false, p->trigger, p->body, p->owner};
}
}  // namespace

// Called by Bullet for overlaps of bounds whose layers meet, each step: kept cheap.
bool PhysicsScene::wantsPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const Side x = sideOf(a), y = sideOf(b);
    if (x.isStatic && y.isStatic) return false;
    // Two kinematic solids, or a kinematic and a static one, end here: neither can be pushed, and
    // no trigger is there to report.
    if (!(x.trigger || y.trigger || x.simulated || y.simulated)) return false;
    // Parts of one rigid body, or of one character, never meet.
    if (x.body && x.body == y.body) return false;
    // The owner is null for colliders under no character, and two nulls must not count as the same
    // character.
    return !(x.character && x.character == y.character);
}

}  // namespace kz::detail
