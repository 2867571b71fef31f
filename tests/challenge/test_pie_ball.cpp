/*
 * Plays pie-carrying matches in a simulated world and checks scoring, bot decisions, pie drops and
 * the verdict at the time-out. A match test loads a fresh world, changes bots and drops while the
 * quest has not yet started, then calls enter, which stores the difficulty, sets the countdown and
 * runs the starting frames. After that it places pies and moves carriers by hand, or lets time
 * run, and reads the result from component fields, score texts, sounds and panels. Settings that
 * the start reads, such as iq and the drop switch, have to be made before enter.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "challenge/pie_ball/ai_backet.h"
#include "challenge/pie_ball/didu_game_ball.h"
#include "challenge/pie_ball/quest4_manager.h"
#include "challenge/quest_manager_sq.h"
#include "challenge/timer_game.h"
#include "challenge_test.h"
#include "platform/assets/instantiate.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/physics/character_controller.h"

namespace {

using challenge_test::call;
using challenge_test::fixture;
using challenge_test::text;

constexpr const char* kQuest = "PieBall";
constexpr const char* kPlayer = "PieBall/Player";
// The goals face each other along z. A pie carried into kGoalOurs raises score1 and one carried
// into kGoalTheirs raises score2, so each goal belongs to the team that gains from it, not to the
// team that guards it.
const kz::Vector3 kGoalOurs{0.0f, 0.0f, 13.0f};
const kz::Vector3 kGoalTheirs{0.0f, 0.0f, -13.0f};

// This and the lookups below dereference without a null check, so the scene must hold the object
// and its component. The references point into the world and must not outlive it.
Quest4Manager& match(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<Quest4Manager>();
}
timerGame& countdown(const kz::SimWorld& w) {
    return *w.find(kQuest)->getComponent<timerGame>();
}
// A bot by name: "Ours1".."Ours3" play in the player's team, "Theirs1".."Theirs4" against it.
AI_Backet& bot(const kz::SimWorld& w, const std::string& name) {
    // Any name that does not begin with "Ours" is looked up under TheirTeam, so a misspelt name
    // ends in a failed lookup there.
    const std::string team = name.starts_with("Ours") ? "OurTeam/" : "TheirTeam/";
    return *w.find(std::string(kQuest) + "/Bots/" + team + name)->getComponent<AI_Backet>();
}
DiduGameBall& hand(const kz::SimWorld& w) {
    return *w.find(std::string(kPlayer) + "/Body")->getComponent<DiduGameBall>();
}
// The pies on the field (the template stays hidden).
std::vector<kz::GameObject*> pies(kz::SimWorld& w) {
    return w.world().findGameObjectsWithTag("pie");
}
int plays(const kz::SimWorld& w, const char* sound) {
    return w.find(std::string(kQuest) + "/" + sound)->getComponent<kz::AudioSource>()->playCount();
}

kz::SimWorld load(uint64_t seed = 1) {
    return fixture("pie_ball.json", seed);
}

// Keeps every bot but those named off the field.
void onlyBots(kz::SimWorld& w, const std::set<std::string>& keep) {
    // An empty set clears the field of bots. Tests call this before enter, so a bot left out is
    // already inactive when the quest starts.
    for (const char* name : {"Ours1", "Ours2", "Ours3", "Theirs1", "Theirs2", "Theirs3", "Theirs4"})
        if (!keep.contains(name)) bot(w, name).gameObject().setActive(false);
}

// No pies drop by themselves: the test places them. Scores and the whistle still work.
void noDrops(kz::SimWorld& w) {
    // Called before enter, this also holds back the pie that otherwise drops at the very start.
    match(w).setEnabled(false);
}

// Enters the series at the match with this difficulty (none stored when empty) and countdown, and runs the
// frames in which the quest starts.
void enter(kz::SimWorld& w, std::optional<int> sl = 0, int minutes = 5, int second = 1) {
    // A failed ASSERT in a helper returns from the helper only, and the calling test goes on. The
    // helpers that use ASSERT return void because the macro requires it.
    ASSERT_TRUE(w.ok()) << w.errors();
    // With no value the key stays unset, which lets a test see the default that the bots fall back
    // on.
    if (sl) w.store().setInt("sl", *sl);
    countdown(w).minutes = minutes;
    countdown(w).second = second;
    w.step(2);
    ASSERT_TRUE(w.active(kQuest));
}

kz::GameObject* placePie(kz::SimWorld& w, const kz::Vector3& at) {
    // The copy becomes a child of the quest object, like a pie that the match drops itself.
    return kz::Instantiate(match(w).pieTemplate.get(), at, kz::Quaternion::identity(),
                           &w.find(kQuest)->transform());
}

// Puts the bot at `at` on the field.
void warp(AI_Backet& b, const kz::Vector3& at) {
    // Warp moves the agent along with the bot and reports failure, so a refused position shows up
    // here rather than as a puzzling result later.
    ASSERT_TRUE(b.nav->Warp(at));
}
void teleportPlayer(kz::SimWorld& w, const kz::Vector3& at) {
    w.find(kPlayer)->getComponent<kz::CharacterController>()->teleport(at);
}

// The bot has a pie in its hand: one dropped where it stands.
void giveBotPie(kz::SimWorld& w, AI_Backet& b) {
    // The pie lies exactly where the bot stands, so the touch needs no walking. The pick-up
    // happens in the frames run next, not in placePie.
    placePie(w, b.transform().position());
    w.step(2);
    ASSERT_TRUE(b.isGivePie);
}
void givePlayerPie(kz::SimWorld& w) {
    const kz::Vector3 at = w.find(kPlayer)->transform().position();
    placePie(w, at);
    w.step(2);
    ASSERT_TRUE(hand(w).isgive);
}

// Where the agent is headed, across the ground.
bool headsFor(const AI_Backet& b, const kz::Vector3& target) {
    // Height is ignored because the agent's destination may differ from the target in y. The limit
    // is a squared length: 0.01 allows a gap of just under 0.1 units.
    const kz::Vector3 d = b.nav->destination() - target;
    return d.x * d.x + d.z * d.z < 0.01f;
}

TEST(PieBallTeams, TeammatesGetAnIntelligenceBonusByDifficulty) {
    struct Case {
        std::optional<int> sl;
        int sceneBonus;  // indexSL as a scene sets it, kept for levels past 2
        int bonus;
    };
    // An unset difficulty counts as 0 and gives 40. Levels 0 to 2 overwrite the scene's bonus,
    // while 3 and 4 leave it alone, so the 7 set for level 3 is still 7 afterwards.
    for (const Case c :
         {Case{{}, 7, 40}, Case{0, 7, 40}, Case{1, 7, 25}, Case{2, 7, -15}, Case{3, 7, 7}, Case{4, 0, 0}}) {
        SCOPED_TRACE("sl " + (c.sl ? std::to_string(*c.sl) : std::string("none")));
        kz::SimWorld w = load();
        for (const char* name : {"Ours2", "Theirs2"}) {
            // Both values must be in place before enter, since the start adds the bonus to iq: 50
            // becomes 90 at level 0 and 35 at level 2.
            bot(w, name).iq = 50;
            bot(w, name).indexSL = c.sceneBonus;
        }
        enter(w, c.sl);
        EXPECT_EQ(bot(w, "Ours2").indexSL, c.bonus);
        EXPECT_EQ(bot(w, "Ours2").iq, 50 + c.bonus);
        EXPECT_EQ(bot(w, "Theirs2").iq, 50) << "an opponent keeps its own";
        EXPECT_EQ(bot(w, "Ours2").sl, c.sl.value_or(0));
    }
}

// A roll of [0, 100) at or below iq sends the bot for pies until the next roll, 5 s later.
TEST(PieBallBots, IntelligenceDecidesEveryFiveSecondsWhetherABotGoesForPies) {
    kz::SimWorld w = load(3);
    noDrops(w);
    const std::map<std::string, int> iqs = {
        {"Theirs1", 99}, {"Theirs2", 250}, {"Theirs3", 0}, {"Theirs4", -1}, {"Ours1", 50}};
    onlyBots(w, {"Theirs1", "Theirs2", "Theirs3", "Theirs4", "Ours1"});
    for (const auto& [name, iq] : iqs) bot(w, name).iq = iq;
    // Off the player's team it gets no difficulty bonus, so its iq stays at 50 instead of rising
    // to 90.
    bot(w, "Ours1").ourTeam = false;
    enter(w);

    constexpr int kPeriods = 30;
    std::map<std::string, int> eager;
    for (int period = 0; period < kPeriods; ++period) {
        // Each period is sampled twice, 0.1 s after its roll and 0.1 s before the next one. The
        // steps 0.1 + 4.8 + 0.1 add up to 5 s, which keeps the samples clear of the rolls.
        w.advance(0.1);
        std::map<std::string, bool> early;
        for (const auto& [name, iq] : iqs) early[name] = bot(w, name).moveToTarget;
        w.advance(4.8);
        for (const auto& [name, iq] : iqs) {
            EXPECT_EQ(bot(w, name).moveToTarget, early[name]) << name << " changed within period " << period;
            eager[name] += early[name] ? 1 : 0;
        }
        w.advance(0.1);
    }
    EXPECT_EQ(eager["Theirs1"], kPeriods) << "99 always goes";
    EXPECT_EQ(eager["Theirs2"], kPeriods);
    EXPECT_LT(eager["Theirs3"], 4) << "0 goes one time in a hundred";
    EXPECT_EQ(eager["Theirs4"], 0) << "a negative iq never goes";
    // Rolls 0 to 50 send it off, 51 of 100, so about 15 of the 30 periods are expected. The wide
    // bounds leave room for chance.
    EXPECT_GT(eager["Ours1"], 5);
    EXPECT_LT(eager["Ours1"], 25);
}

TEST(PieBallBots, AnEagerBotRunsForTheNearestPieAndOfTwoAsNearTheLastOne) {
    kz::SimWorld w = load();
    noDrops(w);
    onlyBots(w, {"Theirs1"});
    AI_Backet& b = bot(w, "Theirs1");
    b.iq = 100;
    enter(w);
    warp(b, {-6.0f, 0.0f, 3.0f});
    // Using the bot's own height for the pies keeps y out of the distances. Across the ground, far
    // is about 16.3 units away, while first and last are both 3 off in x and 3 off in z, about
    // 4.24.
    const float y = b.transform().position().y;
    // A Ref turns false once its object is destroyed, which the checks after the pick-up rely on.
    // The order of placing matters too: it gives the indices 0, 1 and 2 used below.
    const kz::Ref<kz::GameObject> far = placePie(w, {6.0f, y, -8.0f});
    const kz::Ref<kz::GameObject> first = placePie(w, {-9.0f, y, 6.0f});
    const kz::Ref<kz::GameObject> last = placePie(w, {-3.0f, y, 6.0f});
    w.step();
    ASSERT_EQ(b.pies.size(), 3u);
    EXPECT_EQ(b.piesDistance[1], b.piesDistance[2]);
    EXPECT_LT(b.piesDistance[1], b.piesDistance[0]);
    // Indices 1 and 2 tie, and the later one must win, so minIndex has to be 2.
    EXPECT_EQ(b.pies[static_cast<size_t>(b.minIndex)].get(), last.get());
    EXPECT_TRUE(headsFor(b, last->transform().position()));

    ASSERT_TRUE(w.advanceUntil(5.0, [&] { return b.isGivePie; }));
    w.step();
    EXPECT_FALSE(last) << "the last pie was taken";
    EXPECT_TRUE(first);
    EXPECT_TRUE(far);
    EXPECT_TRUE(headsFor(b, kGoalTheirs)) << "a carrier heads for its goal and nothing else";
}

TEST(PieBallBots, WithNoPiesABotWandersAndPicksANewPointWithinThreeUnits) {
    kz::SimWorld w = load(5);
    noDrops(w);
    onlyBots(w, {"Ours2"});
    AI_Backet& b = bot(w, "Ours2");
    b.iq = 1000;  // eager, but there is nothing to go for
    enter(w);
    ASSERT_EQ(b.randomWayps.size(), 8u);

    std::set<int> visited = {b.randIndex};
    int previous = b.randIndex;
    int picks = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        w.step();
        // A new draw that lands on the same point leaves randIndex unchanged and is not counted,
        // so picks is a lower bound on the draws.
        if (b.randIndex != previous) {
            // randDist is still the distance to the point it has just left.
            ++picks;
            EXPECT_LT(b.randDist, AI_Backet::kWaypointReach) << "frame " << frame;
            visited.insert(b.randIndex);
            previous = b.randIndex;
        } else {
            // In a frame without a change the destination must already be the current point. The
            // frame of a change is left out, as the old distance is what gets checked there.
            const kz::Vector3 point = b.randomWayps[static_cast<size_t>(b.randIndex)]->transform().position();
            ASSERT_TRUE(headsFor(b, point)) << "frame " << frame;
        }
    }
    // Four changes and three different points rule out a bot that stands still or only swaps
    // between two points. The starting point is among those visited.
    EXPECT_GE(picks, 4);
    EXPECT_GE(visited.size(), 3u);
    EXPECT_TRUE(b.pies.empty());
}

TEST(PieBallPickUp, ABotTakesEveryPieItTouchesAndShowsItInItsHand) {
    kz::SimWorld w = load();
    noDrops(w);
    onlyBots(w, {"Ours1"});
    AI_Backet& b = bot(w, "Ours1");
    b.iq = -1;
    enter(w);
    kz::GameObject* inHand = b.pieWithHand.get();
    EXPECT_FALSE(inHand->activeSelf()) << "hidden at start";

    giveBotPie(w, b);
    EXPECT_TRUE(inHand->activeSelf());
    EXPECT_TRUE(pies(w).empty());
    w.step();
    EXPECT_TRUE(headsFor(b, kGoalOurs));

    // A second pie is taken all the same.
    placePie(w, b.transform().position());
    // isGivePie was already true, so the proof that the second pie was taken is the empty field.
    w.step(2);
    EXPECT_TRUE(pies(w).empty());
    EXPECT_TRUE(b.isGivePie);
}

TEST(PieBallPickUp, ThePlayerCarriesOnePieAndLeavesTheNextOnTheField) {
    kz::SimWorld w = load();
    noDrops(w);
    onlyBots(w, {});
    enter(w);
    EXPECT_FALSE(w.active("PieBall/Player/Body/PieHand"));
    givePlayerPie(w);
    EXPECT_TRUE(w.active("PieBall/Player/Body/PieHand"));
    EXPECT_TRUE(pies(w).empty());

    const kz::Ref<kz::GameObject> second = placePie(w, w.find(kPlayer)->transform().position());
    // The player stands on the pie for three frames, one more than the first pick-up needed, and
    // the pie must survive them all.
    w.step(3);
    EXPECT_TRUE(second);
    EXPECT_EQ(pies(w).size(), 1u);
}

// Two carriers reaching one pie in the same physics step: it goes to one hand only.
TEST(PieBallPickUp, APieReachedByTwoAtOnceGoesToOne) {
    // The second round leaves Theirs1 on the field without moving it, so the count below covers
    // all three hands in both rounds.
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "a bot and the player" : "two bots");
        kz::SimWorld w = load();
        noDrops(w);
        onlyBots(w, {"Ours1", "Theirs1"});
        bot(w, "Ours1").iq = -1;
        bot(w, "Theirs1").iq = -1;
        enter(w);
        const kz::Vector3 at{4.0f, 0.0f, -8.0f};
        warp(bot(w, "Ours1"), at);
        // The position is read back from the bot after its warp, so player, bot and pie share one
        // point even if the warp changed the height.
        if (player)
            teleportPlayer(w, bot(w, "Ours1").transform().position());
        else
            warp(bot(w, "Theirs1"), at);
        placePie(w, bot(w, "Ours1").transform().position());
        w.step(2);
        const int carriers = (bot(w, "Ours1").isGivePie ? 1 : 0) + (bot(w, "Theirs1").isGivePie ? 1 : 0) +
                             (hand(w).isgive ? 1 : 0);
        // One carrier and an empty field together show that the pie was neither taken twice nor
        // lost.
        EXPECT_EQ(carriers, 1);
        EXPECT_TRUE(pies(w).empty());
    }
}

TEST(PieBallGoals, ACarriedPieScoresForTheGoalsTeamWhoeverCarriesIt) {
    struct Case {
        const char* carrier;  // a bot's name, or "Player"
        bool carrying;
        bool oursGoal;  // runs into the player's team's goal, else the other team's
        int score1, score2;
    };
    // The cases cross the carrier with both goals. Theirs1 carrying into the player's team's goal
    // gives 1:0, and an empty-handed run gives 0:0, so only the goal and the pie decide.
    const Case cases[] = {
        {"Ours1", true, true, 1, 0},   {"Theirs1", true, false, 0, 1}, {"Ours1", true, false, 0, 1},
        {"Theirs1", true, true, 1, 0}, {"Ours1", false, true, 0, 0},   {"Theirs1", false, false, 0, 0},
        {"Player", true, true, 1, 0},  {"Player", true, false, 0, 1},  // an own goal for the other team
        {"Player", false, true, 0, 0}, {"Player", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.carrier) + (c.carrying ? " carrying" : " empty-handed") + " into " +
                     (c.oursGoal ? "GoalOurs" : "GoalTheirs"));
        kz::SimWorld w = load();
        noDrops(w);
        const bool isPlayer = std::string(c.carrier) == "Player";
        onlyBots(w, isPlayer ? std::set<std::string>{} : std::set<std::string>{c.carrier});
        if (!isPlayer) bot(w, c.carrier).iq = -1;
        enter(w);

        const kz::Vector3 goal = c.oursGoal ? kGoalOurs : kGoalTheirs;
        // The pie has to be in hand before the carrier reaches the goal, as arriving empty-handed
        // scores nothing.
        if (isPlayer) {
            if (c.carrying) givePlayerPie(w);
            teleportPlayer(w, goal);
        } else {
            AI_Backet& b = bot(w, c.carrier);
            if (c.carrying) giveBotPie(w, b);
            warp(b, goal);
        }
        w.step(3);
        EXPECT_EQ(match(w).score1, c.score1);
        EXPECT_EQ(match(w).score2, c.score2);
        EXPECT_EQ(text(w, "PieBall/Canvas/Score/Ours"), std::to_string(c.score1));
        EXPECT_EQ(text(w, "PieBall/Canvas/Score/Theirs"), std::to_string(c.score2));
        // The sound follows the goal and not the carrier, so an own goal by the player plays
        // BadSound. Empty-handed runs must stay silent.
        EXPECT_EQ(plays(w, "GoodSound"), c.score1);
        EXPECT_EQ(plays(w, "BadSound"), c.score2);
        if (isPlayer) {
            EXPECT_FALSE(hand(w).isgive);
            EXPECT_FALSE(w.active("PieBall/Player/Body/PieHand"));
        } else {
            EXPECT_FALSE(bot(w, c.carrier).isGivePie);
            EXPECT_FALSE(bot(w, c.carrier).pieWithHand->activeSelf());
        }
    }
}

TEST(PieBallDrops, APieDropsAtARandomDropPointEveryFiveSeconds) {
    kz::SimWorld w = load(4);
    // With no bots on the field and the player left where it starts, pies pile up, and the count
    // equals the number of drops so far.
    onlyBots(w, {});
    enter(w);
    std::set<std::pair<float, float>> points;
    // Points are compared by exact x and z, which works because a pie takes its position from a
    // drop point unchanged. The set merges duplicates, so a size of 5 also proves the points
    // distinct.
    for (const auto& point : match(w).spawnPoints)
        points.insert({point->transform().position().x, point->transform().position().z});
    ASSERT_EQ(points.size(), 5u);

    constexpr int kDrops = 12;
    std::set<std::pair<float, float>> used;
    for (int drop = 1; drop <= kDrops; ++drop) {
        const std::vector<kz::GameObject*> field = pies(w);
        ASSERT_EQ(field.size(), static_cast<size_t>(drop)) << "the first drops at the start";
        // The newest pie is expected at the end of the tag search.
        const kz::GameObject* pie = field.back();
        const kz::Vector3 at = pie->transform().position();
        EXPECT_TRUE(points.contains({at.x, at.z}));
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(pie->transform().rotation(), kz::Quaternion::identity());
        EXPECT_EQ(pie->transform().parent(), &w.find(kQuest)->transform()) << "leaves with the quest";
        used.insert({at.x, at.z});
        // Nothing may drop in the first 4.9 s, and the last 0.1 s brings the next pie, which the
        // following round counts. The loop therefore ends just as pie 13 appears.
        w.advance(4.9);
        EXPECT_EQ(pies(w).size(), static_cast<size_t>(drop));
        w.advance(0.1);
    }
    EXPECT_GT(used.size(), 2u) << "drawn at random";

    // The look falls from above onto its pie.
    w.step();
    const kz::GameObject* pie = pies(w).back();
    // Only the child "Look" falls; the pie itself is on the ground from the first frame. The look
    // starts more than 2 units up and rests at 0.12 within about a second.
    EXPECT_GT(pie->transform().find("Look")->localPosition().y, 2.0f);
    w.advance(1.0);
    EXPECT_NEAR(pie->transform().find("Look")->localPosition().y, 0.12f, 1e-4f);
}

TEST(PieBallWhistle, OnlyALeadWinsAtTheTimeOut) {
    struct Case {
        int ours, theirs;
        bool win;
    };
    // A draw loses as surely as a deficit: 3:3 and 0:0 both open the fail panel, while a lead of
    // one goal is enough to win.
    for (const Case c :
         {Case{3, 3, false}, Case{0, 0, false}, Case{2, 5, false}, Case{4, 3, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.ours) + ":" + std::to_string(c.theirs));
        kz::SimWorld w = load();
        onlyBots(w, {});
        enter(w, 1, 0, 3);
        // Goals are added through the manager's own methods, so the score is set without any
        // carrier or pie.
        for (int i = 0; i < c.ours; ++i) call(w, kQuest, "Quest4Manager.scoreAdd1");
        for (int i = 0; i < c.theirs; ++i) call(w, kQuest, "Quest4Manager.scoreAdd2");
        // At 1.9 s of a 3 s countdown neither panel may show, even though the score is already
        // decided. The wait after it reaches to 3.4 s, just past the end.
        w.advance(1.9);
        EXPECT_FALSE(w.active("WinPanel"));
        EXPECT_FALSE(w.active("FailPanel"));
        ASSERT_TRUE(w.advanceUntil(1.5, [&] { return countdown(w).timerOver; }));
        w.step();
        EXPECT_EQ(w.active("WinPanel"), c.win);
        EXPECT_EQ(w.active("FailPanel"), !c.win);
        // The 3 is the default for a key that was never stored. A loss takes one from it and
        // leaves 2.
        EXPECT_EQ(w.store().getInt("hp", 3), c.win ? 3 : 2);
        if (c.win) {
            EXPECT_EQ(text(w, "WinPanel/Players"), "8");
            EXPECT_EQ(text(w, "WinPanel/Quest"), "1");
            EXPECT_EQ(QuestManagerSq::instance->playersLive, 8);
        } else {
            EXPECT_EQ(text(w, "FailPanel/Quest"), "1");
        }
    }
}

TEST(PieBallWhistle, TheFirstWhistleDecidesAndPiesKeepDropping) {
    kz::SimWorld w = load();
    onlyBots(w, {});
    // At 3:3 the time-out is a loss, and one more goal would make it a lead, which is what the
    // late goal below tries.
    enter(w, 2, 0, 2);
    for (int i = 0; i < 3; ++i) call(w, kQuest, "Quest4Manager.scoreAdd1");
    for (int i = 0; i < 3; ++i) call(w, kQuest, "Quest4Manager.scoreAdd2");
    ASSERT_TRUE(w.advanceUntil(3.0, [&] { return countdown(w).timerOver; }));
    w.step();
    ASSERT_TRUE(w.active("FailPanel"));
    const size_t dropped = pies(w).size();

    // Goals after the whistle count on the board but cannot turn the loss into a win.
    call(w, kQuest, "Quest4Manager.scoreAdd1");
    // A second finish at 4:3 must open no win panel and must not take another hp, so the store
    // still holds 2.
    call(w, kQuest, "Quest4Manager.finishGame");
    w.step();
    EXPECT_EQ(text(w, "PieBall/Canvas/Score/Ours"), "4");
    EXPECT_FALSE(w.active("WinPanel"));
    EXPECT_EQ(w.store().getInt("hp", 3), 2);

    w.advance(10.0);
    // Drops come every 5 s, so a span of 10 s holds two of them wherever in the cycle it begins.
    EXPECT_EQ(pies(w).size(), dropped + 2);
}

// The whole field at the fixture's settings: both teams fetch pies and score, and the board decides.
TEST(PieBallMatch, BothTeamsScoreAndTheBoardDecides) {
    for (const int sl : {0, 2}) {
        SCOPED_TRACE("sl " + std::to_string(sl));
        kz::SimWorld w = load(11);
        enter(w, sl, 0, 45);
        ASSERT_TRUE(w.advanceUntil(46.0, [&] { return countdown(w).timerOver; }));
        // The scores are taken at the moment time runs out, before one more frame is run. A goal
        // in that frame may still change the board, so the texts are compared with the live scores
        // and the panels with these saved ones.
        const int ours = match(w).score1, theirs = match(w).score2;
        w.step();
        EXPECT_GT(ours, 0);
        EXPECT_GT(theirs, 0);
        EXPECT_EQ(text(w, "PieBall/Canvas/Score/Ours"), std::to_string(match(w).score1));
        EXPECT_EQ(text(w, "PieBall/Canvas/Score/Theirs"), std::to_string(match(w).score2));
        EXPECT_EQ(w.active("WinPanel"), ours > theirs);
        EXPECT_EQ(w.active("FailPanel"), ours <= theirs);
    }
}

TEST(PieBallScene, MissingPartsAreReportedAndTheWhistleStillBlows) {
    // The capture has to exist before the world is loaded, so that messages written during loading
    // are caught as well.
    kz::LogCapture log;
    kz::SimWorld w = fixture("pie_ball_bare.json");
    ASSERT_TRUE(w.ok()) << w.errors();
    w.advance(1.0);
    EXPECT_TRUE(log.contains("\"PieBall\": Quest4Manager.pieTemplate is not set"));
    EXPECT_TRUE(log.contains("\"PieBall\": Quest4Manager found no object tagged \"pieSpawn\""));
    EXPECT_TRUE(log.contains("\"PieBall/Bot\": AI_Backet needs a NavMeshAgent"));
    EXPECT_TRUE(log.contains("\"PieBall/Bot\": AI_Backet found no object tagged \"spawnPoint\""));
    // The countdown comes from the scene itself here, as enter is not called. Without pies nobody
    // scores, and 0:0 counts as a loss.
    ASSERT_TRUE(w.advanceUntil(3.0, [&] { return countdown(w).timerOver; }));
    w.step();
    EXPECT_TRUE(w.active("PieBall/FailPanel"));
}

}  // namespace
