/*
 * Drives the survival mode's clock and the parts around it (lights, zombie waves, Kuzdra, health,
 * safe zone, torch) in a simulated world and checks the state the player would meet. A test
 * usually loads the fixture, calls startAt to set difficulty, hour and day before the first frame,
 * then moves time with step, advance or runTo and looks parts up by scene name. Some tests call
 * the game's methods by hand instead of waiting for the event. The step after startAt already
 * moves the clock to the next hour, so a test that needs midnight starts at 23 and steps once.
 */
#include <gtest/gtest.h>

#include <string>

#include "nights_test.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "survival/nights/ai99_kuzdra.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/flash_light.h"
#include "survival/nights/hp_gg99.h"
#include "survival/nights/safe_trigger.h"
#include "survival/nights/spawner99_ai.h"

namespace {

using nights_test::fill;
using nights_test::fixture;
using nights_test::interstitials;
using nights_test::part;
using nights_test::tagged;
using nights_test::text;

// The reference points into the world, so it must not outlive `w`; the same holds for the three
// lookups below.
DayController& clock(const kz::SimWorld& w) {
    return part<DayController>(w, "Clock");
}
AI99_Kuzdra& kuzdra(const kz::SimWorld& w) {
    return part<AI99_Kuzdra>(w, "Kuzdra");
}
Spawner99AI& waveSpawner(const kz::SimWorld& w) {
    return part<Spawner99AI>(w, "WaveSpawner");
}
Spawner99AI& patrolSpawner(const kz::SimWorld& w) {
    return part<Spawner99AI>(w, "PatrolSpawner");
}
void movePlayer(kz::SimWorld& w, kz::Vector3 to) {
    part<kz::CharacterController>(w, "Player").teleport(to);
}

// Load errors are not checked here but in startAt, so call that before relying on the scene's
// objects.
kz::SimWorld load() {
    return fixture("nights_clock.json");
}

// Starts the clock fixture at `hour` (on day `day`) at difficulty `sl` and runs its first frame.
void startAt(kz::SimWorld& w, int hour, int day = 0, int sl = 0) {
    // A failed ASSERT returns from this helper only: the hour stays unset and the calling test
    // runs on. ASSERT also needs a void function, which is why the world comes in by reference.
    ASSERT_TRUE(w.ok()) << w.errors();
    // Level, hour and day are all written before the step, so the first frame already runs with
    // them.
    w.store().setInt("sl", sl);
    clock(w).time = hour;
    clock(w).day = day;
    w.step();
}

// Runs the clock on to the step into `hour` (the scene's hour is left on the frame after the first).
void runTo(kz::SimWorld& w, int hour) {
    // The limit is one hour more than a full day, so any hour can be reached from any other,
    // including the one that has just passed.
    ASSERT_TRUE(w.advanceUntil(DayController::kHourSeconds * 25, [&] { return clock(w).time == hour; }))
        << "the clock never reached " << hour;
}

TEST(NightsClock, TheSceneHourShowsForOneFrameThenEachHourLastsTwelveSeconds) {
    kz::SimWorld w = load();
    startAt(w, 12);
    EXPECT_EQ(text(w, "HourLabel"), "12:");
    w.step();
    EXPECT_EQ(text(w, "HourLabel"), "13:");
    // The checks stand 0.1 s on either side of the change, so the exact frame on which the hour
    // turns does not matter.
    w.advance(DayController::kHourSeconds - 0.1);
    EXPECT_EQ(text(w, "HourLabel"), "13:");
    w.advance(0.2);
    EXPECT_EQ(text(w, "HourLabel"), "14:");
    // Ten hours on from 14 is 24, which wraps to 0.
    w.advance(DayController::kHourSeconds * 10);
    EXPECT_EQ(clock(w).time, 0);
    EXPECT_EQ(text(w, "HourLabel"), "00:");
}

TEST(NightsClock, HoursReadWithALeadingZeroUpToNine) {
    const std::pair<int, const char*> cases[] = {{0, "00:"}, {1, "01:"}, {7, "07:"}, {9, "09:"}, {10, "10:"}, {23, "23:"}};
    for (const auto& [hour, label] : cases) EXPECT_EQ(DayController::hourLabel(hour), label) << hour;
}

TEST(NightsClock, MidnightRaisesTheDayAppliesItsNumbersAndSendsKuzdraHunting) {
    kz::SimWorld w = load();
    startAt(w, 23);
    EXPECT_FALSE(w.active("Kuzdra"));
    EXPECT_EQ(clock(w).day, 0);
    // One step is enough for midnight, because the starting hour lasts a single frame.
    w.step();
    EXPECT_EQ(clock(w).time, 0);
    EXPECT_EQ(clock(w).day, 1);
    EXPECT_EQ(text(w, "DayLabel"), "1");
    EXPECT_EQ(text(w, "HourLabel"), "00:");
    EXPECT_FLOAT_EQ(clock(w).kuzdradamage, 0.2f);
    EXPECT_FLOAT_EQ(clock(w).timeReloadKuzdra, 100.0f);
    EXPECT_FLOAT_EQ(kuzdra(w).maxPlayerDist, 60.0f);
    EXPECT_TRUE(w.active("Kuzdra"));
    EXPECT_TRUE(w.active("Torch"));
    EXPECT_TRUE(kuzdra(w).moveToPlayer);
}

// Calls connectDiffDay by hand, so no days have to pass. The rows run upwards on one world, and
// each is checked against what the call leaves behind: day 6 ends with day 5's numbers, and day 12
// with those of day 7.
TEST(NightsClock, EachDayHasItsNumbersAndDaySixKeepsDayFive) {
    struct Day {
        int day;
        float damage, rest, range;
        int xsl;
    };
    const Day days[] = {{1, 0.2f, 100, 60, 0},   {2, 0.1f, 60, 100, 10},  {3, 0.1f, 40, 150, 20},
                        {4, 0.08f, 30, 150, 30}, {5, 0.07f, 20, 170, 40}, {6, 0.07f, 20, 170, 40},
                        {7, 0.05f, 20, 200, 40}, {12, 0.05f, 20, 200, 40}};
    kz::SimWorld w = load();
    startAt(w, 12);
    // 3 appears nowhere in the table's xsl column, so a write to the patrol by mistake would show
    // on any row.
    patrolSpawner(w).xsl = 3;
    for (const Day& d : days) {
        clock(w).day = d.day;
        clock(w).connectDiffDay();
        EXPECT_FLOAT_EQ(clock(w).kuzdradamage, d.damage) << "day " << d.day;
        EXPECT_FLOAT_EQ(clock(w).timeReloadKuzdra, d.rest) << "day " << d.day;
        EXPECT_FLOAT_EQ(kuzdra(w).maxPlayerDist, d.range) << "day " << d.day;
        EXPECT_EQ(waveSpawner(w).xsl, d.xsl) << "day " << d.day;
        EXPECT_EQ(patrolSpawner(w).xsl, 3) << "the patrol keeps its own, day " << d.day;
    }
    // Day 0 or less changes nothing.
    clock(w).day = 0;
    clock(w).connectDiffDay();
    // 0.05 is what the last row, day 12, left behind.
    EXPECT_FLOAT_EQ(clock(w).kuzdradamage, 0.05f);
}

TEST(NightsClock, EveryHourHasItsColoursSoundsAndCaptions) {
    struct Hour {
        int hour;
        kz::Color32 sun, sky, ambient;
    };
    // A fresh controller supplies the full day and night colours, so only the colours of the
    // changing hours are spelled out below.
    const DayController defaults;
    const Hour hours[] = {
        {0, defaults.lightSunTargetNight, defaults.skyColorTargetNight, defaults.ambietColorTargetNight},
        {5, defaults.lightSunTargetNight, defaults.skyColorTargetNight, defaults.ambietColorTargetNight},
        {6, {60, 72, 132, 0}, {41, 54, 122, 0}, {44, 44, 44, 0}},
        {7, {136, 145, 191, 0}, {101, 110, 159, 0}, {88, 88, 88, 0}},
        {8, defaults.lightSunTargetDay, defaults.skyColorTargetDay, defaults.ambietColorTargetDay},
        {19, defaults.lightSunTargetDay, defaults.skyColorTargetDay, defaults.ambietColorTargetDay},
        {20, {255, 219, 150, 0}, {244, 199, 150, 0}, {100, 100, 100, 0}},
        {21, {191, 136, 31, 0}, {255, 156, 52, 0}, {88, 88, 88, 0}},
        {22, {136, 145, 191, 0}, {101, 110, 159, 0}, {88, 88, 88, 0}},
        {23, {60, 72, 132, 0}, {41, 54, 122, 0}, {44, 44, 44, 0}},
    };
    kz::SimWorld w = load();
    startAt(w, 12);
    // Keep a row first whose next hour looks the same. The first step after startAt also moves the
    // clock on by one, so hour 0 is followed by 1, still plain night; hour 7 in that place would
    // turn into 8.
    for (const Hour& h : hours) {
        clock(w).time = h.hour;
        clock(w).lightsConnect();
        w.step();
        // Sounds and captions switch at 8 and 22, apart from the colours: at 6 and 7 the sky is
        // already brightening while the night sound plays, and at 20 and 21 it is fading while the
        // day sound goes on.
        const bool day = h.hour >= 8 && h.hour <= 21;
        EXPECT_EQ(part<kz::Light>(w, "Sun").color, kz::Color(h.sun)) << h.hour;
        EXPECT_EQ(part<kz::Camera>(w, "Camera").backgroundColor, kz::Color(h.sky)) << h.hour;
        EXPECT_EQ(part<kz::Camera>(w, "Camera2").backgroundColor, kz::Color(h.sky)) << h.hour;
        EXPECT_EQ(part<kz::RenderSettings>(w, "Render").fogColor, kz::Color(h.sky)) << h.hour;
        EXPECT_EQ(part<kz::RenderSettings>(w, "Render").ambientSkyColor, kz::Color(h.ambient)) << h.hour;
        EXPECT_EQ(w.active("DaySound"), day) << h.hour;
        EXPECT_EQ(w.active("NightSound"), !day) << h.hour;
        EXPECT_EQ(w.active("DayCaption"), day) << h.hour;
        EXPECT_EQ(w.active("NightCaption"), !day) << h.hour;
    }
}

TEST(NightsClock, TheWavesComeAtTwentyTwoAndEightAndLeaveThePatrolAlone) {
    kz::SimWorld w = load();
    startAt(w, 21);
    // Only the number is set and no zombie is made for it, so the "bot" counts below come from the
    // wave alone.
    patrolSpawner(w).x = 2;
    runTo(w, 22);
    // Night: 8 / (1 + 2) at difficulty 0.
    EXPECT_EQ(waveSpawner(w).del, DayController::kNightDivisor);
    // Integer division: 8 / 3 gives 2.
    EXPECT_EQ(waveSpawner(w).x, 2);
    EXPECT_EQ(patrolSpawner(w).x, 2);
    EXPECT_EQ(patrolSpawner(w).del, 1);
    // The count is right as soon as the hour changes, but the objects are counted one step later.
    w.step();
    EXPECT_EQ(tagged(w, "bot"), 2u);

    // This run passes midnight and raises the day to 1. That day's xsl is 0, so the base stays 8
    // for the morning wave.
    runTo(w, 8);
    w.step();
    // Day: 8 / (4 + 2); the night's zombies went first.
    EXPECT_EQ(waveSpawner(w).del, DayController::kDayDivisor);
    // 8 / 6 gives 1. Had the night's two zombies stayed, the tag count below would be 3.
    EXPECT_EQ(waveSpawner(w).x, 1);
    EXPECT_EQ(tagged(w, "bot"), 1u);
}

TEST(NightsClock, InterstitialsAtSevenAndTwentyTwoOnly) {
    kz::SimWorld w = load();
    // The simulated ads are started before the first frame, so they are ready when the clock
    // reaches its first ad hour.
    w.world().service<kz::SimulatedAds>().initialize("test", kz::Ads::kInterstitial | kz::Ads::kRewardedVideo);
    startAt(w, 5);
    runTo(w, 6);
    EXPECT_EQ(interstitials(w), 0);
    runTo(w, 7);
    EXPECT_EQ(interstitials(w), 1);
    // The count is cumulative: still 1 at 21 means that hours 8 to 21 added nothing.
    runTo(w, 21);
    EXPECT_EQ(interstitials(w), 1);
    runTo(w, 22);
    EXPECT_EQ(interstitials(w), 2);
}

TEST(NightsClock, KuzdraIsSatedAtSevenRestsAndIsHiddenAtEightUntilMidnight) {
    kz::SimWorld w = load();
    startAt(w, 23);
    w.step();
    ASSERT_TRUE(kuzdra(w).moveToPlayer);
    // Passing midnight made it day 1, so the rest that starts here would last 100 s. Hour 8 comes
    // after only 12 s, while he is still resting.
    runTo(w, 7);
    EXPECT_EQ(fill(w, "KuzdraBarObj/Fill"), 0.0f);
    EXPECT_FALSE(kuzdra(w).moveToPlayer);
    runTo(w, 8);
    EXPECT_FALSE(w.active("Kuzdra"));
    EXPECT_FALSE(w.active("Torch"));
    // The rest ended with the hiding: nothing wakes him before midnight.
    w.advance(150.0);
    // 150 s is longer than the 100 s rest, yet only 12.5 hours of the clock: from 8 it gets to
    // about 20, so midnight has not come and he must still be idle.
    EXPECT_FALSE(kuzdra(w).moveToPlayer);
    runTo(w, 0);
    EXPECT_TRUE(w.active("Kuzdra"));
    EXPECT_TRUE(kuzdra(w).moveToPlayer);
}

TEST(NightsClock, KuzdraHuntsThePlayerWithinTheDaysRange) {
    kz::SimWorld w = load();
    startAt(w, 23);
    // The first of the two steps brings midnight and wakes him; the second gives him a frame of
    // hunting before his distance is measured.
    w.step(2);
    const kz::Vector3 player = w.find("Player")->transform().position();
    const float before = kz::Vector3::Distance(w.find("Kuzdra")->transform().position(), player);
    // 60 is day 1's range. If he started beyond it he would not head for the player, and the
    // checks below would mean nothing.
    ASSERT_LT(before, 60.0f);
    w.advance(3.0);
    const float after = kz::Vector3::Distance(w.find("Kuzdra")->transform().position(), player);
    EXPECT_LT(after, before - 5.0f);
    EXPECT_TRUE(w.active("KuzdraBarObj")) << "a hunting Kuzdra within 50 shows his bar";

    // Out of the day's range he wanders instead.
    kuzdra(w).maxPlayerDist = 1.0f;
    // One frame is enough, as the range is compared again while he is out; his destination must no
    // longer be the player's position.
    w.step();
    EXPECT_NE(part<kz::NavMeshAgent>(w, "Kuzdra").destination(), player);
}

TEST(NightsClock, KuzdrasTouchHitsForOneAndAPieFeedsHim) {
    kz::SimWorld w = load();
    // Difficulty 1 has a damage factor of 1, so a hit for 1 takes the whole bar; at difficulty 0
    // it would take half.
    startAt(w, 23, 0, 1);
    w.step();
    kz::GameObject& pie = w.world().createObject("Pie");
    pie.setTag("pie");
    kuzdra(w).onTriggerEnter(*pie.addComponent<kz::BoxCollider>());
    // One pie adds day 1's kuzdradamage, 0.2, to his bar.
    EXPECT_NEAR(fill(w, "KuzdraBarObj/Fill"), 0.2f, 1e-6f);
    kuzdra(w).onTriggerEnter(*w.find("Player")->getComponent<kz::CharacterController>());
    EXPECT_EQ(fill(w, "HpBar"), 0.0f) << "at difficulty 1 his touch empties the bar";
    EXPECT_TRUE(part<HP_GG99>(w, "Health").dead());
}

TEST(NightsHealth, DamageFactorByDifficultyAndNoLevelIsImmortal) {
    const std::pair<int, float> levels[] = {{0, 0.5f}, {1, 1.0f}, {2, 2.0f}, {3, 2.0f}, {4, 2.0f}};
    for (const auto& [sl, factor] : levels) {
        kz::SimWorld w = load();
    startAt(w, 12, 0, sl);
        EXPECT_FLOAT_EQ(part<HP_GG99>(w, "Health").slindex, factor) << "level " << sl;
        part<HP_GG99>(w, "Health").hpHit(0.2f);
        EXPECT_NEAR(fill(w, "HpBar"), 1.0f - 0.2f * factor, 1e-6f) << "level " << sl;
        EXPECT_EQ(part<kz::Animator>(w, "Damage").currentStateName(), "hit");
    }
}

TEST(NightsHealth, TheHitThatEmptiesTheBarKillsOnce) {
    kz::SimWorld w = load();
    startAt(w, 12, 0, 0);
    HP_GG99& health = part<HP_GG99>(w, "Health");
    health.hpHit(1.0f);
    EXPECT_FLOAT_EQ(fill(w, "HpBar"), 0.5f);
    EXPECT_TRUE(w.active("Player"));
    // Taken while the player still lives, so the difference after the second hit is what the death
    // itself added.
    const size_t alive = w.world().objectCount();
    health.hpHit(1.0f);
    EXPECT_TRUE(health.dead());
    EXPECT_FALSE(w.active("Player"));
    EXPECT_TRUE(w.active("DeathUI"));
    w.step();
    const size_t objects = w.world().objectCount();
    EXPECT_EQ(objects, alive + 1) << "the body lies at the death point";
    health.hpHit(1.0f);
    // Healing 0.5 and then hitting for 1.0 at factor 0.5 comes out at zero again, so the bar alone
    // could not reveal a second death; the object count does.
    health.addHP(0.5f);
    health.hpHit(1.0f);
    w.step();
    EXPECT_EQ(w.world().objectCount(), objects) << "one body only";
    EXPECT_EQ(fill(w, "HpBar"), 0.0f);
}

TEST(NightsHealth, TheDeathScreenCountsTheDaysSurvived) {
    kz::SimWorld w = load();
    startAt(w, 12, 3);
    // 5.0 at factor 0.5 is 2.5, far more than the bar holds, so a single hit kills.
    part<HP_GG99>(w, "Health").hpHit(5.0f);
    w.step();
    EXPECT_EQ(text(w, "DeathUI/Days"), "3");
}

TEST(NightsClock, ALateInterfacePartShowsAfterAMoment) {
    kz::SimWorld w = load();
    startAt(w, 12);
    EXPECT_FALSE(w.active("LateUI"));
    w.advance(0.1);
    EXPECT_TRUE(w.active("LateUI"));
}

TEST(NightsHealth, FivePiesOnDayOneSateKuzdraForAHundredSeconds) {
    kz::SimWorld w = load();
    startAt(w, 23);
    w.step();
    // The clock stops at 1:00, so the rest is all that changes.
    clock(w).speedDayChange = 1e6f;
    // With the clock running, hour 8 would come 96 s after midnight and hide him before his 100 s
    // rest was over.
    HP_GG99& health = part<HP_GG99>(w, "Health");
    for (int pie = 0; pie < 4; ++pie) health.kuzdraHit(clock(w).kuzdradamage);
    EXPECT_NEAR(fill(w, "KuzdraBarObj/Fill"), 0.8f, 1e-6f);
    EXPECT_TRUE(kuzdra(w).moveToPlayer);
    // The fifth 0.2 fills the bar to 1. That empties it again and ends the hunt, so a full bar is
    // never seen here.
    health.kuzdraHit(clock(w).kuzdradamage);
    EXPECT_EQ(fill(w, "KuzdraBarObj/Fill"), 0.0f);
    EXPECT_FALSE(kuzdra(w).moveToPlayer);
    w.step();
    EXPECT_FALSE(w.active("KuzdraBarObj")) << "a resting Kuzdra hides his bar";
    w.advance(99.0);
    EXPECT_FALSE(kuzdra(w).moveToPlayer);
    // 99 s and 1.1 s together pass the 100 s of timeReloadKuzdra for day 1.
    w.advance(1.1);
    EXPECT_TRUE(kuzdra(w).moveToPlayer);
}

TEST(NightsSafeZone, HealsWhileThePlayerStaysAndLeavingResetsTheTimer) {
    kz::SimWorld w = load();
    startAt(w, 12);
    // The bar has to be below full for healing to show. The player is not moved first: the scene
    // already places him in the zone.
    part<HP_GG99>(w, "Health").hpHit(1.0f);
    const float hurt = fill(w, "HpBar");
    w.advance(1.0);
    SafeTrigger& safe = part<SafeTrigger>(w, "Safe");
    EXPECT_TRUE(safe.playerstay);
    const float healed = fill(w, "HpBar") - hurt;
    EXPECT_GT(healed, 0.01f);
    EXPECT_LT(healed, 0.02f);
    movePlayer(w, {20, 1.1f, 0});
    // Frames are needed after the teleport for the physics to report that he has left.
    w.step(2);
    EXPECT_FALSE(safe.playerstay);
    EXPECT_EQ(safe.timer, 0.0f);
    const float outside = fill(w, "HpBar");
    w.advance(1.0);
    EXPECT_EQ(fill(w, "HpBar"), outside);
}

TEST(NightsSafeZone, TheFourthKakaEndsTheGame) {
    kz::SimWorld w = load();
    startAt(w, 12);
    kz::GameObject& kaka = w.world().createObject("Kaka");
    kaka.setTag("kaka");
    kz::BoxCollider& collider = *kaka.addComponent<kz::BoxCollider>();
    SafeTrigger& safe = part<SafeTrigger>(w, "Safe");
    // The same collider may enter again and again without leaving; each call counts, so three
    // leave the game running.
    for (int i = 0; i < 3; ++i) safe.onTriggerEnter(collider);
    EXPECT_FALSE(w.active("KtEnd"));
    safe.onTriggerEnter(collider);
    EXPECT_TRUE(w.active("KtEnd"));
    EXPECT_FALSE(w.active("Game"));
    EXPECT_FALSE(w.active("Friends"));
    safe.onTriggerEnter(collider);
    // Entries after the end are still counted, and the fifth does not bring the game back.
    EXPECT_EQ(safe.schet, 5);
}

TEST(NightsTorch, TheButtonSwitchesTheTorch) {
    kz::SimWorld w = load();
    startAt(w, 12);
    EXPECT_FALSE(w.active("Torch"));
    part<FlashLight>(w, "TorchButton").flashLight();
    EXPECT_TRUE(w.active("Torch"));
    part<FlashLight>(w, "TorchButton").flashLight();
    EXPECT_FALSE(w.active("Torch"));
}

TEST(NightsClock, TheErrorSoundPlaysThroughTheClock) {
    kz::SimWorld w = load();
    startAt(w, 12);
    // Called on the class, with no controller passed in: it must find the scene's clock itself, so
    // it is called after the first frame.
    DayController::refuse();
    EXPECT_EQ(part<kz::AudioSource>(w, "ErrorSound").playCount(), 1);
}

}  // namespace
