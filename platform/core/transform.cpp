/*
 * Stores a pose relative to the parent and derives world values by walking up the parent chain on
 * each read; no world value is cached. World setters convert their input through the parent's
 * current world pose and end in the local setters, which stamp a new version from one shared
 * counter. setParent keeps the parent's child list or the world's root list in step with the
 * parent pointer, and tells the world about the change.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace kz {

namespace {
// One counter for all transforms keeps version() monotonic across reparenting.
uint64_t gPoseCounter = 0;

// An axis with a zero scale gives 0 instead of infinity: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vector3 divideSafe(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    localVersion_ = ++gPoseCounter;
}

void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    localVersion_ = ++gPoseCounter;
}

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    localVersion_ = ++gPoseCounter;
}

void Transform::setLocalEulerAngles(const Vector3& degrees) {
    setLocalRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::position() const {
    Vector3 p = localPosition_;
    // Each ancestor applies scale, then rotation, then offset. Local x = 1 under an unrotated root
    // at x = 10 with scale 2 gives 10 + 2 * 1 = 12.
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, p);
    return p;
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::setRotation(const Quaternion& q) {
    // Solves parent * local = q for local, so the inverse goes on the left.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const Vector3& degrees) {
    setRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
    return s;
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::setForward(const Vector3& direction) {
    if (direction.sqrMagnitude() == 0.0f) return;
    setRotation(Quaternion::LookRotation(direction));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // TransformDirection only rotates, so the object's scale does not stretch the offset.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 direction = worldPoint - position();
    if (direction.sqrMagnitude() == 0.0f) return;
    setRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 out = p;
    for (const Transform* t = this; t; t = t->parent_)
        out = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, out);
    return out;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the ancestors first, from the root down, then this transform's offset, rotation and
    // scale, the reverse of TransformPoint: for an unrotated root at x = 10 with scale 2, x = 12
    // gives (12 - 10) / 2 = 1.
    Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    return divideSafe(Quaternion::Inverse(localRotation_) * (local - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 out = v;
    for (const Transform* t = this; t; t = t->parent_)
        out = t->localRotation_ * Vector3::Scale(t->localScale_, out);
    return out;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::error("transform", "cannot parent \"" + gameObject().name + "\" under its own child \"" +
                                    parent->gameObject().name + "\"");
        return;
    }
    // Read before parent_ changes, as these getters walk the current chain.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossyScale();
    World& world = gameObject().world();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        world.removeRoot(gameObject());
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        world.addRoot(gameObject());
    if (worldPositionStays) {
        setPosition(p);
        setRotation(q);
        setLocalScale(parent_ ? divideSafe(s, parent_->lossyScale()) : s);
    }
    // Needed even when the local values stay, since a new parent can change the world pose; a
    // fresh stamp also exceeds those of both chains, so version() cannot fall.
    localVersion_ = ++gPoseCounter;
    world.orderChanged();
    world.hierarchyChanged(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : gameObject().world().rootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal: of three children, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    gameObject().world().orderChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins, and the search does not return to a later namesake
        // even if only that one has the rest of the path.
        for (Transform* c : t->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path leaves t at this, which counts as not found.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

uint64_t Transform::version() const {
    uint64_t v = 0;
    // The largest stamp in the chain shows an ancestor's move without writing to its descendants.
    for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

}  // namespace kz
