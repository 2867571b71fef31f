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
#include "tests/player/scene_test.h"

namespace kz::test {

// The eye, its pickups and the hand inventory of tests/player/fixtures/interaction.json.
class InteractionTest : public SceneTest {
public:
    // Where the eye turns (degrees about y) to face each object.
    static constexpr float kAhead = 0.0f;
    static constexpr float kPlate = 90.0f;
    static constexpr float kBare = 180.0f;
    static constexpr float kUnlit = 45.0f;
    static constexpr float kWall = 270.0f;

protected:
    InteractionTest() : SceneTest("tests/player/fixtures/interaction.json", 5) {}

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
};

}  // namespace kz::test
