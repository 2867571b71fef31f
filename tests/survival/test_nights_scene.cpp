/*
 * Loads the nights scene afresh for a test, presses its buttons by naming an object path and a
 * component method, steps the world and reads the result off component fields and active flags.
 * The fixture's set-up stops a test on load errors and runs two steps before it acts. A hand slot
 * is chosen before what it holds is used, and zombies are cloned from the spawner's template so
 * that their place is known.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nights_test.h"
#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/sim/sim_verbs.h"
#include "player/inventory_script.h"
#include "survival/nights/ai99_zombie.h"
#include "survival/nights/craft_table.h"
#include "survival/nights/firewood.h"
#include "survival/nights/night_slots.h"
#include "survival/nights/spawner99_ai.h"

// The shipped nights scene as the player meets it: what the axe, the pies and the tray do there.
namespace {

using nights_test::part;

constexpr const char* kScene = "assets/scenes/nights.json";

struct NightsScene : testing::Test {
    // Declared ahead of the world so that it is built first and destroyed last, which keeps it in
    // place while the scene loads.
    kz::LogCapture quiet;
    kz::SimWorld w = kz::SimWorld::load(kScene, 1);

    void SetUp() override {
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step(2);
    }

    void select(int slot) {
        w.call("Inventory", "InventoryScript.selectObjectHand", kz::Value(slot));
        w.step(2);
    }

    // A zombie of the scene's template standing still `distance` from the player, `degrees` off its facing.
    AI99_Zombie& standingZombie(float distance, float degrees) {
        const kz::GameObject* mob = part<Spawner99AI>(w, "Enemies/Spawner_zgroup_n").mob.get();
        const kz::Vector3 player = w.find("Player")->transform().position();
        // The angle is counted from the world's +z, without reading the player's rotation. At
        // distance 1.1, 30 degrees gives an offset of about (0.55, 0, 0.95) and 180 degrees gives
        // (0, 0, -1.1).
        const float turn = degrees * kz::Mathf::Deg2Rad;
        kz::GameObject* copy = kz::Instantiate(
            mob, player + kz::Vector3{std::sin(turn), 0.0f, std::cos(turn)} * distance, kz::Quaternion::identity());
        // It never hunts and has no points to wander to, so it stays where it is put.
        auto* zombie = copy->getComponent<AI99_Zombie>();
        zombie->iq = -1;
        zombie->minPlayerDist = 0.0f;
        zombie->maxPlayerDist = 0.0f;
        copy->getComponent<kz::NavMeshAgent>()->setEnabled(false);
        w.step(2);
        return *zombie;
    }
};

TEST_F(NightsScene, TheAxeLandsOnAZombieRoughlyInFrontAndNeverBehind) {
    select(NightSlots::kAxe);
    AI99_Zombie& aside = standingZombie(1.1f, 30.0f);
    AI99_Zombie& behind = standingZombie(1.1f, 180.0f);
    for (int swing = 1; swing <= 3; ++swing) {
        w.call("Canvas/Controls/Axe", "axeHit.hitTopor");
        w.step(20);
        // One swing takes one hit point, so aside goes 9, 8, 7.
        EXPECT_EQ(aside.hp, 10 - swing) << "swing " << swing;
    }
    EXPECT_EQ(behind.hp, 10);
}

TEST_F(NightsScene, APieThrownStraightAheadFellsAZombieEightMetresOff) {
    select(NightSlots::kPies);
    AI99_Zombie& ahead = standingZombie(8.0f, 0.0f);
    w.call("Thrower", "RockDrop.drop");
    w.step(60);
    EXPECT_TRUE(ahead.death);
    EXPECT_EQ(NightSlots::count(NightSlots::kPies), 3);
}

TEST_F(NightsScene, ACarriedTrayLeavesTheControlsToWalkItToTheFire) {
    NightSlots::setCount(NightSlots::kGrain, 16);
    w.call("Camp/CraftTable", "CraftTable.Interact");
    for (const char* recipe : {"CraftTable.craft1", "CraftTable.craft1", "CraftTable.craft2", "CraftTable.craft2"})
        w.call("Camp/CraftTable", recipe);
    w.step();
    EXPECT_TRUE(InventoryScript::instance->givePodnos);
    EXPECT_TRUE(w.active("Canvas/Controls"));
    EXPECT_FALSE(w.active("Canvas/Inventory"));
    w.call("Camp/Fire", "Firewood.Interact");
    w.step();
    EXPECT_TRUE(part<Firewood>(w, "Camp/Fire").pirogProgress);
    EXPECT_TRUE(w.active("Canvas/Inventory"));
}

TEST_F(NightsScene, WalkingOutOfTheForestStopsAtItsEdge) {
    w.find("Player")->transform().setPosition({0, 0.02f, 45});
    w.step();
    std::string what;
    ASSERT_TRUE(kz::simHoldStick(w, kz::StickOutput::Move, {0, 1}, what)) << what;
    w.advance(10);
    const kz::Vector3 at = w.find("Player")->transform().position();
    // Ten seconds of walking from z = 45 must gain less than 15 units. The check on y catches a
    // player who left the ground and fell.
    EXPECT_LT(at.z, 60.0f);
    EXPECT_GT(at.y, -0.5f);
}

}  // namespace
