/*
 * Runs rigid bodies through fixed steps of 0.02 s and compares velocity, position and contacts
 * with values worked out by hand. Tests set a body up, push it or move its transform, step, and
 * then read the outcome, since forces and transform changes take effect in the step that follows.
 * The ball helper supplies the usual body, often without gravity so that a push is the sole cause
 * of motion. Later tests cover how bodies combine with child colliders, contacts and the enabled
 * state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

using test::ContactRecorder;
using test::PhysicsTest;
using ::testing::IsEmpty;

class Bodies : public PhysicsTest {
protected:
    // Collider and body sit on the same object, and the body is returned because the object, its
    // transform and its collider can be reached from it. Every ball is called "Ball", which the
    // tests of logged messages rely on.
    Rigidbody& ball(const Vector3& position, float mass = 1.0f, bool gravity = true) {
        SphereCollider& s = sphere("Ball", position, 0.5f);
        auto* rb = s.gameObject().addComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return *rb;
    }
};

struct ForceCase {
    const char* name;
    ForceMode mode;
    float force;
    float mass;
    float velocity;  // after one 0.02 s step
};

// Takes the ball helper from Bodies and one table row per test from WithParamInterface.
class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheirRule) {
    const ForceCase& c = GetParam();
    Rigidbody& rb = ball({0, 0, 0}, c.mass, false);
    rb.AddForce({c.force, 0, 0}, c.mode);
    steps(1);
    // Force gives force * 0.02 / mass: 10 * 0.02 / 2 = 0.1 for the heavy ball. Acceleration leaves
    // the mass out, giving 0.2. Impulse divides by the mass but not by time, 1 / 2 = 0.5, and
    // VelocityChange adds its 3 as it is.
    EXPECT_NEAR(rb.velocity().x, c.velocity, 1e-6f);
    EXPECT_EQ(rb.velocity().y, 0.0f);
    // A push acts once.
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.velocity, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10, 1, 0.2f},
                                           ForceCase{"ForceOnHeavy", ForceMode::Force, 10, 2, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10, 2, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 1, 2, 0.5f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 3, 5,
                                                     3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, ForceAddedBeforeTheFirstStepIsKept) {
    Rigidbody& rb = ball({0, 0, 0}, 1, false);
    // Both calls come before the body has been through any step, and neither may be lost when the
    // simulation takes it over.
    rb.setVelocity({0, 0, 1});
    rb.AddForce({10, 0, 0});
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 0.2f, 1e-6f);
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-6f);
    EXPECT_NEAR(rb.transform().position().z, 0.02f, 1e-6f);
}

TEST_F(Bodies, FallUnderGravity) {
    Rigidbody& rb = ball({0, 10, 0});
    // 50 steps of 0.02 s make one second, hence a speed of 9.81.
    steps(50);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // Each step moves by the velocity after it: 9.81 * 0.02^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(rb.transform().position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
}

TEST_F(Bodies, KinematicBodyHoldsStillUntilSwitchedOffThenFalls) {
    Rigidbody& rb = ball({0, 5, 0});
    rb.isKinematic = true;
    // Dropped, not stored: kept until the switch, this force would add 100 * 0.02 = 2 to the
    // upward speed checked after it.
    rb.AddForce({0, 100, 0});
    steps(10);
    EXPECT_EQ(rb.transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(rb.velocity(), Vector3::zero());
    rb.isKinematic = false;
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.02f, 1e-5f);
    // 31 falling steps in total drop the ball by about 9.81 * 0.0004 * 496 = 1.95, to roughly y =
    // 3.05.
    steps(30);
    EXPECT_LT(rb.transform().position().y, 4.0f);
}

TEST_F(Bodies, KinematicBodyMovedByItsTransformPushesADynamicOne) {
    Rigidbody& pusher = ball({-2, 0, 0}, 1, false);
    pusher.isKinematic = true;
    SphereCollider& target = sphere("Target", {0, 0, 0}, 0.5f);
    auto* rb = target.gameObject().addComponent<Rigidbody>();
    rb->useGravity = false;
    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.05 bring the pusher from x = -2 to 0. Contact starts when the centres are
        // 1 apart, with the pusher at -1, so the target has to give way by about 1; the check asks
        // for half of that.
        pusher.transform().Translate({0.05f, 0, 0});
        steps(1);
    }
    EXPECT_GT(rb->transform().position().x, 0.5f);
}

TEST_F(Bodies, LandOnStaticGroundAndReportTheContactToBothSides) {
    ContactRecorder& ground = record(box("Ground", {0, -0.5f, 0}, {10, 1, 10}));
    Rigidbody& rb = ball({0, 2, 0});
    ContactRecorder& self = record(rb);
    // Three seconds, enough to fall the 1.5 units to the ground and settle.
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);

    // Resting on the ground for the remaining steps adds no further entries. The size is asserted
    // because the next line indexes the list.
    ASSERT_EQ(self.collisions.size(), 1u);
    const Collision& hit = self.collisions[0];
    EXPECT_EQ(hit.gameObject(), &ground.gameObject());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_EQ(hit.contacts[0].thisCollider.get(), rb.gameObject().getComponent<Collider>());
    EXPECT_LT(hit.relativeVelocity.y, -5.0f);  // it came down at about 6 units a second

    ASSERT_EQ(ground.collisions.size(), 1u);
    // The ground's report mirrors the ball's: it names the ball's body, and both the normal and
    // the relative velocity have the opposite sign.
    EXPECT_EQ(ground.collisions[0].rigidbody(), &rb);
    EXPECT_NEAR(ground.collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_GT(ground.collisions[0].relativeVelocity.y, 5.0f);
}

TEST_F(Bodies, ChildCollidersMakeTheBodysShape) {
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = object("Crate", {0, 3, 0});
    auto* rb = crate.addComponent<Rigidbody>();
    // Keeps the leg straight below the origin, which the expected height depends on: 1 for the
    // offset plus 0.25 for half the leg.
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    // A leg hanging 1 below the body's origin: the body comes to rest 1.25 up.
    box("Leg", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, false, &crate.transform());
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.02f);
    EXPECT_NEAR(world.find("Crate/Leg")->transform().position().y, 0.25f, 0.02f);
}

TEST_F(Bodies, ConstraintsAndDragShapeTheMotion) {
    Rigidbody& rb = ball({0, 0, 0}, 1, false);
    rb.constraints = RigidbodyConstraints::FreezePositionX;
    rb.drag = 5.0f;
    rb.AddForce({1, 0, 1}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_EQ(rb.velocity().x, 0.0f);
    // Drag takes its share of the speed in the same step as the push: 1 - 5 * 0.02 = 0.9. The x
    // part of the push is lost to the frozen axis.
    EXPECT_NEAR(rb.velocity().z, 1.0f - 5.0f * 0.02f, 1e-6f);
    EXPECT_EQ(rb.transform().position().x, 0.0f);
}

TEST_F(Bodies, PushAtAPointAlsoTurnsTheBody) {
    Rigidbody& rb = ball({0, 0, 0}, 1, false);
    // Turned off so that the spin comes from the push alone.
    rb.angularDrag = 0.0f;
    rb.AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-5f);
    // The cross product of (1, 0, 0) and (0, 0, 1) is (0, -1, 0).
    EXPECT_LT(rb.angularVelocity().y, -0.1f);
    EXPECT_NEAR(rb.angularVelocity().x, 0.0f, 1e-6f);
}

TEST_F(Bodies, MovingADynamicBodysTransformTeleportsItKeepingItsVelocity) {
    Rigidbody& rb = ball({0, 0, 0}, 1, false);
    rb.setVelocity({1, 0, 0});
    steps(1);
    // Taken as a jump, not as motion. Read as motion, 10 units in 0.02 s would give a speed of
    // about 500; instead the ball keeps its 1 and ends at 10 + 0.02.
    rb.transform().setPosition({10, 0, 0});
    steps(1);
    EXPECT_NEAR(rb.transform().position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-6f);
}

TEST_F(Bodies, ADisabledBodyLeavesItsColliderWhereItIsAndKeepsItsVelocity) {
    Rigidbody& rb = ball({0, 5, 0});
    steps(10);
    const Vector3 velocity = rb.velocity();
    rb.setEnabled(false);
    const float y = rb.transform().position().y;
    steps(10);
    EXPECT_EQ(rb.transform().position().y, y);
    EXPECT_EQ(rb.velocity(), velocity);
    RaycastHit hit;
    // The collider is still found, half a unit above the centre, but the hit names no body while
    // that body is disabled.
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(Bodies, APartDisabledLeavesTheBodysShapeAndComesBackWhenEnabled) {
    GameObject& crate = object("Crate", {0, 0, 0});
    // Kinematic, so the crate stays in place under the ray while steps are run.
    crate.addComponent<Rigidbody>()->isKinematic = true;
    BoxCollider& lid = box("Lid", {0, 1, 0}, {1, 0.2f, 1}, false, &crate.transform());
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), &lid);
    lid.setEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    lid.setEnabled(true);
    steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // The enabled part belongs to the crate's body again and has not turned into a loose collider.
    EXPECT_EQ(hit.rigidbody(), crate.getComponent<Rigidbody>());
}

TEST_F(Bodies, GravityIsASettingOfTheWorld) {
    Rigidbody& rb = ball({0, 0, 0});
    Physics::setGravity({0, 0, -1});
    EXPECT_EQ(Physics::gravity(), Vector3(0, 0, -1));
    steps(1);
    EXPECT_NEAR(rb.velocity().z, -0.02f, 1e-6f);
    // The set vector replaces the default gravity; nothing of the downward pull remains.
    EXPECT_EQ(rb.velocity().y, 0.0f);
}

TEST_F(Bodies, BadValuesAreRefusedWithTheObjectNamed) {
    Rigidbody& rb = ball({0, 0, 0}, 1, false);
    rb.AddForce({std::nanf(""), 0, 0});
    // A refused call leaves the velocity as it was, here zero, and logs a message that begins with
    // the object's name.
    rb.setVelocity({Mathf::Infinity, 0, 0});
    steps(1);
    EXPECT_EQ(rb.velocity(), Vector3::zero());
    EXPECT_TRUE(captured.contains("\"Ball\": Rigidbody.AddForce needs finite values"));
    EXPECT_TRUE(captured.contains("\"Ball\": Rigidbody velocity must be finite"));
    // A plain field accepts the value silently, so the complaint is expected from the step that
    // follows.
    rb.mass = 0.0f;
    steps(1);
    EXPECT_TRUE(captured.contains("\"Ball\": Rigidbody.mass: 0 is not a finite mass above 0"));
}

}  // namespace
}  // namespace kz
