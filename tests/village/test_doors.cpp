/*
 * Checks doors, keys, the keypad and the chain of tasks that leads to the ending, by using objects
 * as the player would and by walking bodies through volumes. The door and keypad tests share one
 * scene, and the keypad's code, which depends on the seed, is read back from targetPass rather
 * than assumed. The chain tests pass state through the inventory and the GameController, whose
 * nakachan and isLazerDestroy flags open later steps. Two further tests load a bare and a badly
 * filled scene, where a missing part costs one warning and an unusable value fails the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/text.h"
#include "player/interactive.h"
#include "player/inventory_script.h"
#include "tests/player/scene_test.h"
#include "village/didovi_interact.h"
#include "village/door.h"
#include "village/door_key.h"
#include "village/electrical.h"
#include "village/game_controller.h"
#include "village/genalet_interact.h"
#include "village/keypad_enter.h"
#include "village/keypad_interactive.h"

namespace {

// Shared by the fixture class and by the plain tests that load the scene themselves, either to
// choose a seed or to change something before the first step.
constexpr const char* kFixture = "tests/village/fixtures/doors_doors.json";

class Doors : public kz::test::SceneTest {
protected:
    Doors() : SceneTest(kFixture, 5) {}

    Door& door(const char* path) { return component<Door>(path); }
    // Reads the Animator's own parameter, so a door whose flag and animation disagree shows up
    // when this is checked beside openBool.
    bool opened(const char* path) { return component<kz::Animator>(path).GetBool("opened"); }
    int plays(const char* path) { return component<kz::AudioSource>(path).playCount(); }
    InventoryScript& inventory() { return component<InventoryScript>("Inventory"); }
    // A walker steps into a volume for a few frames, then back out of every volume.
    void visit(const char* who, kz::Vector3 at) {
        object(who).transform().setPosition(at);
        sim.step(3);
        // Leaving matters: a walker still inside the volume would not enter it again on the next
        // visit.
        object(who).transform().setPosition({-50, 1, 0});
        sim.step(3);
    }
};

TEST_F(Doors, UseTogglesTheDoorWithItsSoundAndAnOpenedStartDoorBeginsOpen) {
    EXPECT_TRUE(door("OpenDoor").openBool);
    EXPECT_TRUE(opened("OpenDoor"));
    EXPECT_FALSE(door("Door").openBool);

    const int before = plays("Door");
    door("Door").Interact();
    EXPECT_TRUE(door("Door").openBool);
    EXPECT_TRUE(opened("Door"));
    // openDoor() toggles just as Interact() does, so the pair opens and shuts the door and plays
    // two sounds.
    door("Door").openDoor();
    EXPECT_FALSE(door("Door").openBool);
    EXPECT_FALSE(opened("Door"));
    EXPECT_EQ(plays("Door"), before + 2);
}

TEST_F(Doors, ALockedDoorWithoutKeysShowsItsHintForTwoSecondsAndStaysLocked) {
    DoorKey& locked = component<DoorKey>("LockedDoor");
    locked.Interact();
    EXPECT_TRUE(sim.active("NoKeyHint"));
    EXPECT_FALSE(locked.key);
    EXPECT_FALSE(locked.openBool);
    sim.advance(1.0);
    locked.Interact();  // a second refusal keeps the hint up for its full time again
    // At 2.5 s in all, the first hint's two seconds are over while the second's run until 3.0 s;
    // the last check falls at 3.1 s.
    sim.advance(1.5);
    EXPECT_TRUE(sim.active("NoKeyHint"));
    sim.advance(0.6);
    EXPECT_FALSE(sim.active("NoKeyHint"));
}

TEST_F(Doors, TheFirstUseTakesEveryKeyOutOfTheHandAndUnlocksTheSecondOpens) {
    DoorKey& locked = component<DoorKey>("LockedDoor");
    // Three keys rather than one, so a door that took a single key would leave 2 in the slot and
    // fail.
    inventory().addInventory(DoorKey::kKeySlot, 3);
    inventory().selectObjectHand(DoorKey::kKeySlot);
    ASSERT_TRUE(sim.active("Hands/Hand10"));
    const int turned = plays("KeySound");

    locked.Interact();
    // A use does one thing at a time: this one spends the keys and sets key, and openBool moves
    // from the next use on.
    EXPECT_TRUE(locked.key);
    EXPECT_FALSE(locked.openBool) << "unlocking does not open";
    EXPECT_EQ(inventory().counts[DoorKey::kKeySlot], 0);
    EXPECT_EQ(component<kz::Text>("Hud/Slots/Slot10/Count").text, "0") << "the slot row is redrawn";
    EXPECT_FALSE(sim.active("Hud/Slots/Slot10/Icon"));
    EXPECT_FALSE(sim.active("Hands/Hand10")) << "the keys leave the hand";
    EXPECT_EQ(inventory().currentIndex, InventoryScript::kNone);
    EXPECT_FALSE(component<kz::Animator>("Knock").enabled());
    EXPECT_EQ(plays("KeySound"), turned + 1);
    EXPECT_FALSE(sim.active("NoKeyHint"));

    locked.Interact();
    EXPECT_TRUE(locked.openBool);
    locked.Interact();
    EXPECT_FALSE(locked.openBool) << "an unlocked door shuts as a door";
}

TEST_F(Doors, KeysInTheBagButNotInHandLeaveTheHandAsItWas) {
    inventory().addInventory(DoorKey::kKeySlot, 1);
    inventory().addInventory(2, 1);
    // Something other than the keys is held, so emptying the hand without looking at what is in it
    // would fail here.
    inventory().selectObjectHand(2);
    component<DoorKey>("LockedDoor").Interact();
    EXPECT_EQ(inventory().currentIndex, 2);
    EXPECT_TRUE(sim.active("Hands/Hand2"));
}

TEST_F(Doors, AMobOpensAClosedDoorAndNeverClosesAnOpenOne) {
    visit("Body", {0, 1, 2});
    EXPECT_FALSE(door("Door").openBool) << "the player is no mob";
    // The same spot is visited by both walkers, so the result depends on who enters and not on
    // where.
    visit("Wolf", {0, 1, 2});
    EXPECT_TRUE(door("Door").openBool);
    // A toggle would shut the door on this second pass; a mob's visit has to open and never shut.
    visit("Wolf", {0, 1, 2});
    EXPECT_TRUE(door("Door").openBool) << "a second visit leaves it open";
    // This volume belongs to the door that was open from the start, so here the very first visit
    // must change nothing.
    visit("Wolf", {5, 1, 2});
    EXPECT_TRUE(door("OpenDoor").openBool);
}

class Keypad : public Doors {
protected:
    KeypadEnter& pad() { return component<KeypadEnter>("Hud/Pad"); }
    void type(const std::string& digits) {
        // Subtracting '0' turns a character into its digit value, '7' into 7.
        for (char digit : digits) pad().enterNumber(digit - '0');
    }
    // A four-digit code other than the right one.
    std::string wrongCode() {
        std::string code = pad().targetPass;
        // Changing one digit to a value it does not have keeps the length at four and the code
        // wrong for any seed.
        code[0] = code[0] == '0' ? '1' : '0';
        return code;
    }
};

TEST_F(Keypad, TheNoteCarriesTheCodeAndLiesAtOneOfItsPlaces) {
    const std::string& code = pad().targetPass;
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(component<kz::Text>("Hud/NoteText").text, code);
    const kz::Vector3 note = object("Note").transform().position();
    // A comparison adds 1 or 0, so this counts the places that match the note exactly. A count of
    // 1 rules out a stray note as well as two places on one spot.
    int at = 0;
    for (const char* place : {"Place1", "Place2", "Place3"})
        at += object(place).transform().position() == note;
    EXPECT_EQ(at, 1);
    component<KeypadInteractive>("Keypad").Interact();
    EXPECT_TRUE(sim.active("Hud/Pad"));
}

TEST_F(Keypad, OnlyTheRightFourDigitsTurnTheKeypadGreen) {
    struct Case {
        const char* what;
        std::string digits;
        bool green;
        int left;  // digits still typed afterwards
    };
    // The extra digit in front must differ from the code's first, or a code such as 1111 would
    // match after four digits. With 1234 the case types 01234: 0123 is judged wrong and cleared,
    // and 4 remains as the one digit typed.
    const std::string right = pad().targetPass;
    // The order matters: the right code closes the screen and puts the keypad out of use, so it
    // has to come last.
    const std::vector<Case> cases = {
        {"three right digits", right.substr(0, 3), false, 3},
        {"a wrong code", wrongCode(), false, 0},
        {"one digit too many in front", (right[0] == '0' ? "1" : "0") + right, false, 1},
        {"the right code", right, true, 4},  // left on the screen as it closes
    };
    component<KeypadInteractive>("Keypad").Interact();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left; otherwise the three digits of the first case would run
        // into the second.
        pad().Obnull();
        const int errors = plays("Hud/Pad/Error");
        type(c.digits);
        EXPECT_EQ(sim.active("LightGreen"), c.green);
        // Red shows whenever green does not, even while the entry is still unfinished.
        EXPECT_EQ(sim.active("LightRed"), !c.green);
        EXPECT_EQ(pad().x, c.left);
        EXPECT_EQ(pad().typed().size(), static_cast<size_t>(c.left));
        EXPECT_EQ(component<kz::Text>("Hud/Pad/Display/Typed").text, pad().typed());
        // Three digits are not an attempt yet and play no error. A wrong four plays it once, and
        // the fifth digit of the third case adds nothing.
        const bool wrongFour = !c.green && c.digits.size() >= 4;
        EXPECT_EQ(plays("Hud/Pad/Error"), errors + (wrongFour ? 1 : 0));
    }
    EXPECT_FALSE(sim.active("Hud/Pad")) << "the screen closes";
    EXPECT_EQ(component<kz::Animator>("CodeDoor").currentStateName(), "open");
    EXPECT_FALSE(component<kz::BoxCollider>("Keypad").enabled()) << "the keypad is out of use";
    // Called directly and not through the disabled collider, so the keypad itself has to refuse.
    component<KeypadInteractive>("Keypad").Interact();
    EXPECT_FALSE(sim.active("Hud/Pad")) << "for good";
}

TEST_F(Keypad, ADigitOutsideZeroToNineIsIgnored) {
    kz::LogCapture log;
    pad().enterNumber(12);
    // Both sides of the range are tried; x stays at 0, so neither value took up a place in the
    // entry.
    pad().enterNumber(-1);
    EXPECT_EQ(pad().x, 0);
    EXPECT_TRUE(log.contains("enterNumber(12) is not a digit"));
}

TEST(KeypadCode, NeverHoldsANineForAnySeed) {
    // Forty codes hold 160 digits. If a nine were as likely as the other digits, the chance of
    // seeing none would be 0.9 to the power 160, less than one in ten million.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        kz::SimWorld w = kz::SimWorld::load(kFixture, seed);
        ASSERT_TRUE(w.ok()) << w.errors();
        w.step();
        const std::string code = w.find("Hud/Pad")->getComponent<KeypadEnter>()->targetPass;
        ASSERT_EQ(code.size(), 4u);
        EXPECT_EQ(code.find('9'), std::string::npos) << "seed " << seed << ": " << code;
    }
}

TEST(KeypadCode, ANoteWithNoPlaceToGoStaysWhereItIsWithOneWarning) {
    kz::SimWorld w = kz::SimWorld::load(kFixture, 1);
    ASSERT_TRUE(w.ok()) << w.errors();
    auto* keypad = w.find("Keypad")->getComponent<KeypadInteractive>();
    // Two entries that point at nothing, set before the first step so that they are in place when
    // the note is put down.
    keypad->pos = {{}, {}};
    const kz::Vector3 before = w.find("Note")->transform().position();
    kz::LogCapture log;
    w.step(3);
    EXPECT_EQ(w.find("Note")->transform().position(), before);
    EXPECT_TRUE(log.contains("the note stays where it is"));
    EXPECT_EQ(w.find("Hud/NoteText")->getComponent<kz::Text>()->text.size(), 4u) << "the code is still drawn";
}

}  // namespace

namespace {

// The late chain, from the pies to the ending.
class Chain : public kz::test::SceneTest {
protected:
    Chain() : SceneTest("tests/village/fixtures/doors_chain.json", 4) {}

    // What the use button does with the selection.
    void use(const char* path) { component<IRL::Interactive>(path).Interact(); }
    void takePies() {
        // Between them the four pies meet Vare's whole order, so a single use of her completes it
        // afterwards.
        for (const char* pie : {"Pie1", "Pie2", "Pie3", "Pie11"}) use(pie);
        sim.step();
    }
    void walk(const char* who, kz::Vector3 at) {
        object(who).transform().setPosition(at);
        sim.step(3);
        object(who).transform().setPosition({-50, 1, 10});
        sim.step(3);
    }
    int slot(int index) { return component<InventoryScript>("Inventory").counts[static_cast<size_t>(index)]; }
    GameController& controller() { return component<GameController>("Controller"); }
    std::string state(const char* path) { return component<kz::Animator>(path).currentStateName(); }
};

TEST_F(Chain, VareThenDidoviThenTheGymTheHeavyDoorAndTheLaserLeadToTheEnding) {
    // Out of order on purpose: Didovi sends the player to Vare first, and the heavy door answers
    // that the player is too weak and stays shut.
    use("Didovi");
    EXPECT_TRUE(sim.active("Hud/VareFirst"));
    use("HeavyDoorHandle");
    EXPECT_TRUE(sim.active("Hud/TooWeak"));
    EXPECT_NE(state("HeavyDoor"), "open");

    takePies();
    // A pie is put in the hand so that the later check for kNone has something to lose.
    component<InventoryScript>("Inventory").selectObjectHand(2);
    use("Vare");
    const genaletInteract& vare = component<genaletInteract>("Vare");
    EXPECT_TRUE(vare.isComplete);
    for (int slotIndex : genaletInteract::kSlots) EXPECT_EQ(slot(slotIndex), 0);
    EXPECT_EQ(component<InventoryScript>("Inventory").currentIndex, InventoryScript::kNone)
        << "the hand is empty";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(sim.active("Hud/Want" + std::to_string(i)));
        EXPECT_TRUE(sim.active("Hud/Tick" + std::to_string(i)));
    }
    EXPECT_FALSE(sim.active("Hud/OrderHint"));

    const int talks = component<kz::AudioSource>("Talk").playCount();
    use("Didovi");
    EXPECT_EQ(slot(DidoviInteract::kJarSlot), 1);
    EXPECT_FALSE(sim.active("Jar"));
    EXPECT_TRUE(sim.active("Gym"));
    EXPECT_EQ(component<kz::AudioSource>("Talk").playCount(), talks + 1);
    sim.advance(2.1);
    // A second use gives no second jar: the slot stays at 1 and the answer is now about the laser.
    use("Didovi");
    EXPECT_TRUE(sim.active("Hud/NotYet")) << "the jar is taken; the laser still stands";
    EXPECT_EQ(slot(DidoviInteract::kJarSlot), 1);

    walk("Body", {10, 1, 0});
    // An ASSERT, because the heavy door opens on this flag; going on without it would only pile up
    // failures that follow from this one.
    ASSERT_TRUE(controller().nakachan);
    use("HeavyDoorHandle");
    EXPECT_EQ(state("Punch"), "hit");
    EXPECT_EQ(state("HeavyDoor"), "open");

    // The laser takes two hits at two places: after the one at x 20 the controller's flag is still
    // down, and the one at x 25 completes it.
    walk("Shot", {20, 1, 0});
    EXPECT_FALSE(controller().isLazerDestroy);
    walk("Shot", {25, 1, 0});
    EXPECT_TRUE(component<ELECTRICAL>("Laser").complete);
    EXPECT_TRUE(sim.active("LaserOff"));
    ASSERT_TRUE(controller().isLazerDestroy) << "the laser's counter tells the controller";

    use("Didovi");
    EXPECT_TRUE(sim.active("Ending"));
}

TEST_F(Chain, VareWithNothingToGiveHintsForThreeSecondsAndStaysIncomplete) {
    use("Vare");
    EXPECT_TRUE(sim.active("Hud/NothingHint"));
    EXPECT_FALSE(component<genaletInteract>("Vare").isComplete);
    // The two checks fall at 2.9 s and 3.1 s, on either side of the three-second limit.
    sim.advance(2.9);
    EXPECT_TRUE(sim.active("Hud/NothingHint"));
    sim.advance(0.2);
    EXPECT_FALSE(sim.active("Hud/NothingHint"));
}

TEST_F(Chain, VareTakesMoreThanSheWantsAndCountsBelowZeroOrWaitsForTheRest) {
    InventoryScript& inventory = component<InventoryScript>("Inventory");
    // The order is one from each of four slots, and Vare takes whatever is there: 1 - 3 = -2 for
    // the first, 1 - 1 = 0 for the second, and 1 each still open for the other two.
    inventory.addInventory(1, 3);
    inventory.addInventory(2, 1);
    use("Vare");
    const genaletInteract& vare = component<genaletInteract>("Vare");
    EXPECT_EQ(vare.counts, (std::vector<int>{-2, 0, 1, 1}));
    EXPECT_EQ(component<kz::Text>("Hud/Want0").text, "-2");
    // The digits are Want0, Tick0, Want2, Tick2. An overfilled item counts as done, so its label
    // is hidden behind a tick although its text was still set to -2; the third item goes on
    // waiting.
    EXPECT_EQ(std::string() + (sim.active("Hud/Want0") ? '1' : '0') + (sim.active("Hud/Tick0") ? '1' : '0') +
                  (sim.active("Hud/Want2") ? '1' : '0') + (sim.active("Hud/Tick2") ? '1' : '0'),
              "0110");
    EXPECT_FALSE(vare.isComplete);
    // The rest arrives on a later visit, so an order may be filled in parts and the -2 does not
    // stand in the way of completing it.
    inventory.addInventory(3, 1);
    inventory.addInventory(11, 1);
    use("Vare");
    EXPECT_TRUE(vare.isComplete);
}

TEST_F(Chain, APumpedPlayerGetsNoJarAndHearsNotYetUntilTheLaserIsDown) {
    takePies();
    use("Vare");
    // Set directly, as if the gym had been used before the jar was handed over. The player then
    // goes straight to waiting for the laser.
    controller().nakachan = true;
    use("Didovi");
    EXPECT_EQ(slot(DidoviInteract::kJarSlot), 0);
    EXPECT_TRUE(sim.active("Jar"));
    EXPECT_TRUE(sim.active("Hud/NotYet"));
    // Reports the laser down without a shot; that alone turns the next use into the ending.
    controller().lazerDestroy();
    use("Didovi");
    EXPECT_TRUE(sim.active("Ending"));
}

}  // namespace

namespace {

template <class T>
T& componentOf(const kz::SimWorld& sim, const char* path) {
    // The path must exist and hold a T, since both pointers are followed without a check.
    return *sim.find(path)->getComponent<T>();
}

// How many captured lines hold the text.
size_t lines(const kz::LogCapture& log, std::string_view text) {
    size_t n = 0;
    // A match adds 1 per entry, so a line that holds the text twice still counts once.
    for (const kz::LogEntry& entry : log.entries()) n += entry.message.find(text) != std::string::npos;
    return n;
}

TEST(DoorsUnwired, EachMissingPartSkipsItsStepWithOneWarning) {
    // Capturing begins before the load, so warnings given while the scene starts are counted too.
    kz::LogCapture log;
    kz::SimWorld sim = kz::SimWorld::load("tests/village/fixtures/doors_bare.json", 3);
    ASSERT_TRUE(sim.ok()) << sim.errors();
    sim.step();
    // The calls are made twice so that a warning given on each use would appear twice and fail the
    // count of 1 at the end.
    for (int round = 0; round < 2; ++round) {
        for (const char* path : {"Door", "Locked", "Heavy", "Keypad", "Vare", "Didovi"})
            componentOf<IRL::Interactive>(sim, path).Interact();
        // The digits typed next need not be the code, so the finishing step is called by itself to
        // reach its missing parts.
        componentOf<KeypadInteractive>(sim, "Keypad").keyComplete();
        for (int digit : {1, 2, 3, 4}) componentOf<KeypadEnter>(sim, "Pad").enterNumber(digit);
        for (const char* counter : {"Parrots", "Laser"})
            ASSERT_TRUE(sim.call(counter, "ItemCounter.addGrib"));
        for (kz::Vector3 at : {kz::Vector3{0, 0, 0}, kz::Vector3{10, 0, 0}, kz::Vector3{20, 0, 0}}) {
            // The wolf walks the volumes in the first round and the feet in the second, because
            // mob and player volumes answer to different walkers.
            sim.find(round == 0 ? "Wolf" : "Feet")->transform().setPosition(at);
            sim.step(2);
        }
        sim.find("Wolf")->transform().setPosition({-50, 0, 0});
        sim.find("Feet")->transform().setPosition({-50, 0, 10});
        sim.step(2);
    }
    EXPECT_FALSE(componentOf<Door>(sim, "Door").openBool) << "two toggles";
    // These are pieces of messages, and after the first one each starts with the quoted object
    // name. The last names only "Spawner", so whatever that object reports must come to a single
    // line.
    const char* once[] = {
        "the door has no Animator",
        "\"Locked\": there is no InventoryScript",
        "\"Heavy\": there is no GameController",
        "\"Heavy\": podskazka1 is not set",
        "\"Keypad\": zapiska is not set",
        "\"Keypad\": padScript is not set",
        "\"Keypad\": text_zap is not set",
        "\"Keypad\": uiPanel is not set",
        "\"Keypad\": animDoor is not set",
        "\"Pad\": textPass is not set",
        "\"Pad\": pikSound is not set",
        "\"Pad\": errorSound is not set",
        "\"Parrots\": txt_schet is not set",
        "\"Parrots\": aud is not set",
        "\"MobZone\": doorScript is not set",
        "\"Ring\": uiTimer is not set",
        "\"Ring\": anim is not set",
        "\"Deer\": there is no SchechikGribov",
        "\"Deer\": zadanie1Comolete, zadanie2Comolete, podarky, zadanie3, keyUI, ograda, kt_Finish not set",
        "\"Vare\": there is no InventoryScript",
        "\"Didovi\": banka, kachalka, finishKT not set",
        "\"Keypad\": lightGreen is not set",
        "\"Parrots\": GALKA is not set",
        "\"Laser\": el_finish is not set",
        "\"Didovi\": podskazka1 is not set",
        "\"Spawner\": ",
    };
    for (const char* text : once) EXPECT_EQ(lines(log, text), 1u) << text;
}

TEST(DoorsUnwired, ValuesThatCouldNeverWorkAreRefusedNamingTheField) {
    kz::SimWorld sim = kz::SimWorld::load("tests/village/fixtures/doors_bad.json", 1);
    ASSERT_FALSE(sim.ok());
    // One load has to report three bad fields on three objects, so it cannot stop at the first it
    // meets.
    for (const char* field :
         {"\"parrots\", field \"SchetParrot.target_count\"", "\"ring\", field \"addGrib.speed\"",
          "\"vare\", field \"genaletInteract.counts\""})
        EXPECT_NE(sim.errors().find(field), std::string::npos) << field << " in " << sim.errors();
}

}  // namespace

namespace {

TEST_F(Doors, TheDoorTemplateSwingsItsLeafOpenAndAMobPushesItOpenToo) {
    const auto hingeYaw = [&](const char* door) {
        // Angles read back between 0 and 360 degrees, so a swing to -100 comes out as 360 - 100 =
        // 260.
        return object((std::string(door) + "/Hinge").c_str()).transform().localEulerAngles().y;
    };
    // The door script sits on the leaf while the turning happens on its parent, the hinge, hence
    // the two different paths.
    component<IRL::Interactive>("PlankDoor/Hinge/Leaf").Interact();
    // The swing takes time after openBool changes, so the angle is read a second later and not at
    // once.
    sim.advance(1.0);
    EXPECT_NEAR(hingeYaw("PlankDoor"), 260.0f, 0.5f) << "swung to -100 degrees";
    component<IRL::Interactive>("PlankDoor/Hinge/Leaf").Interact();
    sim.advance(1.0);
    EXPECT_NEAR(hingeYaw("PlankDoor"), 0.0f, 0.5f);

    visit("Wolf", {50, 1, 0.5f});
    EXPECT_TRUE(door("PlankDoor/Hinge/Leaf").openBool);
}

TEST_F(Doors, TheLockedDoorTemplateStopsItsPadlockOnceTheKeysAreUsed) {
    DoorKey& locked = component<DoorKey>("LockedPlankDoor/Hinge/Leaf");
    locked.Interact();
    EXPECT_TRUE(sim.active("NoKeyHint"));
    // The keys go into the bag and are not selected; owning them is enough to unlock.
    inventory().addInventory(DoorKey::kKeySlot, 1);
    locked.Interact();
    EXPECT_FALSE(component<kz::Animator>("LockedPlankDoor/Hinge/Padlock").enabled());
    // The use before this one only unlocked the door, so it takes another to swing it.
    locked.Interact();
    sim.advance(1.0);
    EXPECT_NEAR(object("LockedPlankDoor/Hinge").transform().localEulerAngles().y, 260.0f, 0.5f);
}

}  // namespace
