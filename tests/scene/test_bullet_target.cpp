#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/vector3.h"
#include "platform/core/world.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/text.h"
#include "scene/bullet_target.h"

namespace {

// Shots are moved into and out of the target's volume by hand, a few frames at a time.
class BulletTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
    }
    void moveTo(const char* who, kz::Vector3 at) {
        w.find(who)->transform().setPosition(at);
        w.step(3);
    }
    BulletTarget& target(const char* path = "Target") { return *w.find(path)->getComponent<BulletTarget>(); }
    std::string label() { return w.find("Hud/Count")->getComponent<kz::Text>()->text; }
    int bells() { return w.find("Bell")->getComponent<kz::AudioSource>()->playCount(); }

    kz::SimWorld w = kz::SimWorld::load("tests/scene/fixtures/bullet_target.json", 1);
};

TEST_F(BulletTargetTest, EachShotCountsOnceAndOnlyTheFirstHitRingsTheBell) {
    EXPECT_EQ(label(), "0");  // the label is the count from the start

    moveTo("Shot", {0, 0, 0});
    EXPECT_EQ(target().hits, 1);
    EXPECT_EQ(label(), "1");
    EXPECT_EQ(bells(), 1);

    // Back out and in again (a bounce): still the one hit.
    moveTo("Shot", {0, 0, -3});
    moveTo("Shot", {0, 0, 0});
    EXPECT_EQ(target().hits, 1);

    // Both colliders of one body come in together: one hit.
    moveTo("Twin", {0.5f, 0, 0});
    EXPECT_EQ(target().hits, 2);
    EXPECT_EQ(label(), "2");
    EXPECT_EQ(bells(), 1);

    // The player walking through is no hit.
    moveTo("Body", {-0.5f, 0, 0});
    EXPECT_EQ(target().hits, 2);
}

TEST_F(BulletTargetTest, AShotGoneAndAnotherInItsPlaceCountsAgain) {
    moveTo("Shot", {0, 0, 0});
    kz::Destroy(w.find("Shot"));
    w.step();
    moveTo("Twin", {0, 0, 0});
    moveTo("Twin", {0, 0, -3});
    moveTo("Twin", {0, 0, 0});
    EXPECT_EQ(target().hits, 2);
}

TEST_F(BulletTargetTest, ATargetWithoutLabelOrCallStillCounts) {
    moveTo("Shot", {0, 0, 20});
    EXPECT_EQ(target("Bare").hits, 1);
    EXPECT_EQ(target().hits, 0);
    EXPECT_EQ(bells(), 0);
}

TEST(BulletTargetData, ACountBelowZeroIsALoadErrorNamingObjectAndField) {
    kz::SimWorld w = kz::SimWorld::load("tests/scene/fixtures/bullet_target_bad.json", 1);
    ASSERT_FALSE(w.ok());
    EXPECT_NE(w.errors().find("\"target\", field \"BulletTarget.hits\""), std::string::npos) << w.errors();
}

}  // namespace
