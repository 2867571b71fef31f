/*
 * Runs the shooting scene in simulated time and checks the gun, the throw, the stick, the axe and
 * the rocket launcher by their traces: ammo, play counts, animator states and objects tagged
 * "bullet". The timed tests press a button, let timeWhen() step until a condition holds, and
 * compare the scaled time it returns with the expected one, within kSlack. Throw tests begin in
 * the inventory, where the selected slot decides what is launched and a successful throw takes one
 * item from it. The last two tests load scenes of their own to check load errors and layer
 * handling.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/app/cursor.h"
#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/assets/value.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/axe_hit.h"
#include "player/inventory_script.h"
#include "player/kachok_shoot.h"
#include "player/projectile.h"
#include "player/rock_drop.h"
#include "player/rocket_pusk.h"
#include "player/shoot_mobile.h"
#include "player/shooting_script.h"
#include "tests/player/scene_test.h"

namespace kz::test {
namespace {

// Stands in for the targets of other parts: counts what enters tagged "bullet".
class BulletTarget : public Behaviour {
public:
    // Counts entries rather than distinct shots, so one projectile entering twice would show as 2;
    // the tag check leaves out other colliders.
    void onTriggerEnter(Collider& other) override {
        if (other.compareTag("bullet")) ++hits;
    }
    int hits = 0;
};

class ShootingTest : public SceneTest {
protected:
    ShootingTest() : SceneTest("tests/player/fixtures/shooting.json", 11) {}

    ShootingScript& gun() { return component<ShootingScript>("Gun"); }
    InventoryScript& inventory() { return component<InventoryScript>("Inventory"); }
    RockDrop& thrower() { return component<RockDrop>("Thrower"); }
    std::string ammoLabel() { return component<Text>("Hud/Ammo").text; }
    int deaths() { return component<AudioSource>("Death").playCount(); }
    // Shots, thrown items and rockets share the tag, so this counts them together, including a
    // rocket that has burst but still exists.
    size_t flying() { return sim.world().findGameObjectsWithTag("bullet").size(); }

    // Steps until `done` holds, for at most `seconds`; the scaled time it held at, or -1.
    double timeWhen(double seconds, const std::function<bool()>& done) {
        // -1 lies below any time the simulation can reach, so a timeout is not mistaken for a shot
        // at time 0.
        return sim.advanceUntil(seconds, done) ? Time::time() : -1.0;
    }
};

// A timed wait ends in the routines, after the frame's updates, so each shot can come a frame late.
constexpr double kSlack = 4.0 / 60.0;

// The gun starts with 3 rounds and the button stays held throughout. The loop waits for the ammo
// to reach 2, 1 and 0, and checks arm and flash on the very frame of each shot.
TEST_F(ShootingTest, HeldFireShootsAfterTheStartLockAtTheFireRateAndCountsDown) {
    gun().onPointerDownRaceButton();
    std::vector<double> shots;
    std::vector<std::string> labels;
    for (int expected = 2; expected >= 0; --expected) {
        shots.push_back(timeWhen(3.0, [&] { return gun().ammo == expected; }));
        labels.push_back(ammoLabel());
        EXPECT_EQ(component<Animator>("Player/Arm").currentStateName(), "shooting");
        EXPECT_TRUE(sim.active("Player/Flash"));
    }
    ASSERT_EQ(shots.size(), 3u);
    const double first = shots[0];
    EXPECT_NEAR(first, ShootingScript::kStartLock, kSlack);
    // Both later shots are measured from the first, not from each other, so kSlack, about 0.067 s,
    // must cover the lateness that builds up over two intervals.
    EXPECT_NEAR(shots[1] - first, 0.5, kSlack);
    EXPECT_NEAR(shots[2] - first, 1.0, kSlack);
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(component<AudioSource>("Gun").playCount(), 3);

    // Empty: the death hook, once however long the button stays held.
    EXPECT_EQ(deaths(), 0);
    // The last round goes 1.0 s after the first shot, and the next attempt, one interval of 0.5 s
    // later, finds the gun empty: 1.5 s.
    const double death = timeWhen(2.0, [&] { return deaths() > 0; });
    EXPECT_NEAR(death - first, 1.5, kSlack);
    // With the button still held this second has room for two more attempts, and neither may call
    // the hook again.
    sim.advance(1.0);
    EXPECT_EQ(deaths(), 1);
    EXPECT_TRUE(gun().shoot);
}

TEST_F(ShootingTest, TheFlashGoesAfterATenthOfASecond) {
    gun().onPointerDownRaceButton();
    const double shot = timeWhen(2.0, [&] { return gun().ammo == 2; });
    const double dark = timeWhen(1.0, [&] { return !sim.active("Player/Flash"); });
    EXPECT_NEAR(dark - shot, ShootingScript::kFlash, kSlack);
}

TEST_F(ShootingTest, ReleasingStopsAtOnceAndAPressDuringThePauseWaitsForItsEnd) {
    // The on-screen button passes its press and release on to the gun, so it can be mixed with
    // direct calls to the gun below.
    component<ShootMobile>("MobileFire").onPointerDownRaceButton();
    const double first = timeWhen(2.0, [&] { return gun().ammo == 2; });
    component<ShootMobile>("MobileFire").onPointerUpRaceButton();
    // Twice the 0.5 s interval: long enough to show that the release holds, and that the gun is
    // ready again before the next press.
    sim.advance(1.0);
    EXPECT_EQ(gun().ammo, 2);

    gun().onPointerDownRaceButton();
    const double second = timeWhen(1.0, [&] { return gun().ammo == 1; });
    EXPECT_NEAR(second - first, 1.0, kSlack);  // ready long since: at once
    gun().onPointerUpRaceButton();
    sim.advance(0.1);
    // Pressed about 0.1 s after the second shot, inside its 0.5 s pause. The press is kept and
    // fires when the rest, about 0.4 s, has passed.
    gun().onPointerDownRaceButton();
    const double third = timeWhen(1.0, [&] { return gun().ammo == 0; });
    EXPECT_NEAR(third - second, 0.5, kSlack);
}

TEST_F(ShootingTest, NothingFiresWithoutThePistolInHand) {
    gun().pistol = false;
    gun().onPointerDownRaceButton();
    // Longer than the start lock, so the lock cannot be what holds the fire back.
    sim.advance(2.0);
    EXPECT_EQ(gun().ammo, 3);
    EXPECT_EQ(flying(), 0u);
}

TEST_F(ShootingTest, ThePistolIsInHandWhileItsModelShowsAndPuttingItAwayLetsGoOfFire) {
    // Cleared first, so that the true expected below can come from nothing but the model being
    // shown.
    gun().pistol = false;
    object("HandPistol").setActive(true);
    sim.step();
    EXPECT_TRUE(gun().pistol);
    gun().onPointerDownRaceButton();
    // Time for the start lock and one shot, but not for the second shot half an interval's length
    // of 0.5 s after it.
    sim.advance(1.2);
    EXPECT_EQ(gun().ammo, 2);
    // The fire button is hidden with the model while held: its release never comes.
    object("HandPistol").setActive(false);
    sim.step();
    EXPECT_FALSE(gun().pistol);
    EXPECT_FALSE(gun().pressShootButton);
    object("HandPistol").setActive(true);
    // If the old press still counted, this second would be enough for another shot.
    sim.advance(1.0);
    EXPECT_EQ(gun().ammo, 2) << "taken in hand again, it waits for a new press";
}

TEST_F(ShootingTest, TheStartLockWaitsOutAPause) {
    gun().onPointerDownRaceButton();
    // At scale 0 the frames go on but scaled time stands still, so these two seconds take nothing
    // off the lock. Once resumed, the whole of kStartLock is still to come.
    Time::setTimeScale(0.0f);
    sim.advance(2.0);
    EXPECT_EQ(gun().ammo, 3);
    Time::setTimeScale(1.0f);
    const double resumed = Time::time();
    EXPECT_NEAR(timeWhen(2.0, [&] { return gun().ammo == 2; }) - resumed, ShootingScript::kStartLock, kSlack);
}

TEST_F(ShootingTest, TheLeftMouseButtonFiresOnlyWithThePointerLocked) {
    InputSystem& input = sim.world().service<InputSystem>();
    // Waits out the start lock first, so that the unlocked pointer is the one thing left to stop
    // the held button from firing.
    sim.advance(1.1);
    input.mouseButtonDown(MouseButton::Left);
    sim.advance(0.6);
    EXPECT_EQ(gun().ammo, 3);
    // The button is already down: locking the pointer is enough for the shot, without a new press.
    Cursor::setLockState(CursorLockMode::Locked);
    sim.advance(0.1);
    EXPECT_EQ(gun().ammo, 2);
    input.mouseButtonUp(MouseButton::Left);
    sim.advance(1.0);
    EXPECT_EQ(gun().ammo, 2);
}

TEST_F(ShootingTest, AShotCrossesThePlayerHitsTheThinTargetOnceAndGoesAfterItsLifetime) {
    auto& target = *object("Target").addComponent<BulletTarget>();
    // A single round means a single projectile, so the hit count below belongs to one shot.
    gun().ammo = 1;
    gun().onPointerDownRaceButton();
    ASSERT_GT(timeWhen(2.0, [&] { return gun().ammo == 0; }), 0.0);
    gun().onPointerUpRaceButton();
    sim.step();
    ASSERT_EQ(flying(), 1u);
    GameObject& shot = *sim.world().findWithTag("bullet");
    // At 20 m/s a shot moves about 0.33 m in a sixtieth of a second, far more than the target's 2
    // cm. Checks at separate positions could step over it; continuous detection sweeps the path
    // between them.
    EXPECT_EQ(shot.getComponent<Rigidbody>()->collisionDetectionMode, CollisionDetectionMode::Continuous);

    // 9 m at 20 m/s: through the player behind the muzzle's path, and across the 2 cm target.
    sim.advance(0.8);
    EXPECT_EQ(target.hits, 1);
    EXPECT_GT(shot.transform().position().z, 8.0f);
    // Runs past the lifetime. The projectile is destroyed here, so the reference to it must not be
    // used afterwards.
    sim.advance(2.5);
    EXPECT_EQ(flying(), 0u);
}

class ThrowTest : public ShootingTest {
protected:
    bool inHand(int slot) { return sim.active("Player/Hands/Hand" + std::to_string(slot)); }
};

TEST_F(ThrowTest, TheLastThrowOfASlotClearsTheHand) {
    inventory().selectObjectHand(InventoryScript::kThrowSlot);
    ASSERT_TRUE(sim.active("Hud/Throw"));
    // Slot 3 starts with two items. This throw leaves one, so the slot stays selected and its
    // object stays in hand.
    thrower().drop();
    sim.step();
    EXPECT_EQ(inventory().counts[3], 1);
    EXPECT_TRUE(inHand(3));
    EXPECT_EQ(flying(), 1u);

    press(KeyCode::Q);  // the keyboard's throw
    EXPECT_EQ(inventory().counts[3], 0);
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
    EXPECT_FALSE(inHand(3));
    EXPECT_FALSE(sim.active("Hud/Throw"));
    EXPECT_EQ(component<Image>("Hud/Row/Slot3").color, Color::white());
    EXPECT_EQ(component<Text>("Hud/Row/Slot3/Count").text, "0");
    EXPECT_EQ(flying(), 2u);

    // Thrown forward from the muzzle, falling as they go.
    sim.advance(0.5);
    for (GameObject* rock : sim.world().findGameObjectsWithTag("bullet")) {
        EXPECT_GT(rock->transform().position().z, -0.5f);
        EXPECT_LT(rock->transform().position().y, 1.5f);
    }
    // Nothing is selected any more, so the key launches nothing and the two earlier rocks remain
    // the only ones.
    press(KeyCode::Q);
    EXPECT_EQ(flying(), 2u);
}

struct KeptThrow {
    const char* name;
    int selected;         // slot selected before the throw (99: none)
    const char* warning;  // logged once, or empty
};

class KeptThrows : public ThrowTest, public ::testing::WithParamInterface<KeptThrow> {};

TEST_P(KeptThrows, KeepTheItemAndLaunchNothing) {
    const KeptThrow& c = GetParam();
    // kNone names no slot, so it is not passed on; the assertion below confirms that the scene
    // starts without a selection.
    if (c.selected != InventoryScript::kNone) inventory().selectObjectHand(c.selected);
    ASSERT_EQ(inventory().currentIndex, c.selected);
    const std::vector<int> before = inventory().counts;
    // Begins after the selection, so just the warnings of the throws are counted.
    LogCapture log;
    thrower().drop();
    // The second throw fails like the first but must not repeat the warning, and the item is still
    // kept.
    thrower().drop();
    sim.step();
    EXPECT_EQ(inventory().counts, before);
    EXPECT_EQ(inventory().currentIndex, c.selected);
    EXPECT_EQ(flying(), 0u);
    const size_t warnings = std::string_view(c.warning).empty() ? 0u : 1u;
    EXPECT_EQ(log.count(LogLevel::Warning), warnings);
    if (warnings) {
        EXPECT_TRUE(log.contains(c.warning));
    }
}

// The last argument names each case after its first field, so those names must be unique and made
// of letters, digits or underscores, as the test framework requires.
INSTANTIATE_TEST_SUITE_P(
    ShootingTest, KeptThrows,
    ::testing::Values(KeptThrow{"NothingSelected", InventoryScript::kNone, ""},
                      KeptThrow{"NoTemplate", 1, "RockDrop.bullet is not set or has no Rigidbody"},
                      KeptThrow{"TemplateWithoutABody", 2, "RockDrop.bullet is not set or has no Rigidbody"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowTest, ThePointerThrowsOnlyWhenNoPistolIsInHand) {
    InputSystem& input = sim.world().service<InputSystem>();
    Cursor::setLockState(CursorLockMode::Locked);
    inventory().selectObjectHand(InventoryScript::kThrowSlot);
    // A step after the press and another after the release let the input be seen as two separate
    // changes, so the next click is a new press.
    const auto click = [&] {
        input.mouseButtonDown(MouseButton::Left);
        sim.step();
        input.mouseButtonUp(MouseButton::Left);
        sim.step();
    };
    // The pistol is in hand, so the click belongs to the gun and slot 3 keeps both items; with
    // pistol false the same click throws one.
    click();
    EXPECT_EQ(inventory().counts[3], 2);
    gun().pistol = false;
    click();
    EXPECT_EQ(inventory().counts[3], 1);
}

TEST_F(ShootingTest, AnEmptyGunWithoutAHookWarnsOnceAndARefillArmsTheHookAgain) {
    gun().ammo = 0;
    gun().onPointerDownRaceButton();
    // The button is held on an empty gun, so the first attempt after the start lock calls the
    // hook.
    sim.advance(1.2);
    EXPECT_EQ(deaths(), 1);

    // The button is still down, so the refill is fired without a new press. About 0.5 s later the
    // gun finds itself empty again, and the hook runs a second time.
    gun().ammo = 1;
    sim.advance(0.1);
    EXPECT_EQ(gun().ammo, 0);
    sim.advance(0.6);
    EXPECT_EQ(deaths(), 2);

    std::string error;
    // Replaces the hook's list of calls with an empty one, so running out has nothing to call and
    // warns instead.
    ASSERT_TRUE(sim.setField("Gun", "ShootingScript.onEmptyGun", Value(Value::Array{}), error)) << error;
    gun().ammo = 1;
    LogCapture log;
    sim.advance(1.2);
    // This refill arms the hook again, yet the second time the gun runs out adds no warning.
    gun().ammo = 1;
    sim.advance(1.2);
    EXPECT_EQ(deaths(), 2);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("ShootingScript.onEmptyGun calls nothing"));
}

TEST_F(ShootingTest, TheStickSwingsOncePerHalfSecondWithTheHitItDrew) {
    auto& stick = component<KachokShoot>("Stick");
    auto& animator = component<Animator>("Stick");
    stick.shoot();
    const std::string first = animator.currentStateName();
    // The swing is drawn at random, so the test reads rand to learn which state to expect: 1 means
    // "hit1", anything else "hit".
    EXPECT_EQ(first, stick.rand == 1 ? "hit1" : "hit");
    const int drawn = stick.rand;
    // Moves the animator off the swing, so that a press wrongly accepted during the wait would
    // show as a change of state.
    animator.Play("idle");
    sim.advance(0.25);
    stick.shoot();
    EXPECT_EQ(animator.currentStateName(), "idle");
    EXPECT_EQ(stick.rand, drawn);
    // 0.25 + 0.3 = 0.55 s since the first swing, just past the half second.
    sim.advance(0.3);
    EXPECT_TRUE(stick.can);
    stick.shoot();
    EXPECT_EQ(animator.currentStateName(), stick.rand == 1 ? "hit1" : "hit");
    EXPECT_FALSE(stick.can);
}

TEST_F(ShootingTest, TheAxeSwingsOnEveryPress) {
    auto& animator = component<Animator>("Axe");
    component<axeHit>("Axe").hitTopor();
    EXPECT_EQ(animator.currentStateName(), "hit");
}

TEST_F(ShootingTest, ARocketRequestLaunchesOneThatBurstsOnTheWall) {
    auto& launcher = component<rocketPusk>("Launcher");
    // The field is a request: the launcher clears it when it takes it up, so one setting launches
    // one rocket.
    launcher.shoot = true;
    sim.step();
    EXPECT_FALSE(launcher.shoot);
    sim.step();
    ASSERT_EQ(flying(), 1u);
    GameObject& rocket = *sim.world().findWithTag("bullet");
    EXPECT_FALSE(rocket.transform().find("Burst")->gameObject().activeSelf());
    sim.advance(1.0);
    EXPECT_TRUE(rocket.transform().find("Burst")->gameObject().activeSelf());
    EXPECT_LT(rocket.transform().position().x, 14.0f);
    // Bursting shows the child object but does not remove the rocket, which still counts as
    // flying.
    EXPECT_EQ(flying(), 1u);
}

// All three messages are looked for in one load, so loading has to gather its errors instead of
// stopping at the first.
TEST(ShootingData, OutOfRangeValuesAreLoadErrorsNamingObjectAndField) {
    SimWorld sim = SimWorld::load("tests/player/fixtures/shooting_bad.json", 1);
    ASSERT_FALSE(sim.ok());
    for (const char* field :
         {"\"shot\", field \"Projectile.lifetime\"", "\"shot\", field \"Projectile.passLayer\"",
          "\"gun\", field \"ShootingScript.scorostrlenost\""})
        EXPECT_NE(sim.errors().find(field), std::string::npos) << field << " in " << sim.errors();
}

TEST(Projectile, OnTheDefaultLayerTheyWarnOnceAndLeaveTheLayersAlone) {
    LogCapture log;
    SimWorld sim = SimWorld::load("tests/player/fixtures/projectile_layers.json", 1);
    ASSERT_TRUE(sim.ok()) << sim.errors();
    sim.step();
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("Projectile is on layer 0"));
    // Ignoring the player's layer from layer 0 would let everything on the default layer pass
    // through the player, so the projectile must leave that pair colliding.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, Projectile::kPlayerLayer));
    // The warning does not stop the projectile from working: its lifetime still runs out and
    // removes it.
    sim.advance(1.1);
    EXPECT_EQ(sim.find("Stray"), nullptr);
}

}  // namespace
}  // namespace kz::test
