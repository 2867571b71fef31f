/*
 * Runs small scene fixtures in a simulated world and checks the story steps that hang on the
 * player's place, the passing of time or a stored value. A test sets fields or store keys, moves a
 * named object or lets time pass, then reads active flags, components, the log and the store.
 * Where a script decides on its first frame, the values must be in place before the first step.
 * The suites share helpers that move an object or add roses and step the world, so a check
 * straight after them already sees the reaction.
 */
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
#include "tests/player/scene_test.h"
#include "village/kuzdra_kt_spawner.h"
#include "village/talk_controller.h"

namespace {

// The same index goes to addInventory, selectObjectHand and holds, and into the counts array.
constexpr int kRoseSlot = 13;

// The caller has to check ok() on the result, since a fixture with bad fields still comes back as
// a world that carries its errors.
kz::SimWorld fixture(const std::string& name, uint64_t seed = 1) {
    return kz::SimWorld::load("tests/village/fixtures/" + name, seed);
}

// The object jumps to the place without crossing the ground between, then three frames let the
// scripts react. The name must exist in the scene, because the result of find is used unchecked.
void moveTo(kz::SimWorld& sim, const char* who, kz::Vector3 at) {
    sim.find(who)->transform().setPosition(at);
    sim.step(3);
}

// The rose quest: roses counted in slot 13, the hand-over place, the stored flag.
class RoseQuest : public kz::test::SceneTest {
protected:
    RoseQuest() : SceneTest("tests/village/fixtures/story_roses.json", 1) {}
    InventoryScript& inventory() { return *sim.find("Inventory")->getComponent<InventoryScript>(); }
    // Adds to what the slot already holds, so 6 followed by 1 makes 7. The step gives the scene
    // one frame to see the new count.
    void giveRoses(int roses) {
        inventory().addInventory(kRoseSlot, roses);
        sim.step();
    }
};

TEST_F(RoseQuest, SixRosesKeepTheHandOverHiddenTheSeventhShowsItForGood) {
    giveRoses(6);
    // Ten more frames, so that a hand-over that appeared late would be caught as well.
    sim.step(10);
    EXPECT_FALSE(sim.active("HandOver"));
    EXPECT_FALSE(sim.active("HandOverMarker"));
    // The checker has to outlive the sixth rose, or nobody would be there to notice the seventh.
    EXPECT_NE(sim.find("RoseChecker"), nullptr);

    // 6 + 1 = 7, and the single frame inside giveRoses must be enough for both objects to show and
    // the checker to go.
    giveRoses(1);
    EXPECT_TRUE(sim.active("HandOver"));
    EXPECT_TRUE(sim.active("HandOverMarker"));
    EXPECT_EQ(sim.find("RoseChecker"), nullptr) << "the checker has nothing left to do";
}

TEST_F(RoseQuest, TheHandOverTakesEveryRoseOutOfTheSlotAndTheHandAndStoresTheQuest) {
    // Nine is more than the seven needed: a hand-over that took just seven would leave 2 and fail
    // the zero checks below.
    giveRoses(9);
    inventory().selectObjectHand(kRoseSlot);
    sim.step();
    // Both conditions are asserted first, because a hand that was empty or a flag already stored
    // would let the later checks pass without any hand-over.
    ASSERT_TRUE(sim.active("RoseHand"));
    ASSERT_EQ(sim.store().getInt("roseQuest", 0), 0);

    moveTo(sim, "Feet", {10, 0, 0});
    EXPECT_EQ(inventory().counts[kRoseSlot], 0);
    EXPECT_EQ(sim.find("Canvas/RoseCount")->getComponent<kz::Text>()->text, "0");
    EXPECT_FALSE(sim.active("Canvas/RoseIcon"));
    EXPECT_FALSE(sim.active("RoseHand")) << "no rose left to hold";
    EXPECT_FALSE(inventory().holds(kRoseSlot));
    EXPECT_EQ(sim.store().getInt("roseQuest", 0), 1);
}

TEST_F(RoseQuest, AHandOverWithAnotherSlotInHandKeepsThatSlotHeld) {
    inventory().addInventory(2, 1);
    giveRoses(7);
    // Selected after the roses are added, so slot 2 is in hand when they are taken. The hand is
    // emptied when it holds roses, as in the test before, and left alone here.
    inventory().selectObjectHand(2);
    moveTo(sim, "Feet", {10, 0, 0});
    EXPECT_EQ(inventory().counts[kRoseSlot], 0);
    EXPECT_TRUE(inventory().holds(2));
}

// The ending scene decides on its first frame from what the store holds then.
struct EndingCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Empty means the key is not written at all, which is not the same as 0: an absent level can
    // lead to the good ending, level 0 does not.
    std::optional<int> sl;
    std::optional<float> zhazhda;
    bool good;
};

class Endings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Endings, TheLevelAndTheThirstChooseTheEndingAndItIsStored) {
    const EndingCase& c = GetParam();
    kz::SimWorld sim = fixture("story_ending.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    // Written before the first step, since the choice is made on that frame and a later value
    // would come too late.
    if (c.sl) sim.store().setInt("sl", *c.sl);
    if (c.zhazhda) sim.store().setFloat("zhazhda", *c.zhazhda);
    sim.step();
    EXPECT_EQ(sim.active("Good"), c.good);
    EXPECT_EQ(sim.active("Bad"), !c.good);
    // Both keys are checked, so storing the two endings together fails just like storing neither.
    EXPECT_EQ(sim.store().hasKey("end1"), c.good);
    EXPECT_EQ(sim.store().hasKey("end0"), !c.good);
    EXPECT_EQ(sim.store().getInt(c.good ? "end1" : "end0", 0), 1);
}

// The good ending needs a level of at least 2 and a thirst above one half: 4 with 0.51 passes, 2
// with exactly 0.5 fails, 1 with 1.0 fails. A missing key counts in favour of the good ending, so
// no level with 0.8 is good, while no level with 0.2 is still bad because of the thirst.
INSTANTIATE_TEST_SUITE_P(
    Story, Endings,
    ::testing::Values(EndingCase{"EmptyStore", std::nullopt, std::nullopt, true},
                      EndingCase{"Level2NoThirstKey", 2, std::nullopt, true},
                      EndingCase{"NoLevelKeyThirsty", std::nullopt, 0.8f, true},
                      EndingCase{"NoLevelKeySated", std::nullopt, 0.2f, false},
                      EndingCase{"HalfIsNotAbove", 2, 0.5f, false}, EndingCase{"Level4", 4, 0.51f, true},
                      EndingCase{"Level1", 1, 1.0f, false}, EndingCase{"Level0", 0, std::nullopt, false},
                      EndingCase{"NegativeLevel", -1, 1.0f, false}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(StoryEnding, TheSecretEndShowsOnlyAfterTheRosesWereHandedOver) {
    // An absent key and a stored 0 are separate cases that must end alike.
    for (const std::optional<int> roseQuest :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
        SCOPED_TRACE(roseQuest ? std::to_string(*roseQuest) : "absent");
        kz::SimWorld sim = fixture("story_ending.json");
        ASSERT_TRUE(sim.ok()) << sim.errors();
        if (roseQuest) sim.store().setInt("roseQuest", *roseQuest);
        sim.step();
        // An empty optional compared with 1 is false, so the absent key needs no check of its own.
        const bool secret = roseQuest == 1;
        EXPECT_EQ(sim.active("Secret"), secret);
        EXPECT_EQ(sim.active("End"), !secret);
    }
}

// A character who speaks: its lines, subtitles, animation and the one watcher of its voice.
class Talk : public kz::test::SceneTest {
protected:
    Talk() : SceneTest("tests/village/fixtures/story_talk.json", 1) {}
    talkController& speaker() { return *sim.find("Speaker")->getComponent<talkController>(); }
    const kz::AudioSource& voice() { return *sim.find("Speaker")->getComponent<kz::AudioSource>(); }
    std::string state() { return sim.find("Speaker")->getComponent<kz::Animator>()->currentStateName(); }
    // Counts the routines of the whole world, not just the speaker's, so a test has to compare it
    // with a number taken earlier.
    size_t routines() { return sim.world().routines().activeCount(); }
};

TEST_F(Talk, ALineTalksShowsItsSubtitleAndGoesIdleWhenItEnds) {
    moveTo(sim, "Body", {10, 0, 0});
    EXPECT_TRUE(voice().isPlaying());
    EXPECT_EQ(voice().clip.name(), "lose");
    EXPECT_EQ(speaker().indexText, 1);
    EXPECT_TRUE(sim.active("Canvas/Line1"));
    // The two waits stand on either side of the line's end: still talking after 0.2 s, silent and
    // idle after 1.4 s.
    sim.advance(0.2);
    EXPECT_EQ(state(), "talk");
    sim.advance(1.2);
    EXPECT_FALSE(voice().isPlaying());
    EXPECT_EQ(state(), "idle");
    EXPECT_FALSE(sim.active("Canvas/Line1"));
}

TEST_F(Talk, ASecondLineLeavesTheFirstSubtitleUp) {
    moveTo(sim, "Body", {0, 0, 0});
    ASSERT_TRUE(sim.active("Canvas/Line0"));
    moveTo(sim, "Body", {10, 0, 0});
    EXPECT_EQ(voice().clip.name(), "lose");
    sim.advance(2.0);
    EXPECT_FALSE(sim.active("Canvas/Line1"));
    EXPECT_TRUE(sim.active("Canvas/Line0")) << "only the subtitle of the line playing is watched";
}

TEST_F(Talk, EveryEntrySaysTheLineAgainWithOneWatcherPerCharacter) {
    // Taken before the first line, so the difference is what the talking added.
    const size_t before = routines();
    for (int entry = 0; entry < 4; ++entry) {
        moveTo(sim, "Body", {0, 0, 0});
        // Moving far away ends the contact. Without it the next pass would not count as a new
        // entry.
        moveTo(sim, "Body", {-50, 0, 0});
    }
    EXPECT_EQ(voice().playCount(), 4);
    // Four entries with a watcher each would give before + 4.
    EXPECT_EQ(routines(), before + 1);
    sim.advance(4.0);
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(routines(), before + 1) << "the watcher never ends";
}

TEST_F(Talk, ALineOutsideTheListIsRefusedWithAWarning) {
    // Must exist before the move, or the warning would be logged with nobody listening.
    kz::LogCapture log;
    moveTo(sim, "Body", {20, 0, 0});
    EXPECT_TRUE(log.contains("line 5 asked for, but talk_clips has 2"));
    EXPECT_FALSE(voice().isPlaying());
    EXPECT_EQ(speaker().indexText, 0);
}

TEST(TalkStart, ACharacterToldToStartTalkingSaysLineZeroAndNoSubtitleWithNoText) {
    kz::SimWorld sim = fixture("story_talk.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    auto& speaker = *sim.find("Speaker")->getComponent<talkController>();
    // Both fields are set before the first step, the only frame this speaker gets to begin its
    // line.
    speaker.startTalking = true;
    speaker.noText = true;
    sim.step();
    const auto& voice = *sim.find("Speaker")->getComponent<kz::AudioSource>();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.clip.name(), "doll_song");
    EXPECT_FALSE(sim.active("Canvas/Line0"));
}

TEST(TalkBare, ACharacterWithoutVoiceOrAnimatorWarnsOnceAndKeepsItsSubtitles) {
    kz::SimWorld sim = fixture("story_talk.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    auto& speaker = *sim.find("Speaker")->getComponent<talkController>();
    speaker.aud = {};
    speaker.talkAnimator = {};
    // Opened before the step, so the count below covers warnings from that frame as well as from
    // the three calls.
    kz::LogCapture log;
    sim.step();
    // Asking for the line three times must not add to the two warnings.
    for (int i = 0; i < 3; ++i) speaker.PlayAudioTalk(0);
    EXPECT_TRUE(sim.active("Canvas/Line0"));
    sim.advance(1.0);
    EXPECT_FALSE(sim.active("Canvas/Line0")) << "a line nobody hears is over at once";
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 2u);
}

// The row of Kuzdra copies and the transformation.
class SideEvents : public kz::test::SceneTest {
protected:
    SideEvents() : SceneTest("tests/village/fixtures/story_side.json", 1) {}
    // One digit per copy in row order, so "110" means the first two are up and the third is still
    // hidden.
    std::string shown() {
        std::string out;
        for (const char* k : {"Kuzdra0", "Kuzdra1", "Kuzdra2"}) out += sim.active(k) ? '1' : '0';
        return out;
    }
    size_t blasts() { return sim.world().findGameObjectsWithTag("blast").size(); }
};

TEST_F(SideEvents, TheCopiesAppearOneByOneEachWithABlastWhereItStands) {
    EXPECT_EQ(shown(), "000");
    // The state after each second. The repeated "111" checks that a fourth second changes nothing
    // once the row is full.
    const char* expected[] = {"100", "110", "111", "111"};
    for (size_t second = 0; second < 4; ++second) {
        sim.advance(1.0);
        EXPECT_EQ(shown(), expected[second]) << "after " << second + 1 << " s";
    }
    EXPECT_EQ(blasts(), 3u);
    // x moves on with each copy and stops at 3, one past the last index.
    EXPECT_EQ(sim.find("Spawner")->getComponent<KuzdraKTspawner>()->x, 3);
    // Looks through all the blasts instead of picking one by index, so the test does not depend on
    // the order of the search. The angle gets a small tolerance for float rounding.
    bool blastAtLast = false;
    for (kz::GameObject* blast : sim.world().findGameObjectsWithTag("blast"))
        blastAtLast |= blast->transform().position() == kz::Vector3{4, 0, 10} &&
                       std::abs(blast->transform().eulerAngles().y - 90.0f) < 1e-3f;
    EXPECT_TRUE(blastAtLast);
}

TEST_F(SideEvents, TheDisguiseGivesWayToTheCharacterAfterItsTime) {
    EXPECT_TRUE(sim.active("Disguised/Soldier"));
    EXPECT_FALSE(sim.active("Disguised/Self"));
    // 1.9 s and then 2.1 s in all, so the change has to fall between the two.
    sim.advance(1.9);
    EXPECT_FALSE(sim.active("Disguised/Self"));
    sim.advance(0.2);
    EXPECT_FALSE(sim.active("Disguised/Soldier"));
    EXPECT_TRUE(sim.active("Disguised/Self"));
}

TEST(SideEventsBare, ASpawnerWithNoCopiesOrAStartPastTheRowDoesNothing) {
    kz::SimWorld sim = fixture("story_side.json");
    ASSERT_TRUE(sim.ok()) << sim.errors();
    // The value x has once the whole row is up. Set before the first step, it leaves the spawner
    // no copy to show.
    sim.find("Spawner")->getComponent<KuzdraKTspawner>()->x = 3;
    kz::LogCapture log;
    sim.step();
    // Longer than the three seconds a full row takes.
    sim.advance(5.0);
    EXPECT_EQ(sim.world().findGameObjectsWithTag("blast").size(), 0u);
    EXPECT_FALSE(sim.active("Kuzdra0"));
    EXPECT_TRUE(log.contains("kuzdras is empty"));
}

TEST(SideEventsBad, TimesBelowZeroAreRefusedNamingTheField) {
    kz::SimWorld sim = fixture("story_bad.json");
    EXPECT_FALSE(sim.ok());
    // Both messages are expected from one load, so loading must gather the errors instead of
    // stopping at the first.
    EXPECT_NE(sim.errors().find("object \"spawner\", field \"KuzdraKTspawner.timer\""), std::string::npos)
        << sim.errors();
    EXPECT_NE(sim.errors().find("object \"disguised\", field \"Prevrazhenie.time\""), std::string::npos)
        << sim.errors();
}

}  // namespace
