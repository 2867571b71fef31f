#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "challenge/pie_ball/didu_game_ball.h"
#include "challenge/pie_ball/quest4_manager.h"
#include "platform/app/input_system.h"
#include "platform/app/player_input.h"
#include "platform/sim/sim_world.h"

// Pie-ball in the series' own scene, played the way a phone player plays it: one finger on the left half of
// the screen steers the on-screen stick towards the nearest pie, then into the blue goal.
namespace {

constexpr const char* kPlayer = "Quest4/Player";
// Where the finger goes down: inside the move zone of the left half, on a 1280 x 720 screen.
const kz::Vector2 kFingerRest{260.0f, 220.0f};
// The stick's base is 180 wide, so 90 pixels from where the finger went down is a full push.
constexpr float kFullPush = 90.0f;

kz::SimWorld series(uint64_t seed) {
    return kz::SimWorld::load("assets/scenes/series.json", seed);
}

// The stored quest is pie-ball when the series starts.
void enterPieBall(kz::SimWorld& w) {
    w.store().setInt("save", 4);
    w.step(2);
}

kz::InputSystem& input(kz::SimWorld& w) {
    return w.world().service<kz::InputSystem>();
}

// The nearest pie on the field, across the ground.
std::optional<kz::Vector3> nearestPie(kz::SimWorld& w, const kz::Vector3& from) {
    std::optional<kz::Vector3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (kz::GameObject* pie : w.world().findGameObjectsWithTag("pie")) {
        if (pie->destroyed() || !pie->activeInHierarchy()) continue;
        const kz::Vector3 at = pie->transform().position();
        const float d = kz::Vector3::Distance({at.x, 0, at.z}, {from.x, 0, from.z});
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
    return best;
}

// Moves the finger so that the stick points from the player to the target; the camera keeps looking down
// the field, so the stick's up is the field's +z.
void steer(kz::SimWorld& w, const std::optional<kz::Vector3>& target) {
    const kz::Vector3 here = w.find(kPlayer)->transform().position();
    kz::Vector2 push;
    if (target) {
        const kz::Vector2 towards{target->x - here.x, target->z - here.z};
        if (towards.magnitude() > 0.05f) push = towards.normalized() * kFullPush;
    }
    input(w).touchMove(0, kFingerRest + push);
}

}  // namespace

TEST(PieBallByTouch, TheStickMovesThePlayerAndLettingGoStopsIt) {
    kz::SimWorld w = series(3);
    enterPieBall(w);
    ASSERT_TRUE(w.active("Quest4/Canvas/Controls/MoveZone"));
    const kz::Vector3 start = w.find(kPlayer)->transform().position();
    input(w).touchDown(0, kFingerRest);
    w.step();
    input(w).touchMove(0, kFingerRest + kz::Vector2{0.0f, kFullPush});
    w.advance(1.0);
    const kz::PlayerInput& record = *w.find(kPlayer)->getComponent<kz::PlayerInput>();
    EXPECT_NEAR(record.move.y, 1.0f, 1e-3f);
    const kz::Vector3 moved = w.find(kPlayer)->transform().position();
    EXPECT_GT(moved.z - start.z, 1.0f) << "a forward push walks towards the blue goal";

    input(w).touchUp(0, kFingerRest + kz::Vector2{0.0f, kFullPush});
    w.step();
    EXPECT_EQ(record.move, kz::Vector2{});
}

// For any seed the player gets pies to the goal by touch alone, within the match's time.
TEST(PieBallByTouch, AFingerOnTheStickFetchesPiesAndScoresInTheBlueGoal) {
    for (uint64_t seed : {0u, 1u, 2u, 7u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        kz::SimWorld w = series(seed);
        enterPieBall(w);
        const DiduGameBall& hand = *w.find("Quest4/Player/Body")->getComponent<DiduGameBall>();
        const kz::Vector3 goal = w.find("Quest4/GoalOurs")->transform().position();
        input(w).touchDown(0, kFingerRest);
        w.step();

        int goals = 0;
        bool carrying = false;
        w.advanceUntil(85.0, [&] {
            if (carrying && !hand.isgive) ++goals;
            carrying = hand.isgive;
            steer(w, carrying ? std::optional<kz::Vector3>(goal)
                              : nearestPie(w, w.find(kPlayer)->transform().position()));
            return goals > 0;
        });
        EXPECT_GE(goals, 1);
        EXPECT_GE(Quest4Manager::instance->score1, goals);
        input(w).touchUp(0, kFingerRest);
    }
}
