#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/text.h"
#include "player/inventory_script.h"
#include "village/kuzdra_kt_spawner.h"
#include "village/talk_controller.h"

namespace {

constexpr int kRoseSlot = 13;

kz::SimWorld fixture(const std::string& name, uint64_t seed = 1) {
    return kz::SimWorld::load("tests/village/fixtures/" + name, seed);
}

void moveTo(kz::SimWorld& w, const char* who, kz::Vector3 at) {
    w.find(who)->transform().setPosition(at);
    w.step(3);
}

// The rose quest: roses counted in slot 13, the hand-over place, the stored flag.
class RoseQuest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
    }
    InventoryScript& inventory() { return *w.find("Inventory")->getComponent<InventoryScript>(); }
    void giveRoses(int roses) {
        inventory().addInventory(kRoseSlot, roses);
        w.step();
    }
    kz::SimWorld w = fixture("story_roses.json");
};

TEST_F(RoseQuest, SixRosesKeepTheHandOverHiddenTheSeventhShowsItForGood) {
    giveRoses(6);
    w.step(10);
    EXPECT_FALSE(w.active("HandOver"));
    EXPECT_FALSE(w.active("HandOverMarker"));
    EXPECT_NE(w.find("RoseChecker"), nullptr);

    giveRoses(1);
    EXPECT_TRUE(w.active("HandOver"));
    EXPECT_TRUE(w.active("HandOverMarker"));
    EXPECT_EQ(w.find("RoseChecker"), nullptr) << "the checker has nothing left to do";
}

TEST_F(RoseQuest, TheHandOverTakesEveryRoseOutOfTheSlotAndTheHandAndStoresTheQuest) {
    giveRoses(9);
    inventory().selectObjectHand(kRoseSlot);
    w.step();
    ASSERT_TRUE(w.active("RoseHand"));
    ASSERT_EQ(w.store().getInt("roseQuest", 0), 0);

    moveTo(w, "Feet", {10, 0, 0});
    EXPECT_EQ(inventory().counts[kRoseSlot], 0);
    EXPECT_EQ(w.find("Canvas/RoseCount")->getComponent<kz::Text>()->text, "0");
    EXPECT_FALSE(w.active("Canvas/RoseIcon"));
    EXPECT_FALSE(w.active("RoseHand")) << "no rose left to hold";
    EXPECT_FALSE(inventory().holds(kRoseSlot));
    EXPECT_EQ(w.store().getInt("roseQuest", 0), 1);
}

TEST_F(RoseQuest, AHandOverWithAnotherSlotInHandKeepsThatSlotHeld) {
    inventory().addInventory(2, 1);
    giveRoses(7);
    inventory().selectObjectHand(2);
    moveTo(w, "Feet", {10, 0, 0});
    EXPECT_EQ(inventory().counts[kRoseSlot], 0);
    EXPECT_TRUE(inventory().holds(2));
}

// The ending scene decides on its first frame from what the store holds then.
struct EndingCase {
    const char* name;
    std::optional<int> sl;
    std::optional<float> zhazhda;
    bool good;
};

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, TheLevelAndTheThirstChooseTheEndingAndItIsStored) {
    const EndingCase& c = GetParam();
    kz::SimWorld w = fixture("story_ending.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    if (c.sl) w.store().setInt("sl", *c.sl);
    if (c.zhazhda) w.store().setFloat("zhazhda", *c.zhazhda);
    w.step();
    EXPECT_EQ(w.active("Good"), c.good);
    EXPECT_EQ(w.active("Bad"), !c.good);
    EXPECT_EQ(w.store().hasKey("end1"), c.good);
    EXPECT_EQ(w.store().hasKey("end0"), !c.good);
    EXPECT_EQ(w.store().getInt(c.good ? "end1" : "end0", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Story, Endings,
    ::testing::Values(EndingCase{"EmptyStore", std::nullopt, std::nullopt, true},
                      EndingCase{"Level2NoThirstKey", 2, std::nullopt, true},
                      EndingCase{"NoLevelKeyThirsty", std::nullopt, 0.8f, true},
                      EndingCase{"NoLevelKeySated", std::nullopt, 0.2f, false},
                      EndingCase{"HalfIsNotAbove", 2, 0.5f, false},
                      EndingCase{"Level4", 4, 0.51f, true},
                      EndingCase{"Level1", 1, 1.0f, false},
                      EndingCase{"Level0", 0, std::nullopt, false},
                      EndingCase{"NegativeLevel", -1, 1.0f, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(StoryEnding, TheSecretEndShowsOnlyAfterTheRosesWereHandedOver) {
    for (const std::optional<int> roseQuest : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
        SCOPED_TRACE(roseQuest ? std::to_string(*roseQuest) : "absent");
        kz::SimWorld w = fixture("story_ending.json");
        ASSERT_TRUE(w.ok()) << w.errors();
        if (roseQuest) w.store().setInt("roseQuest", *roseQuest);
        w.step();
        const bool secret = roseQuest == 1;
        EXPECT_EQ(w.active("Secret"), secret);
        EXPECT_EQ(w.active("End"), !secret);
    }
}

// A character who speaks: its lines, subtitles, animation and the one watcher of its voice.
class Talk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
    }
    talkController& speaker() { return *w.find("Speaker")->getComponent<talkController>(); }
    const kz::AudioSource& voice() { return *w.find("Speaker")->getComponent<kz::AudioSource>(); }
    std::string state() { return w.find("Speaker")->getComponent<kz::Animator>()->currentStateName(); }
    size_t routines() { return w.world().routines().activeCount(); }
    kz::SimWorld w = fixture("story_talk.json");
};

TEST_F(Talk, ALineTalksShowsItsSubtitleAndGoesIdleWhenItEnds) {
    moveTo(w, "Body", {10, 0, 0});
    EXPECT_TRUE(voice().isPlaying());
    EXPECT_EQ(voice().clip.name(), "lose");
    EXPECT_EQ(speaker().indexText, 1);
    EXPECT_TRUE(w.active("Canvas/Line1"));
    w.advance(0.2);
    EXPECT_EQ(state(), "talk");
    w.advance(1.2);
    EXPECT_FALSE(voice().isPlaying());
    EXPECT_EQ(state(), "idle");
    EXPECT_FALSE(w.active("Canvas/Line1"));
}

TEST_F(Talk, ASecondLineLeavesTheFirstSubtitleUp) {
    moveTo(w, "Body", {0, 0, 0});
    ASSERT_TRUE(w.active("Canvas/Line0"));
    moveTo(w, "Body", {10, 0, 0});
    EXPECT_EQ(voice().clip.name(), "lose");
    w.advance(2.0);
    EXPECT_FALSE(w.active("Canvas/Line1"));
    EXPECT_TRUE(w.active("Canvas/Line0")) << "only the subtitle of the line playing is watched";
}

TEST_F(Talk, EveryEntrySaysTheLineAgainWithOneWatcherPerCharacter) {
    const size_t before = routines();
    for (int entry = 0; entry < 4; ++entry) {
        moveTo(w, "Body", {0, 0, 0});
        moveTo(w, "Body", {-50, 0, 0});
    }
    EXPECT_EQ(voice().playCount(), 4);
    EXPECT_EQ(routines(), before + 1);
    w.advance(4.0);
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(routines(), before + 1) << "the watcher never ends";
}

TEST_F(Talk, ALineOutsideTheListIsRefusedWithAWarning) {
    kz::LogCapture log;
    moveTo(w, "Body", {20, 0, 0});
    EXPECT_TRUE(log.contains("line 5 asked for, but talk_clips has 2"));
    EXPECT_FALSE(voice().isPlaying());
    EXPECT_EQ(speaker().indexText, 0);
}

TEST(TalkStart, ACharacterToldToStartTalkingSaysLineZeroAndNoSubtitleWithNoText) {
    kz::SimWorld w = fixture("story_talk.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    auto& speaker = *w.find("Speaker")->getComponent<talkController>();
    speaker.startTalking = true;
    speaker.noText = true;
    w.step();
    const auto& voice = *w.find("Speaker")->getComponent<kz::AudioSource>();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.clip.name(), "doll_song");
    EXPECT_FALSE(w.active("Canvas/Line0"));
}

TEST(TalkBare, ACharacterWithoutVoiceOrAnimatorWarnsOnceAndKeepsItsSubtitles) {
    kz::SimWorld w = fixture("story_talk.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    auto& speaker = *w.find("Speaker")->getComponent<talkController>();
    speaker.aud = {};
    speaker.talkAnimator = {};
    kz::LogCapture log;
    w.step();
    for (int i = 0; i < 3; ++i) speaker.PlayAudioTalk(0);
    EXPECT_TRUE(w.active("Canvas/Line0"));
    w.advance(1.0);
    EXPECT_FALSE(w.active("Canvas/Line0")) << "a line nobody hears is over at once";
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 2u);
}

// The row of Kuzdra copies and the transformation.
class SideEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
    }
    std::string shown() {
        std::string out;
        for (const char* k : {"Kuzdra0", "Kuzdra1", "Kuzdra2"}) out += w.active(k) ? '1' : '0';
        return out;
    }
    size_t blasts() { return w.world().findGameObjectsWithTag("blast").size(); }
    kz::SimWorld w = fixture("story_side.json");
};

TEST_F(SideEvents, TheCopiesAppearOneByOneEachWithABlastWhereItStands) {
    EXPECT_EQ(shown(), "000");
    const char* expected[] = {"100", "110", "111", "111"};
    for (size_t second = 0; second < 4; ++second) {
        w.advance(1.0);
        EXPECT_EQ(shown(), expected[second]) << "after " << second + 1 << " s";
    }
    EXPECT_EQ(blasts(), 3u);
    EXPECT_EQ(w.find("Spawner")->getComponent<KuzdraKTspawner>()->x, 3);
    bool blastAtLast = false;
    for (kz::GameObject* blast : w.world().findGameObjectsWithTag("blast"))
        blastAtLast |= blast->transform().position() == kz::Vector3{4, 0, 10} &&
                       std::abs(blast->transform().eulerAngles().y - 90.0f) < 1e-3f;
    EXPECT_TRUE(blastAtLast);
}

TEST_F(SideEvents, TheDisguiseGivesWayToTheCharacterAfterItsTime) {
    EXPECT_TRUE(w.active("Disguised/Soldier"));
    EXPECT_FALSE(w.active("Disguised/Self"));
    w.advance(1.9);
    EXPECT_FALSE(w.active("Disguised/Self"));
    w.advance(0.2);
    EXPECT_FALSE(w.active("Disguised/Soldier"));
    EXPECT_TRUE(w.active("Disguised/Self"));
}

TEST(SideEventsBare, ASpawnerWithNoCopiesOrAStartPastTheRowDoesNothing) {
    kz::SimWorld w = fixture("story_side.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    w.find("Spawner")->getComponent<KuzdraKTspawner>()->x = 3;
    kz::LogCapture log;
    w.step();
    w.advance(5.0);
    EXPECT_EQ(w.world().findGameObjectsWithTag("blast").size(), 0u);
    EXPECT_FALSE(w.active("Kuzdra0"));
    EXPECT_TRUE(log.contains("kuzdras is empty"));
}

}  // namespace
