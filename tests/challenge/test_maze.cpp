/*
 * Plays the maze boss fight in a simulated world: damage, winning and losing, the bosses' choices,
 * the walkers' wandering, and the player's pie thrower. A test loads the fixture, edits components
 * that are read at the start, calls enter to get the quest running, and often startBosses to pass
 * the bosses' wait with their choices pinned. Hits are either sent straight to the
 * BossFightManager or made by pies flying into a boss's hit volume; both lower a bar, and an empty
 * bar kills its boss. Outcomes are read from the panels, the store and the components' own fields.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "challenge/maze/ai_maze.h"
#include "challenge/maze/aibot_maze.h"
#include "challenge/maze/auto_shooting.h"
#include "challenge/maze/boss_fight_manager.h"
#include "challenge/maze/hit_trigger_boss.h"
#include "challenge/quest_manager_sq.h"
#include "challenge_test.h"
#include "platform/anim/animator.h"
#include "platform/app/player_input.h"
#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kKuzdra = "Maze/Bosses/Kuzdra";
constexpr const char* kVare = "Maze/Bosses/Vare";
constexpr const char* kFinish = "Maze/Canvas/Finish";
constexpr const char* kInGame = "Maze/Canvas/InGame";
constexpr const char* kFailPanel = "FailPanel";
constexpr float kMaxPlayerDist = 12.0f;  // the fixture's bosses

kz::SimWorld load(uint64_t seed = 1) {
    return fixture("maze.json", seed);
}

BossFightManager& fight(const kz::SimWorld& w) {
    return *w.find("Maze")->getComponent<BossFightManager>();
}
AI_maze& boss(const kz::SimWorld& w, const char* path) {
    return *w.find(path)->getComponent<AI_maze>();
}
// Takes the bar's object name, such as KuzdraBar. The fill runs from 1 for an unhurt boss down to
// 0 for a dead one.
kz::Image& bar(const kz::SimWorld& w, const char* name) {
    return *w.find(std::string("Maze/Canvas/") + name + "/Fill")->getComponent<kz::Image>();
}
kz::NavMeshAgent& agent(const kz::SimWorld& w, const char* path) {
    return *w.find(path)->getComponent<kz::NavMeshAgent>();
}
kz::PlayerInput& input(const kz::SimWorld& w) {
    return *w.find("Maze/Player")->getComponent<kz::PlayerInput>();
}
AutoShooting& shooter(const kz::SimWorld& w) {
    return *w.find("Maze/Player/Muzzle")->getComponent<AutoShooting>();
}
std::string state(const kz::SimWorld& w, const char* path) {
    return w.find(path)->getComponent<kz::Animator>()->currentStateName();
}
// The volume is what lets a pie count as a hit; it is off both during a boss's opening wait and
// after its death.
bool hitVolumeOn(const kz::SimWorld& w, const char* path) {
    return w.find(std::string(path) + "/HitVolume")->getComponent<kz::BoxCollider>()->enabled();
}
// The fired pies in flight (the template itself stays hidden).
std::vector<kz::GameObject*> shots(kz::SimWorld& w) {
    return w.world().findGameObjectsWithTag("bullet");
}
void putPlayer(kz::SimWorld& w, kz::Vector3 at) {
    w.find("Maze/Player")->getComponent<kz::CharacterController>()->teleport(at);
}
// Distance in the ground plane: the agents stand on the mesh, what they head for a little above or below it.
float flatDistance(kz::Vector3 a, kz::Vector3 b) {
    // Both vectors are passed by value, so flattening them leaves the caller's alone. For example,
    // (0, 1, 0) and (3, 0, 4) are 5 apart.
    a.y = b.y = 0.0f;
    return kz::Vector3::Distance(a, b);
}

// Stores the difficulty (none when empty), lets the series manager activate the maze and its parts start.
void enter(kz::SimWorld& w, std::optional<int> sl = 0) {
    // A failed ASSERT here returns from this helper only, not from the test. Note the default of
    // level 0: leaving the difficulty unset takes an explicit empty optional.
    ASSERT_TRUE(w.ok()) << w.errors();
    if (sl) w.store().setInt("sl", *sl);
    w.step(2);
    ASSERT_TRUE(fight(w).isActiveAndEnabled());
}

// Fixes a boss's choice: its flags now and every later roll (a roll of [0, 100) is at most 99).
void rolls(AI_maze& ai, bool hunt, bool pies) {
    // iq2 is the hunting chance and iq the pie chance. A roll equal to the chance still passes, so
    // "no roll" needs -1, as 0 would let a roll of 0 through. Call this after enter: at levels 0
    // to 2 the boss's start writes its own iq2 over an earlier one.
    ai.iq2 = hunt ? 99 : -1;
    ai.iq = pies ? 99 : -1;
    ai.moveToPlayer = hunt;
    ai.moveToTarget = pies;
}

// Past the bosses' wait, with their choices fixed first so that nothing happens before the test says.
void startBosses(kz::SimWorld& w, bool hunt = false, bool pies = false) {
    rolls(boss(w, kKuzdra), hunt, pies);
    rolls(boss(w, kVare), hunt, pies);
    // enter has already run two frames, so a whole delay on top of them is sure to carry both
    // bosses past their wait.
    w.advance(AI_maze::kStartDelay);
    ASSERT_TRUE(boss(w, kKuzdra).startGame);
    ASSERT_TRUE(boss(w, kVare).startGame);
}

// Runs no frames, so all the hits land at one moment and neither the bosses nor the player move in
// between.
void hits(kz::SimWorld& w, const char* operation, int count) {
    for (int i = 0; i < count; ++i) call(w, "Maze", operation);
}

TEST(MazeFixture, LoadsAndStartsWithoutComplaint) {
    kz::LogCapture log;
    kz::SimWorld w = load();
    enter(w);
    // Runs past the bosses' seven-second wait, so that complaints from their first active seconds
    // are caught too.
    w.advance(10.0);
    EXPECT_EQ(log.count(kz::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 0u);
    EXPECT_EQ(bar(w, "KuzdraBar").fillAmount(), 1.0f);
    EXPECT_EQ(boss(w, kKuzdra).randomWayps.size(), 10u);
    EXPECT_EQ(boss(w, kKuzdra).pies.size(), 5u);
    EXPECT_TRUE(w.active(kInGame));
    EXPECT_FALSE(w.active(kFinish));
}

// 1 - n·damage in 32-bit floats: 0.02 leaves a sliver after 50 hits, so level 2 takes 51. The drop-down's
// levels 3 and 4 hit as hard as level 2.
TEST(MazeDamage, HitsToEmptyAFullBarFollowTheDifficulty) {
    struct Case {
        std::optional<int> sl;
        float damage;
        int hits;
    };
    // At 0.03, 33 hits take 0.99 and leave about 0.01, so the 34th is needed, and the fill stops
    // at 0 instead of going below. At 0.04 the 25th hit empties the bar exactly.
    for (const Case c : {Case{{}, 0.04f, 25}, Case{0, 0.04f, 25}, Case{1, 0.03f, 34}, Case{2, 0.02f, 51},
                         Case{3, 0.02f, 51}, Case{4, 0.02f, 51}}) {
        SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("unset")));
        kz::SimWorld w = load();
        enter(w, c.sl);
        EXPECT_EQ(fight(w).damage, c.damage);

        // One hit short first, then the last one alone, which pins the count from both sides.
        hits(w, "BossFightManager.hitKuzdra", c.hits - 1);
        EXPECT_GT(bar(w, "KuzdraBar").fillAmount(), 0.0f);
        EXPECT_FALSE(boss(w, kKuzdra).death);
        hits(w, "BossFightManager.hitKuzdra", 1);
        EXPECT_EQ(bar(w, "KuzdraBar").fillAmount(), 0.0f);
        EXPECT_TRUE(boss(w, kKuzdra).death);
        EXPECT_FALSE(boss(w, kVare).death);
        EXPECT_EQ(bar(w, "VareBar").fillAmount(), 1.0f);
        EXPECT_FALSE(w.active(kFinish)) << "one boss down shows nothing";

        hits(w, "BossFightManager.hitVare", c.hits - 1);
        EXPECT_FALSE(w.active(kFinish));
        hits(w, "BossFightManager.hitVare", 1);
        EXPECT_TRUE(boss(w, kVare).death);
        // No frame has been stepped since the last hit, so the hit itself must bring up the finish
        // overlay.
        EXPECT_TRUE(w.active(kFinish));
    }
}

TEST(MazeOutcome, BothBarsEmptyInEitherOrderWinAndReportNothing) {
    kz::SimWorld w = load();
    enter(w, 0);
    // Neither hunting nor pies: the bosses only wander while the bars are emptied.
    startBosses(w);
    hits(w, "BossFightManager.hitVare", 25);
    EXPECT_TRUE(boss(w, kVare).death);
    EXPECT_FALSE(w.active(kFinish));
    // Further hits on the empty bar keep it empty and the boss down.
    hits(w, "BossFightManager.hitVare", 3);
    EXPECT_EQ(bar(w, "VareBar").fillAmount(), 0.0f);
    hits(w, "BossFightManager.hitKuzdra", 25);
    EXPECT_TRUE(w.active(kFinish));

    // The victory is the quest's own: the series' panels and count are left alone, no life is taken.
    w.step();
    // A loss would set this count to 1, as the next test shows; the win leaves it untouched.
    EXPECT_EQ(QuestManagerSq::instance->playersLive, 100);
    EXPECT_EQ(text(w, "WinPanel/Players"), "");
    EXPECT_FALSE(w.active("WinPanel"));
    EXPECT_FALSE(w.active(kFailPanel));
    EXPECT_EQ(w.store().getInt("hp", 3), 3);

    // The finish overlay's button goes on to the next quest.
    call(w, "Maze/Canvas/Finish/Next", "Button.Press");
    w.step();
    EXPECT_FALSE(w.active("Maze"));
    EXPECT_TRUE(w.active("NextQuest"));
    EXPECT_EQ(w.store().getInt("save", 0), 2);
}

TEST(MazeOutcome, ABossTouchingThePlayerLosesAndReportsOnePlayer) {
    kz::SimWorld w = load();
    enter(w, 0);
    startBosses(w);
    // Brushing past an extra is harmless.
    putPlayer(w, w.find("Maze/Extras/Extra0")->transform().position() + kz::Vector3(0.5f, 0.0f, 0.0f));
    w.step(5);
    EXPECT_FALSE(w.active(kFailPanel));

    // Within touching distance of a boss that has started. The same offset during the opening wait
    // is harmless.
    putPlayer(w, w.find(kKuzdra)->transform().position() + kz::Vector3(0.6f, 0.0f, 0.0f));
    w.step(3);
    ASSERT_TRUE(w.active(kFailPanel));
    EXPECT_FALSE(w.active(kInGame));
    EXPECT_EQ(QuestManagerSq::instance->playersLive, 1);
    EXPECT_EQ(text(w, "WinPanel/Players"), "1");
    EXPECT_EQ(text(w, "FailPanel/Quest"), "1");
    w.step();
    EXPECT_EQ(w.store().getInt("hp", 3), 2);

    // Caught again: the panel stays, and the loss costs one life only.
    putPlayer(w, {8.0f, 0.02f, -13.0f});
    w.step(3);
    putPlayer(w, w.find(kVare)->transform().position() + kz::Vector3(0.6f, 0.0f, 0.0f));
    w.step(3);
    EXPECT_TRUE(w.active(kFailPanel));
    EXPECT_EQ(w.store().getInt("hp", 3), 2);

    // Pies still flying after the catch cannot win the lost quest.
    hits(w, "BossFightManager.hitKuzdra", 25);
    hits(w, "BossFightManager.hitVare", 25);
    EXPECT_FALSE(w.active(kFinish));
}

// A pie is thrown straight at a boss's middle from `from` (on the boss's own level).
kz::GameObject* throwAt(kz::SimWorld& w, const char* bossPath, kz::Vector3 from) {
    const kz::Vector3 target = w.find(bossPath)->transform().position() + kz::Vector3(0.0f, 1.0f, 0.0f);
    // A copy of the scene's own template, so it has the same collider and script as a fired pie.
    kz::GameObject* pie = kz::Instantiate(w.find("Maze/PieShot"), from, kz::Quaternion::identity());
    // Without gravity the pie keeps to the straight line towards the boss's middle. At 10 units a
    // second it covers the 3 units used by the tests in 0.3 s.
    pie->getComponent<kz::Rigidbody>()->useGravity = false;
    pie->getComponent<kz::Rigidbody>()->setVelocity((target - from).normalized() * 10.0f);
    return pie;
}

TEST(MazeHits, APieReachingABossIsOneHitOnTheBarsItsVolumeNamesAndIsUsedUp) {
    struct Case {
        bool kuzdra, vare;
    };
    // The flags, not the boss that owns the volume, decide which bars are hit: with only vare set,
    // a pie on Kuzdra lowers Vare's bar, and with both set one pie lowers both.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.kuzdra ? "kuzdra " : "") + (c.vare ? "vare" : ""));
        kz::SimWorld w = load();
        HitTriggerBoss& volume = *w.find(std::string(kKuzdra) + "/HitVolume")->getComponent<HitTriggerBoss>();
        volume.kuzdra = c.kuzdra;
        volume.vare = c.vare;
        enter(w, 0);
        startBosses(w);
        // The pie is aimed at where the boss stands now, so the boss must not walk off while it
        // flies.
        agent(w, kKuzdra).setIsStopped(true);
        // The Ref turns empty once the pie is destroyed, which is how the test sees that it was
        // used up.
        const kz::Ref<kz::GameObject> pie =
            throwAt(w, kKuzdra, w.find(kKuzdra)->transform().position() + kz::Vector3(3.0f, 1.0f, 0.0f));
        w.advance(1.0);
        EXPECT_FALSE(pie) << "the pie splats on the boss";
        // One hit at level 0 takes 0.04, which leaves 0.96.
        EXPECT_EQ(bar(w, "KuzdraBar").fillAmount(), c.kuzdra ? 0.96f : 1.0f);
        EXPECT_EQ(bar(w, "VareBar").fillAmount(), c.vare ? 0.96f : 1.0f);
    }
}

TEST(MazeBossStart, ForSevenSecondsABossStandsIdleUnhittableAndHarmless) {
    kz::SimWorld w = load();
    enter(w, 2);
    AI_maze& kuzdra = boss(w, kKuzdra);
    // Both choices are on, so it is the wait and not a lack of anything to do that keeps the boss
    // still.
    rolls(kuzdra, true, true);
    const kz::Vector3 start = w.find(kKuzdra)->transform().position();
    putPlayer(w, start + kz::Vector3(0.6f, 0.0f, 0.0f));
    kz::Ref<kz::GameObject> pie = throwAt(w, kKuzdra, start + kz::Vector3(-3.0f, 1.0f, 0.0f));
    // Two frames have run already; the wait ends on the frame that crosses 7 s.
    while (w.time() + w.dt() < AI_maze::kStartDelay) {
        w.step();
        ASSERT_FALSE(kuzdra.startGame) << "at " << w.time();
        ASSERT_EQ(state(w, kKuzdra), "idle");
        ASSERT_FALSE(hitVolumeOn(w, kKuzdra));
        ASSERT_LT(flatDistance(w.find(kKuzdra)->transform().position(), start), 0.01f);
        ASSERT_FALSE(w.active(kFailPanel));
    }
    EXPECT_EQ(bar(w, "KuzdraBar").fillAmount(), 1.0f);
    EXPECT_TRUE(pie) << "the pie bounced off the boss's body, unused";

    // A few frames more cross the 7 s mark. The player has stood beside the boss all along and is
    // caught without moving.
    w.advance(0.1);
    EXPECT_TRUE(kuzdra.startGame);
    EXPECT_TRUE(hitVolumeOn(w, kKuzdra));
    EXPECT_EQ(state(w, kKuzdra), "run");
    EXPECT_TRUE(w.active(kFailPanel)) << "the player standing beside it is caught";
}

TEST(MazeBossStart, DifficultySetsHuntingChanceAndSpeedOtherLevelsKeepTheScenes) {
    struct Case {
        std::optional<int> sl;
        int iq2;
        float speed;
    };
    // The scene's values for the levels past 2: chance 33, speed 3.5.
    for (const Case c : {Case{{}, 40, 4.0f}, Case{0, 40, 4.0f}, Case{1, 50, 5.0f}, Case{2, 70, 6.0f},
                         Case{3, 33, 3.5f}, Case{4, 33, 3.5f}}) {
        SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("unset")));
        kz::SimWorld w = load();
        for (const char* path : {kKuzdra, kVare}) {
            // 33 and 3.5 differ from what levels 0 to 2 set, so a boss that kept them can be told
            // from one that was given new values. They must be in place before enter, when the
            // difficulty is applied.
            boss(w, path).iq2 = 33;
            agent(w, path).speed = 3.5f;
        }
        enter(w, c.sl);
        for (const char* path : {kKuzdra, kVare}) {
            EXPECT_EQ(boss(w, path).iq2, c.iq2) << path;
            EXPECT_EQ(agent(w, path).speed, c.speed) << path;
        }
    }
}

// The pie roll comes every 5 s and the hunting roll every 10 s, each from the first frame; a chance of 99
// takes every roll of [0, 100), one of -1 none.
TEST(MazeBossRolls, PieRollsEveryFiveSecondsHuntingRollsEveryTen) {
    kz::SimWorld w = load();
    // Set before enter because the first pie roll comes on the first frame. iq2 has to wait until
    // afterwards, since the start at level 0 sets it to 40.
    boss(w, kKuzdra).iq = 99;
    enter(w, 0);
    AI_maze& kuzdra = boss(w, kKuzdra);
    EXPECT_TRUE(kuzdra.moveToTarget);
    kuzdra.iq2 = 99;
    for (int roll = 1; roll <= 6; ++roll) {
        // Roll n comes 5n seconds in, so the even ones, at 10, 20 and 30 s, fall together with a
        // hunting roll.
        const bool huntingDue = roll % 2 == 0;
        // Both flags are cleared by hand, so that a true one afterwards can only come from a new
        // roll.
        kuzdra.moveToTarget = false;
        kuzdra.moveToPlayer = false;
        // 4.9 s and then 0.1 s bracket the roll: nothing may change before it is due.
        w.advance(4.9);
        EXPECT_FALSE(kuzdra.moveToTarget) << "roll " << roll;
        EXPECT_FALSE(kuzdra.moveToPlayer) << "roll " << roll;
        w.advance(0.1);
        EXPECT_TRUE(kuzdra.moveToTarget) << "roll " << roll;
        EXPECT_EQ(kuzdra.moveToPlayer, huntingDue) << "roll " << roll;
    }
    kuzdra.iq = -1;
    kuzdra.iq2 = -1;
    // The flags may still be true from the last rolls. Ten seconds hold at least one roll of each
    // kind, and a failed roll sets its flag to false.
    w.advance(10.0);
    for (int tick = 0; tick < 6; ++tick) {
        EXPECT_FALSE(kuzdra.moveToTarget);
        EXPECT_FALSE(kuzdra.moveToPlayer);
        w.advance(5.0);
    }
}

// Where a boss heads once its choice is made, against where the player and the pies are.
TEST(MazeBossChoice, HuntingComesFirstWithinRangePiesNextElseItWanders) {
    // The three places a boss can head for, worked out below from its agent's destination.
    enum class Goal { Player, Pie, Wander };
    struct Case {
        bool hunt, pies, playerNear, piesAbout;
        Goal goal;
    };
    // The second case is the one to remember: a boss that chose to hunt but has the player out of
    // range wanders, even though it also wants pies and there are some about.
    for (const Case c :
         {Case{true, true, true, true, Goal::Player}, Case{true, true, false, true, Goal::Wander},
          Case{true, false, true, false, Goal::Player}, Case{false, true, true, true, Goal::Pie},
          Case{false, false, true, true, Goal::Wander}, Case{false, true, true, false, Goal::Wander}}) {
        SCOPED_TRACE(std::string(c.hunt ? "hunt " : "") + (c.pies ? "pies " : "") +
                     (c.playerNear ? "near " : "far ") + (c.piesAbout ? "pies about" : "no pies"));
        kz::SimWorld w = load();
        enter(w, 0);
        startBosses(w, c.hunt, c.pies);
        AI_maze& kuzdra = boss(w, kKuzdra);
        const kz::Vector3 here = w.find(kKuzdra)->transform().position();
        // Near is 6 units from the boss, half the fixture's limit of 12; far is a fixed spot
        // beyond that limit.
        const kz::Vector3 playerAt =
            c.playerNear ? here + kz::Vector3(6.0f, 0.02f, 0.0f) : kz::Vector3(8, 0.02f, -13);
        putPlayer(w, playerAt);
        // Hiding the parent hides the pies under it, and the boss's list is empty after the next
        // frame.
        if (!c.piesAbout) w.find("Maze/Pies")->setActive(false);
        w.step();
        ASSERT_EQ(kuzdra.distPl < kMaxPlayerDist, c.playerNear);
        ASSERT_EQ(kuzdra.pies.empty(), !c.piesAbout);

        // Only one frame has run, so the test reads where the agent was sent rather than where it
        // ends up.
        const kz::Vector3 heading = agent(w, kKuzdra).destination();
        switch (c.goal) {
            case Goal::Player:
                EXPECT_LT(flatDistance(heading, playerAt), 0.3f);
                break;
            case Goal::Pie:
                // (-13, 4) is the nearest of the fixture's pies to the top row's west end.
                EXPECT_EQ(kuzdra.pies[static_cast<size_t>(kuzdra.minIndex)]->name, "Pie1");
                EXPECT_LT(flatDistance(heading, {-13.0f, 0.0f, 4.0f}), 0.3f);
                break;
            case Goal::Wander: {
                // Which point is drawn depends on the seed, so any of the wander points will do.
                bool atPoint = false;
                for (const auto& point : kuzdra.randomWayps)
                    atPoint = atPoint || flatDistance(heading, point->transform().position()) < 0.3f;
                EXPECT_TRUE(atPoint) << "heads for " << heading.x << ", " << heading.z;
                break;
            }
        }
    }
}

TEST(MazeBossChoice, OfEquallyNearPiesTheBossGoesForTheLastInTheList) {
    kz::SimWorld w = load();
    enter(w, 0);
    startBosses(w, false, true);
    // Pie0 and Pie3 three units either side of where the boss stands; the others stay farther.
    agent(w, kKuzdra).Warp({-8.0f, 0.0f, 13.0f});
    const kz::Vector3 here = w.find(kKuzdra)->transform().position();
    w.find("Maze/Pies/Pie0")->transform().setPosition(here + kz::Vector3(3.0f, 0.15f, 0.0f));
    w.find("Maze/Pies/Pie3")->transform().setPosition(here + kz::Vector3(-3.0f, 0.15f, 0.0f));
    w.step();
    AI_maze& kuzdra = boss(w, kKuzdra);
    ASSERT_EQ(kuzdra.pies.size(), 5u);
    ASSERT_EQ(kuzdra.piesDistance.size(), 5u);
    EXPECT_EQ(kuzdra.pies[static_cast<size_t>(kuzdra.minIndex)]->name, "Pie3");
    // piesDistance runs parallel to pies, index by index. The match with a position read before
    // the step is exact, so the boss measures before it moves in that frame.
    for (size_t i = 0; i < kuzdra.pies.size(); ++i)
        EXPECT_EQ(kuzdra.piesDistance[i],
                  kz::Vector3::Distance(here, kuzdra.pies[i]->transform().position()));
}

// How often, of `tries` frames begun `offset` units from the walker's wander point, it drew another point.
int redraws(kz::SimWorld& w, const char* path, MazeWalker& walker, float offset, int tries = 30) {
    int redrawn = 0;
    for (int i = 0; i < tries; ++i) {
        // Put back on point 0 each time, so that any other index means a redraw. A draw that lands
        // on 0 again goes uncounted, which is why callers ask for more than 15 of 30 and not for
        // all.
        walker.randIndex = 0;
        const kz::Vector3 point = walker.randomWayps[0]->transform().position();
        // Warped anew for each try, because the walker moves during the step.
        agent(w, path).Warp(point + kz::Vector3(offset, 0.0f, 0.0f));
        w.step();
        EXPECT_NEAR(walker.randDist, offset, 0.1f);
        redrawn += walker.randIndex != 0 ? 1 : 0;
    }
    return redrawn;
}

TEST(MazeWander, ABossDrawsAnotherPointWithinSixAnExtraWithinThree) {
    kz::SimWorld w = load();
    enter(w, 0);
    startBosses(w);
    // Point0 is the top row's west end: the row runs east of it.
    AI_maze& kuzdra = boss(w, kKuzdra);
    // 6.2 lies just outside the boss's limit of 6 and 5.0 well inside it; the extra's 3.3 and 2.5
    // do the same for its limit of 3.
    EXPECT_EQ(redraws(w, kKuzdra, kuzdra, 6.2f), 0);
    EXPECT_GT(redraws(w, kKuzdra, kuzdra, 5.0f), 15);

    constexpr const char* kExtra = "Maze/Extras/Extra0";
    // Bosses and extras share the MazeWalker fields, so one helper measures both.
    MazeWalker& extra = *w.find(kExtra)->getComponent<AIbot_Maze>();
    EXPECT_EQ(redraws(w, kExtra, extra, 3.3f), 0);
    EXPECT_GT(redraws(w, kExtra, extra, 2.5f), 15);
}

TEST(MazeWander, TheExtrasWalkFromPointToPointThroughTheMaze) {
    kz::SimWorld w = load(3);
    enter(w, 0);
    std::vector<AIbot_Maze*> extras = w.world().findObjectsOfType<AIbot_Maze>();
    ASSERT_EQ(extras.size(), 4u);
    std::vector<kz::Vector3> starts;
    std::vector<std::set<int>> points(extras.size());
    for (const AIbot_Maze* extra : extras) starts.push_back(extra->transform().position());
    // One minute at 60 frames a second. Each extra's set gathers the different points it has
    // headed for, so repeats do not count towards the three.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        w.step();
        for (size_t i = 0; i < extras.size(); ++i) points[i].insert(extras[i]->randIndex);
    }
    for (size_t i = 0; i < extras.size(); ++i) {
        EXPECT_GE(points[i].size(), 3u) << extras[i]->gameObject().name;
        EXPECT_GT(flatDistance(extras[i]->transform().position(), starts[i]), 0.5f);
    }
}

TEST(MazeBossDeath, ADeadBossStopsWhereItStandsWithItsCollidersOff) {
    kz::SimWorld w = load();
    enter(w, 0);
    startBosses(w);
    // Gives the boss time to get moving, so that its death has to stop a walk.
    w.advance(2.0);
    hits(w, "BossFightManager.hitKuzdra", 25);
    AI_maze& kuzdra = boss(w, kKuzdra);
    EXPECT_TRUE(kuzdra.death);
    EXPECT_FALSE(kuzdra.startGame);
    EXPECT_TRUE(agent(w, kKuzdra).isStopped());
    EXPECT_FALSE(w.find(kKuzdra)->getComponent<kz::CharacterController>()->enabled());
    EXPECT_FALSE(hitVolumeOn(w, kKuzdra));
    EXPECT_EQ(state(w, kKuzdra), "death");

    w.advance(1.0);  // Braking
    const kz::Vector3 fallen = w.find(kKuzdra)->transform().position();
    // Closer than the 0.6 units at which a living boss catches the player, so the dead one had its
    // chance.
    putPlayer(w, fallen + kz::Vector3(0.3f, 0.0f, 0.0f));
    w.advance(3.0);
    EXPECT_LT(flatDistance(w.find(kKuzdra)->transform().position(), fallen), 0.01f);
    EXPECT_EQ(state(w, kKuzdra), "death");
    EXPECT_FALSE(w.active(kFailPanel)) << "a fallen boss catches nobody";
    EXPECT_TRUE(boss(w, kVare).startGame);
}

// The frames on which the player's thrower fired, over `seconds`.
std::vector<int64_t> shotFrames(kz::SimWorld& w, double seconds) {
    std::vector<int64_t> frames;
    const double end = w.time() + seconds;
    while (w.time() < end) {
        // Only a growing count is seen as a shot, so a pie that expires in the same frame would
        // hide a new one. Pies last 3 s, so keep the measured span from outliving the first of
        // them.
        const size_t before = shots(w).size();
        w.step();
        // A copy comes out active, so it is seen in the frame it was fired.
        if (shots(w).size() > before) frames.push_back(w.frames());
    }
    return frames;
}

TEST(MazeShooting, AStandingCharacterNeverFiresUnlessTheThrowerIsOnAutomatic) {
    kz::SimWorld w = load();
    enter(w, 0);
    EXPECT_TRUE(shotFrames(w, 3.0).empty());
    EXPECT_TRUE(shooter(w).canShoot) << "a shot is ready and waits for a step";

    shooter(w).autoShoot = true;
    // Automatic fire needs neither a step nor the interval: half a second is 30 frames and gives
    // 30 pies.
    EXPECT_EQ(shotFrames(w, 0.5).size(), 30u) << "one a frame";
}

TEST(MazeShooting, AMovingCharacterFiresOnTheFirstFrameAfterEachInterval) {
    kz::SimWorld w = load();
    enter(w, 0);
    const int64_t startFrame = w.frames();
    input(w).move = {0.0f, 1.0f};
    const std::vector<int64_t> frames = shotFrames(w, 3.0);
    // 0.35 s is 21 frames: the thrower's wait, begun in its first frame, ends in the routines of the 21st
    // frame after it, and the shot goes in the next frame's update.
    ASSERT_GE(frames.size(), 7u);
    EXPECT_EQ(frames[0] - startFrame, 22);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 21) << "shot " << i;

    // Standing, a ready shot waits; the first step fires it at once.
    input(w).move = {0.0f, 0.0f};
    // Longer than the 0.35 s interval, so the next shot is ready before the character moves again.
    w.advance(1.0);
    EXPECT_TRUE(shooter(w).canShoot);
    input(w).move = {0.0f, 1.0f};
    const size_t before = shots(w).size();
    w.step();
    EXPECT_EQ(shots(w).size(), before + 1);
}

TEST(MazeShooting, APieLeavesFromTheMuzzleAlongItsFacingAndLastsItsLifetime) {
    kz::SimWorld w = load();
    enter(w, 0);
    // Skips the first interval, so the very next frame with movement fires.
    shooter(w).canShoot = true;
    input(w).move = {1.0f, 0.0f};
    w.step();
    ASSERT_EQ(shots(w).size(), 1u);
    kz::Ref<kz::GameObject> pie = shots(w).front();
    const kz::Transform& muzzle = w.find("Maze/Player/Muzzle")->transform();
    EXPECT_LT(kz::Vector3::Distance(pie->transform().position(), muzzle.position()), 1e-4f);
    const kz::Vector3 facing = muzzle.forward();
    EXPECT_LT(kz::Quaternion::Angle(pie->transform().rotation(), muzzle.rotation()), 0.01f);

    // 900 N on 1 kg for one 0.02 s step: 18 units a second along the facing.
    input(w).move = {0.0f, 0.0f};
    // Two frames last about 0.033 s, enough for at least one 0.02 s physics step to turn the force
    // into speed.
    w.step(2);
    const kz::Vector3 velocity = pie->getComponent<kz::Rigidbody>()->velocity();
    EXPECT_NEAR(kz::Vector3::Dot(velocity, facing), 18.0f, 0.2f);

    // With the two frames above this makes about 2.53 s, still short of the 3 s lifetime; the next
    // 0.6 s go past it.
    w.advance(2.5);
    EXPECT_TRUE(pie);
    w.advance(0.6);
    EXPECT_FALSE(pie) << "gone after 3 s";
}

TEST(MazeScene, MissingPartsAreReportedByFieldAndHitsStillCount) {
    kz::LogCapture log;
    kz::SimWorld w = load();
    // The parts are taken away before enter, since the components check their fields as they
    // start.
    fight(w).barVare = nullptr;
    boss(w, kKuzdra).player = nullptr;
    shooter(w).bulletPie = nullptr;
    // With the parent inactive, the search for objects tagged as wander points finds none.
    w.find("Maze/WanderPoints")->setActive(false);
    enter(w, 0);
    EXPECT_TRUE(log.contains("\"Maze\": BossFightManager.barVare is not set"));
    EXPECT_TRUE(log.contains("\"Maze/Bosses/Kuzdra\": AI_maze.player is not set"));
    EXPECT_TRUE(
        log.contains("\"Maze/Player/Muzzle\": AutoShooting.bulletPie is not set or has no Rigidbody"));
    EXPECT_TRUE(log.contains("\"Maze/Extras/Extra0\": AIbot_Maze found no object tagged \"spawnPoint\""));

    input(w).move = {0.0f, 1.0f};
    // The character moves the whole time, so only the missing pie template keeps the thrower from
    // firing.
    w.advance(AI_maze::kStartDelay + 1.0);
    EXPECT_TRUE(shots(w).empty());
    // More than the 25 hits that empty a bar at level 0, sent to a boss that has none: they must
    // be harmless and must not stop Kuzdra's hits from counting.
    hits(w, "BossFightManager.hitVare", 30);
    hits(w, "BossFightManager.hitKuzdra", 25);
    EXPECT_TRUE(boss(w, kKuzdra).death);
    EXPECT_FALSE(w.active(kFinish)) << "without Vare's bar the quest cannot be won";
}

}  // namespace
