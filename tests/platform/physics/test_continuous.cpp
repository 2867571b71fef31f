#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

using test::ContactRecorder;
using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;
using Mode = CollisionDetectionMode;

constexpr float kPieSpeed = 40.0f;  // 0.8 m a step at 50 steps a second
constexpr float kPieRadius = 0.1f;

// Pies thrown along +x at 40 m/s from x = -3, with no gravity. Seen at each
// step, a pie is at -3, -2.2, -1.4, -0.6, 0.2, ...: never inside anything
// thinner than 0.3 m at x = 0.
class Continuous : public PhysicsTest {
protected:
    SphereCollider& pie(Mode mode, bool trigger = false, const Vector3& at = {-3, 0, 0},
                        const Vector3& velocity = {kPieSpeed, 0, 0}) {
        SphereCollider& s = sphere("Pie", at, kPieRadius, trigger);
        auto* rb = s.gameObject().addComponent<Rigidbody>();
        rb->useGravity = false;
        rb->collisionDetectionMode = mode;
        rb->setVelocity(velocity);
        return s;
    }
    // A 0.1 m thick slab across the pie's path.
    BoxCollider& slab(const std::string& name, float x, bool trigger) {
        return box(name, {x, 0, 0}, {0.1f, 4, 4}, trigger);
    }
};

struct CrossingCase {
    const char* name;
    Mode mode;
    bool pieIsTrigger;
    bool slabIsTrigger;
    std::vector<Lines> expected;  // the callbacks of the steps after the first three
};

class ThinSlabs : public Continuous, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(ThinSlabs, ACrossingIsOneEnterAndOneExit) {
    const CrossingCase& c = GetParam();
    record(slab("Slab", 0.0f, c.slabIsTrigger));
    record(pie(c.mode, c.pieIsTrigger));
    steps(3);
    ASSERT_THAT(take(), IsEmpty());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        steps(1);
        EXPECT_EQ(take(), c.expected[i]) << c.name << ", step " << i + 4;
    }
}

const Lines kNone;
const Lines kEnter{"Slab.enter(Pie)", "Pie.enter(Slab)"};
const Lines kExit{"Slab.exit(Pie)", "Pie.exit(Slab)"};

INSTANTIATE_TEST_SUITE_P(
    Table, ThinSlabs,
    ::testing::Values(
        CrossingCase{"discrete pie skips a trigger", Mode::Discrete, false, true, {kNone, kNone, kNone}},
        CrossingCase{
            "continuous pie crosses a trigger", Mode::Continuous, false, true, {kEnter, kExit, kNone}},
        CrossingCase{
            "continuous trigger pie crosses a trigger", Mode::Continuous, true, true, {kEnter, kExit, kNone}},
        CrossingCase{
            "continuous trigger pie crosses a wall", Mode::Continuous, true, false, {kEnter, kExit, kNone}}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A thin wall of level geometry at x = 0: a box, or a mesh quad, which Bullet casts against triangle by
// triangle.
class ThinWalls : public Continuous, public ::testing::WithParamInterface<const char*> {
protected:
    void wall() {
        if (GetParam() == std::string("box")) {
            record(slab("Wall", 0.0f, false));
            return;
        }
        auto* mesh = object("Wall", {0, 0, 0}).addComponent<MeshCollider>();
        mesh->mesh.vertices = {{0, -2, -2}, {0, 2, -2}, {0, 2, 2}, {0, -2, 2}};
        mesh->mesh.triangles = {0, 1, 2, 0, 2, 3};
        record(*mesh);
    }
};

INSTANTIATE_TEST_SUITE_P(Shapes, ThinWalls, ::testing::Values("box", "mesh"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(ThinWalls, StopAContinuousPieBeforeTheTriggersBehindThem) {
    wall();
    record(slab("Behind", 0.5f, true));
    SphereCollider& thrown = pie(Mode::Continuous);
    record(thrown);
    steps(10);
    EXPECT_THAT(take(), ElementsAre("Wall.collide(Pie)", "Pie.collide(Wall)"));
    const float face = GetParam() == std::string("box") ? -0.05f : 0.0f;
    // Resting against the near face.
    EXPECT_NEAR(thrown.transform().position().x, face - kPieRadius, 0.02f);
    EXPECT_LT(thrown.attachedRigidbody()->velocity().x, 0.5f);
}

TEST_F(Continuous, ADiscretePieGoesThroughTheThinWall) {
    record(slab("Wall", 0.0f, false));
    SphereCollider& thrown = pie(Mode::Discrete);
    steps(10);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_GT(thrown.transform().position().x, 4.0f);
}

TEST_F(Continuous, TheSweepKeepsToTheLayerMatrix) {
    constexpr int kPies = 8, kPlayer = 9;
    // Each slab lies where only the sweep can find the pie.
    BoxCollider& player = slab("Player", -0.3f, true);
    player.gameObject().layer = kPlayer;
    record(player);
    BoxCollider& shield = slab("Shield", 0.0f, false);
    shield.gameObject().layer = kPlayer;
    record(slab("Target", 0.6f, true));
    SphereCollider& thrown = pie(Mode::Continuous);
    thrown.gameObject().layer = kPies;
    record(thrown);
    Physics::IgnoreLayerCollision(kPies, kPlayer);
    steps(6);
    // Through the player and its shield, and across the target.
    EXPECT_THAT(take(), ElementsAre("Target.enter(Pie)", "Pie.enter(Target)", "Target.exit(Pie)",
                                    "Pie.exit(Target)"));
    EXPECT_GT(thrown.transform().position().x, 1.5f);
}

TEST_F(Continuous, APieDestroyedOnItsFirstEnterIsSafe) {
    // Both crossed in the same step.
    record(slab("Slab", 0.0f, true));
    record(slab("Next", 0.1f, true));
    SphereCollider& thrown = pie(Mode::Continuous);
    ContactRecorder& recorder = record(thrown);
    recorder.on = [&](const std::string& hook, Collider&) {
        if (hook == "enter") Destroy(&thrown.gameObject());
    };
    const size_t before = world.objectCount();
    steps(4);
    // The step's enters all go out (the pie goes at the end of the frame); then
    // the slabs hear their exits, and the pie, being destroyed, hears nothing more.
    EXPECT_THAT(take(), ElementsAre("Slab.enter(Pie)", "Pie.enter(Slab)", "Next.enter(Pie)",
                                    "Pie.enter(Next)", "Slab.exit(Pie)", "Next.exit(Pie)"));
    EXPECT_EQ(world.objectCount(), before - 1);
    steps(3);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Continuous, APieSlidingFastAlongTheGroundIsNotHeldBack) {
    box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    float travelled[2];
    for (Mode mode : {Mode::Discrete, Mode::Continuous}) {
        SphereCollider& thrown =
            pie(mode, false, {-20, kPieRadius, static_cast<float>(mode) * 5.0f}, {kPieSpeed * 0.5f, 0, 0});
        thrown.gameObject().getComponent<Rigidbody>()->useGravity = true;
        steps(20);
        travelled[static_cast<int>(mode)] = thrown.transform().position().x + 20.0f;
    }
    EXPECT_GT(travelled[0], 5.0f);
    EXPECT_NEAR(travelled[1], travelled[0], 0.1f);
}

}  // namespace
}  // namespace kz
