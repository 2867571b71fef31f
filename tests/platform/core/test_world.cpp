/*
 * Pins down the order in which a World drives its objects: waking, fixed steps, updates, systems
 * and destruction, and then how objects are looked up. HookRecorder components write each hook
 * they receive to the fixture's log, and take() returns the lines so far and empties it, so a test
 * sets up, steps the world, and compares the lines of that step alone. Hiding, disabling and
 * destroyImmediate act at once, whereas waking, enabling and Destroy wait for a step. Callbacks
 * placed in on[...] let a test change the world from inside a running hook.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/globals.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"

namespace kz {
namespace {

using test::HookRecorder;
using test::SystemRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Activation tests look at the life-cycle hooks only.
class WorldActivation : public test::WorldTest {
protected:
    // These two hooks run on most frames or on some, depending on the accumulated time, and would
    // only clutter the exact lists below.
    WorldActivation() { log.ignore({"fixedUpdate", "lateUpdate"}); }
};

// Each phase goes over all objects before the next begins, so a start or onEnable may rely on
// every object created before the step being awake. Creating an object runs no hook by itself.
TEST_F(WorldActivation, FirstStepWakesEveryObjectBeforeAnyStartInCreationOrder) {
    recorded("A");
    recorded("B");
    EXPECT_THAT(log.lines(), IsEmpty());
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.awake", "B.awake", "A.onEnable", "B.onEnable", "A.start",
                                        "B.start", "A.update", "B.update"));
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.update", "B.update"));
}

// While an object is hidden it is not even woken, so awake comes with the first step after it is
// shown, however many steps have passed.
TEST_F(WorldActivation, ObjectHiddenAtLoadIsWokenWhenFirstShown) {
    HookRecorder& a = recorded("A");
    a.gameObject().setActive(false);
    steps(3);
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_FALSE(a.isActiveAndEnabled());

    a.gameObject().setActive(true);
    // Showing merely makes the object eligible; its hooks wait for the next step.
    EXPECT_THAT(log.take(), IsEmpty());
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.awake", "A.onEnable", "A.start", "A.update"));
    EXPECT_TRUE(a.isActiveAndEnabled());
}

TEST_F(WorldActivation, ChildOfAHiddenParentWakesWhenTheParentIsShown) {
    GameObject& parent = world.createObject("P");
    parent.setActive(false);
    // The child's own flag stays true and only the parent hides it. An object is active in the
    // hierarchy when its own flag and those of its ancestors are all set.
    HookRecorder& child = recorded("C", &parent.transform());
    steps(2);
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());

    parent.setActive(true);
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("C.awake", "C.onEnable", "C.start", "C.update"));
}

TEST_F(WorldActivation, EveryShowAndHideCallsEnableAndDisableButAwakeAndStartRunOnce) {
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    log.take();
    for (int round = 0; round < 3; ++round) {
        // onDisable is called from within setActive, before it returns, while the matching
        // onEnable comes with the next step.
        a.gameObject().setActive(false);
        EXPECT_THAT(log.take(), ElementsAre("A.onDisable")) << "hiding acts at once";
        steps(2);
        EXPECT_THAT(log.take(), IsEmpty()) << "a hidden object's hooks stop";
        a.gameObject().setActive(true);
        world.step(kFrame);
        // No second awake or start: those belong to the component's lifetime, not to each time it
        // is shown.
        EXPECT_THAT(log.take(), ElementsAre("A.onEnable", "A.update"));
    }
}

TEST_F(WorldActivation, HidingAParentHidesItsSubtreeAndAChildKeepsItsOwnFlag) {
    HookRecorder& p = recorded("P");
    HookRecorder& c = recorded("C", &p.transform());
    HookRecorder& g = recorded("G", &c.transform());
    world.step(kFrame);
    log.take();

    p.gameObject().setActive(false);
    // Parents come before their children, here P, C, G.
    EXPECT_THAT(log.take(), ElementsAre("P.onDisable", "C.onDisable", "G.onDisable"));
    EXPECT_FALSE(g.gameObject().activeInHierarchy());

    // Clearing the flag of an object that is already hidden changes nothing visible, so there must
    // be no second onDisable. The flag is remembered, though.
    c.gameObject().setActive(false);
    EXPECT_THAT(log.take(), IsEmpty()) << "already hidden by its parent";
    p.gameObject().setActive(true);
    world.step(kFrame);
    // Showing P does not bring C back, since C's own flag is now off, and G stays hidden beneath
    // C.
    EXPECT_THAT(log.take(), ElementsAre("P.onEnable", "P.update"));
    EXPECT_FALSE(c.gameObject().activeInHierarchy());
    EXPECT_FALSE(g.gameObject().activeInHierarchy());
}

TEST_F(WorldActivation, ReparentingUnderAHiddenObjectHidesAndBackShows) {
    GameObject& hidden = world.createObject("Hidden");
    hidden.setActive(false);
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    log.take();

    // A new parent can change the active state just as setActive does: going under a hidden object
    // disables at once, and coming back to the root enables at the next step.
    a.transform().setParent(&hidden.transform());
    EXPECT_THAT(log.take(), ElementsAre("A.onDisable"));
    a.transform().setParent(nullptr);
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.onEnable", "A.update"));
}

// awake depends on the object being active, not on the component being enabled; onEnable and start
// need both. A component can thus be awake for many steps before it starts.
TEST_F(WorldActivation, DisabledBehaviourIsAwokenButStartsOnlyOnceEnabled) {
    HookRecorder& a = recorded("A");
    a.setEnabled(false);
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.awake"));
    steps(2);
    EXPECT_THAT(log.take(), IsEmpty());

    a.setEnabled(true);
    EXPECT_THAT(log.take(), IsEmpty()) << "enabling takes effect at the next step";
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.onEnable", "A.start", "A.update"));

    a.setEnabled(false);
    EXPECT_THAT(log.take(), ElementsAre("A.onDisable"));
    EXPECT_FALSE(a.isActiveAndEnabled());
    a.setEnabled(true);
    world.step(kFrame);
    // Enabling it a second time repeats onEnable but not start.
    EXPECT_THAT(log.take(), ElementsAre("A.onEnable", "A.update"));
}

TEST_F(WorldActivation, BehaviourDisabledWhileHiddenStaysQuietWhenShown) {
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    a.gameObject().setActive(false);
    a.setEnabled(false);
    // The object is shown again but the component's own switch is off, so neither onEnable nor
    // update may follow.
    a.gameObject().setActive(true);
    log.take();
    steps(2);
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_FALSE(a.isActiveAndEnabled());
}

TEST_F(WorldActivation, ObjectsCreatedWhileHooksRunAreWokenTheNextStep) {
    // Whichever hook does the creating, the newcomer must wait for the next step; otherwise the
    // phases of one step would see different sets of objects.
    for (const char* hook : {"awake", "onEnable", "start", "update", "lateUpdate", "fixedUpdate"}) {
        SCOPED_TRACE(hook);
        // Removes the objects of the previous round, whose callbacks refer to that round's local
        // variables.
        world.clear();
        log.take();
        HookRecorder& a = recorded("A");
        HookRecorder* spawned = nullptr;
        a.on[hook] = [&] {
            // Creates B once only, as update or fixedUpdate may run again, and 0.05 s holds two
            // fixed steps.
            if (!spawned) spawned = &recorded("B");
        };
        world.step(0.05f);  // long enough for a fixed step
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(log.count("B.awake"), 0);
        log.take();
        world.step(0.05f);
        // B is woken and started before any other recorded hook of the step, so its lines must be
        // the first three.
        EXPECT_THAT(std::vector<std::string>(log.lines().begin(), log.lines().begin() + 3),
                    ElementsAre("B.awake", "B.onEnable", "B.start"));
        EXPECT_EQ(log.count("B.update"), 1);
    }
}

// Leaves every hook in the log, as the order of the whole frame is what counts here.
class WorldFrameOrder : public test::WorldTest {};

TEST_F(WorldFrameOrder, OneStepRunsEveryPhaseInTheContractOrder) {
    // Added in reverse, with 2 before 1, to show that the order number decides and not the order
    // of adding.
    SystemRecorder second(log, "S2"), first(log, "S1");
    world.addSystem(second, 2);
    world.addSystem(first, 1);
    HookRecorder& a = recorded("A");
    // The routine begun in start leaves no line in this step; its line comes in the next one,
    // between update and lateUpdate.
    a.on["start"] = [&] { a.startRoutine(a.mark("routine")); };

    // 0.05 s is two whole fixed steps and a remainder of 0.01 s.
    world.step(0.05f);
    EXPECT_THAT(log.take(), ElementsAre("A.awake", "A.onEnable", "A.start",               //
                                        "A.fixedUpdate", "S1.fixedStep", "S2.fixedStep",  //
                                        "A.fixedUpdate", "S1.fixedStep", "S2.fixedStep",  //
                                        "S1.input", "S2.input", "A.update",               //
                                        "S1.advance", "S2.advance", "A.lateUpdate",       //
                                        "S1.endFrame", "S2.endFrame"));

    // The remainder and 0.01 s more make one fixed step.
    a.on["update"] = [&] { Destroy(&a.gameObject()); };
    // A is destroyed from its own update, yet still gets its routine and lateUpdate. Its last two
    // hooks run after those and before the systems' endFrame.
    world.step(0.01f);
    EXPECT_THAT(log.take(), ElementsAre("A.fixedUpdate", "S1.fixedStep", "S2.fixedStep",  //
                                        "S1.input", "S2.input", "A.update", "A.routine",  //
                                        "S1.advance", "S2.advance", "A.lateUpdate",       //
                                        "A.onDisable", "A.onDestroy", "S1.endFrame", "S2.endFrame"));

    world.removeSystem(first);
    // The three fixed steps so far used up all 0.06 s, and kFrame is shorter than 0.02 s, so no
    // fixedStep appears.
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("S2.input", "S2.advance", "S2.endFrame"));
}

// Counts fixed steps and what the clock reads inside them.
class FixedProbe : public Behaviour {
public:
    int fixedSteps = 0;
    int updates = 0;
    // -1 is no possible step length, so a hook that never ran cannot pass for one that read 0.
    float fixedDelta = -1.0f;
    // Starts true and is ANDed, so a single fixed step without the flag leaves it false. It would
    // also stay true if no fixed step ran, so check fixedSteps along with it.
    bool sawFixedFlag = true;
    float frameDelta = -1.0f;
    // The reverse: starts false and is ORed, so one update that sees the flag leaves it true.
    bool flagOutsideFixed = false;

    void fixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
        sawFixedFlag = sawFixedFlag && Time::inFixedStep();
    }
    void update() override {
        ++updates;
        frameDelta = Time::deltaTime();
        flagOutsideFixed = flagOutsideFixed || Time::inFixedStep();
    }
};

class WorldFixedStep : public test::WorldTest {};

// A frame adds its scaled time to what is left over, and each full 0.02 s is one fixed step. Three
// frames of 1/3 s give 16, 17 and 17 steps, as the remainders 0.0133 and 0.0067 carry over;
// together 50. Many rows end exactly on a step, so a rounding loss in the accumulator shows up as
// 49.
TEST_F(WorldFixedStep, AccumulatesScaledTimeIntoWholeSteps) {
    struct Case {
        float dt;
        int frames;
        float timeScale;
        int fixedSteps;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 60, 1.0f, 50},  // 1 s at 60 fps
        {1.0f / 30.0f, 30, 1.0f, 50},  {0.02f, 50, 1.0f, 50},        {0.05f, 20, 1.0f, 50},
        {0.001f, 1000, 1.0f, 50},      {1.0f / 3.0f, 3, 1.0f, 50},  // exactly the catch-up limit
        {1.0f, 1, 1.0f, 16},                                        // a 1 s hitch simulates only 1/3 s
        {1.0f, 3, 1.0f, 50},           {0.0f, 10, 1.0f, 0},          {1.0f / 60.0f, 60, 0.0f, 0},  // paused
        {1.0f / 60.0f, 60, 2.0f, 100}, {1.0f / 60.0f, 60, 0.5f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " x" << c.frames << " scale " << c.timeScale);
        world.clear();
        // The fixed clock is compared below with this case's own steps, so it has to start from
        // zero again; the time scale is set after the reset.
        resetGlobals();
        Time::setTimeScale(c.timeScale);
        auto* probe = world.createObject().addComponent<FixedProbe>();
        steps(c.frames, c.dt);
        EXPECT_EQ(probe->fixedSteps, c.fixedSteps);
        EXPECT_EQ(probe->updates, c.frames) << "updates run whatever the time scale";
        // Fixed time advances by whole steps: the 1 s hitch has 16 steps and reads 0.32, not
        // 0.333.
        EXPECT_NEAR(Time::fixedTime(), c.fixedSteps * 0.02, 1e-5);
    }
}

// deltaTime answers according to who asks: 0.02 inside a fixed step, the frame's 0.05 in update.
TEST_F(WorldFixedStep, DeltaTimeInsideAFixedStepIsTheFixedStep) {
    auto* probe = world.createObject().addComponent<FixedProbe>();
    world.step(0.05f);
    EXPECT_EQ(probe->fixedSteps, 2);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_TRUE(probe->sawFixedFlag);
    EXPECT_FLOAT_EQ(probe->frameDelta, 0.05f);
    EXPECT_FALSE(probe->flagOutsideFixed);
    // The frame's value is back in place after the step, not left at that of the last fixed step.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

// The cap of 1/3 s applies to the unscaled clock as well, so a 2 s frame counts as 1/3 s in both.
// With scale 0 only the scaled clock stops.
TEST_F(WorldFixedStep, FrameClockIsCappedAndScaled) {
    world.step(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    Time::setTimeScale(0.0f);
    world.step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6) << "scaled time stands still";
    EXPECT_NEAR(Time::unscaledTime(), 1.0 / 3.0 + 0.1, 1e-6);
    world.step(-1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f) << "a negative frame is no time";
    // The frame of negative length is still counted, although it adds no time.
    EXPECT_EQ(Time::frameCount(), 3);
}

class WorldDestroy : public test::WorldTest {
protected:
    // Ignoring a hook keeps it out of the log only; callbacks set on update and lateUpdate still
    // run, and several tests below depend on that.
    WorldDestroy() { log.ignore({"fixedUpdate", "update", "lateUpdate"}); }
};

TEST_F(WorldDestroy, TakesEffectAtTheEndOfTheFrame) {
    HookRecorder& a = recorded("A");
    HookRecorder& b = recorded("B");
    world.step(kFrame);
    log.take();

    // A Ref turns false once its object is gone, whereas the plain reference a would dangle, so
    // the checks after the step use the Refs.
    Ref<HookRecorder> ref = &a;
    Ref<GameObject> object = &a.gameObject();
    bool validInLateUpdate = false;
    b.on["update"] = [&] { Destroy(&a.gameObject()); };
    // Later in the same frame the object is marked as destroyed but still there, so hooks that
    // hold it can finish their work.
    b.on["lateUpdate"] = [&] { validInLateUpdate = ref && object && object->destroyed(); };
    world.step(kFrame);
    EXPECT_TRUE(validInLateUpdate);
    EXPECT_THAT(log.take(), ElementsAre("A.onDisable", "A.onDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(object);
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.find("A"), nullptr);
}

// One request takes the whole subtree. All onDisable calls come before the first onDestroy,
// parents first in both, so no object is torn down while another of the subtree is still enabled.
TEST_F(WorldDestroy, ChildrenGoWithTheirParent) {
    HookRecorder& p = recorded("P");
    HookRecorder& c = recorded("C", &p.transform());
    HookRecorder& g = recorded("G", &c.transform());
    recorded("Other");
    world.step(kFrame);
    log.take();

    Ref<HookRecorder> child = &c, grandchild = &g;
    Destroy(&p.gameObject());
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("P.onDisable", "C.onDisable", "G.onDisable",  //
                                        "P.onDestroy", "C.onDestroy", "G.onDestroy"));
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(world.objectCount(), 1u);
    // Stops the test here if the size is wrong, because the next line reads element 0.
    ASSERT_EQ(world.rootTransforms().size(), 1u);
    EXPECT_EQ(world.rootTransforms()[0]->gameObject().name, "Other");
}

TEST_F(WorldDestroy, DestroyingAChildLeavesItsParent) {
    HookRecorder& p = recorded("P");
    HookRecorder& c = recorded("C", &p.transform());
    world.step(kFrame);
    log.take();
    Destroy(&c.gameObject());
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("C.onDisable", "C.onDestroy"));
    EXPECT_EQ(p.transform().childCount(), 0);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(WorldDestroy, DestroyingAComponentAloneLeavesItsObjectRunning) {
    GameObject& object = world.createObject("O");
    HookRecorder& x = recordOn(object, "X");
    HookRecorder& y = recordOn(object, "Y");
    world.step(kFrame);
    log.take();

    Destroy(&x);
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("X.onDisable", "X.onDestroy"));
    EXPECT_EQ(object.getComponent<HookRecorder>(), &y);
    // Two remain: the object's Transform and Y.
    EXPECT_EQ(object.components().size(), 2u);
    int updates = 0;
    y.on["update"] = [&] { ++updates; };
    world.step(kFrame);
    EXPECT_EQ(updates, 1);
}

// Requests made during destruction are carried out in the same step until none are left: A's
// onDestroy asks for B, and B's for the component on C.
TEST_F(WorldDestroy, OnDestroyCanDestroyMoreInTheSameFrame) {
    HookRecorder& a = recorded("A");
    HookRecorder& b = recorded("B");
    HookRecorder& c = recorded("C");
    world.step(kFrame);
    log.take();

    Ref<HookRecorder> refB = &b, refC = &c;
    a.on["onDestroy"] = [&] {
        Destroy(&b.gameObject());
        Destroy(&a.gameObject());  // already going: ignored
    };
    b.on["onDestroy"] = [&] { Destroy(&c); };
    Destroy(&a.gameObject());
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.onDisable", "A.onDestroy", "B.onDisable", "B.onDestroy",  //
                                        "C.onDisable", "C.onDestroy"));
    EXPECT_FALSE(refB);
    EXPECT_FALSE(refC);
    EXPECT_EQ(world.objectCount(), 1u) << "C's object stays; only its component went";
}

// An object created under P while P is going joins the doomed subtree, even though the request
// named only P.
TEST_F(WorldDestroy, ObjectsPutUnderAnObjectBeingDestroyedGoToo) {
    HookRecorder& parent = recorded("P");
    world.step(kFrame);
    Ref<GameObject> late;
    parent.on["onDestroy"] = [&] { late = &world.createObject("Late", &parent.transform()); };
    Destroy(&parent.gameObject());
    world.step(kFrame);
    EXPECT_FALSE(late) << "no object may be left under a freed parent";
    EXPECT_EQ(world.objectCount(), 0u);
    // Another step over the emptied world, where a leftover entry for a freed object would be
    // touched.
    world.step(kFrame);
}

// Asking for the component and then for its object, twice each, gives one onDisable and one
// onDestroy. A null pointer is accepted and does nothing; the cast gives it a type.
TEST_F(WorldDestroy, RepeatedRequestsDestroyOnce) {
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    log.take();
    Destroy(&a);
    Destroy(&a);
    Destroy(&a.gameObject());
    Destroy(&a.gameObject());
    Destroy(static_cast<GameObject*>(nullptr));
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.onDisable", "A.onDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldDestroy, ObjectsThatNeverWokeGetNoHooks) {
    HookRecorder& hidden = recorded("Hidden");
    hidden.gameObject().setActive(false);
    GameObject& spawner = world.createObject("Spawner");
    HookRecorder& rec = recordOn(spawner, "Spawner");
    rec.on["update"] = [&] {
        // In the second step, Fresh is made and marked for destruction within one update, before a
        // waking phase can reach it.
        if (Time::frameCount() == 2) Destroy(&recorded("Fresh").gameObject());
    };
    steps(2);
    log.take();
    Destroy(&hidden.gameObject());
    Destroy(&spawner);
    world.step(kFrame);
    // Hidden adds no lines: an object that was never awake has nothing to undo, so it goes without
    // onDisable or onDestroy.
    EXPECT_THAT(log.take(), ElementsAre("Spawner.onDisable", "Spawner.onDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldDestroy, HiddenObjectGetsOnDestroyWithoutASecondOnDisable) {
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    a.gameObject().setActive(false);
    log.take();
    Destroy(&a.gameObject());
    world.step(kFrame);
    // onDisable was already called when the object was hidden, so enable and disable calls stay in
    // pairs.
    EXPECT_THAT(log.take(), ElementsAre("A.onDestroy"));
}

TEST_F(WorldDestroy, TheTransformCannotBeDestroyedOnItsOwn) {
    GameObject& a = world.createObject("A");
    // An object cannot be without its Transform, so the request is refused with an error that
    // names the object, and the object lives on.
    Destroy(&a.transform());
    world.step(kFrame);
    EXPECT_EQ(world.find("A"), &a);
    EXPECT_EQ(captured.count(LogLevel::Error), 1u);
    EXPECT_TRUE(captured.contains("Transform of \"A\""));
}

TEST_F(WorldDestroy, DestroyImmediateRunsTheHooksAtOnce) {
    HookRecorder& p = recorded("P");
    recorded("C", &p.transform());
    world.step(kFrame);
    log.take();
    Ref<GameObject> ref = &p.gameObject();
    // Needs no step: the hooks run in the same order as at the end of a frame, and p and its child
    // are freed before the call returns. Do not use p afterwards.
    world.destroyImmediate(p.gameObject());
    EXPECT_THAT(log.take(), ElementsAre("P.onDisable", "C.onDisable", "P.onDestroy", "C.onDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldDestroy, ClearDestroysEverythingOrKeepsKeptObjects) {
    // Taken before anything is created, so that the last check shows objects and components alike
    // to have been freed.
    const size_t baseline = Object::liveCount();
    HookRecorder& kept = recorded("Kept");
    HookRecorder& p = recorded("P");
    recorded("C", &p.transform());
    kept.gameObject().keepOnLoad();
    world.step(kFrame);
    log.take();

    // With true, objects marked by keepOnLoad survive; without it, below, they go as well. Both
    // forms run the hooks immediately, without a step.
    world.clear(true);
    EXPECT_THAT(log.take(), ElementsAre("P.onDisable", "C.onDisable", "P.onDestroy", "C.onDestroy"));
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.find("Kept"), &kept.gameObject());

    world.clear();
    EXPECT_THAT(log.take(), ElementsAre("Kept.onDisable", "Kept.onDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_TRUE(world.rootTransforms().empty());
    EXPECT_EQ(Object::liveCount(), baseline);
}

// Being kept protects an object from clear(true), not from an explicit Destroy. The request made
// before the clear must survive it and be carried out by the next step.
TEST_F(WorldDestroy, ClearKeepsADestroyRequestForAKeptObject) {
    HookRecorder& kept = recorded("Kept");
    kept.gameObject().keepOnLoad();
    world.step(kFrame);
    log.take();
    Destroy(&kept.gameObject());
    world.clear(true);
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("Kept.onDisable", "Kept.onDestroy"));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldDestroy, KeepOnLoadMovesTheObjectToTheRoot) {
    GameObject& parent = world.createObject("P");
    GameObject& child = world.createObject("C", &parent.transform());
    // A kept child has to leave its parent, or clearing P would take it along with the subtree.
    child.keepOnLoad();
    EXPECT_EQ(child.transform().parent(), nullptr);
    EXPECT_TRUE(child.keptOnLoad());
    world.clear(true);
    EXPECT_EQ(world.find("C"), &child);
    EXPECT_EQ(world.objectCount(), 1u);
}

class WorldLookup : public test::WorldTest {};

TEST_F(WorldLookup, CreateObjectWithAParentPlacesItUnderIt) {
    GameObject& parent = world.createObject("P");
    GameObject& child = world.createObject("C", &parent.transform());
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(parent.transform().getChild(0), &child.transform());
    ASSERT_EQ(world.rootTransforms().size(), 1u);
    EXPECT_EQ(world.rootTransforms()[0], &parent.transform());

    parent.setActive(false);
    // A newcomer under a hidden parent is hidden from the start, although its own flag was not
    // touched.
    GameObject& late = world.createObject("L", &parent.transform());
    EXPECT_FALSE(late.activeInHierarchy());
}

// The first name must be that of a root and each further name that of a direct child, so "B" alone
// finds nothing. A leading slash is accepted, a trailing one is not. "A/Z" fails under the first
// A, so the search has to go on to the second.
TEST_F(WorldLookup, FindFollowsAPathOfNamesFromARoot) {
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B", &a.transform());
    GameObject& c = world.createObject("C", &b.transform());
    GameObject& a2 = world.createObject("A");
    GameObject& z = world.createObject("Z", &a2.transform());
    struct Case {
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"A", &a},      {"A/B", &b},      {"A/B/C", &c},
        {"/A/B", &b},   {"A/Z", &z},  // a later root of the same name
        {"B", nullptr}, {"A/X", nullptr}, {"A/B/C/D", nullptr},
        {"", nullptr},  {"A/", nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(world.find(k.path), k.expected) << '"' << k.path << '"';

    EXPECT_EQ(World::pathOf(c), "A/B/C");
    EXPECT_EQ(World::pathOf(a), "A");
    // The second root A is left out: its path is also "A", which finds the first one.
    for (GameObject* o : {&a, &b, &c, &z}) EXPECT_EQ(world.find(World::pathOf(*o)), o) << o->name;
}

// Hidden was created first, so a search that ignored the active state would return it instead of
// Shown.
TEST_F(WorldLookup, FindWithTagSeesActiveObjectsOnly) {
    GameObject& hidden = world.createObject("Hidden");
    hidden.setTag("Player");
    GameObject& shown = world.createObject("Shown");
    shown.setTag("Player");
    world.createObject("Other").setTag("Enemy");
    hidden.setActive(false);

    EXPECT_EQ(world.findWithTag("Player"), &shown);
    EXPECT_THAT(world.findGameObjectsWithTag("Player"), ElementsAre(&shown));
    shown.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findWithTag("Nobody"), nullptr);
    // compareTag asks the object directly, so it works on a hidden one too.
    EXPECT_TRUE(shown.compareTag("Player"));
}

// Hidden objects are skipped by default and included when true is passed. Results come in creation
// order, which is why the single search then returns Hidden. No step has run, so objects can be
// found before they are awake.
TEST_F(WorldLookup, FindObjectOfTypeSkipsHiddenObjectsUnlessAsked) {
    HookRecorder& hidden = recorded("Hidden");
    hidden.gameObject().setActive(false);
    HookRecorder& shown = recorded("Shown");

    EXPECT_EQ(world.findObjectOfType<HookRecorder>(), &shown);
    EXPECT_EQ(world.findObjectOfType<HookRecorder>(true), &hidden);
    EXPECT_THAT(world.findObjectsOfType<HookRecorder>(), ElementsAre(&shown));
    EXPECT_THAT(world.findObjectsOfType<HookRecorder>(true), ElementsAre(&hidden, &shown));
    EXPECT_EQ(world.findObjectOfType<FixedProbe>(true), nullptr);
}

}  // namespace
}  // namespace kz
