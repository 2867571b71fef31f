/*
 * Checks the enemies of the survival mode in a simulated world: how many zombies a spawner allows
 * and when it refills, how a zombie bites, hunts, takes blows and dies, and how a friend walks to
 * its target. begin stores the difficulty and runs the first frame, so anything the objects read
 * at their start must be set before it. Spawner and zombie are tied by a count: a death lowers the
 * spawner's `x`, and a low count starts a chain of timed spawns. Contact is made by moving bodies
 * for the physics to notice, or by calling a trigger hook directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "nights_test.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "survival/nights/ai99_friend.h"
#include "survival/nights/ai99_kuzdra.h"
#include "survival/nights/ai99_zombie.h"
#include "survival/nights/axe_zombie_hit.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/hp_gg99.h"
#include "survival/nights/spawner99_ai.h"
#include "village/random_voice_lizard.h"

namespace {

using nights_test::fill;
using nights_test::fixture;
using nights_test::part;
using nights_test::tagged;

constexpr kz::Vector3 kBesideZombie{10.9f, 1.1f, 0.0f};  // inside its bite volume, clear of its body
constexpr kz::Vector3 kAway{0.0f, 1.1f, 0.0f};

AI99_Zombie& zombie(const kz::SimWorld& w) {
    return part<AI99_Zombie>(w, "Zombie");
}
// The scene also holds the spawners "Aggressive" and "Bare", which some tests ask for by path.
Spawner99AI& spawner(const kz::SimWorld& w, const char* path = "Spawner") {
    return part<Spawner99AI>(w, path);
}
void movePlayer(kz::SimWorld& w, kz::Vector3 to) {
    part<kz::CharacterController>(w, "Player").teleport(to);
}
// A collider with the tag, for a trigger hook called by hand.
kz::Collider& colliderTagged(kz::SimWorld& w, const char* tag) {
    kz::GameObject& object = w.world().createObject(tag);
    object.setTag(tag);
    return *object.addComponent<kz::BoxCollider>();
}

// The enemies fixture at difficulty `sl`, its first frame run.
void begin(kz::SimWorld& w, int sl = 1) {
    // On failure this leaves begin only, not the test that called it.
    ASSERT_TRUE(w.ok()) << w.errors();
    w.store().setInt("sl", sl);
    w.step();
}

// Seconds until the health bar next drops, or -1 within `limit`.
double untilBite(kz::SimWorld& w, double limit) {
    // The bar is read at the call and the run stops at the drop, so calls made back to back
    // measure the time between bites.
    const float before = fill(w, "HpBar");
    const double start = w.time();
    if (!w.advanceUntil(limit, [&] { return fill(w, "HpBar") < before; })) return -1.0;
    return w.time() - start;
}

TEST(NightsSpawner, QuotaByBaseExtraDivisorAndDifficulty) {
    struct Case {
        int maxMobs, xsl, del, sl, quota;
    };
    // The quota is (maxMobs + xsl) / (del + a share for the level), rounded down, where the share
    // is 2 at level 0, 1 at level 1 and 0 from level 2 up. So 10 / (1 + 2) is 3, (10 + 10) / 3 is
    // 6 and (10 + 40) / 4 is 12. With del 0 at level 2 the divisor is zero and the quota is 0.
    const Case cases[] = {{10, 0, 1, 0, 3}, {10, 0, 1, 1, 5}, {10, 0, 1, 2, 10}, {10, 0, 0, 2, 0},
                          {10, 0, 4, 0, 1}, {10, 10, 1, 0, 6}, {10, 40, 4, 2, 12}, {10, 0, 1, 3, 10},
                          {10, 0, 1, 4, 10}};
    for (const Case& c : cases) {
        kz::SimWorld w = fixture("nights_enemies.json");
        begin(w, c.sl);
        Spawner99AI& s = spawner(w);
        s.maxMobs = c.maxMobs;
        s.xsl = c.xsl;
        s.del = c.del;
        EXPECT_EQ(s.quota(), c.quota) << c.maxMobs << " + " << c.xsl << " / (" << c.del << " + level " << c.sl << ")";
    }
}

TEST(NightsSpawner, AWaveSpawnsTheWholeQuotaAtItsPointsAndCountsIt) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w, 2);
    Spawner99AI& s = spawner(w);
    s.x = 0;
    // The scene's del of 0 would give no quota at level 2; with 1 it is 10 / 1, a wave of ten.
    s.del = 1;
    const size_t before = tagged(w, "bot");
    s.spawnMobsVoid();
    w.step();
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(tagged(w, "bot"), before + 10);
    for (AI99_Zombie* z : w.world().findObjectsOfType<AI99_Zombie>()) {
        // Skips the zombie placed in the scene and those that belong to other spawners.
        if (z == &zombie(w) || z->spawner_mob.get() != &s) continue;
        EXPECT_EQ(z->waypoints_group, "zs");
        const kz::Vector3 at = z->transform().position();
        // Either spawn point will do. The margin of 1 allows for the frame already run.
        EXPECT_TRUE(kz::Vector3::Distance(at, {-20, 0, 20}) < 1.0f || kz::Vector3::Distance(at, {20, 0, 20}) < 1.0f);
    }
}

TEST(NightsSpawner, RefillsOnlyOnceTheCountIsLowOneZombieAtATime) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w, 0);  // quota 10 / (0 + 2) = 5, five counted
    Spawner99AI& s = spawner(w);
    s.minusMob();  // 4 left: no chain
    w.advance(30.0);
    EXPECT_EQ(s.x, 4);
    s.x = 2;
    s.minusMob();  // 1 left: a chain, one zombie after spawntimer, then one every 15 + 2 s
    w.advance(1.9);
    EXPECT_EQ(s.x, 1);
    w.advance(0.2);
    EXPECT_EQ(s.x, 2);
    w.advance(16.9);
    EXPECT_EQ(s.x, 3);
    // Counted from the death, the zombies come at about 2, 19, 36 and 53 s, which brings the count
    // to 5. The turn due at 70 s adds nothing.
    w.advance(3 * 17.0);
    EXPECT_EQ(s.x, 5) << "the chain stops at the quota";
    w.advance(40.0);
    EXPECT_EQ(s.x, 5);
}

TEST(NightsSpawner, TwoLowDeathsRunTwoChainsSideBySide) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w, 0);
    Spawner99AI& s = spawner(w);
    s.x = 2;
    s.minusMob();
    s.minusMob();
    w.advance(2.1);
    // The count fell to 0 and each death started its own chain, so two zombies arrive after 2 s; a
    // single chain would have brought 1.
    EXPECT_EQ(s.x, 2);
}

TEST(NightsSpawner, AnAggressiveSpawnerSpawnsOnItsPeriodUpToTheQuota) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w, 2);  // 3 / (1 + 0)
    Spawner99AI& s = spawner(w, "Aggressive");
    w.advance(2.1);
    EXPECT_EQ(s.x, 1);
    w.advance(2.0);
    EXPECT_EQ(s.x, 2);
    // Five more periods pass but only one place is free, so the count stops at 3.
    w.advance(10.0);
    EXPECT_EQ(s.x, 3);
    s.minusMob();
    w.advance(2.0);
    EXPECT_EQ(s.x, 3);
}

TEST(NightsSpawner, WithoutSpawnPointsNothingSpawnsOrCounts) {
    // Created before the world, so that warnings from loading and from the first frame are caught
    // too.
    kz::LogCapture log;
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w, 2);
    Spawner99AI& bare = spawner(w, "Bare");
    EXPECT_EQ(bare.x, 0);
    bare.spawnMobsVoid();
    EXPECT_EQ(bare.x, 0);
    EXPECT_TRUE(log.contains("found no spawn point tagged \"nowhere\""));
    size_t warnings = 0;
    // The comparison adds 1 for an entry that names the tag and 0 for any other.
    for (const auto& entry : log.entries()) warnings += entry.message.find("nowhere") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "warned once";
}

TEST(NightsZombie, BitesOneSecondAfterContactThenEvery235) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    movePlayer(w, kBesideZombie);
    // The tolerance covers whole frames: contact and bite both fall on a step.
    EXPECT_NEAR(untilBite(w, 3.0), 1.0, 0.05);
    EXPECT_TRUE(zombie(w).attck);
    EXPECT_TRUE(part<kz::NavMeshAgent>(w, "Zombie").isStopped());
    // One bite costs 0.1 at difficulty 1, where the damage factor is 1.
    EXPECT_NEAR(fill(w, "HpBar"), 0.9f, 1e-5f);
    EXPECT_NEAR(untilBite(w, 5.0), 2.35, 0.05);
    EXPECT_NEAR(untilBite(w, 5.0), 2.35, 0.05);
    movePlayer(w, kAway);
    w.step(3);
    EXPECT_FALSE(zombie(w).attck);
    EXPECT_EQ(part<kz::Animator>(w, "Zombie").currentStateName(), "run");
    // 6 s is more than two bite intervals, so a loop still running would have shown.
    EXPECT_EQ(untilBite(w, 6.0), -1.0);
}

TEST(NightsZombie, LeavingDuringTheWindUpTakesNoBite) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    movePlayer(w, kBesideZombie);
    w.advance(0.5);
    movePlayer(w, kAway);
    // The wait outlasts both the rest of the wind-up and a following interval of 2.35 s.
    EXPECT_EQ(untilBite(w, 4.0), -1.0);
    EXPECT_EQ(fill(w, "HpBar"), 1.0f);
}

TEST(NightsZombie, ComingBackDuringTheWindUpStartsOneBiteLoopOnly) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    movePlayer(w, kBesideZombie);
    w.advance(0.4);
    movePlayer(w, kAway);
    w.advance(0.2);
    movePlayer(w, kBesideZombie);
    // The first wind-up would have bitten 0.4 s from here; only the new one bites, 1 s after the return.
    EXPECT_NEAR(untilBite(w, 3.0), 1.0, 0.06);
    EXPECT_NEAR(untilBite(w, 5.0), 2.35, 0.05);
    // Two bites of 0.1 in all. A second loop left over from the first contact would have taken
    // more and broken the 2.35 s spacing.
    EXPECT_NEAR(fill(w, "HpBar"), 0.8f, 1e-5f);
}

TEST(NightsZombie, APieKillsAtOnceAndItsSpawnerCountsItGone) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    zombie(w).onTriggerEnter(colliderTagged(w, "pie"));
    EXPECT_TRUE(zombie(w).death);
    // The scene starts this spawner's count at 5.
    EXPECT_EQ(spawner(w).x, 4);
    EXPECT_EQ(part<kz::Animator>(w, "Zombie").currentStateName(), "death");
    // The body stays for about 3 s to play its death, but its controller, collider and voices are
    // switched off at once.
    EXPECT_FALSE(part<kz::CharacterController>(w, "Zombie").enabled());
    EXPECT_FALSE(part<kz::BoxCollider>(w, "Zombie").enabled());
    EXPECT_FALSE(part<kz::AudioSource>(w, "Zombie").enabled());
    EXPECT_FALSE(part<randomVoiceLizard>(w, "Zombie").enabled());
    w.advance(2.9);
    EXPECT_NE(w.find("Zombie"), nullptr);
    w.advance(0.2);
    // Looked up by name again, because a reference kept from before would dangle once the object
    // is gone.
    EXPECT_EQ(w.find("Zombie"), nullptr);
}

TEST(NightsZombie, TenAxeBlowsKillAndBlowsOnTheDeadChangeNothing) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    axeZombieHit& box = part<axeZombieHit>(w, "Zombie/HitBox");
    kz::Collider& axe = colliderTagged(w, "axe");
    // Nine blows at 1 each take hp from 10 to 1, with one sound per blow.
    for (int blow = 1; blow < 10; ++blow) box.onTriggerEnter(axe);
    EXPECT_FALSE(zombie(w).death);
    EXPECT_EQ(zombie(w).hp, 1);
    EXPECT_EQ(part<kz::AudioSource>(w, "Zombie/HitBox").playCount(), 9);
    box.onTriggerEnter(colliderTagged(w, "stick"));
    EXPECT_EQ(zombie(w).hp, 1) << "only the axe counts";
    box.onTriggerEnter(axe);
    EXPECT_TRUE(zombie(w).death);
    EXPECT_EQ(spawner(w).x, 4);
    // More blows and a pie on the falling zombie: no second death, no second count.
    box.onTriggerEnter(axe);
    // These two calls go past the hit box, so the zombie's own methods must also ignore a body
    // that is already dead.
    zombie(w).hitZombie(AI99_Zombie::kPieDamage);
    zombie(w).deathAI();
    EXPECT_EQ(spawner(w).x, 4);
    EXPECT_EQ(zombie(w).hp, 0);
}

TEST(NightsZombie, AnAxeSwungIntoItsHitBoxIsOneBlowPerSwing) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    kz::Transform& reach = w.find("AxeReach")->transform();
    for (int swing = 1; swing <= 3; ++swing) {
        reach.setPosition({10, 1.1f, -0.1f});
        // The axe stays inside for three frames yet counts once, as only entering is a blow. It
        // must then be drawn right out, or the next swing would not enter again.
        w.step(3);
        EXPECT_EQ(zombie(w).hp, 10 - swing);
        reach.setPosition({10, 1.1f, -6});
        w.step(3);
    }
}

TEST(NightsZombie, ADeathThatLeavesTheCountLowRefillsOnce) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w, 0);
    spawner(w).x = 2;
    zombie(w).hitZombie(AI99_Zombie::kPieDamage);
    zombie(w).hitZombie(AI99_Zombie::kPieDamage);
    // The second pie finds it dead, so the count falls by one only. Without that the count would
    // be 0 here, and a second chain would hide the loss by refilling to 2.
    EXPECT_EQ(spawner(w).x, 1);
    w.advance(2.1);
    EXPECT_EQ(spawner(w).x, 2) << "one chain, one zombie";
}

TEST(NightsZombie, HuntsByItsRollOrWithinSightAndChasesOnlyWithinItsRange) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    AI99_Zombie& z = zombie(w);
    const kz::Vector3 player = w.find("Player")->transform().position();
    // Hunting, within range: heads for the player.
    z.iq = 99;
    z.moveToPlayer = true;
    z.maxPlayerDist = 30.0f;
    w.advance(3.0);
    EXPECT_LT(kz::Vector3::Distance(z.transform().position(), player), 6.0f);
    // Within sight but beyond its range it ends each frame going back to its wander point.
    z.iq = -1;
    // Long enough for the hunting roll to be made again; with iq at -1 it comes out above.
    w.advance(5.1);
    EXPECT_FALSE(z.moveToPlayer) << "a roll above iq stops the hunt";
    z.minPlayerDist = 50.0f;
    z.maxPlayerDist = 1.0f;
    // minPlayerDist is the sight and maxPlayerDist the chase range. Seeing the player sets
    // moveToPlayer, but beyond the range the destination is still the wander point, so the flag
    // alone does not mean a chase.
    w.step();
    EXPECT_TRUE(z.moveToPlayer);
    EXPECT_LT(kz::Vector3::Distance(part<kz::NavMeshAgent>(w, "Zombie").destination(), {10, 0, 0}), 0.5f);
}

TEST(NightsZombie, WithoutWanderPointsItStandsStill) {
    kz::LogCapture log;
    kz::SimWorld w = fixture("nights_enemies.json");
    // Set before begin, since the first frame already looks for the wander points by this tag.
    zombie(w).waypoints_group = "nowhere";
    begin(w);
    w.advance(3.0);
    EXPECT_TRUE(zombie(w).randomWayps.empty());
    EXPECT_LT(kz::Vector3::Distance(w.find("Zombie")->transform().position(), {10, 0, 0}), 0.1f);
    EXPECT_TRUE(log.contains("found no object tagged \"nowhere\""));
}

TEST(NightsFriend, WalksToItsTargetAndStaysWhereItFirstStops) {
    kz::SimWorld w = fixture("nights_enemies.json");
    begin(w);
    AI99_Friend& f = part<AI99_Friend>(w, "Friend");
    ASSERT_TRUE(w.advanceUntil(10.0, [&] { return f.arrived(); }));
    EXPECT_LT(f.dist, AI99_Friend::kReach);
    EXPECT_TRUE(part<kz::Animator>(w, "Friend").GetBool("stop"));
    const kz::Vector3 stopped = w.find("Friend")->transform().position();
    // Arrival is final: moving the target away does not set the friend walking again. The 0.3
    // below leaves room for a little drift as it settles.
    w.find("FriendTarget")->transform().setPosition({-10, 0, 20});
    w.advance(3.0);
    EXPECT_LT(kz::Vector3::Distance(w.find("Friend")->transform().position(), stopped), 0.3f);
}

}  // namespace
