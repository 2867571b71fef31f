/*
 * Turns the contact manifolds Bullet leaves after a step into trigger and collision callbacks.
 * Touching points become pairs sorted by key; walking them beside the previous step's sorted pairs
 * queues exits, enters and stays, which go out once the new list has become the current one. Hooks
 * can remove colliders in the middle of this, so queued events hold handles and keys instead of
 * pointers to pairs. Each proxy's pair count must change together with the current list, because
 * removal trusts a count of zero.
 */
#include "platform/physics/detail/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <utility>

#include "platform/physics/character_controller.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/hook_delivery.h"
#include "platform/physics/detail/physics_scene.h"
#include "platform/physics/detail/proxies.h"

namespace kz::detail {

namespace {
// The first side's number fills the high half, so keys sort by side a, then side b: sides 2 and 5
// give 0x0000000200000005. Callers pass the lower number first.
uint64_t pairKey(const ColliderProxy& a, const ColliderProxy& b) {
    return (static_cast<uint64_t>(a.seq) << 32) | b.seq;
}

// A solid part of a simulated body: what makes a contact worth reporting.
bool simulated(const ColliderProxy& p) {
    return p.inCompound && p.body->dynamic();
}

// A body answers with the velocity applyPushes saved before the step, because its present one
// already includes the solver's response to the hit.
Vector3 velocityOf(const ColliderProxy& p) {
    if (p.body) return p.body->preStepVelocity;
    if (p.character) return static_cast<const CharacterController*>(p.collider)->velocity();
    return Vector3::zero();
}

GameObject* bodyObjectOf(const ColliderProxy& p) {
    return p.body ? &p.body->rb->gameObject() : nullptr;
}
}  // namespace

// The lists are swapped before any hook runs, so a removal made by a hook edits the list that
// matches the proxies' counts. Exits need no lookup, as their pairs are already off that list.
// touches_ is cleared last because collision events index into it.
void ContactTracker::update(const PhysicsScene& scene, btDispatcher& dispatcher) {
    collect(scene, dispatcher);
    compare();
    current_.swap(found_);
    for (const Event& exit : exits_) deliver(exit);
    deliverHeld(enters_);
    deliverHeld(stays_);
    exits_.clear();
    enters_.clear();
    stays_.clear();
    touches_.clear();
}

// Looks each pair up again by key, since a hook may have erased entries and shifted the rest.
void ContactTracker::deliverHeld(const std::vector<Event>& events) {
    for (const Event& event : events) {
        // Hooks may end pairs (by disabling or hiding a collider): those get no enter or stay after that.
        Pair* pair = tracked(event.key);
        if (!pair) continue;
        // Marked first: a hook that ends the pair right away gets its exit after this enter.
        pair->entered = true;
        delivering_ = event.key;
        deliver(event);
        delivering_ = 0;
        for (const Event& exit : std::exchange(heldExits_, {})) deliver(exit);
    }
}

// Sides are looked up per point, not per manifold: one manifold of a compound body can hold points
// of several colliders.
void ContactTracker::collect(const PhysicsScene& scene, btDispatcher& dispatcher) {
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderProxy* a = scene.colliderOf(manifold->getBody0(), point.m_index0);
            ColliderProxy* b = scene.colliderOf(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->trigger || b->trigger;
            // At 0.005 a solid pair with a simulated side counts and a trigger pair does not; at
            // -0.005 both do.
            const float separation = point.getDistance();
            // Triggers need a true overlap; solid contacts matter only with a simulated body.
            if (trigger ? separation >= 0.0f
                        : separation >= kContactOffset || !(simulated(*a) || simulated(*b)))
                continue;
            // Bullet's normal points from body 1 to body 0.
            Vector3 normal = toKz(point.m_normalWorldOnB);
            // pairOf makes the lower number side a, so the normal turns with the sides and still
            // points from b to a.
            if (a->seq > b->seq) normal = -normal;
            Pair pair = pairOf(*a, *b, trigger);
            if (!trigger) {
                pair.contacts[0] = {toKz((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                                    normal, separation};
                pair.contactCount = 1;
            }
            found_.push_back(pair);
        }
    }
    for (const auto& [a, b] : swept_) found_.push_back(pairOf(*a, *b, true));
    swept_.clear();
    // One pair per key, with the contacts of all its points in manifold order.
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) {
        // std::sort may reorder equal elements, so order settles ties and decides which contacts
        // survive the limit.
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    // Merges in place: entries before out are finished. Keys 5, 5, 7 leave out at 2, with the
    // second 5's contacts added to entry 0 and 7 moved to entry 1.
    size_t out = 0;
    for (size_t i = 0; i < found_.size(); ++i) {
        if (out > 0 && found_[out - 1].key == found_[i].key) {
            Pair& into = found_[out - 1];
            for (int c = 0; c < found_[i].contactCount && into.contactCount < kMaxContacts; ++c)
                into.contacts[static_cast<size_t>(into.contactCount++)] =
                    found_[i].contacts[static_cast<size_t>(c)];
            continue;
        }
        found_[out++] = found_[i];
    }
    found_.resize(out);
}

// Walks both sorted lists at once. With keys 3, 5 before and 5, 8 now, 3 ended, 5 lasted and 8
// started. Solid pairs end or last without any event.
void ContactTracker::compare() {
    auto ended = [&](const Pair& p) {
        if (p.trigger && p.entered) exits_.push_back(eventFor(Event::Exit, p));
        --p.a->pairs;
        --p.b->pairs;
    };
    auto started = [&](const Pair& p) {
        Event e = eventFor(p.trigger ? Event::Enter : Event::Collide, p);
        if (!p.trigger) {
            e.touch = static_cast<int>(touches_.size());
            touches_.push_back({velocityOf(*p.a), velocityOf(*p.b), p.contactCount, p.contacts});
        }
        enters_.push_back(e);
        ++p.a->pairs;
        ++p.b->pairs;
    };
    size_t i = 0, j = 0;
    while (i < current_.size() || j < found_.size()) {
        if (j == found_.size() || (i < current_.size() && current_[i].key < found_[j].key)) {
            ended(current_[i++]);
        } else if (i == current_.size() || found_[j].key < current_[i].key) {
            started(found_[j++]);
        } else {
            const Pair& was = current_[i++];
            Pair& now = found_[j++];
            if (was.trigger != now.trigger) {
                // A collider turned into a trigger or back: the old kind of pair ends, the new one starts.
                ended(was);
                started(now);
            } else {
                // Pairs in found_ start with entered false. Without the copy, a collider removed
                // by a hook before this step's stay goes out would lose its exit.
                now.entered = was.entered;
                if (now.trigger) stays_.push_back(eventFor(Event::Stay, now));
            }
        }
    }
}

void ContactTracker::addSwept(ColliderProxy& a, ColliderProxy& b) {
    swept_.emplace_back(&a, &b);
}

ContactTracker::Pair ContactTracker::pairOf(ColliderProxy& a, ColliderProxy& b, bool trigger) const {
    const bool swap = a.seq > b.seq;
    Pair pair;
    pair.a = swap ? &b : &a;
    pair.b = swap ? &a : &b;
    pair.key = pairKey(*pair.a, *pair.b);
    pair.order = static_cast<uint32_t>(found_.size());
    pair.trigger = trigger;
    return pair;
}

ContactTracker::Event ContactTracker::eventFor(Event::Kind kind, const Pair& pair) const {
    Event e;
    e.kind = kind;
    e.key = pair.key;
    e.a = pair.a->collider;
    e.b = pair.b->collider;
    e.aBody = bodyObjectOf(*pair.a);
    e.bBody = bodyObjectOf(*pair.b);
    return e;
}

// The binary search needs current_ sorted by key, which forget's erasing preserves. The pointer is
// good only until the next erase.
ContactTracker::Pair* ContactTracker::tracked(uint64_t key) {
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != current_.end() && it->key == key ? &*it : nullptr;
}

// The other side's count drops as well, and a trigger pair whose enter has not gone out vanishes
// without an exit.
void ContactTracker::forget(ColliderProxy& proxy, std::vector<Event>& exits) {
    if (proxy.pairs == 0) return;
    std::erase_if(current_, [&](const Pair& p) {
        if (p.a != &proxy && p.b != &proxy) return false;
        if (p.trigger && p.entered) {
            Event exit = eventFor(Event::Exit, p);
            exit.leaving = true;
            (p.key == delivering_ ? heldExits_ : exits).push_back(exit);
        }
        --p.a->pairs;
        --p.b->pairs;
        return true;
    });
}

// Both sides must still exist: if either handle gives null, neither is told.
void ContactTracker::deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    switch (e.kind) {
        case Event::Enter:
        case Event::Stay:
        case Event::Exit: {
            const TriggerPhase phase = e.kind == Event::Enter  ? TriggerPhase::Enter
                                       : e.kind == Event::Stay ? TriggerPhase::Stay
                                                               : TriggerPhase::Exit;
            deliverTrigger(phase, *a, e.aBody.get(), *b, e.leaving);
            deliverTrigger(phase, *b, e.bBody.get(), *a, e.leaving);
            break;
        }
        case Event::Collide: {
            const Touch& touch = touches_[static_cast<size_t>(e.touch)];
            auto tell = [&](Collider& self, GameObject* selfBody, Collider& other, Vector3 relative,
                            float flip) {
                collision_.collider = &other;
                collision_.relativeVelocity = relative;
                collision_.contacts.clear();
                for (int c = 0; c < touch.contactCount; ++c) {
                    const Contact& contact = touch.contacts[static_cast<size_t>(c)];
                    collision_.contacts.push_back(
                        {contact.point, contact.normal * flip, contact.separation, &self, &other});
                }
                deliverCollision(self, selfBody, collision_);
            };
            // With a moving at (0, -5, 0) and b still, a is told (0, -5, 0) and b (0, 5, 0). The
            // stored normal points towards a, so b gets it negated.
            tell(*a, e.aBody.get(), *b, touch.aVelocity - touch.bVelocity, 1.0f);
            tell(*b, e.bBody.get(), *a, touch.bVelocity - touch.aVelocity, -1.0f);
            break;
        }
    }
}

}  // namespace kz::detail
