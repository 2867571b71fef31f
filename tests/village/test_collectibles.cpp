/*
 * Drives the village's counters, the deer, the gate, the gathering rings and the food spawner in
 * scenes loaded from one JSON fixture, and checks what the player would see. Control goes in by
 * two ways: count() calls a counter by message, and feetAt() moves the player's feet into a volume
 * and lets frames run. Results come back as strings of 1 and 0 for shown and hidden objects, or
 * from inventory slots. The deer and the gate look at the counters when the player comes up, so a
 * test counts first and visits after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/inventory_script.h"
#include "tests/player/scene_test.h"
#include "village/add_grib.h"
#include "village/item_counter.h"
#include "village/schechik_gribov.h"
#include "village/schet_parrot.h"
#include "village/schetchi_key.h"

namespace {

class Collectibles : public kz::test::SceneTest {
protected:
    // The default seed lets GoogleTest build the fixture without arguments.
    explicit Collectibles(uint64_t seed = 2)
        : SceneTest("tests/village/fixtures/doors_collectibles.json", seed) {}

    void count(const char* counter, int times) {
        // A failed ASSERT_TRUE leaves count() alone, not the calling test, so the checks after it
        // still run.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(sim.call(counter, "ItemCounter.addGrib"));
    }
    void feetAt(float x) {
        object("Feet").transform().setPosition({x, 1, 0});
        sim.step(2);
    }
    // Enters at x and then leaves; -50 lies clear of the volumes used here, which are at 10, 20,
    // 30 and 40.
    void visit(float x) {
        feetAt(x);
        feetAt(-50);
    }
    std::string shown(std::initializer_list<const char*> paths) {
        // One digit per path, in the order given: "10" means the first is shown and the second
        // hidden.
        std::string out;
        for (const char* path : paths) out += sim.active(path) ? '1' : '0';
        return out;
    }
};

TEST_F(Collectibles, ACounterCompletesOnceAtItsTargetAndSwapsItsCountForATick) {
    struct Case {
        const char* counter;
        const char* label;
        const char* tick;
        int target;
    };
    const Case cases[] = {{"Parrots", "Hud/ParrotsCount", "Hud/ParrotsTick", 3},
                          {"Mushrooms", "Hud/MushroomsCount", "Hud/MushroomsTick", 2},
                          {"Keys", "Hud/KeysCount", "Hud/KeysTick", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        ItemCounter& counter = *object(c.counter).getComponent<ItemCounter>();
        // Taken first because the check below is on plays added from here on, whatever the source
        // played earlier.
        const int before = component<kz::AudioSource>(c.counter).playCount();
        count(c.counter, c.target - 1);
        EXPECT_FALSE(counter.complete);
        EXPECT_EQ(shown({c.label, c.tick}), "10");
        count(c.counter, 1);
        EXPECT_TRUE(counter.complete);
        EXPECT_EQ(shown({c.label, c.tick}), "01");
        // Hiding the tick by hand exposes a second completion: if counting past the target ran the
        // completing step again, the tick would come back.
        sim.find(c.tick)->setActive(false);
        count(c.counter, 2);
        EXPECT_EQ(component<kz::Text>(c.label).text, std::to_string(c.target + 2))
            << "counting on: the label only";
        EXPECT_FALSE(sim.active(c.tick));
        // One sound per count: for the parrots 2 + 1 + 2 = 5, which is the target plus 2.
        EXPECT_EQ(component<kz::AudioSource>(c.counter).playCount(), before + c.target + 2);
    }
    EXPECT_EQ(SchetParrot::instance.get(), &component<SchetParrot>("Parrots"));
    EXPECT_EQ(SchechikGribov::instance.get(), &component<SchechikGribov>("Mushrooms"));
    EXPECT_EQ(SchetchiKey::instance.get(), &component<SchetchiKey>("Keys"));
}

TEST_F(Collectibles, TheDeerShowsWhatIsDoneAndBothTasksTakeTheFenceAway) {
    // The digits run Task1Done, Task2Done, Gifts, Task3, KeyUI, Fence, Finish, so "0000010" is the
    // fence alone and "1111101" is everything but the fence.
    const auto deer = [&] {
        return shown({"Task1Done", "Task2Done", "Gifts", "Task3", "KeyUI", "Fence", "Finish"});
    };
    visit(10);
    EXPECT_EQ(deer(), "0000010");
    count("Parrots", 3);
    EXPECT_EQ(deer(), "0000010") << "the deer shows it when the player comes up";
    visit(10);
    EXPECT_EQ(deer(), "1000010");
    count("Mushrooms", 2);
    visit(10);
    EXPECT_EQ(deer(), "1111100") << "both tasks: the key task, and the fence is gone";
    count("Keys", 2);
    visit(10);
    EXPECT_EQ(deer(), "1111101");
}

TEST_F(Collectibles, MushroomsAloneTickTheSecondTaskAndBringTheGifts) {
    count("Mushrooms", 2);
    visit(10);
    // Task3 stays hidden and the fence stays up because both wait for the parrots as well.
    EXPECT_EQ(shown({"Task1Done", "Task2Done", "Gifts", "Task3", "Fence"}), "01101");
}

TEST_F(Collectibles, TheGateOpensOnlyOnceEveryKeyIsCounted) {
    const auto gate = [&] { return shown({"GateClosed", "GateOpen", "GateHintZone", "GateHint"}); };
    count("Keys", 1);
    visit(20);
    // One key of two is counted. The hint is still up although visit() has already taken the
    // player away again.
    EXPECT_EQ(gate(), "1011");
    count("Keys", 1);
    EXPECT_EQ(gate(), "1011") << "the gate opens as the player comes up";
    visit(20);
    EXPECT_EQ(gate(), "0100");
}

class Ring : public Collectibles {
protected:
    int mushrooms() { return component<InventoryScript>("Inventory").counts[5]; }
    float fill() { return component<kz::Image>("Hud/RingHolder/Ring").fillAmount(); }
};

TEST_F(Ring, StandingSixSecondsGathersTheMushroomOnce) {
    feetAt(30);
    EXPECT_TRUE(sim.active("Hud/RingHolder"));
    EXPECT_EQ(component<kz::Animator>("Mushroom").currentStateName(), "liv");
    // The ring empties in twenty steps of 0.05, one per 0.3 s. By 5.8 s nineteen have run (5.7 s),
    // leaving 1 - 0.95 = 0.05; the twentieth, at 6.0 s, grants the mushrooms.
    sim.advance(5.8);
    EXPECT_EQ(mushrooms(), 0);
    EXPECT_NEAR(fill(), 0.05f, 1e-4f) << "nineteen steps";
    sim.advance(0.3);
    EXPECT_EQ(mushrooms(), 2);
    EXPECT_EQ(sim.find("Mushroom"), nullptr) << "gathered, it is gone";
    EXPECT_FALSE(sim.active("Hud/RingHolder"));
    sim.advance(3.0);
    EXPECT_EQ(mushrooms(), 2);
}

TEST_F(Ring, LeavingRefillsTheRingAndComingBackStartsOver) {
    feetAt(30);
    sim.advance(4.0);
    feetAt(-50);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FALSE(sim.active("Hud/RingHolder"));
    EXPECT_EQ(component<kz::Animator>("Mushroom").currentStateName(), "idle");
    feetAt(30);
    // The first four seconds ran thirteen steps and left seven, or 2.1 s. Had they been kept, the
    // grant would come well before 5.8 s.
    sim.advance(5.8);
    EXPECT_EQ(mushrooms(), 0) << "the progress before leaving is lost";
    sim.advance(0.3);
    EXPECT_EQ(mushrooms(), 2);
}

TEST_F(Ring, SteppingOutAndBackWithinOneStepRunsOneRingAndGrantsOnce) {
    // The base stays, so the volume lives on after the grant and can be entered again.
    kz::GameObject& elsewhere = sim.world().createObject("Elsewhere");
    component<addGrib>("Mushroom").osnova = &elsewhere;
    // Five quick entries are dropped before the real one; a countdown left running by one of them
    // would drain the ring alongside it.
    for (int i = 0; i < 5; ++i) {
        feetAt(30);
        feetAt(-50);
    }
    feetAt(30);
    sim.advance(5.8);
    EXPECT_EQ(mushrooms(), 0) << "a second ring beside the first would have emptied it by now";
    sim.advance(0.3);
    EXPECT_EQ(mushrooms(), 2);
    feetAt(-50);
    feetAt(30);
    // Seven seconds is longer than a full six-second ring, so a second grant would have shown up.
    sim.advance(7.0);
    EXPECT_EQ(mushrooms(), 2) << "granted once";
    EXPECT_FALSE(sim.active("Hud/RingHolder"));
}

// The potatoes are unturned, the sausages turned as the spawner; no point gets two.
TEST(SpawnGrib, ScattersPotatoesAndSausagesAtTheSpawnPointsByTheirRolls) {
    int potatoes = 0;
    int sausages = 0;
    int points = 0;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        kz::SimWorld w = kz::SimWorld::load("tests/village/fixtures/doors_collectibles.json", seed);
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step(2);
        // Fresh for each world but shared by both tags, so a potato and a sausage on the same
        // point fail too.
        std::vector<kz::Vector3> taken;
        for (const char* tag : {"potato", "sausage"}) {
            for (kz::GameObject* food : w.world().findGameObjectsWithTag(tag)) {
                if (!food->activeInHierarchy()) continue;  // the template
                const float yaw = food->transform().eulerAngles().y;
                EXPECT_NEAR(yaw, std::string(tag) == "potato" ? 0.0f : 90.0f, 1e-3f) << tag;
                for (const kz::Vector3& at : taken) EXPECT_NE(at, food->transform().position());
                taken.push_back(food->transform().position());
                ++(std::string(tag) == "potato" ? potatoes : sausages);
            }
        }
        // The points of the forty worlds add up to the 240 rolls below, six a world; those that
        // neither food took count as empty.
        points += static_cast<int>(w.world().findGameObjectsWithTag("spawnPoint").size());
    }
    // 240 rolls: about 96 potatoes, 72 sausages and 72 empty points.
    EXPECT_GT(potatoes, 70);
    // The potato bounds leave 26 on either side of the expected 96. If the two foods had their
    // shares swapped, about 96 sausages would break the limit of 95 below.
    EXPECT_LT(potatoes, 122);
    EXPECT_GT(sausages, 50);
    EXPECT_LT(sausages, 95);
    EXPECT_GT(points - potatoes - sausages, 45);
}

}  // namespace

namespace {

TEST_F(Ring, TheMushroomTemplateQuiversWhileItsRingEmptiesAndGoesIntoItsSlot) {
    feetAt(40);
    EXPECT_TRUE(sim.active("Hud/GatherRing"));
    EXPECT_EQ(component<kz::Animator>("Cep").currentStateName(), "liv");
    sim.advance(3.0);
    // Ten of the twenty steps leave one half; the tolerance of 0.051 allows one step more or less.
    EXPECT_NEAR(component<kz::Image>("Hud/GatherRing").fillAmount(), 0.5f, 0.051f);
    sim.advance(3.1);
    // One item goes into slot 6 here, where the mushroom of the earlier tests pays two into slot
    // 5.
    EXPECT_EQ(component<InventoryScript>("Inventory").counts[6], 1);
    EXPECT_EQ(sim.find("Cep"), nullptr);
    EXPECT_FALSE(sim.active("Hud/GatherRing"));
}

}  // namespace
