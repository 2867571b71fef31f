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

// Moves its capsule every frame the way the game's controllers do: walking
// speed along `direction`, gravity while airborne, a small push down on the ground.
class Walker : public Behaviour {
public:
    CharacterController* capsule = nullptr;
    Vector3 direction;
    float speed = 4.0f;
    float vertical = 0.0f;
    std::vector<bool> grounded;  // after each frame's move

    void update() override {
        const float dt = Time::deltaTime();
        if (capsule->isGrounded() && vertical < 0.0f) vertical = -2.0f;
        vertical -= 15.0f * dt;
        capsule->Move(direction * (speed * dt) + Vector3(0, vertical * dt, 0));
        grounded.push_back(capsule->isGrounded());
    }
};

class Controllers : public PhysicsTest {
protected:
    // A floor whose top is at y = 0, from x = -20 to `edge`.
    void floor(float edge = 20.0f) { box("Floor", {(edge - 20.0f) * 0.5f, -0.5f, 0}, {edge + 20.0f, 1, 40}); }

    // A player whose 2-high capsule stands with its feet at `feet`.
    Walker& player(const Vector3& feet, const Vector3& direction = Vector3::zero()) {
        GameObject& go = object("Player", feet + Vector3(0, 1.0f, 0));
        go.setTag("Player");
        auto* walker = go.addComponent<Walker>();
        walker->capsule = go.addComponent<CharacterController>();
        walker->direction = direction;
        return *walker;
    }

    static int countFrom(const std::vector<bool>& flags, size_t from, bool value) {
        return static_cast<int>(std::count(flags.begin() + static_cast<long>(from), flags.end(), value));
    }
};

TEST_F(Controllers, WalkedIntoAWallItSlidesAlongAndStaysGrounded) {
    floor();
    box("Wall", {2, 1.5f, 0}, {1, 3, 40});  // its face at x = 1.5
    Walker& walker = player({0, 0.1f, 0}, Vector3(1, 0, 1).normalized());
    ContactRecorder& hits = record(walker);
    steps(150);
    const Vector3 p = walker.transform().position();
    // Against the face: radius 0.5 and the skin of 0.08 away from it.
    EXPECT_NEAR(p.x, 1.5f - 0.5f - 0.08f, 0.02f);
    // Along the wall at the walk's z speed, 4 / sqrt(2), most of the three seconds.
    EXPECT_GT(p.z, 7.5f);
    EXPECT_NEAR(p.y, 1.0f + 0.08f, 0.02f);
    EXPECT_EQ(countFrom(walker.grounded, 10, false), 0);

    const auto wallHit = std::find_if(hits.hits.begin(), hits.hits.end(), [](const ControllerHit& h) {
        return h.gameObject() && h.gameObject()->name == "Wall";
    });
    ASSERT_NE(wallHit, hits.hits.end());
    EXPECT_NEAR(wallHit->normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wallHit->point.x, 1.5f, 1e-3f);
    EXPECT_EQ(wallHit->controller.get(), walker.capsule);
    EXPECT_GT(wallHit->moveDirection.x, 0.5f);
    // One call per collider per move: the floor and the wall, each frame.
    take();
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Player.hit(Wall)", "Player.hit(Floor)"));
}

TEST_F(Controllers, WalkedOffALedgeItFallsAndLands) {
    floor(1.0f);
    box("Pit", {10, -3.5f, 0}, {40, 1, 40});  // its top at y = -3
    Walker& walker = player({0, 0.08f, 0}, {1, 0, 0});
    steps(10);
    EXPECT_EQ(countFrom(walker.grounded, 2, false), 0);
    steps(100);
    const auto firstAir = std::find(walker.grounded.begin() + 2, walker.grounded.end(), false);
    ASSERT_NE(firstAir, walker.grounded.end());
    const auto landed = std::find(firstAir, walker.grounded.end(), true);
    ASSERT_NE(landed, walker.grounded.end());
    // Off the edge once the capsule's rounded foot slid past x = 1, about 0.35 s into the walk.
    EXPECT_NEAR(static_cast<float>(firstAir - walker.grounded.begin()) * kStep, 0.35f, 0.1f);
    EXPECT_EQ(countFrom(walker.grounded, static_cast<size_t>(landed - walker.grounded.begin()), false), 0);
    EXPECT_NEAR(walker.transform().position().y, -3.0f + 1.0f + 0.08f, 0.02f);
}

struct StepCase {
    float height;
    bool climbed;
};

class Steps : public Controllers, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, AreClimbedUpToTheStepOffset) {
    floor();
    const float h = GetParam().height;
    box("Step", {7, h * 0.5f, 0}, {10, h, 40});  // from x = 2 on
    Walker& walker = player({0, 0.08f, 0}, {1, 0, 0});
    steps(100);
    const Vector3 p = walker.transform().position();
    if (GetParam().climbed) {
        EXPECT_GT(p.x, 5.0f);
        EXPECT_NEAR(p.y, h + 1.08f, 0.02f);
    } else {
        EXPECT_LT(p.x, 2.0f);
        EXPECT_NEAR(p.y, 1.08f, 0.02f);
    }
    EXPECT_TRUE(walker.capsule->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Table, Steps,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.6f, false},
                                           StepCase{1.5f, false}));

struct SlopeCase {
    float degrees;
    bool climbed;
};

class Slopes : public Controllers, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, SteeperThanTheLimitAreWalls) {
    floor();
    // A ramp whose top rises along +x from x = 1 at floor height.
    const Quaternion turn = Quaternion::Euler(0, 0, GetParam().degrees);
    box("Ramp", Vector3(1, 0, 0) - turn * Vector3(-5, 0.5f, 0), {10, 1, 40}).transform().setRotation(turn);
    Walker& walker = player({-1, 0.08f, 0}, {1, 0, 0});
    steps(100);
    const Vector3 p = walker.transform().position();
    if (GetParam().climbed) {
        EXPECT_GT(p.y, 2.0f);
        EXPECT_TRUE(walker.capsule->isGrounded());
    } else {
        EXPECT_LT(p.x, 1.5f);
        EXPECT_LT(p.y, 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Slopes,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{70, false}));

TEST_F(Controllers, VelocityIsTheLastMovesDisplacementOverItsTime) {
    floor();
    box("Wall", {3, 1.5f, 0}, {1, 3, 40});
    Walker& walker = player({0, 0.08f, 0}, {1, 0, 0});
    steps(5);
    EXPECT_NEAR(walker.capsule->velocity().x, 4.0f, 1e-3f);
    EXPECT_NEAR(walker.capsule->velocity().y, 0.0f, 1e-3f);
    steps(60);
    // Pressed against the wall: it does not move.
    EXPECT_NEAR(walker.capsule->velocity().x, 0.0f, 1e-3f);
    EXPECT_TRUE(any(walker.capsule->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(any(walker.capsule->collisionFlags(), CollisionFlags::Below));
}

TEST_F(Controllers, ACeilingStopsARise) {
    box("Ceiling", {0, 3, 0}, {10, 1, 10});  // its underside at y = 2.5
    GameObject& go = object("Player", {0, 1, 0});
    auto* capsule = go.addComponent<CharacterController>();
    steps(1);
    EXPECT_EQ(capsule->Move({0, 1, 0}), CollisionFlags::Above);
    EXPECT_NEAR(go.transform().position().y, 2.5f - 1.0f - 0.08f, 1e-3f);
    EXPECT_FALSE(capsule->isGrounded());
}

TEST_F(Controllers, TinyMovesAreSkippedAndDisabledControllersDoNotMove) {
    floor();
    Walker& walker = player({0, 0.08f, 0});
    steps(5);
    ASSERT_TRUE(walker.capsule->isGrounded());
    const Vector3 before = walker.transform().position();
    walker.setEnabled(false);
    walker.capsule->Move({0.0005f, 0, 0});
    EXPECT_EQ(walker.transform().position(), before);
    EXPECT_TRUE(walker.capsule->isGrounded());
    EXPECT_EQ(walker.capsule->velocity(), Vector3::zero());
    walker.capsule->setEnabled(false);
    EXPECT_EQ(walker.capsule->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(walker.transform().position(), before);
}

TEST_F(Controllers, TeleportMovesTheCapsuleForQueriesAtOnce) {
    floor();
    Walker& walker = player({0, 0.08f, 0});
    walker.setEnabled(false);
    steps(1);
    walker.capsule->teleport({5, 1.08f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), walker.capsule);
    EXPECT_NEAR(hit.point.y, 2.08f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 9.0f));
    // Bounds follow as well: their bottom is the capsule's lowest point.
    EXPECT_NEAR(walker.capsule->bounds().min().y, 0.08f, 1e-4f);
    EXPECT_NEAR(walker.capsule->bounds().center.x, 5.0f, 1e-4f);
}

TEST_F(Controllers, PassesThroughTriggersAndSetsThemOff) {
    floor();
    record(box("Gate", {3, 1, 0}, {1, 2, 4}, true));
    Walker& walker = player({0, 0.08f, 0}, {1, 0, 0});
    steps(75);
    EXPECT_GT(walker.transform().position().x, 5.0f);
    const auto lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Gate.enter(Player)"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Gate.exit(Player)"), 1);
}

TEST_F(Controllers, IgnoreTheCollidersOfTheirOwnObject) {
    floor();
    Walker& walker = player({0, 0.08f, 0}, {1, 0, 0});
    // A solid hand held out in front, and a trigger around the body (the game's "Player1").
    box("Hand", {0.8f, 1, 0}, {0.3f, 0.3f, 0.3f}, false, &walker.transform());
    record(sphere("Aura", {0, 1, 0}, 0.8f, true, &walker.transform()));
    steps(25);
    EXPECT_NEAR(walker.transform().position().x, 4.0f * 25 * kStep, 1e-3f);
    // Not even its parts meet each other.
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Controllers, AreLiftedOutOfWhatTheyWereLeftInside) {
    floor();
    Walker& walker = player({0, 0.08f, 0});
    steps(2);
    // A crate dropped so that it overlaps the capsule's side by 0.2.
    box("Crate", {0.8f, 1, 0}, {1, 1, 1});
    steps(2);
    EXPECT_NEAR(walker.transform().position().x, -0.2f, 0.01f);
}

}  // namespace
}  // namespace kz
