/*
 * Common ground for physics tests: a fixture that owns a world, builds objects with a single
 * collider each and steps time by hand, and a behaviour that turns physics callbacks into text. A
 * test places its colliders, records the objects it wants to hear from, steps, then compares the
 * lines that have come in. Recorders set up through the fixture append to one list, so the lines
 * of different objects stand in the order in which their callbacks ran.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace kz::test {

// Writes each physics callback it gets to a shared list as "Self.hook(Other)",
// and keeps the collisions and controller hits; `on` runs after each line.
class ContactRecorder : public Behaviour {
public:
    std::vector<std::string>* lines = nullptr;
    std::function<void(const std::string& hook, Collider& other)> on;
    std::vector<Collision> collisions;
    std::vector<ControllerHit> hits;

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(Collision& collision) override {
        // Kept before the line is written, so `on` finds this collision at the back of the list.
        collisions.push_back(collision);
        note("collide", *collision.collider);
    }
    void onControllerColliderHit(ControllerHit& hit) override {
        hits.push_back(hit);
        note("hit", *hit.collider);
    }

private:
    void note(const std::string& hook, Collider& other) {
        // Reading the other side's name also proves it is still alive.
        if (lines) lines->push_back(gameObject().name + "." + hook + "(" + other.gameObject().name + ")");
        if (on) on(hook, other);
    }
};

// A world with one fixed step per frame (frames of exactly 0.02 s), a fixed
// seed and the log captured.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() {
        resetGlobals();
        Random::InitState(7);
    }
    ~PhysicsTest() override {
        // Test lambdas may capture locals by reference, and those are gone once the test body
        // returns; without this, a callback sent while the world goes down would use them.
        for (ContactRecorder* r : world.findObjectsOfType<ContactRecorder>(true)) r->on = nullptr;
    }

    GameObject& object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject& go = world.createObject(name, parent);
        // World space, set after parenting: under a parent scaled by 2, (1, 0, 0) becomes the
        // local place (0.5, 0, 0).
        go.transform().setPosition(position);
        return go;
    }
    BoxCollider& box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false, Transform* parent = nullptr) {
        auto* c = object(name, position, parent).addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return *c;
    }
    SphereCollider& sphere(const std::string& name, const Vector3& position, float radius,
                           bool trigger = false, Transform* parent = nullptr) {
        auto* c = object(name, position, parent).addComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return *c;
    }
    ContactRecorder& record(GameObject& go) {
        auto* r = go.addComponent<ContactRecorder>();
        r->lines = &lines;
        return *r;
    }
    ContactRecorder& record(Component& c) { return record(c.gameObject()); }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) world.step(kStep);
    }
    // The callbacks since the last call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    // Declared before the world and so destroyed after it: the log capture and the list that
    // recorders point to outlive the components.
    LogCapture captured;
    std::vector<std::string> lines;
    World world;
};

}  // namespace kz::test
