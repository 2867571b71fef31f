#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/app/input_system.h"
#include "platform/app/key_code.h"
#include "platform/core/game_object.h"
#include "platform/sim/sim_world.h"

namespace kz::test {

// The object and the component at a scene path; a missing one fails the test by its path.
inline GameObject& objectAt(const SimWorld& sim, std::string_view path) {
    GameObject* found = sim.find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
}
template <class T>
T& componentAt(const SimWorld& sim, std::string_view path) {
    GameObject* object = sim.find(path);
    EXPECT_NE(object, nullptr) << path;
    T* found = object ? object->getComponent<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

// A fixture scene under test: it must load without errors, its first frame
// has run, and its objects and components are found by path.
class SceneTest : public ::testing::Test {
protected:
    SceneTest(const std::filesystem::path& file, uint64_t seed) : sim(SimWorld::load(file, seed)) {}

    void SetUp() override {
        ASSERT_TRUE(sim.ok()) << sim.errors();
        sim.step();
    }

    GameObject& object(std::string_view path) { return objectAt(sim, path); }
    template <class T>
    T& component(std::string_view path) {
        return componentAt<T>(sim, path);
    }
    // A frame with the key pressed in it, and one where it comes up.
    void press(KeyCode key) {
        InputSystem& input = sim.world().service<InputSystem>();
        input.keyDown(key);
        sim.step();
        input.keyUp(key);
        sim.step();
    }

    SimWorld sim;
};

}  // namespace kz::test
