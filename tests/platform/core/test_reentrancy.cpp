/*
 * Checks what happens when a hook or a routine asks the world to destroy an object or clear itself
 * at once, while a frame or a hiding pass may be walking the same objects. Recorders write
 * "label.hook" entries into a shared log, and a lambda put into a recorder's `on` map makes the
 * forbidden call from inside that hook. The tests then step the world and compare the log, the
 * object count and the captured assertion failures: the request is reported, put off to the end of
 * a frame and carried out there. The last two tests mark the borders: the same call outside any
 * hook, and a failure with no capture in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/assertion.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"

namespace kz {
namespace {

using test::HookRecorder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Hooks that destroy or load at once are misuse the world survives: the
// capture keeps the assertion from stopping the test, so what it defers runs.
class Reentrancy : public test::WorldTest {
protected:
    // Ignoring a hook drops only its log entry; a lambda set on awake, start or onDisable still
    // runs. The full lists compared below therefore hold just update, lateUpdate and onDestroy.
    Reentrancy() { log.ignore({"awake", "onEnable", "start", "fixedUpdate", "onDisable"}); }

    AssertionCapture asserts;
};

// The destroy comes before the first wait, so it happens inside startRoutine, while the body is
// running. The wait after it leaves the routine suspended, so the deferred destroy also has a live
// routine to end.
Routine destroyAtOnce(GameObject& object) {
    object.world().destroyImmediate(object);
    co_await nextFrame();
}

// A, B and C in that order; A destroys one of them at once from one of its hooks.
struct ImmediateCase {
    const char* hook;  // where A calls destroyImmediate; "routine" is a routine A starts in start
    // Looked up by object name; "A" makes A destroy itself.
    const char* target;
};

class ImmediateDestroyInAHook : public Reentrancy, public ::testing::WithParamInterface<ImmediateCase> {};

// The lambda is set after the three objects are made, so the awake cases rely on awake running in
// the first step and not at creation.
TEST_P(ImmediateDestroyInAHook, IsDeferredToTheEndOfTheFrameAndSkipsNoOne) {
    const ImmediateCase& c = GetParam();
    HookRecorder& a = recorded("A");
    recorded("B");
    recorded("C");
    // A Ref turns false once its object is gone, so it can still be tested after the step, where a
    // plain reference would dangle.
    Ref<GameObject> target = world.find(c.target);
    const std::string hook = c.hook;
    bool done = false;
    if (hook == "routine")
        a.on["start"] = [&] { a.startRoutine(destroyAtOnce(*target)); };
    else
        a.on[hook] = [&] {
            // The flag limits the call to the first run of the hook. When B is the target, A lives
            // on and its update runs again in the second step, where the Ref no longer has an
            // object to dereference.
            if (!std::exchange(done, true)) world.destroyImmediate(*target);
        };
    world.step(0.02f);  // One fixed step in the frame
    EXPECT_FALSE(target);
    EXPECT_THAT(asserts.failures(), ElementsAre(HasSubstr("destroyImmediate")));
    // Every behaviour ran the whole frame: the target went after lateUpdate.
    for (const char* label : {"A", "B", "C"}) {
        EXPECT_EQ(log.count(std::string(label) + ".update"), 1) << label;
        EXPECT_EQ(log.count(std::string(label) + ".lateUpdate"), 1) << label;
    }
    EXPECT_EQ(log.count(std::string(c.target) + ".onDestroy"), 1);
    // A further frame shows the survivors still step and the destroy is not repeated: three
    // objects less one leaves two.
    world.step(0.02f);
    EXPECT_EQ(world.objectCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, ImmediateDestroyInAHook,
                         ::testing::Values(ImmediateCase{"awake", "B"}, ImmediateCase{"awake", "A"},
                                           ImmediateCase{"start", "B"}, ImmediateCase{"fixedUpdate", "A"},
                                           ImmediateCase{"update", "A"}, ImmediateCase{"update", "B"},
                                           ImmediateCase{"lateUpdate", "A"}, ImmediateCase{"routine", "A"}),
                         [](const auto& info) {
                             // Gives names such as awake_B. gtest wants them unique and made of
                             // letters, digits and underscores, so new rows must keep to that.
                             return std::string(info.param.hook) + "_" + info.param.target;
                         });

// No hook is on the stack here, but startRoutine runs the body up to its first wait, and that
// counts as running code. The object therefore outlives the call and goes in the next step.
TEST_F(Reentrancy, ARoutineStartedBetweenStepsThatDestroysItsObjectAtOnceIsDeferred) {
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    Ref<GameObject> object = a.gameObject();
    a.startRoutine(destroyAtOnce(a.gameObject()));
    EXPECT_TRUE(object) << "deferred: the routine was running";
    EXPECT_THAT(asserts.failures(), SizeIs(1));
    world.step(kFrame);
    EXPECT_FALSE(object);
    EXPECT_EQ(world.routines().activeCount(), 0u);
}

// The first step wakes both objects, so both get onDestroy. B is already queued when A's onDestroy
// asks for it again, and the two requests must end in a single onDestroy for B.
TEST_F(Reentrancy, OnDestroyThatDestroysAnotherGoerAtOnceFreesItOnce) {
    HookRecorder& a = recorded("A");
    HookRecorder& b = recorded("B");
    world.step(kFrame);
    a.on["onDestroy"] = [&] { world.destroyImmediate(b.gameObject()); };
    Destroy(&a.gameObject());
    Destroy(&b.gameObject());
    log.take();
    world.step(kFrame);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(log.count("B.onDestroy"), 1);
    EXPECT_THAT(asserts.failures(), SizeIs(1));
}

// Both recorders sit on one object, so hiding it calls A's onDisable and then B's while the
// component list grows by 16. The walk over that list must survive its storage moving.
TEST_F(Reentrancy, OnDisableWhileHidingMayAddComponentsAndDestroy) {
    HookRecorder& a = recorded("A");
    HookRecorder& b = recordOn(a.gameObject(), "B");
    world.step(kFrame);
    // Enough new components to move the object's component list.
    a.on["onDisable"] = [&] {
        for (int i = 0; i < 16; ++i) recordOn(a.gameObject(), "Late");
    };
    b.on["onDisable"] = [&] { world.destroyImmediate(b.gameObject()); };
    Ref<GameObject> object = a.gameObject();
    a.gameObject().setActive(false);
    EXPECT_TRUE(object);
    EXPECT_THAT(asserts.failures(), SizeIs(1));
    world.step(kFrame);
    EXPECT_FALSE(object);
    EXPECT_EQ(log.count("A.onDestroy"), 1);
    EXPECT_EQ(log.count("Late.onDestroy"), 0) << "never woke";
}

// B is marked keepOnLoad and outlives clear(true), which is why one object remains and the log has
// no B.onDestroy. All three still finish update and lateUpdate before A and C go.
TEST_F(Reentrancy, ClearFromAHookEmptiesTheWorldAtTheEndOfTheFrame) {
    HookRecorder& a = recorded("A");
    recorded("B").gameObject().keepOnLoad();
    recorded("C");
    world.step(kFrame);
    log.take();
    bool done = false;
    a.on["update"] = [&] {
        if (!std::exchange(done, true)) world.clear(true);
    };
    world.step(kFrame);
    EXPECT_THAT(log.take(), ElementsAre("A.update", "B.update", "C.update", "A.lateUpdate", "B.lateUpdate",
                                        "C.lateUpdate", "A.onDestroy", "C.onDestroy"));
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_THAT(asserts.failures(), ElementsAre(HasSubstr("clear()")));
}

// With no hook running, the object is gone when the call returns, with no step needed and no
// failure recorded.
TEST_F(Reentrancy, DestroyImmediateOutsideHooksIsAtOnceAndNoMisuse) {
    HookRecorder& a = recorded("A");
    world.step(kFrame);
    world.destroyImmediate(a.gameObject());
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_THAT(log.take(), ElementsAre("A.update", "A.lateUpdate", "A.onDestroy"));
    EXPECT_THAT(asserts.failures(), ::testing::IsEmpty());
}

// Without a capture the misuse stops a debug build and is only logged by a release one.
TEST(AssertionDeathTest, MisuseStopsADebugBuildAndIsOnlyLoggedInARelease) {
    // The threadsafe style runs the test binary afresh for the dying child, so the child does not
    // inherit a fork of a process that may have threads. In a release build the macro below just
    // runs the statement and does not compare the text.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEBUG_DEATH(Assertion::fail("world", "a call where it is not allowed"),
                       "assertion failed: world: a call where it is not allowed");
}

}  // namespace
}  // namespace kz
