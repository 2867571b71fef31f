/*
 * Plays the honeycomb quest in a simulated world and checks its zone, taps, countdown, needle and
 * scene check. A test loads the fixture, changes components while the quest has not yet started,
 * then calls enter, which stores the difficulty and steps until the quest is running. From there
 * the marker sweeps as frames are stepped and sets squareHit, and a tap is judged by that flag: a
 * good one moves the outline on by a point, a bad one loses. Results are read back from the
 * SotyGame, the timer, the panels and the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "challenge/honeycomb/soty_game.h"
#include "challenge/timer_game.h"
#include "challenge_test.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kQuest = "Honeycomb";
constexpr const char* kField = "Honeycomb/Field";
constexpr const char* kZone = "Honeycomb/Field/Bar/Zone";
constexpr const char* kFailPanel = "Honeycomb/FailPanel";
// The fixture's outline has ten points.
constexpr int kPoints = 10;

// Works on a loaded world even before enter, which is how tests change the scene's values ahead of
// the quest's start. The lookup is dereferenced unchecked, so the fixture must hold the object.
SotyGame& soty(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<SotyGame>();
}

kz::SimWorld load(uint64_t seed = 1) {
    return fixture("honeycomb.json", seed);
}

// Stores the difficulty (none when empty) and lets the series manager activate the quest.
void enter(kz::SimWorld& w, std::optional<int> sl = {}) {
    // Must come before the steps: the quest takes its difficulty as it starts. An unset key is a
    // case of its own and plays as level 0.
    if (sl) w.store().setInt("sl", *sl);
    w.step(2);
    EXPECT_EQ(SotyGame::instance.get(), &soty(w));
}

kz::Transform& zone(const kz::SimWorld& w) {
    return w.find(kZone)->transform();
}

float progress(const kz::SimWorld& w) {
    return w.find("Honeycomb/Field/Canvas/Progress")->getComponent<kz::Image>()->fillAmount();
}

// Presses without stepping a frame, so whatever a test reads straight afterwards was done within
// the press itself.
void tap(kz::SimWorld& w) {
    call(w, "Honeycomb/Field/Canvas/Tap", "Button.Press");
}

// Steps until the sweeping marker is inside the zone (or outside it), then taps.
void tapWhen(kz::SimWorld& w, bool inside) {
    // No frame passes if the marker is already where it is wanted; the cap turns a marker that
    // never gets there into a failure instead of an endless loop.
    for (int frame = 0; frame < 240 && soty(w).squareHit != inside; ++frame) w.step();
    // A failed ASSERT leaves this helper only: the tap is skipped, but the calling test carries
    // on.
    ASSERT_EQ(soty(w).squareHit, inside)
        << "the marker never got " << (inside ? "into" : "out of") << " the zone";
    tap(w);
}

// Reads 3 while nothing is stored, so 3 means that no life has been lost.
int lives(kz::SimWorld& w) {
    return w.store().getInt("hp", 3);
}

TEST(HoneycombZone, TheFirstZoneIsDrawnByDifficultyAtTheScenesPlace) {
    struct Case {
        std::optional<int> sl;
        float sceneFactor;  // indexSL as the scene sets it
        float factor;       // indexSL in play
    };
    // Levels 0 to 2 replace the scene's factor, while 3 and 4 keep it. Level 4 starts from 0.5
    // rather than 2.0 to show that the value kept is the scene's and not a constant.
    for (const Case c : {Case{{}, 2.0f, 1.3f}, Case{0, 2.0f, 1.3f}, Case{1, 2.0f, 1.0f}, Case{2, 2.0f, 0.8f},
                         Case{3, 2.0f, 2.0f}, Case{4, 0.5f, 0.5f}}) {
        const std::string level = c.sl ? std::to_string(*c.sl) : "none";
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            kz::SimWorld w = load(seed);
            soty(w).indexSL = c.sceneFactor;
            enter(w, c.sl);
            SCOPED_TRACE("sl " + level + " seed " + std::to_string(seed));
            EXPECT_FLOAT_EQ(soty(w).indexSL, c.factor);
            EXPECT_EQ(soty(w).sl, c.sl.value_or(0));
            const kz::Vector3 scale = zone(w).localScale();
            // The first zone is 0.1 to 0.15 wide times the factor, so 0.13 to 0.195 at level 0 and
            // 0.08 to 0.12 at level 2. The 1e-6 allows for float rounding.
            EXPECT_GE(scale.x, c.factor * 0.1f - 1e-6f);
            EXPECT_LE(scale.x, c.factor * 0.15f + 1e-6f);
            EXPECT_FLOAT_EQ(scale.y, 0.402f);
            EXPECT_FLOAT_EQ(scale.z, 0.634f);
            EXPECT_FLOAT_EQ(zone(w).localPosition().z, -0.9f);
        }
    }
}

// After each good tap the zone is redrawn, wide (0.1 to 0.2) four times in ten, else narrow (0.08 to 0.13),
// somewhere along the bar.
TEST(HoneycombZone, EachGoodTapRedrawsTheZoneWideOrNarrowAlongTheBar) {
    int wide = 0;    // only a wide zone can be over 0.13
    int narrow = 0;  // only a narrow one can be under 0.1
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        kz::SimWorld w = load(seed);
        enter(w, 2);
        // Stops one short of the tenth good tap, which would win the quest; six seeds thus give 54
        // redraws.
        for (int i = 0; i < kPoints - 1; ++i) {
            // Forces a good tap wherever the marker is. No frame runs before the press, so the
            // sweep cannot overwrite the flag.
            soty(w).squareHit = true;
            tap(w);
            const float width = zone(w).localScale().x;
            const kz::Vector3 at = zone(w).localPosition();
            SCOPED_TRACE("seed " + std::to_string(seed) + " tap " + std::to_string(i + 1));
            EXPECT_GE(width, 0.8f * 0.08f - 1e-6f);
            EXPECT_LE(width, 0.8f * 0.2f + 1e-6f);
            EXPECT_GE(at.z, -1.55f);
            EXPECT_LE(at.z, -0.3f);
            EXPECT_EQ(at.x, 0.0f);
            EXPECT_EQ(at.y, 0.0f);
            // Level 2 scales widths by 0.8, so the limits become 0.104 and 0.08. Widths between
            // them could come from either kind and are not counted.
            wide += width > 0.8f * 0.13f ? 1 : 0;
            narrow += width < 0.8f * 0.1f ? 1 : 0;
        }
    }
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, 0);
}

TEST(HoneycombZone, OnlyTheMarkerCountsAsInside) {
    kz::SimWorld w = load();
    enter(w);
    bool entered = false, left = false;
    for (int frame = 0; frame < 120; ++frame) {
        w.step();
        entered = entered || soty(w).squareHit;
        // Leaving counts only after an entry, since the marker may well begin outside the zone.
        left = left || (entered && !soty(w).squareHit);
    }
    EXPECT_TRUE(entered) << "one sweep crosses the zone";
    EXPECT_TRUE(left);

    kz::SimWorld untagged = load();
    // The zone knows the marker by its tag: without it the same sweep never sets squareHit.
    untagged.find("Honeycomb/Field/Bar/Marker")->setTag("Untagged");
    enter(untagged);
    untagged.advance(2.0);
    EXPECT_FALSE(soty(untagged).squareHit);
}

TEST(HoneycombTaps, TenGoodTapsCarveTheOutlineAndWin) {
    kz::SimWorld w = load();
    enter(w, 1);
    const kz::AudioSource* sound = w.find("Honeycomb/Field/CompleteSound")->getComponent<kz::AudioSource>();
    for (int i = 1; i <= kPoints; ++i) {
        tapWhen(w, true);
        SCOPED_TRACE("good tap " + std::to_string(i));
        EXPECT_NEAR(progress(w), 0.1f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(soty(w).currentWayp, i);
        EXPECT_EQ(sound->playCount(), i);
        EXPECT_EQ(w.active("WinPanel"), i == kPoints);
    }
    EXPECT_FLOAT_EQ(progress(w), 1.0f);
    EXPECT_EQ(text(w, "WinPanel/Players"), "32");
    EXPECT_EQ(text(w, "WinPanel/Quest"), "1");
    EXPECT_TRUE(timerGame::instance->stopTimer);

    // The stopped countdown can no longer lose the quest, nor can a stray tap.
    w.advance(100.0);
    tapWhen(w, false);
    // Longer than the second a fail panel waits, so a loss set off by the stray tap would have
    // shown by now.
    w.advance(2.0);
    EXPECT_FALSE(timerGame::instance->timerOver);
    EXPECT_TRUE(w.active(kField));
    EXPECT_FALSE(w.active(kFailPanel));
    EXPECT_FLOAT_EQ(progress(w), 1.0f);
    EXPECT_EQ(lives(w), 3);
}

// A tap while the marker is outside the zone loses at once, whether it is the first or a later one.
TEST(HoneycombTaps, ATapOutsideTheZoneLoses) {
    for (int goodFirst : {0, 3}) {
        kz::SimWorld w = load();
        enter(w);
        for (int i = 0; i < goodFirst; ++i) tapWhen(w, true);
        SCOPED_TRACE(std::to_string(goodFirst) + " good taps first");
        tapWhen(w, false);
        EXPECT_FALSE(w.active(kField));
        EXPECT_TRUE(w.active("Honeycomb/DeathScream"));
        EXPECT_EQ(text(w, "Honeycomb/FailPanel/Quest"), "1");
        // The losing tap earns nothing: the point count and the fill stay where the good taps left
        // them.
        EXPECT_EQ(soty(w).currentWayp, goodFirst);
        EXPECT_NEAR(progress(w), 0.1f * static_cast<float>(goodFirst), 1e-5f);
        // 0.9 s and then 0.2 s bracket the one-second wait, which ends between the two checks.
        w.advance(0.9);
        EXPECT_FALSE(w.active(kFailPanel)) << "the fail panel waits a second";
        w.advance(0.2);
        EXPECT_TRUE(w.active(kFailPanel));
        EXPECT_EQ(lives(w), 2);
        EXPECT_FALSE(w.active("WinPanel"));
    }
}

TEST(HoneycombTaps, TheCountdownRunningOutLoses) {
    kz::SimWorld w = load();
    timerGame* timer = w.find(kQuest)->getComponent<timerGame>();
    // Set before enter so that the countdown starts from 3 s: it is still running after 2.5 s and
    // over by 3.5 s.
    timer->minutes = 0;
    timer->second = 3;
    enter(w);
    w.advance(2.5);
    EXPECT_TRUE(w.active(kField));
    w.advance(1.0);
    EXPECT_TRUE(timerGame::instance->timerOver);
    EXPECT_FALSE(w.active(kField));
    EXPECT_TRUE(w.active("Honeycomb/DeathScream"));
    w.advance(1.1);
    EXPECT_TRUE(w.active(kFailPanel));
    EXPECT_EQ(lives(w), 2);

    // The quest is over: a tap no longer counts.
    soty(w).squareHit = true;
    tap(w);
    EXPECT_EQ(soty(w).currentWayp, 0);
}

TEST(HoneycombNeedle, StepsTowardsTheEarnedPointEveryFrameAndHoldsWhilePaused) {
    kz::SimWorld w = load();
    enter(w);
    const kz::Transform& needle = w.find("Honeycomb/Field/Needle")->transform();
    const kz::Vector3 first = soty(w).iglaWayps[0];
    const kz::Vector3 second = soty(w).iglaWayps[1];
    // The needle starts on the first point and waits there for the first tap.
    w.step(10);
    EXPECT_EQ(needle.localPosition(), first);

    tapWhen(w, true);
    const kz::Vector3 before = needle.localPosition();
    w.step();
    EXPECT_NEAR(kz::Vector3::Distance(before, needle.localPosition()), 0.05f, 1e-5f) << "speedMove a frame";

    // At 0.05 a frame, 30 unpaused frames would carry the needle up to 1.5 units. The scale is
    // static, so it has to be set back before the needle can go on.
    kz::Time::setTimeScale(0.0f);
    const kz::Vector3 paused = needle.localPosition();
    w.step(30);
    EXPECT_EQ(needle.localPosition(), paused);
    kz::Time::setTimeScale(1.0f);

    // Two units at 0.05 a frame: there within 40 frames, and it stays exactly on the point.
    w.step(45);
    EXPECT_EQ(needle.localPosition(), second);
}

TEST(HoneycombScene, AGameInsideItsOwnFieldIsReported) {
    // Opened before the world is loaded, so that it also catches what components log while
    // starting.
    kz::LogCapture log;
    kz::SimWorld w = load();
    soty(w).game = w.find(kQuest);
    enter(w);
    EXPECT_TRUE(log.contains("\"Honeycomb\": SotyGame.game holds the SotyGame itself"));
}

}  // namespace
