#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "player/inventory_script.h"
#include "tests/player/scene_test.h"
#include "village/lepka.h"
#include "village/pechka.h"
#include "village/testo_mes.h"
#include "village/tray_connect.h"

namespace kz::test {

// The kitchen yard of tests/village/fixtures/chores_kitchen.json, with steps
// of the pie chain as a player plays them.
class ChoresTest : public SceneTest {
protected:
    ChoresTest() : SceneTest("tests/village/fixtures/chores_kitchen.json", 3) {}

    InventoryScript& inventory() { return component<InventoryScript>("Inventory"); }
    TestoMes& trough() { return component<TestoMes>("Kitchen/Trough"); }
    Lepka& table() { return component<Lepka>("Kitchen/Table"); }
    Pechka& oven() { return component<Pechka>("Kitchen/Oven"); }
    bool shown(std::string_view path) { return sim.active(path); }
    int count(int slot) { return inventory().counts[static_cast<size_t>(slot)]; }
    void stock(int slot, int items) {
        inventory().counts[static_cast<size_t>(slot)] = items;
        inventory().connectInventory();
    }
    float fill(std::string_view path) { return component<Image>(path).fillAmount(); }
    std::string state(std::string_view path) { return component<Animator>(path).currentStateName(); }
    bool colliderOn(std::string_view path) { return component<BoxCollider>(path).enabled(); }
    // Shown pies (and sausages) among the first twelve places of a tray.
    int piesShown(std::string_view tray, bool sausages = false) {
        int shownCount = 0;
        for (int i = 0; i < Lepka::kTrayPies; ++i) {
            const std::string pie = std::string(tray) + "/Pie" + std::to_string(i);
            if (shown(sausages ? pie + "/Sausage" : pie)) ++shownCount;
        }
        return shownCount;
    }

    // Stocks both ingredients and kneads a dough to the end.
    void kneadDough() {
        stock(TestoMes::kFirstIngredientSlot, 1);
        stock(TestoMes::kSecondIngredientSlot, 1);
        trough().Interact();
        for (int i = 0; i < TestoMes::kKneads; ++i) {
            trough().Interact();
            sim.advance(TestoMes::kKneadPause + 0.05);
        }
    }
    // Stocks `items` of the filling and chooses it at the table.
    void chooseFilling(int filling, int items) {
        stock(Lepka::kFirstFillingSlot + filling, items);
        table().Interact();
        table().selectFilling(filling);
    }
    // Shapes `pies` pies, waiting out each.
    void shape(int pies) {
        for (int i = 0; i < pies; ++i) {
            table().Interact();
            sim.advance(Lepka::kShapeSeconds + 0.05);
        }
    }
    // Bakes the carried tray to the end.
    void bake() {
        oven().Interact();
        sim.advance(Pechka::kBakeTicks * Pechka::kTickSeconds + 0.1);
    }
};

}  // namespace kz::test
