#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/world.h"
#include "platform/sim/sim_world.h"
#include "player/interaction_ray.h"
#include "player/interactive.h"
#include "player/inventory_script.h"

namespace kz::test {

// The eye, its pickups and the hand inventory of tests/player/fixtures/interaction.json.
class InteractionTest : public ::testing::Test {
public:
    // Where the eye turns (degrees about y) to face each object.
    static constexpr float kAhead = 0.0f;
    static constexpr float kPlate = 90.0f;
    static constexpr float kBare = 180.0f;
    static constexpr float kUnlit = 45.0f;
    static constexpr float kWall = 270.0f;

protected:

    void SetUp() override {
        ASSERT_TRUE(sim.ok()) << sim.errors();
        sim.step();
    }

    GameObject& object(std::string_view path) {
        GameObject* found = sim.find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& component(std::string_view path) {
        T* found = object(path).getComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    IRL::InteractionRay& ray() { return component<IRL::InteractionRay>("Eye"); }
    IRL::Interactive& interactive(std::string_view path) { return component<IRL::Interactive>(path); }
    InventoryScript& inventory() { return component<InventoryScript>("Inventory"); }
    bool shown(std::string_view path) { return sim.active(path); }

    // Turns the eye (degrees about y, then up for a negative pitch) and lets one frame look.
    void look(float yaw, float pitch = 0.0f) {
        object("Eye").transform().setRotation(Quaternion::Euler(pitch, yaw, 0.0f));
        sim.step();
    }
    void lookUp() { look(kAhead, -90.0f); }
    // A frame with the key pressed in it, and one where it comes up.
    void press(KeyCode key) {
        InputSystem& input = sim.world().service<InputSystem>();
        input.keyDown(key);
        sim.step();
        input.keyUp(key);
        sim.step();
    }

    SimWorld sim = SimWorld::load("tests/player/fixtures/interaction.json", 5);
};

}  // namespace kz::test
