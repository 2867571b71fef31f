#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "challenge/quest_manager_sq.h"
#include "challenge/red_light/controller_spawn.h"
#include "challenge/red_light/mob_ai_quest1.h"
#include "challenge/red_light/move_pie.h"
#include "challenge/red_light/quest_red_light.h"
#include "challenge/timer_game.h"
#include "challenge_test.h"
#include "platform/anim/animator.h"
#include "platform/app/player_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

namespace {

using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kScene = "red_light.json";
constexpr const char* kQuest = "RedLight";
constexpr float kSpeedFly = 0.6f;  // The fixture's pie
const kz::Vector2 kForward{0.0f, 1.0f};

QuestRedLight& game(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<QuestRedLight>();
}
timerGame& countdown(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<timerGame>();
}
std::vector<MobAI_Quest1*> bots(const kz::SimWorld& w) {
    std::vector<MobAI_Quest1*> out;
    for (const auto& mob : game(w).mobs) out.push_back(mob.get());
    return out;
}
kz::Animator& doll(const kz::SimWorld& w) {
    return *w.find("RedLight/Doll")->getComponent<kz::Animator>();
}
bool dollLooks(const kz::SimWorld& w) {
    return doll(w).GetBool("look");
}
kz::PlayerInput& input(const kz::SimWorld& w) {
    return *w.find("RedLight/Player")->getComponent<kz::PlayerInput>();
}
kz::AudioSource& audio(const kz::SimWorld& w, const char* path) {
    return *w.find(path)->getComponent<kz::AudioSource>();
}
// The pies thrown so far (the template itself stays hidden).
std::vector<kz::GameObject*> pies(kz::SimWorld& w) {
    return w.world().findGameObjectsWithTag("pie");
}
int deadBots(const kz::SimWorld& w) {
    int dead = 0;
    for (const MobAI_Quest1* mob : bots(w)) dead += mob->isDeath ? 1 : 0;
    return dead;
}
float distance(kz::Vector3 a, kz::Vector3 b) {
    return (a - b).magnitude();
}

// Enters the series at the red light with this difficulty (none stored when empty) and countdown, and runs
// the frame in which the quest starts.
void enter(kz::SimWorld& w, std::optional<int> sl = 0, int minutes = 5, int second = 1) {
    if (sl) w.store().setInt("sl", *sl);
    countdown(w).minutes = minutes;
    countdown(w).second = second;
    w.step(2);
}

// Steps frame by frame until `done` holds; false when `limit` seconds pass first.
bool advanceUntil(kz::SimWorld& w, double limit, const std::function<bool()>& done) {
    const double end = w.time() + limit;
    while (!done()) {
        if (w.time() > end) return false;
        w.step();
    }
    return true;
}
bool untilLook(kz::SimWorld& w, double limit = 10.0) {
    return advanceUntil(w, limit, [&] { return dollLooks(w); });
}
bool untilAway(kz::SimWorld& w, double limit = 10.0) {
    return advanceUntil(w, limit, [&] { return !dollLooks(w); });
}

// The player steps over the finish line from just short of it, in the first green light.
void crossFinish(kz::SimWorld& w) {
    w.advance(0.1);  // controllerSpawn has switched the player off and on again
    w.find("RedLight/Player")->getComponent<kz::CharacterController>()->teleport({8.0f, 0.0f, 38.0f});
    input(w).move = kForward;
    ASSERT_TRUE(advanceUntil(w, 3.0, [&] { return game(w).playerFinished; }));
    ASSERT_FALSE(dollLooks(w)) << "the fixture's first green light is at least 4 s long";
}

TEST(RedLightStart, GreenTimeFollowsTheDifficulty) {
    struct Case {
        std::optional<int> sl;
        float min, max;
    };
    // No stored level reads as 0; levels past 2 (from the menu's drop-down) keep the scene's range.
    for (const Case c : {Case{std::nullopt, 4, 8}, Case{0, 4, 8}, Case{1, 2, 6}, Case{2, 2, 4}, Case{3, 3, 6},
                         Case{4, 3, 6}}) {
        SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("unset")));
        float shortest = 100.0f, longest = 0.0f;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            kz::SimWorld w = fixture(kScene, seed);
            enter(w, c.sl);
            EXPECT_EQ(game(w).randTime.x, c.min);
            EXPECT_EQ(game(w).randTime.y, c.max);
            const double started = w.time();
            ASSERT_TRUE(untilLook(w));
            const float green = static_cast<float>(w.time() - started);
            shortest = std::min(shortest, green);
            longest = std::max(longest, green);
        }
        EXPECT_GE(shortest, c.min - 0.02f);
        EXPECT_LE(longest, c.max + 0.04f);
        // The draws spread over the range rather than sticking to one end.
        EXPECT_GT(longest - shortest, (c.max - c.min) / 3.0f);
    }
}

TEST(RedLightStart, FindsEveryBotAndShowsThePlayersLeft) {
    kz::SimWorld w = fixture(kScene);
    enter(w);
    ASSERT_EQ(bots(w).size(), 20u);
    EXPECT_EQ(bots(w).front()->gameObject().name, "Bot00");
    EXPECT_EQ(text(w, "RedLight/InGame/Players"), "100");
    EXPECT_EQ(QuestRedLight::instance.get(), &game(w));
}

TEST(DollCycle, TurnsSilencesTheSongScreamsLooksAndTurnsBack) {
    kz::SimWorld w = fixture(kScene, 3);
    enter(w, 2);
    w.step();
    EXPECT_TRUE(audio(w, "RedLight/Doll/Song").isPlaying());
    for (const MobAI_Quest1* mob : bots(w)) EXPECT_TRUE(mob->isMove);

    ASSERT_TRUE(untilLook(w));
    EXPECT_FALSE(audio(w, "RedLight/Doll/Song").isPlaying());
    EXPECT_TRUE(audio(w, "RedLight/Doll/Scream").isPlaying());
    EXPECT_FALSE(game(w).islook);  // Still turning
    const double turned = w.time();

    ASSERT_TRUE(advanceUntil(w, 2.0, [&] { return game(w).islook; }));
    EXPECT_NEAR(w.time() - turned, QuestRedLight::kTurnTime, 0.02);
    // Bots the doll did not catch stand still while it looks; seen on its last frame of looking, once it
    // has rolled for every bot.
    std::set<const MobAI_Quest1*> standing, before;
    while (game(w).islook) {
        before = standing;
        standing.clear();
        for (const MobAI_Quest1* mob : bots(w)) {
            if (mob->isMove || mob->isDeath) continue;
            standing.insert(mob);
            // A bot's own frame hook stops it on the frame after it is told to stand.
            if (!before.count(mob)) continue;
            EXPECT_TRUE(mob->nav->isStopped()) << mob->gameObject().name;
            EXPECT_EQ(mob->anim->currentStateName(), "idle") << mob->gameObject().name;
        }
        w.step();
    }
    EXPECT_GT(standing.size(), 15u);
    EXPECT_EQ(static_cast<int>(standing.size()), 20 - deadBots(w));

    ASSERT_TRUE(untilAway(w, 4.0));
    EXPECT_FALSE(game(w).islook);
    EXPECT_TRUE(audio(w, "RedLight/Doll/Song").isPlaying());
    // The next green light sends every bot still standing off again.
    w.step();
    for (const MobAI_Quest1* mob : bots(w))
        EXPECT_TRUE(mob->isMove || mob->isDeath) << mob->gameObject().name;
    ASSERT_TRUE(untilLook(w)) << "the cycle goes on";
}

// When the player moves, relative to the moment the doll turns ("look" set), and whether the doll shoots.
TEST(PlayerInRed, MovingWhileTheDollSeesIsFatal) {
    struct Case {
        const char* name;
        double holdFrom, holdTo;  // seconds after the turn starts; negative: from the green light
        bool shot;
    };
    const Case cases[] = {
        {"still through the whole red light", 0, 0, false},
        {"ran in green, stopped while the doll turned", -1, 0.5, false},
        {"input held as the turn ends", 0.5, 1.2, true},
        {"started moving while the doll looked", 1.3, 1.6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kz::SimWorld w = fixture(kScene, 5);
        enter(w, 0);
        if (c.holdFrom < 0) input(w).move = kForward;
        ASSERT_TRUE(untilLook(w));
        const double turned = w.time();
        std::optional<double> killedAt;
        while (w.time() - turned < 2.5 && dollLooks(w)) {
            const double t = w.time() - turned;
            input(w).move = (t >= c.holdFrom && t < c.holdTo) ? kForward : kz::Vector2{};
            w.step();
            if (game(w).deathPlayer && !killedAt) {
                killedAt = w.time() - turned;
                // Shot by the check at the end of the turn, before the doll starts watching; the
                // watch would have cleared islook.
                EXPECT_TRUE(game(w).islook || c.holdFrom > QuestRedLight::kTurnTime);
            }
        }
        input(w).move = {};
        EXPECT_EQ(game(w).deathPlayer, c.shot);
        if (c.shot) {
            ASSERT_TRUE(killedAt);
            EXPECT_GE(*killedAt, std::max(c.holdFrom, double{QuestRedLight::kTurnTime}) - 0.02);
            EXPECT_LE(*killedAt, std::max(c.holdFrom, double{QuestRedLight::kTurnTime}) + 0.1);
        }
        w.advance(3.0);
        EXPECT_EQ(w.active("RedLight/Player"), !c.shot);
        EXPECT_EQ(w.active("RedLight/FailPanel"), c.shot);
    }
}

TEST(PlayerInRed, APieTakesThePlayerOffAndTheFailPanelTakesALife) {
    kz::SimWorld w = fixture(kScene, 5);
    w.store().setInt("hp", 3);
    enter(w, 0);
    ASSERT_TRUE(untilLook(w));
    input(w).move = kForward;
    ASSERT_TRUE(advanceUntil(w, 1.5, [&] { return game(w).deathPlayer; }));
    const double shot = w.time();
    ASSERT_EQ(pies(w).size(), 1u);
    EXPECT_TRUE(pies(w).front()->getComponent<MovePie>()->isPlayer);

    input(w).move = {};
    std::optional<double> failShown, playerGone;
    while ((!failShown || !playerGone) && w.time() < shot + 4.0) {
        w.step();
        if (!failShown && w.active("RedLight/FailPanel")) failShown = w.time() - shot;
        if (!playerGone && !w.active("RedLight/Player")) playerGone = w.time() - shot;
    }
    ASSERT_TRUE(failShown);
    ASSERT_TRUE(playerGone);
    EXPECT_NEAR(*failShown, QuestRedLight::kGameOverDelay, 0.03);
    // The pie reaches the player, wherever they stand, and leaves the death effect on the body.
    const kz::Vector3 body = w.find("RedLight/Player/Body")->transform().position();
    const kz::GameObject* splat = w.find("Splat");
    ASSERT_NE(splat, nullptr);
    EXPECT_LT(distance(splat->transform().position(), body), 0.01f);
    EXPECT_EQ(w.store().getInt("hp", -1), 2);
    EXPECT_EQ(text(w, "RedLight/FailPanel/Quest"), "1");

    // The doll goes on for the bots, and the dead player is not shot again.
    ASSERT_TRUE(untilAway(w));
    ASSERT_TRUE(untilLook(w));
    w.advance(2.5);
    int playerPies = 0;
    for (kz::GameObject* pie : pies(w)) playerPies += pie->getComponent<MovePie>()->isPlayer ? 1 : 0;
    EXPECT_EQ(playerPies, 1);
    EXPECT_EQ(w.store().getInt("hp", -1), 2);
}

TEST(Pie, FliesFromTheDollAFixedStepPerPhysicsStepAndLandsOnItsTarget) {
    kz::SimWorld w = fixture(kScene, 2);
    enter(w, 0);
    w.advance(0.2);
    const kz::Transform& spawn = *w.find("RedLight/Doll/PieSpawn")->getComponent<kz::Transform>();
    const kz::Vector3 target = w.find("RedLight/Player")->transform().position();

    // A bot standing in the pie's way near its end, finished so it stays put: it was never shot, so it
    // stays up.
    MobAI_Quest1& bystander = *bots(w)[0];
    bystander.isFinish = true;
    kz::Vector3 inTheWay = kz::Vector3::Lerp(spawn.position(), target, 0.9f);
    inTheWay.y = 0.0f;
    bystander.nav->Warp(inTheWay);

    game(w).deathPl();
    ASSERT_EQ(pies(w).size(), 1u);
    kz::GameObject& pie = *pies(w).front();
    EXPECT_EQ(pie.transform().position(), spawn.position());
    EXPECT_EQ(pie.transform().rotation(), spawn.rotation());

    const float full = distance(spawn.position(), target);
    int steps = 0;
    float last = full;
    while (distance(pie.transform().position(), target) > 0.0f && steps < 1000) {
        w.step();
        const float left = distance(pie.transform().position(), target);
        // Straight at the target, whole steps of speedFly at a time.
        const float travelled = distance(pie.transform().position(), spawn.position());
        EXPECT_NEAR(travelled + left, full, 1e-3f);
        const float moved = last - left;
        const float wholeSteps = std::round(moved / kSpeedFly);
        EXPECT_TRUE(left == 0.0f || std::abs(moved - wholeSteps * kSpeedFly) < 1e-3f) << moved;
        last = left;
        ++steps;
    }
    EXPECT_EQ(pie.transform().position(), target);
    EXPECT_NEAR(static_cast<float>(steps) * w.dt(), full / kSpeedFly * 0.02f, 0.05f);

    w.advance(0.5);
    EXPECT_FALSE(bystander.isDeath);
    EXPECT_NE(bystander.anim->currentStateName(), "death");
    EXPECT_TRUE(bystander.gameObject().getComponent<kz::BoxCollider>()->enabled());
    EXPECT_EQ(pie.transform().position(), target);  // It stays where it landed
}

TEST(Bots, RunForAWaypointTaggedMovewayp) {
    kz::SimWorld w = fixture(kScene, 4);
    enter(w, 0);
    w.step();
    std::set<std::string> goals;
    std::vector<float> before;
    for (const MobAI_Quest1* mob : bots(w)) {
        ASSERT_EQ(mob->moveWaypoints.size(), 3u);
        ASSERT_GE(mob->rand, 0);
        ASSERT_LT(mob->rand, 3);
        const kz::GameObject& goal = *mob->moveWaypoints[static_cast<size_t>(mob->rand)];
        EXPECT_EQ(goal.tag(), "movewayp");
        goals.insert(goal.name);
        EXPECT_LT(distance(mob->nav->destination(), goal.transform().position()), 0.3f);
        EXPECT_FALSE(mob->nav->isStopped());
        EXPECT_EQ(mob->anim->currentStateName(), "run");
        before.push_back(distance(mob->transform().position(), goal.transform().position()));
    }
    EXPECT_EQ(goals.size(), 3u);  // The crowd spreads over the goals

    w.advance(3.0);  // Still green: the first green light lasts 4 s at least
    ASSERT_FALSE(dollLooks(w));
    for (size_t i = 0; i < bots(w).size(); ++i) {
        const MobAI_Quest1& mob = *bots(w)[i];
        const kz::GameObject& goal = *mob.moveWaypoints[static_cast<size_t>(mob.rand)];
        EXPECT_LT(distance(mob.transform().position(), goal.transform().position()), before[i] - 5.0f)
            << mob.gameObject().name;
    }
}

TEST(Bots, CaughtMovingInRedAreShotOnceAndFallWhenTheirPieLands) {
    kz::SimWorld w = fixture(kScene, 11);
    enter(w, 2);
    // Several red lights: each shoots the bots it catches, never one already down.
    for (int red = 0; red < 6; ++red) {
        ASSERT_TRUE(untilLook(w));
        ASSERT_TRUE(untilAway(w));
        const int dead = deadBots(w);
        EXPECT_EQ(game(w).playerLive, 100 - dead);
        EXPECT_EQ(text(w, "RedLight/InGame/Players"), std::to_string(100 - dead));
        EXPECT_EQ(static_cast<int>(pies(w).size()), dead);
    }
    ASSERT_GT(deadBots(w), 0) << "the seed must catch someone in six red lights";
    EXPECT_FALSE(game(w).deathPlayer);

    w.advance(2.0);
    for (const MobAI_Quest1* mob : bots(w)) {
        // The fallen lose their bodies, and so do the finished, who stand aside.
        const bool body = mob->gameObject().getComponent<kz::BoxCollider>()->enabled();
        EXPECT_EQ(body, !mob->isDeath && !mob->isFinish) << mob->gameObject().name;
        if (!mob->isDeath) continue;
        EXPECT_EQ(mob->anim->currentStateName(), "death") << mob->gameObject().name;
        EXPECT_TRUE(mob->nav->isStopped()) << mob->gameObject().name;
    }
    // Every pie is aimed at a different bot.
    std::set<int> aimed;
    for (kz::GameObject* pie : pies(w)) aimed.insert(pie->getComponent<MovePie>()->index);
    EXPECT_EQ(static_cast<int>(aimed.size()), deadBots(w));
}

// Runs red lights until the countdown is over; true when the doll caught a bot moving in one of them.
// Once it has rolled for every bot, on its last frame of looking, only the caught ones are left moving.
bool redLightsUntilTimeOut(kz::SimWorld& w) {
    bool caughtOne = false;
    bool movingWhileSeen = false;
    while (!countdown(w).timerOver) {
        const bool looking = game(w).islook;
        if (looking) {
            movingWhileSeen = false;
            for (const MobAI_Quest1* mob : bots(w)) movingWhileSeen = movingWhileSeen || mob->isMove;
        }
        w.step();
        if (looking && !game(w).islook) caughtOne = caughtOne || movingWhileSeen;
    }
    return caughtOne;
}

TEST(Bots, AFinishedBotStandsAndIsNeverShot) {
    kz::SimWorld w = fixture(kScene, 6);
    enter(w, 2, 0, 40);
    // One bot crosses the line for real; the others are put past it.
    MobAI_Quest1& runner = *bots(w)[2];
    runner.nav->Warp({0.0f, 0.0f, 37.5f});
    for (MobAI_Quest1* mob : bots(w))
        if (mob != &runner) mob->isFinish = true;
    ASSERT_TRUE(advanceUntil(w, 2.0, [&] { return runner.isFinish; }));
    w.advance(0.5);
    EXPECT_TRUE(runner.nav->isStopped());
    EXPECT_EQ(runner.anim->currentStateName(), "idle");
    EXPECT_LT(runner.nav->velocity().magnitude(), 0.1f);
    EXPECT_LT(runner.transform().position().z, 41.0f);

    // The doll catches finished bots moving now and then, but never shoots them, nor at the time-out.
    EXPECT_TRUE(redLightsUntilTimeOut(w)) << "the seed must catch a finished bot in 40 s of red lights";
    w.advance(2.0);
    EXPECT_EQ(deadBots(w), 0);
    EXPECT_EQ(game(w).playerLive, 100);
    EXPECT_TRUE(pies(w).size() == 1u && pies(w).front()->getComponent<MovePie>()->isPlayer);
}

TEST(Bots, AFinishedBotStandingOnTheLineDoesNotKeepThePlayerOffIt) {
    // A bot halts just past the line, and a player running into its back stayed short of the finish:
    // with a crowd of finished bots the line was walled off.
    kz::SimWorld w = fixture(kScene, 6);
    enter(w, 0);
    w.advance(0.1);  // controllerSpawn has switched the player off and on again
    MobAI_Quest1& runner = *bots(w)[2];
    for (MobAI_Quest1* mob : bots(w))
        if (mob != &runner) mob->isFinish = true;
    // It runs for the right-hand goal, in the player's lane.
    for (size_t i = 0; i < runner.moveWaypoints.size(); ++i)
        if (runner.moveWaypoints[i]->name == "GoalRight") runner.rand = static_cast<int>(i);
    runner.nav->Warp({6.0f, 0.0f, 38.0f});
    w.find("RedLight/Player")->getComponent<kz::CharacterController>()->teleport({6.0f, 0.0f, 35.5f});
    input(w).move = kForward;

    ASSERT_TRUE(advanceUntil(w, 1.5, [&] { return runner.isFinish; }));
    EXPECT_TRUE(advanceUntil(w, 3.0, [&] { return game(w).playerFinished; }));
    ASSERT_FALSE(dollLooks(w)) << "the first green light at difficulty 0 is at least 4 s long";
    EXPECT_FALSE(game(w).deathPlayer);
    // The bot still stands where it stopped, past the line.
    EXPECT_TRUE(runner.nav->isStopped());
    EXPECT_GT(runner.transform().position().z, 39.5f);
    EXPECT_LT(runner.transform().position().z, 41.0f);
}

TEST(Bots, ABotAlreadyDownIsNotShotAgain) {
    kz::SimWorld w = fixture(kScene, 6);
    enter(w, 2, 0, 40);
    // Down as if their pies had landed.
    for (MobAI_Quest1* mob : bots(w)) {
        mob->isDeath = true;
        mob->nav->setIsStopped(true);
    }
    game(w).playerLive = 80;
    EXPECT_TRUE(redLightsUntilTimeOut(w)) << "the seed must catch a fallen bot in 40 s of red lights";
    w.advance(2.0);
    EXPECT_EQ(game(w).playerLive, 80);
    EXPECT_EQ(pies(w).size(), 1u);  // The player's, at the time-out
}

TEST(TimeOut, InGreenTheDollTurnsForGoodAndShootsEveryBotInTurn) {
    kz::SimWorld w = fixture(kScene, 8);
    enter(w, 0, 0, 2);  // Runs out before the first green light (4 s at least) ends
    ASSERT_TRUE(advanceUntil(w, 3.0, [&] { return countdown(w).timerOver; }));
    EXPECT_TRUE(dollLooks(w));
    EXPECT_TRUE(game(w).islook);
    EXPECT_TRUE(game(w).deathPlayer);
    EXPECT_TRUE(audio(w, "RedLight/Doll/Scream").isPlaying());
    const double timeOut = w.time();

    std::vector<double> shotAt;
    std::vector<size_t> order;
    std::vector<bool> down(20, false);
    while (shotAt.size() < 20 && w.time() < timeOut + 3.0) {
        w.step();
        for (size_t i = 0; i < 20; ++i) {
            if (down[i] || !bots(w)[i]->isDeath) continue;
            down[i] = true;
            order.push_back(i);
            shotAt.push_back(w.time() - timeOut);
        }
    }
    ASSERT_EQ(shotAt.size(), 20u);
    // The bots go in the order they were found, one every 0.04 s (to the next frame).
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
    EXPECT_GE(shotAt[0], QuestRedLight::kKillAllCadence - 1e-4);
    for (size_t i = 1; i < shotAt.size(); ++i) {
        EXPECT_GE(shotAt[i] - shotAt[i - 1], QuestRedLight::kKillAllCadence - 1e-4) << i;
        EXPECT_LE(shotAt[i] - shotAt[i - 1], QuestRedLight::kKillAllCadence + w.dt() + 1e-4) << i;
    }
    EXPECT_EQ(game(w).playerLive, 80);

    w.advance(10.0);
    EXPECT_TRUE(dollLooks(w)) << "the doll does not turn away again";
    EXPECT_TRUE(w.active("RedLight/FailPanel"));
    EXPECT_FALSE(w.active("WinPanel"));
    EXPECT_EQ(static_cast<int>(pies(w).size()), 21);
}

TEST(TimeOut, TheFinishedPlayerSeesTheBotsLeftStandingOnTheWinPanel) {
    kz::SimWorld w = fixture(kScene, 9);
    enter(w, 0, 0, 4);  // Runs out before the doll can catch anyone
    crossFinish(w);
    EXPECT_FALSE(w.active("RedLight/InGame"));
    EXPECT_TRUE(w.active("RedLight/Pred"));
    EXPECT_EQ(text(w, "RedLight/FailPanel/Quest"), "1");
    EXPECT_EQ(input(w).move, kz::Vector2{});  // The finish line stops the player

    // 20 bots: 5 over the line, 3 shot in red earlier.
    std::vector<MobAI_Quest1*> crowd = bots(w);
    for (int i = 0; i < 5; ++i) crowd[static_cast<size_t>(i) * 4]->isFinish = true;
    for (int i : {1, 6, 11}) {
        crowd[static_cast<size_t>(i)]->isDeath = true;
        crowd[static_cast<size_t>(i)]->nav->setIsStopped(true);
    }
    game(w).playerLive = 97;

    // A finished player may move while the doll looks at the field for good.
    input(w).move = kForward;
    ASSERT_TRUE(advanceUntil(w, 6.0, [&] { return countdown(w).timerOver; }));
    EXPECT_TRUE(pies(w).empty());
    ASSERT_TRUE(advanceUntil(w, 2.0, [&] { return w.active("WinPanel"); }));
    EXPECT_EQ(game(w).playerLive, 85);
    EXPECT_EQ(static_cast<int>(pies(w).size()), 12);
    for (const MobAI_Quest1* mob : crowd) EXPECT_NE(mob->isFinish, mob->isDeath) << mob->gameObject().name;
    EXPECT_EQ(text(w, "WinPanel/Players"), "85");
    EXPECT_EQ(text(w, "WinPanel/Quest"), "1");
    EXPECT_EQ(QuestManagerSq::instance->playersLive, 85);
    EXPECT_FALSE(game(w).deathPlayer);

    w.advance(3.0);
    EXPECT_TRUE(w.active("RedLight/Player"));
    EXPECT_FALSE(w.active("RedLight/FailPanel"));
}

TEST(TimeOut, TheWinPanelWaitsForTheLastBot) {
    kz::SimWorld w = fixture(kScene, 9);
    enter(w, 0, 0, 4);
    crossFinish(w);
    ASSERT_TRUE(advanceUntil(w, 6.0, [&] { return countdown(w).timerOver; }));
    while (!bots(w).back()->isDeath) {
        EXPECT_FALSE(w.active("WinPanel"));
        w.step();
    }
    EXPECT_TRUE(w.active("WinPanel"));
    EXPECT_EQ(text(w, "WinPanel/Players"), "80");
}

TEST(TimeOut, APlayerShotBeforeTheLineIsNotSavedByCrossingIt) {
    kz::SimWorld w = fixture(kScene, 9);
    enter(w, 0, 0, 5);
    w.advance(0.1);
    w.find("RedLight/Player")->getComponent<kz::CharacterController>()->teleport({8.0f, 0.0f, 39.0f});
    game(w).deathPl();  // The pie is on its way from the doll, the line a step away
    input(w).move = kForward;
    w.advance(1.5);
    EXPECT_FALSE(game(w).playerFinished);
    EXPECT_TRUE(w.active("RedLight/InGame"));
    ASSERT_TRUE(advanceUntil(w, 6.0, [&] { return countdown(w).timerOver; }));
    w.advance(2.0);
    EXPECT_FALSE(w.active("WinPanel"));
    EXPECT_TRUE(w.active("RedLight/FailPanel"));
}

TEST(TimeOut, ACountdownWithoutGame1LeavesTheRaceAlone) {
    kz::SimWorld w = fixture(kScene, 8);
    countdown(w).game1 = false;
    enter(w, 0, 0, 2);
    ASSERT_TRUE(advanceUntil(w, 3.0, [&] { return countdown(w).timerOver; }));
    w.advance(0.5);
    EXPECT_FALSE(dollLooks(w));
    EXPECT_EQ(deadBots(w), 0);
    EXPECT_FALSE(game(w).deathPlayer);
}

TEST(ControllerSpawn, SwitchesThePlayerOffAndOnAgain) {
    kz::SimWorld::Options options;
    options.dt = 0.005f;
    options.seed = 1;
    options.scene = "tests/challenge/fixtures/red_light.json";
    kz::SimWorld w(std::move(options));
    w.step(2);  // The quest starts
    EXPECT_TRUE(w.active("RedLight/Player"));
    const double started = w.time();
    ASSERT_TRUE(advanceUntil(w, 0.1, [&] { return !w.active("RedLight/Player"); }));
    const double off = w.time() - started;
    ASSERT_TRUE(advanceUntil(w, 0.1, [&] { return w.active("RedLight/Player"); }));
    const double on = w.time() - started;
    EXPECT_NEAR(off, controllerSpawn::kSwitchDelay, 0.006);
    EXPECT_NEAR(on - off, controllerSpawn::kSwitchDelay, 0.006);
    w.advance(1.0);
    EXPECT_TRUE(w.active("RedLight/Player"));
}

// A scene that leaves out the player, the pie and the goals still runs, and says what is missing.
TEST(RedLightScene, MissingPartsAreReportedByFieldAndTheRaceStillRuns) {
    kz::LogCapture log;
    kz::SimWorld w = fixture("red_light_bare.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    w.step(2);
    EXPECT_TRUE(log.contains("\"RedLight\": QuestRedLight.controller is not set"));
    EXPECT_TRUE(log.contains("\"RedLight\": QuestRedLight.spawnPoint is not set"));
    EXPECT_TRUE(log.contains("\"RedLight\": QuestRedLight.pieTemplate is not set or has no MovePie"));
    EXPECT_TRUE(log.contains("\"RedLight/Bot\": MobAI_Quest1 found no object tagged \"movewayp\""));
    EXPECT_TRUE(log.contains("\"RedLight/Bot\": MobAI_Quest1 needs a NavMeshAgent"));

    ASSERT_TRUE(advanceUntil(w, 5.0, [&] { return countdown(w).timerOver; }));
    w.advance(1.0);
    EXPECT_TRUE(bots(w).front()->isDeath);
    EXPECT_EQ(game(w).playerLive, 9);
    EXPECT_TRUE(game(w).deathPlayer);
}

}  // namespace
