/*
 * Checks how an InputAction turns bound controls into started, performed and canceled callbacks.
 * Control paths are first mapped to key codes; then one action with two bindings is driven through
 * key events and steps, with the phase of each callback recorded in order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/app/input_action.h"
#include "platform/app/input_system.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"

namespace {

using kz::InputActionPhase;
using kz::KeyCode;

TEST(InputAction, ControlPathsNameKeysAndAnUnknownOneIsRefused) {
    struct Case {
        const char* path;
        std::optional<KeyCode> key;
    };
    // Gamepad buttons map to keyboard keys, so start reads as Escape and select as Tab. A mouse
    // path, an unknown control or a name with no device part gives no key.
    const Case cases[] = {
        {"<Keyboard>/tab", KeyCode::Tab},     {"<Keyboard>/leftShift", KeyCode::LeftShift},
        {"<Gamepad>/start", KeyCode::Escape}, {"<Gamepad>/select", KeyCode::Tab},
        {"<Keyboard>/none", std::nullopt},    {"<Gamepad>/turbo", std::nullopt},
        {"<Mouse>/leftButton", std::nullopt}, {"tab", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(kz::InputAction::keyOfPath(c.path), c.key) << c.path;

    kz::SimWorld sim{kz::SimWorld::Options{}};
    kz::LogCapture log;
    kz::InputAction action("Fire", sim.world());
    EXPECT_FALSE(action.addBinding("<Gamepad>/turbo"));
    EXPECT_TRUE(action.bindings().empty());
    EXPECT_TRUE(log.contains("'<Gamepad>/turbo'"));
}

TEST(InputAction, APressStartsAndPerformsOnceAndTheLastReleaseOrADisableCancels) {
    kz::SimWorld sim{kz::SimWorld::Options{}};
    kz::InputSystem& in = sim.world().service<kz::InputSystem>();
    kz::InputAction action("Open", sim.world());
    action.addBinding("<Keyboard>/tab");
    action.addBinding("<Keyboard>/f1");
    std::vector<InputActionPhase> phases;
    const auto record = [&phases](const kz::InputActionContext& c) { phases.push_back(c.phase); };
    action.started.add(record);
    action.performed.add(record);
    action.canceled.add(record);
    // F1 goes down before Enable, so neither holding it nor letting it go may report a phase: a
    // press has to begin while the action is enabled.
    in.keyDown(KeyCode::F1);
    sim.step();
    action.Enable();
    action.Enable();  // Enabling twice still polls once
    sim.step();
    in.keyUp(KeyCode::F1);
    sim.step();
    EXPECT_TRUE(phases.empty());  // Held before the action was enabled

    in.keyDown(KeyCode::Tab);
    sim.step(2);
    in.keyDown(KeyCode::F1);  // A second control while the first is held is the same press
    sim.step();
    // F1 still holds the action, so this release must not cancel it.
    in.keyUp(KeyCode::Tab);
    sim.step();
    EXPECT_EQ(phases, (std::vector{InputActionPhase::Started, InputActionPhase::Performed}));
    in.keyUp(KeyCode::F1);
    sim.step();
    EXPECT_EQ(phases.back(), InputActionPhase::Canceled);

    phases.clear();
    in.keyDown(KeyCode::Tab);
    sim.step();
    // Disabling during a press cancels at once, with no step in between, so listeners get the end
    // of a press they saw start.
    action.Disable();
    EXPECT_EQ(phases, (std::vector{InputActionPhase::Started, InputActionPhase::Performed,
                                   InputActionPhase::Canceled}));
    in.keyUp(KeyCode::Tab);
    sim.step();
    in.keyDown(KeyCode::Tab);
    sim.step();
    // Still the three phases from before: a disabled action ignores the new press.
    EXPECT_EQ(phases.size(), 3u);
}

}  // namespace
