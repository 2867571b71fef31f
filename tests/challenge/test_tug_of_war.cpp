#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "challenge/tug_of_war/kanat_game.h"
#include "challenge_test.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kQuest = "TugOfWar";
constexpr const char* kFailPanel = "TugOfWar/FailPanel";
constexpr int kBlocks = 6;

KanatGame& kanat(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<KanatGame>();
}

kz::SimWorld load(uint64_t seed = 1) {
    return fixture("tug_of_war.json", seed);
}

// Stores the difficulty (none when empty) and lets the series manager activate the quest.
void enter(kz::SimWorld& w, std::optional<int> sl = {}) {
    if (sl) w.store().setInt("sl", *sl);
    w.step(2);
    ASSERT_TRUE(kanat(w).isActiveAndEnabled());
}

void pull(kz::SimWorld& w) {
    call(w, "TugOfWar/Field/Canvas/Pull", "Button.Press");
}

void setGreen(kz::SimWorld& w, bool green) {
    call(w, kQuest, "KanatGame.kanatBoolChange", kz::Value(green));
}

int plays(const kz::SimWorld& w, const char* sound) {
    return w.find(std::string("TugOfWar/Field/") + sound)->getComponent<kz::AudioSource>()->playCount();
}

float ropeX(const kz::SimWorld& w) {
    return w.find("TugOfWar/Field/Rope")->transform().localPosition().x;
}

std::vector<int> litBlocks(const kz::SimWorld& w) {
    std::vector<int> lit;
    for (int i = 0; i < kBlocks; ++i)
        if (w.active("TugOfWar/Field/Row/Lit" + std::to_string(i))) lit.push_back(i);
    return lit;
}

int hintsShown(const kz::SimWorld& w) {
    int shown = 0;
    for (int i = 0; i < 3; ++i) shown += w.active("TugOfWar/Field/Canvas/Hint" + std::to_string(i)) ? 1 : 0;
    return shown;
}

// Stops the marker's sweep and puts it at `x` along the row, then lets the physics see it there.
void putMarker(kz::SimWorld& w, float x) {
    kz::GameObject* marker = w.find("TugOfWar/Field/Row/Marker");
    marker->getComponent<kz::Animator>()->setEnabled(false);
    marker->transform().setLocalPosition({x, 0.0f, 0.0f});
    w.step(3);
}

float blockX(const kz::SimWorld& w, int block) {
    return w.find("TugOfWar/Field/Row/Lit" + std::to_string(block))->transform().localPosition().x;
}

TEST(TugPulls, AGoodPullIsScaledByDifficultyABadOneIsOneUnit) {
    struct Case {
        std::optional<int> sl;
        float factor;  // the player's pull in units, with the scene's 2.5 kept for levels 3 and 4
    };
    for (const Case c : {Case{{}, 1.6f}, Case{0, 1.6f}, Case{1, 1.4f}, Case{2, 1.2f}, Case{3, 2.5f}}) {
        kz::SimWorld w = load();
        kanat(w).indexSL = 2.5f;
        kanat(w).startIndex = 0.5f;
        kanat(w).strong = 0.0f;
        enter(w, c.sl);
        SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("none")));
        EXPECT_FLOAT_EQ(kanat(w).indexSL, c.factor);

        setGreen(w, true);
        pull(w);
        EXPECT_FLOAT_EQ(kanat(w).x, -c.factor * 0.5f);
        EXPECT_EQ(plays(w, "OkSound"), 1);
        EXPECT_EQ(hintsShown(w), 1);

        setGreen(w, false);
        pull(w);
        EXPECT_FLOAT_EQ(kanat(w).x, -c.factor * 0.5f + 0.5f);
        EXPECT_EQ(plays(w, "CancelSound"), 1);
        EXPECT_EQ(plays(w, "OkSound"), 1);
    }
}

// Either side stops adding once the pull is past 3 its way; the test comes before the change, so one step
// may cross the limit.
TEST(TugPulls, ThePullLimitsAreTestedBeforeTheChange) {
    struct Case {
        float x;
        bool green;
        float expected;
    };
    for (const Case c : {Case{3.2f, false, 3.2f}, Case{3.2f, true, 1.6f}, Case{2.9f, false, 3.9f},
                         Case{3.0f, false, 3.0f}, Case{-3.2f, true, -3.2f}, Case{-3.2f, false, -2.2f},
                         Case{-2.9f, true, -4.5f}, Case{-3.0f, true, -3.0f}}) {
        kz::SimWorld w = load();
        kanat(w).strong = 0.0f;
        enter(w, 0);
        kanat(w).x = c.x;
        setGreen(w, c.green);
        pull(w);
        EXPECT_FLOAT_EQ(kanat(w).x, c.expected) << "x " << c.x << (c.green ? " good" : " bad");
    }
}

TEST(TugPulls, TheBotsPullEveryFifthOfASecondUpToTheLimit) {
    kz::SimWorld w = load();
    kanat(w).x = 2.75f;
    enter(w);
    // strong 0.1 of a unit of 1 each tick: 2.85, 2.95, 3.05, then no more.
    const std::vector<float> expected = {2.85f, 2.95f, 3.05f, 3.05f, 3.05f};
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        w.advance(0.2);
        EXPECT_NEAR(kanat(w).x, expected[tick], 1e-5f) << "tick " << tick + 1;
    }
    // A good pull still lowers it.
    setGreen(w, true);
    pull(w);
    EXPECT_NEAR(kanat(w).x, 3.05f - 1.6f, 1e-5f);
}

TEST(TugBlocks, OneGreenBlockIsLitAtATimeAndItChangesEveryTwoAndAHalfSeconds) {
    kz::SimWorld w = load();
    enter(w);
    std::set<int> seen;
    for (int period = 0; period < 12; ++period) {
        const std::vector<int> lit = litBlocks(w);
        ASSERT_EQ(lit.size(), 1u) << "period " << period;
        // Unchanged through the period.
        w.advance(2.4);
        EXPECT_EQ(litBlocks(w), lit) << "period " << period;
        w.advance(0.1);
        seen.insert(lit.front());
    }
    EXPECT_GT(seen.size(), 2u) << "drawn at random";
}

TEST(TugMarker, TheLastBlockTouchedDecidesAndTwoTapsOnGreenAreTwoGoodPulls) {
    kz::SimWorld w = load();
    kanat(w).strong = 0.0f;
    enter(w);
    const int lit = litBlocks(w).front();
    putMarker(w, blockX(w, lit));
    EXPECT_TRUE(kanat(w).isgreen);
    pull(w);
    pull(w);
    EXPECT_FLOAT_EQ(kanat(w).x, -3.2f);
    EXPECT_EQ(plays(w, "OkSound"), 2);

    // Off the light but still within its red cell: no block entered, so still green.
    putMarker(w, blockX(w, lit) + 0.23f);
    EXPECT_TRUE(kanat(w).isgreen);
    // Into the next cell.
    putMarker(w, blockX(w, lit) + (lit + 1 < kBlocks ? 0.5f : -0.5f) * 1.0f);
    EXPECT_FALSE(kanat(w).isgreen);
}

TEST(TugMarker, TheSweepCrossesGreenAndRed) {
    kz::SimWorld w = load();
    enter(w);
    bool green = false, red = false;
    for (int frame = 0; frame < 240; ++frame) {
        w.step();
        green = green || kanat(w).isgreen;
        red = red || (green && !kanat(w).isgreen);
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
}

TEST(TugRope, DriftsBySpeedTimesThePullEachFrameAndHoldsWhilePaused) {
    kz::SimWorld w = load();
    kanat(w).strong = 0.0f;
    kanat(w).x = 2.0f;
    enter(w);
    const float before = ropeX(w);
    w.step(10);
    EXPECT_NEAR(ropeX(w) - before, 10 * 0.002f * 2.0f, 1e-5f);

    kz::Time::setTimeScale(0.0f);
    const float paused = ropeX(w);
    pull(w);  // A bad pull while paused still counts, but the rope holds
    w.step(60);
    EXPECT_EQ(ropeX(w), paused);
    kz::Time::setTimeScale(1.0f);
    w.step();
    EXPECT_NEAR(ropeX(w) - paused, 0.002f * 3.0f, 1e-5f);
}

TEST(TugOutcome, PullingTheBotsOverWinsAndTheRopeDriftingBackCannotLoseIt) {
    kz::SimWorld w = load();
    enter(w, 2);
    // The marker off the row, so that the green a scene event set stays.
    putMarker(w, -3.0f);
    setGreen(w, true);
    for (int i = 0; i < 100 && !w.active("WinPanel"); ++i) {
        pull(w);
        w.advance(0.2);
    }
    ASSERT_TRUE(w.active("WinPanel"));
    EXPECT_EQ(text(w, "WinPanel/Players"), "16");
    EXPECT_EQ(text(w, "WinPanel/Quest"), "1");
    EXPECT_LT(ropeX(w), -2.4f) << "the bots' end is in the pit";

    // The player stops pulling; the bots pull the rope all the way back, the player's end into the pit.
    w.advance(35.0);
    EXPECT_GT(ropeX(w), 2.6f) << "the player's end is in the pit";
    EXPECT_FALSE(w.active(kFailPanel));
    EXPECT_EQ(w.store().getInt("hp", 3), 3);
    EXPECT_TRUE(w.active("WinPanel"));
}

TEST(TugOutcome, TheBotsPullThePlayerOverAndItIsLost) {
    kz::SimWorld w = load();
    enter(w);
    for (int i = 0; i < 300 && !w.active(kFailPanel); ++i) w.advance(0.1);
    ASSERT_TRUE(w.active(kFailPanel));
    EXPECT_GT(ropeX(w), 2.4f) << "the player's end is in the pit";
    EXPECT_EQ(text(w, "TugOfWar/FailPanel/Quest"), "1");
    w.step();
    EXPECT_EQ(w.store().getInt("hp", 3), 2);
    EXPECT_FALSE(w.active("WinPanel"));
}

}  // namespace
