/*
 * Plays quest 8 in a simulated world and checks the result on labels, active objects and the
 * store. A typical test loads the fixture, goes through enter() or fight(), acts by placing pies,
 * pressing the throw button or moving the player, and then steps the world before looking. Tests
 * that change scene fields such as timer or surved write the setup out themselves, because those
 * values must be in place before the first step. An ASSERT inside a helper ends only that helper,
 * and the test goes on after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "challenge/final/arena_bot.h"
#include "challenge/final/final_game_mg.h"
#include "challenge/final/pie_thrower.h"
#include "challenge/final/thrown_pie.h"
#include "challenge_test.h"
#include "platform/app/player_input.h"
#include "platform/assets/instantiate.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kQuest = "Quest8";
constexpr const char* kPlayer = "Quest8/Player";
constexpr const char* kCountdown = "Quest8/Canvas/Countdown";
constexpr const char* kPlayersLeft = "Quest8/Canvas/PlayersLeft/Value";
constexpr const char* kFightControls = "Quest8/Canvas/FightControls";
constexpr const char* kThrow = "Quest8/Canvas/FightControls/Throw";
constexpr const char* kBots = "Quest8/Bots";
constexpr const char* kVictory = "Quest8/Victory";
const std::vector<std::string> kBotPaths = {"Quest8/Bots/Bot0", "Quest8/Bots/Bot1", "Quest8/Bots/Bot2"};
// The start countdown's 3 seconds and a little more.
constexpr double kCountdownOver = 3.2;

// The result is dereferenced unchecked, so the fixture must hold the object and its component; the
// same goes for bot(), at() and input().
FinalGameMg& duel(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<FinalGameMg>();
}

ArenaBot& bot(const kz::SimWorld& w, size_t i) {
    return *w.find(kBotPaths[i])->getComponent<ArenaBot>();
}

kz::Vector3 at(const kz::SimWorld& w, std::string_view path) {
    return w.find(path)->transform().position();
}

// The template at Quest8/Pie is not among these: the tests rely on an empty list before the first
// throw.
std::vector<ThrownPie*> piesInFlight(kz::SimWorld& w) {
    return w.world().findObjectsOfType<ThrownPie>();
}

kz::SimWorld load() {
    return fixture("final.json");
}

// Stores quest 8 (and a difficulty unless none) and lets the series start it.
void enter(kz::SimWorld& w, std::optional<int> sl = {}) {
    ASSERT_TRUE(w.ok()) << w.errors();
    // Stored before the first step, because the series decides from the store which quest to
    // start.
    w.store().setInt("save", 8);
    w.store().setInt("maxq", 8);
    if (sl) w.store().setInt("sl", *sl);
    w.step(2);
    ASSERT_TRUE(duel(w).isActiveAndEnabled());
}

// The same, and waits out the start countdown.
void fight(kz::SimWorld& w, std::optional<int> sl = {}) {
    enter(w, sl);
    w.advance(kCountdownOver);
    ASSERT_TRUE(duel(w).fighting());
}

// A pie appears on the bot's chest, as a thrown one arrives, and the physics sees it there.
void pieOn(kz::SimWorld& w, std::string_view botPath) {
    const kz::GameObject* pie = w.find("Quest8/Pie");
    // Only a copy is used up, so the helper can be called again, on the same bot too.
    kz::Instantiate(pie, at(w, botPath) + kz::Vector3{0.0f, 1.0f, 0.0f}, kz::Quaternion::identity());
    w.step(2);
}

void press(kz::SimWorld& w) {
    call(w, kThrow, "Button.Press");
}

kz::PlayerInput& input(const kz::SimWorld& w) {
    return *w.find(kPlayer)->getComponent<kz::PlayerInput>();
}

// Puts a bot somewhere and keeps it there: its brain and its agent off.
void standBot(kz::SimWorld& w, size_t i, const kz::Vector3& where) {
    kz::GameObject* go = w.find(kBotPaths[i]);
    // Both have to go: the brain would choose new targets, and the agent could carry the bot away
    // from the position set below.
    go->getComponent<ArenaBot>()->setEnabled(false);
    go->getComponent<kz::NavMeshAgent>()->setEnabled(false);
    go->transform().setPosition(where);
}

void winDuel(kz::SimWorld& w) {
    // The fixture starts with 4 players, so three hits leave one. They may all land on the same
    // bot, because each pie counts.
    for (int hit = 0; hit < 3; ++hit) pieOn(w, kBotPaths[1]);
    ASSERT_TRUE(w.active(kVictory));
}

TEST(FinalCountdown, ShowsEachSecondLeftThenHidesTheDisplay) {
    struct Case {
        int timer;
        std::vector<std::string> shown;  // at each half-second mark between the steps, then hidden
    };
    // A timer of 3 walks through every label; a timer of 1 checks the case where the first label
    // is also the last.
    for (const Case& c : {Case{3, {"3", "2", "1"}}, Case{1, {"1"}}}) {
        kz::SimWorld w = fixture("final.json");
        w.store().setInt("save", 8);
        // Written before the first step, so the countdown starts from this value and not from the
        // scene's.
        duel(w).timer = c.timer;
        w.step(2);
        // Moves the checks midway between two changes, where a frame more or less does not matter:
        // 0.5 s reads 3, 1.5 s reads 2, 2.5 s reads 1, and at 3.5 s the display is gone.
        w.advance(0.5);
        for (const std::string& label : c.shown) {
            EXPECT_TRUE(w.active(kCountdown)) << "timer " << c.timer << " at " << label;
            EXPECT_EQ(text(w, "Quest8/Canvas/Countdown/Value"), label) << "timer " << c.timer;
            w.advance(1.0);
        }
        EXPECT_FALSE(w.active(kCountdown)) << "timer " << c.timer;
        EXPECT_EQ(text(w, "Quest8/Canvas/Countdown/Value"), "0");
        EXPECT_EQ(duel(w).timer, 0);
    }
}

TEST(FinalCountdown, BotsStandAndThrowsAreRefusedUntilItEnds) {
    kz::SimWorld w = load();
    enter(w);
    const kz::Vector3 before = at(w, kBotPaths[1]);
    // Half a second before the 3-second countdown ends, so both the bots and the throw button must
    // still be held back.
    w.advance(2.5);
    press(w);
    w.step();
    EXPECT_TRUE(piesInFlight(w).empty());
    EXPECT_EQ(at(w, kBotPaths[1]), before);
    EXPECT_FALSE(duel(w).fighting());

    // Together with the 2.5 s above this makes 3.2 s, just past the countdown.
    w.advance(0.7);
    EXPECT_TRUE(duel(w).fighting());
    press(w);
    EXPECT_EQ(piesInFlight(w).size(), 1u);
    // With no difficulty stored a bot hunts at 2.6 units a second, about 1.3 units in this time;
    // asking for only 0.5 leaves room for it to get going.
    w.advance(0.5);
    EXPECT_LT(at(w, kBotPaths[1]).z, before.z - 0.5f) << "hunting the player";
}

TEST(FinalCountdown, ATimerBelowOneStartsTheDuelAtOnceAndSaysSo) {
    // Zero and a negative number must behave alike: no display, fighting at once, and a log line
    // that names the object and the value.
    for (int timer : {0, -2}) {
        // Created before the world, so it is already listening when the duel starts and logs.
        kz::LogCapture log;
        kz::SimWorld w = fixture("final.json");
        w.store().setInt("save", 8);
        duel(w).timer = timer;
        w.step(2);
        EXPECT_FALSE(w.active(kCountdown)) << timer;
        EXPECT_TRUE(duel(w).fighting()) << timer;
        EXPECT_TRUE(log.contains("\"Quest8\": FinalGameMg.timer is " + std::to_string(timer))) << timer;
    }
}

// Every pie counts, also the ones after the first on the same bot; the player alone left wins.
TEST(FinalHits, EachPieTakesOnePlayerOutAndTheLastOneStandingWins) {
    struct Case {
        int surved;
        std::vector<std::string> labels;  // after each hit; the last one wins
    };
    // With 2 the first hit already wins. 5 is more than the three bots and the player, which shows
    // that the count follows `surved` and not the bots present.
    for (const Case& c : {Case{4, {"3", "2", "1"}}, Case{2, {"1"}}, Case{5, {"4", "3", "2", "1"}}}) {
        kz::SimWorld w = fixture("final.json");
        w.store().setInt("save", 8);
        duel(w).surved = c.surved;
        w.step(2);
        EXPECT_EQ(text(w, kPlayersLeft), std::to_string(c.surved));
        for (size_t hit = 0; hit < c.labels.size(); ++hit) {
            const bool last = hit + 1 == c.labels.size();
            pieOn(w, kBotPaths[1]);
            SCOPED_TRACE("surved " + std::to_string(c.surved) + " hit " + std::to_string(hit + 1));
            EXPECT_EQ(text(w, kPlayersLeft), c.labels[hit]);
            EXPECT_TRUE(piesInFlight(w).empty()) << "the pie is used up";
            EXPECT_EQ(w.active(kVictory), last);
            EXPECT_EQ(w.active(kBots), !last);
            EXPECT_EQ(w.active(kFightControls), !last);
        }
        EXPECT_EQ(text(w, "WinPanel/Players"), "1");
        EXPECT_EQ(text(w, "WinPanel/Quest"), "8");
        EXPECT_FALSE(w.active("WinPanel")) << "the series' next button has no quest to go to";
        // One more step gives a wrongly triggered loss the time to show its panel or take a life.
        w.step();
        EXPECT_FALSE(w.active("FailPanel"));
        // A lost life would have been stored as a lower number; the default of 3 covers a key that
        // was never written.
        EXPECT_EQ(w.store().getInt("hp", 3), 3);
    }
}

TEST(FinalHits, APieLandsOnceEvenWhereTwoBotsStandTogether) {
    kz::SimWorld w = load();
    fight(w);
    standBot(w, 0, {0.0f, 0.0f, 2.0f});
    // Only 0.4 units from the first bot, so that one pie can touch both.
    standBot(w, 1, {0.4f, 0.0f, 2.0f});
    w.step(2);
    pieOn(w, kBotPaths[0]);
    // 4 - 1 = 3; a pie counted once for each bot would leave 2.
    EXPECT_EQ(duel(w).surved, 3);
}

TEST(FinalLoss, AHuntingBotThatReachesThePlayerLosesAndReportsOnePlayer) {
    kz::SimWorld w = load();
    enter(w);
    // Gives the loss a known value to count from: one life less makes the 2 checked at the end.
    w.store().setInt("hp", 3);
    // The player gets no input and simply stands there until a bot arrives; 20 s is only an upper
    // bound for the wait.
    ASSERT_TRUE(w.advanceUntil(20.0, [&] { return w.active("FailPanel"); }));
    EXPECT_GT(w.time(), 3.0) << "not before the countdown is over";
    EXPECT_FALSE(w.active(kBots));
    EXPECT_FALSE(w.active(kFightControls));
    EXPECT_FALSE(w.active(kVictory));
    // A loss takes nobody out, so this label keeps its 4, while the win panel's own label further
    // down must read 1.
    EXPECT_EQ(text(w, kPlayersLeft), "4");
    EXPECT_EQ(text(w, "FailPanel/Quest"), "8");
    EXPECT_EQ(text(w, "WinPanel/Players"), "1");
    w.step();
    // The default of -1 cannot pass for the expected 2, so a key that was never written fails as
    // well.
    EXPECT_EQ(w.store().getInt("hp", -1), 2);
}

TEST(FinalLoss, TouchingABotBeforeAnyHitLosesAtOnce) {
    kz::SimWorld w = load();
    fight(w);
    standBot(w, 2, {4.0f, 0.0f, 0.0f});
    // Puts the player 0.3 units from a bot whose brain is off, so the loss must come from the
    // touch itself and not from a chase.
    w.find(kPlayer)->getComponent<kz::CharacterController>()->teleport({4.0f, 0.02f, 0.3f});
    w.step(2);
    EXPECT_TRUE(w.active("FailPanel"));
    EXPECT_FALSE(w.active(kBots));
}

TEST(FinalOutcome, NothingChangesItOnceDecided) {
    // Lost, then the remaining hits come in: no win over the fail panel.
    kz::SimWorld lost = load();
    fight(lost);
    call(lost, kQuest, "FinalGameMg.death");
    // Three kills would bring 4 down to 1 and win if the loss had not already closed the duel; the
    // label must therefore still read 4.
    for (int i = 0; i < 3; ++i) call(lost, kQuest, "FinalGameMg.killBot");
    lost.step();
    EXPECT_TRUE(lost.active("FailPanel"));
    EXPECT_FALSE(lost.active(kVictory));
    EXPECT_EQ(text(lost, kPlayersLeft), "4");
    EXPECT_FALSE(duel(lost).fighting());

    // Won, then a bot's touch comes in: no life is taken.
    kz::SimWorld won = load();
    fight(won);
    winDuel(won);
    // If the win were not final, this call would cost a life and the next would lower the label
    // from 1 to 0.
    call(won, kQuest, "FinalGameMg.death");
    call(won, kQuest, "FinalGameMg.killBot");
    won.step();
    EXPECT_FALSE(won.active("FailPanel"));
    EXPECT_EQ(won.store().getInt("hp", 3), 3);
    EXPECT_EQ(text(won, kPlayersLeft), "1");
}

TEST(FinalThrow, OnePiePerCooldownFromTheHandAlongTheFacing) {
    kz::SimWorld w = load();
    fight(w);
    // The bots out of the aim: the pie flies straight ahead.
    for (size_t i = 0; i < kBotPaths.size(); ++i) standBot(w, i, {-10.0f + 2.0f * i, 0.0f, 10.0f});
    w.step();
    // Both presses come without a step between them, so no time has passed and the second one must
    // be refused.
    press(w);
    press(w);
    ASSERT_EQ(piesInFlight(w).size(), 1u) << "the second press is within the cooldown";
    const ThrownPie& pie = *piesInFlight(w).front();
    // The world has not been stepped since the throw, so the pie is still exactly at the hand.
    EXPECT_EQ(pie.transform().position(), at(w, "Quest8/Player/Hand"));
    EXPECT_NEAR(kz::Vector3::Angle(pie.transform().forward(), w.find(kPlayer)->transform().forward()), 0.0f,
                1e-3f);
    // A single sound for two presses: the refused one must stay silent.
    EXPECT_EQ(w.find("Quest8/Player/ThrowSound")->getComponent<kz::AudioSource>()->playCount(), 1);

    // The press at 0.7 s is refused and the one at 0.85 s accepted, so the cooldown has to end
    // between the two.
    w.advance(0.7);
    press(w);
    EXPECT_EQ(piesInFlight(w).size(), 1u) << "still cooling down";
    w.advance(0.15);
    press(w);
    // The first pie is 0.85 s old here and flies for 0.9 s, so it is still counted beside the new
    // one.
    EXPECT_EQ(piesInFlight(w).size(), 2u);
}

TEST(FinalThrow, APieLandsOnAWallOrFallsAfterItsTime) {
    kz::SimWorld w = load();
    fight(w);
    // Parks the bots at x -10, -8 and -6, away from the line of the throw, so neither the aim nor
    // a hit affects the flight.
    for (size_t i = 0; i < kBotPaths.size(); ++i) standBot(w, i, {-10.0f + 2.0f * i, 0.0f, 10.0f});
    // Straight ahead across the open arena: gone after 0.9 s, some 10.8 units on.
    press(w);
    const kz::Vector3 from = piesInFlight(w).front()->transform().position();
    w.advance(0.8);
    ASSERT_EQ(piesInFlight(w).size(), 1u);
    const float flown = kz::Vector3::Distance(piesInFlight(w).front()->transform().position(), from);
    // 12 units a second for 0.8 s is 9.6 units; the tolerance allows for rounding to whole frames.
    EXPECT_NEAR(flown, 12.0f * 0.8f, 0.3f);
    // 0.8 + 0.15 = 0.95 s, just past the pie's 0.9 s.
    w.advance(0.15);
    EXPECT_TRUE(piesInFlight(w).empty());

    // Facing the wall two units away: gone as it gets there.
    w.find(kPlayer)->getComponent<kz::CharacterController>()->teleport({0.0f, 0.02f, 9.5f});
    w.step();
    press(w);
    ASSERT_EQ(piesInFlight(w).size(), 1u);
    // At 12 units a second the two units take about 0.17 s, far less than the flight time of 0.9
    // s, so only the wall can have removed the pie.
    w.advance(0.2);
    EXPECT_TRUE(piesInFlight(w).empty());
}

// The player faces +z; the one bot in play stands where the case puts it, the others far behind.
TEST(FinalThrow, TheAimTurnsOntoTheNearestBotInsideItsCone) {
    struct Case {
        float degrees;   // off the player's facing
        float distance;  // from the hand
        bool aimed;
    };
    // 10 and -19 degrees test both sides of the cone. 30 degrees is too wide, and 5 degrees at 11
    // units is well aimed but too far. The cone must thus end between 19 and 30 degrees and the
    // reach between 9 and 11 units.
    for (const Case c : {Case{10.0f, 6.0f, true}, Case{-19.0f, 9.0f, true}, Case{30.0f, 6.0f, false},
                         Case{5.0f, 11.0f, false}}) {
        kz::SimWorld w = load();
        fight(w);
        const kz::Vector3 hand = at(w, "Quest8/Player/Hand");
        const float rad = c.degrees * 3.14159265f / 180.0f;
        // The angle runs from +z towards +x: 10 degrees at 6 units puts the bot about 1.04 to the
        // side of the hand and 5.91 ahead of it.
        const kz::Vector3 spot = hand + kz::Vector3{std::sin(rad), 0.0f, std::cos(rad)} * c.distance;
        standBot(w, 0, {spot.x, 0.0f, spot.z});
        standBot(w, 1, {-10.0f, 0.0f, -10.0f});
        standBot(w, 2, {10.0f, 0.0f, -10.0f});
        w.step();
        press(w);
        ASSERT_EQ(piesInFlight(w).size(), 1u);
        const kz::Vector3 flies = piesInFlight(w).front()->transform().forward();
        // Scaling y by 0 drops the height difference between hand and bot, because the aim turns
        // the throw sideways only and the pie must fly level.
        const kz::Vector3 toBot = kz::Vector3::Scale(at(w, kBotPaths[0]) - hand, {1.0f, 0.0f, 1.0f});
        const kz::Vector3 expected = c.aimed ? toBot.normalized() : kz::Vector3::forward();
        EXPECT_LT(kz::Vector3::Angle(flies, expected), 0.5f) << c.degrees << " degrees at " << c.distance;
        EXPECT_NEAR(flies.y, 0.0f, 1e-5f);
    }
}

TEST(FinalBots, HuntingSpeedFollowsTheDifficulty) {
    struct Case {
        std::optional<int> sl;
        float speed;  // the scene's 5 stays for the drop-down's levels
    };
    // No stored difficulty must act like level 0. Level 4 has no hunting speed of its own, so the
    // 5 written below has to survive.
    for (const Case c : {Case{{}, 2.6f}, Case{0, 2.6f}, Case{1, 3.0f}, Case{2, 3.4f}, Case{4, 5.0f}}) {
        kz::SimWorld w = fixture("final.json");
        w.store().setInt("save", 8);
        if (c.sl) w.store().setInt("sl", *c.sl);
        // 5 differs from 2.6, 3.0 and 3.4, so an untouched speed can be told from one that the
        // difficulty set.
        for (size_t i = 0; i < kBotPaths.size(); ++i) bot(w, i).chaseSpeed = 5.0f;
        w.step(2);
        for (size_t i = 0; i < kBotPaths.size(); ++i) EXPECT_FLOAT_EQ(bot(w, i).chaseSpeed, c.speed);
        // The extra half second lets the bots begin to hunt, which the check of the agent's speed
        // depends on.
        w.advance(kCountdownOver + 0.5);
        ASSERT_TRUE(bot(w, 1).chasing);
        EXPECT_FLOAT_EQ(w.find(kBotPaths[1])->getComponent<kz::NavMeshAgent>()->speed, c.speed);
    }
}

TEST(FinalBots, AHitBotFlinchesThenFallsBackBeforeHuntingAgain) {
    kz::SimWorld w = load();
    fight(w);
    w.advance(0.5);
    ArenaBot& hit = bot(w, 1);
    ASSERT_TRUE(hit.chasing);
    pieOn(w, kBotPaths[1]);
    EXPECT_TRUE(hit.stunned);
    w.advance(0.25);  // the agent brakes
    const kz::Vector3 standing = at(w, kBotPaths[1]);
    // 0.25 + 0.2 = 0.45 s after the hit the bot must still be standing where it braked.
    w.advance(0.2);
    EXPECT_LT(kz::Vector3::Distance(at(w, kBotPaths[1]), standing), 0.01f);

    // Brings the time since the hit to 0.55 s, when the flinch is over but the bot must not hunt
    // yet.
    w.advance(0.1);
    EXPECT_FALSE(hit.stunned);
    EXPECT_FALSE(hit.chasing);
    // Wandering takes 2 to 4 seconds, then it hunts again.
    EXPECT_TRUE(w.advanceUntil(4.5, [&] { return hit.chasing; }));
    // Measured from where it flinched, so a bot that merely waited out the time on the spot would
    // fail.
    EXPECT_GT(kz::Vector3::Distance(at(w, kBotPaths[1]), standing), 0.5f);
}

// After the win the player walks back through the open gate: a completion is counted at the difficulty,
// the coins are paid, the series starts over and the menu loads. Above level 2 a secret gate replaces it.
// Which gate, reward and taunt show is up to the difficulty switches beside them.
TEST(FinalExit, WalkingOutAfterTheWinCompletesTheSeriesAndReturnsToTheMenu) {
    struct Case {
        int sl;
        std::string gate;  // the one shown
        bool taunt;        // Kuzdra waits by the gate below hard
        int coins;         // paid on top of the 5 held
    };
    for (const Case& c : {Case{0, "Exit", true, 1}, Case{1, "Exit", true, 2}, Case{2, "Exit", false, 3},
                          Case{3, "SecretExit", false, 4}}) {
        SCOPED_TRACE("sl " + std::to_string(c.sl));
        kz::SimWorld w = load();
        fight(w, c.sl);
        // The store gets values that differ from what the exit must write, so each change shows:
        // hp 1 becomes 3, canreward and new go from 0 to 1, and the level's count goes from 2 to
        // 3.
        w.store().setInt("hp", 1);
        w.store().setInt("canreward", 0);
        w.store().setInt("new", 0);
        w.store().setInt("money", 5);
        w.store().setInt("recint" + std::to_string(c.sl), 2);
        winDuel(w);
        w.step();
        EXPECT_EQ(w.active("Quest8/Victory/Exit"), c.gate == "Exit");
        EXPECT_EQ(w.active("Quest8/Victory/SecretExit"), c.gate == "SecretExit");
        EXPECT_EQ(w.active("Quest8/Victory/Taunt"), c.taunt);
        // Exactly one of the five rewards may show, the one whose number is the difficulty.
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(w.active("Quest8/Victory/Rewards/Reward" + std::to_string(level)), level == c.sl)
                << level;

        // Walks the player straight back along -z; the value stays set, so one assignment lasts
        // for the whole way.
        input(w).move = {0.0f, -1.0f};
        // Index 0 is the menu. The fixture itself reports -1, so the condition cannot hold before
        // a scene is really loaded.
        ASSERT_TRUE(w.advanceUntil(5.0, [&] { return w.scenes().activeSceneIndex() == 0; }));
        EXPECT_EQ(w.store().getInt("recint" + std::to_string(c.sl), -1), 3);
        // At level 2, for example, 5 + 3 = 8.
        EXPECT_EQ(w.store().getInt("money", -1), 5 + c.coins);
        EXPECT_EQ(w.store().getInt("hp", -1), 3);
        // `save` returns to 1 for the new round, while `maxq` below must keep its 8.
        EXPECT_EQ(w.store().getInt("save", -1), 1);
        EXPECT_EQ(w.store().getInt("canreward", -1), 1);
        EXPECT_EQ(w.store().getInt("new", -1), 1);
        EXPECT_EQ(w.store().getInt("maxq", -1), 8);
        // The menu's records count it (levels 3 and 4 have no label).
        w.step();
        const std::vector<std::string> records = {"Easy", "Normal", "Hard"};
        // `records` has three names, so the check also keeps levels 3 and 4 from reading past its
        // end.
        if (c.sl < 3) {
            EXPECT_EQ(text(w, "Canvas/RecordsPanel/" + records[c.sl] + "/Value"), "3");
        }
    }
}

TEST(FinalExit, TheGateIsNotThereBeforeTheWin) {
    kz::SimWorld w = load();
    fight(w, 1);
    // Moves the bots to the far end at z 10, so none of them stops the player on the way to the
    // wall.
    for (size_t i = 0; i < kBotPaths.size(); ++i) standBot(w, i, {-10.0f + 2.0f * i, 0.0f, 10.0f});
    // The same walk that leaves the arena after a win; here it has to end at the wall.
    input(w).move = {0.0f, -1.0f};
    w.advance(2.0);
    EXPECT_LT(at(w, kPlayer).z, -10.0f) << "at the wall where the gate opens";
    // The difficulty is 1, so a completion would have been counted under this key.
    EXPECT_EQ(w.store().getInt("recint1", 0), 0);
    EXPECT_EQ(w.store().getInt("save", 0), 8);
    EXPECT_EQ(w.scenes().activeSceneIndex(), -1) << "still the fixture";
}

}  // namespace
