#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/physics/collision.h"

class btDispatcher;

namespace kz::detail {

class PhysicsScene;
struct ColliderProxy;

// The trigger overlaps and solid contacts of the last step, kept as pairs of
// colliders keyed by their registration order. Each step's pairs are compared
// with the last step's to find what started, lasted and ended; the callbacks go
// out in a stable order: every exit, then every enter (trigger or collision),
// then every stay, each in pair order. Nothing is allocated in a steady state.
class ContactTracker {
public:
    // Solid colliders this close count as touching (a little slack keeps resting bodies in contact).
    static constexpr float kContactOffset = 0.01f;
    static constexpr int kMaxContacts = 4;

    struct Contact {
        Vector3 point;
        Vector3 normal;  // from pair side b towards side a
        float separation = 0.0f;
    };

    // One callback to make; the sides are handles, so a callback that ends a
    // collider cannot leave the others dangling.
    struct Event {
        enum Kind { Exit, Enter, Collide, Stay };
        Kind kind = Enter;
        // An exit because a side is going away (disabled, hidden, destroyed):
        // objects being destroyed do not hear it.
        bool leaving = false;
        uint64_t key = 0;
        Ref<Collider> a, b;
        Ref<GameObject> aBody, bBody;  // objects of the rigid bodies the sides move with
        int touch = -1;                // a collision's contacts, in touches_
    };

    // After a step: reads the step's contact manifolds (and the overlaps added
    // by sweeps) and delivers the callbacks.
    void update(const PhysicsScene& scene, btDispatcher& dispatcher);
    // A trigger pair a swept body crossed during this step, found between two
    // of its fixed positions: it counts as an overlap of the step.
    void addSwept(ColliderProxy& a, ColliderProxy& b);
    // A collider leaves the world: its pairs end now; its trigger exits are added to `exits`.
    void forget(ColliderProxy& proxy, std::vector<Event>& exits);
    void deliver(const Event& event);

private:
    struct Pair {
        uint64_t key = 0;
        uint32_t order = 0;          // among the step's points: ties keep manifold order
        ColliderProxy* a = nullptr;  // the side registered first
        ColliderProxy* b = nullptr;
        bool trigger = false;
        // Its enter has gone out; a pair ended before that reports no exit either.
        bool entered = false;
        int contactCount = 0;
        std::array<Contact, kMaxContacts> contacts;
    };
    // What a collision's callbacks tell besides the sides.
    struct Touch {
        Vector3 aVelocity, bVelocity;  // before the step
        int contactCount = 0;
        std::array<Contact, kMaxContacts> contacts;
    };

    void collect(const PhysicsScene& scene, btDispatcher& dispatcher);
    // The pair of two colliders, the one registered first as side a, in the step's order.
    Pair pairOf(ColliderProxy& a, ColliderProxy& b, bool trigger) const;
    void compare();
    Event eventFor(Event::Kind kind, const Pair& pair) const;
    Pair* tracked(uint64_t key);
    void deliverHeld(const std::vector<Event>& events);

    std::vector<Pair> current_;
    std::vector<Pair> found_;
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>> swept_;  // until the step's update
    // This step's callbacks, in the order they go out.
    std::vector<Event> exits_, enters_, stays_;
    std::vector<Touch> touches_;
    // The pair whose enter or stay is going out, and its exit if a hook ends it
    // meanwhile: both sides hear the enter before either hears the exit.
    uint64_t delivering_ = 0;
    std::vector<Event> heldExits_;
    Collision collision_;  // reused for every collision callback
};

}  // namespace kz::detail
