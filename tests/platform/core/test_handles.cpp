/*
 * Checks that a Ref follows an engine object while it lives and reads as empty once it is gone,
 * even if its table slot is taken again. Most tests build objects in the fixture's world, destroy
 * some and step a frame, because destruction takes effect at the end of a step. Others cover the
 * single-instance pattern, conversion between base and derived refs, and the live object count
 * around a world's lifetime.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"

namespace kz {
namespace {

using test::HookRecorder;

// A manager in the game's usual shape: reachable through `instance` once awake.
class Manager : public Behaviour {
public:
    static inline Ref<Manager> instance;
    // The assignment is unconditional, so with several managers the last one to awake is the one
    // kept.
    void awake() override { instance = this; }
};

// Reads the manager on its first frame, the way gameplay does.
class ManagerClient : public Behaviour {
public:
    // A plain pointer taken once in start, so it records what the instance held at that moment and
    // not later.
    Manager* seen = nullptr;
    void start() override { seen = Manager::instance.get(); }
};

class Other : public Behaviour {};

// A component whose Behaviour part is not at the start of the object.
struct Extra {
    // The virtual destructor and the payload give this base a size of its own. Listed first in
    // Mixed, it pushes Behaviour away from the start of the object.
    virtual ~Extra() = default;
    int payload = 7;
};
class Mixed : public Extra, public Behaviour {};

class RefHandles : public test::WorldTest {
protected:
    // The static ref outlives each test's world, so it is cleared on both sides of a test to keep
    // one test's manager out of the next.
    RefHandles() { Manager::instance.reset(); }
    ~RefHandles() override { Manager::instance.reset(); }
};

TEST_F(RefHandles, DefaultAndNullRefsAreEmpty) {
    Ref<HookRecorder> empty;
    Ref<HookRecorder> null = nullptr;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty == null);
    // An empty ref carries the default handle, and resolving that handle gives null.
    EXPECT_EQ(empty.handle(), Handle{});
    EXPECT_EQ(Object::resolve(Handle{}), nullptr);
    EXPECT_EQ(Object::resolve(Handle{0xFFFFFFu, 1}), nullptr) << "an index past the table";
}

TEST_F(RefHandles, ReadsTheTargetUntilTheEndOfTheFrameItIsDestroyedIn) {
    HookRecorder& a = recorded("A");
    HookRecorder& b = recorded("B");
    Ref<HookRecorder> component = &a;
    Ref<GameObject> object = a.gameObject();
    world.step(kFrame);

    bool validAfterDestroy = false;
    // The hook runs inside the step, before the destroyed objects are freed. The result goes into
    // a flag because by the time step returns both refs are already empty.
    b.on["update"] = [&] {
        Destroy(&a.gameObject());
        validAfterDestroy = component.get() == &a && object.get() == &a.gameObject();
    };
    world.step(kFrame);
    EXPECT_TRUE(validAfterDestroy);
    EXPECT_FALSE(component);
    EXPECT_FALSE(object);
    EXPECT_TRUE(component == nullptr);
    // The ref still stores its old handle; it reads empty because the handle no longer resolves.
    EXPECT_EQ(Object::resolve(component.handle()), nullptr);
}

TEST_F(RefHandles, AReusedSlotDoesNotReviveAnOldRef) {
    GameObject& first = world.createObject("First");
    auto* firstComponent = first.addComponent<Other>();
    Ref<GameObject> oldObject = first;
    Ref<Other> oldComponent = firstComponent;
    // Handles are plain values, so the old indices can still be compared after the objects are
    // freed.
    const Handle oldObjectHandle = oldObject.handle();
    const Handle oldComponentHandle = oldComponent.handle();
    Destroy(&first);
    world.step(kFrame);

    // Freed slots are reused: make objects until both old indices are taken again.
    bool objectSlotReused = false, componentSlotReused = false;
    // Each round creates a game object, its transform and a component, and whichever of the three
    // lands on an old index counts. The cap of 32 rounds ends the loop if reuse does not come.
    for (int i = 0; i < 32 && !(objectSlotReused && componentSlotReused); ++i) {
        GameObject& fresh = world.createObject("Fresh");
        auto* freshComponent = fresh.addComponent<Other>();
        for (const Object* o :
             {static_cast<const Object*>(&fresh), static_cast<const Object*>(freshComponent),
              static_cast<const Object*>(&fresh.transform())}) {
            objectSlotReused |= o->handle().index == oldObjectHandle.index;
            componentSlotReused |= o->handle().index == oldComponentHandle.index;
        }
    }
    // Without real reuse the checks below would pass for the wrong reason, so the test stops here.
    ASSERT_TRUE(objectSlotReused && componentSlotReused);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldComponent);
    // The index is occupied again, so the index alone cannot decide; the rest of the handle must
    // tell the old object from the new one.
    EXPECT_EQ(Object::resolve(oldObjectHandle), nullptr);
    EXPECT_EQ(Object::resolve(oldComponentHandle), nullptr);
}

TEST_F(RefHandles, SingleInstanceReadsEmptyOnceItsObjectIsDestroyed) {
    GameObject& managers = world.createObject("Managers");
    auto* manager = managers.addComponent<Manager>();
    auto* client = world.createObject("Client").addComponent<ManagerClient>();
    EXPECT_FALSE(Manager::instance) << "set in awake, not on construction";

    world.step(kFrame);
    EXPECT_EQ(Manager::instance.get(), manager);
    // The client looked up the manager in its own start during this same step, so the instance had
    // to be set before that.
    EXPECT_EQ(client->seen, manager) << "every awake runs before any start";

    Destroy(&managers);
    world.step(kFrame);
    EXPECT_FALSE(Manager::instance);
    EXPECT_TRUE(Manager::instance == nullptr);
}

TEST_F(RefHandles, SingleInstanceIsTheOneCreatedLast) {
    world.createObject("Quest1").addComponent<Manager>();
    auto* last = world.createObject("Quest2").addComponent<Manager>();
    world.step(kFrame);
    EXPECT_EQ(Manager::instance.get(), last);
}

TEST_F(RefHandles, ConvertsToBasesAndCastsBackByType) {
    auto* recorder = world.createObject("A").addComponent<HookRecorder>();
    Ref<HookRecorder> derived = recorder;
    // Each step converts to a wider base without a cast, from HookRecorder up to Object.
    Ref<Behaviour> behaviour = derived;
    Ref<Component> component = behaviour;
    Ref<Object> object = component;

    EXPECT_EQ(behaviour.get(), recorder);
    EXPECT_EQ(object.get(), recorder);
    EXPECT_EQ(component.as<HookRecorder>().get(), recorder);
    // A cast to a type the object does not have gives an empty ref, and so does casting an empty
    // ref.
    EXPECT_FALSE(component.as<Other>());
    EXPECT_FALSE(Ref<Component>().as<HookRecorder>());
    EXPECT_TRUE(derived == behaviour);
    EXPECT_TRUE(component == derived);
    EXPECT_TRUE(derived == recorder);

    auto* other = world.createObject("B").addComponent<Other>();
    EXPECT_FALSE(Ref<Behaviour>(other) == derived);

    Ref<Transform> transform = recorder->transform();
    EXPECT_EQ(transform.as<Component>().get(), &recorder->transform());
    // A transform is a Component but not a Behaviour, so the first cast succeeds and this one does
    // not.
    EXPECT_FALSE(transform.as<Behaviour>());

    derived.reset();
    EXPECT_FALSE(derived);
    EXPECT_TRUE(behaviour) << "reset empties only that handle";
}

TEST_F(RefHandles, RefsOfDifferentTypesToOneTargetCompareEqual) {
    auto* mixed = world.createObject("M").addComponent<Mixed>();
    Ref<Mixed> exact = mixed;
    Ref<Behaviour> base = mixed;
    ASSERT_NE(static_cast<const void*>(mixed), static_cast<const void*>(static_cast<Behaviour*>(mixed)))
        << "the case needs a base at an offset";
    // The two refs are made from pointers with different addresses, so equality has to depend on
    // which object they name, not on the raw address.
    EXPECT_TRUE(exact == base);
    EXPECT_TRUE(base == exact);
    EXPECT_EQ(base.as<Mixed>().get(), mixed);
    // Reading the payload proves that the cast went back to the start of the object; a pointer
    // left at the Behaviour part would not find the 7.
    EXPECT_EQ(base.as<Mixed>()->payload, 7);
}

TEST_F(RefHandles, DestroyedWorldLeavesNoLiveObjects) {
    // Taken as a baseline because the fixture's own world may already hold objects.
    const size_t before = Object::liveCount();
    Ref<GameObject> kept;
    {
        World scratch;
        GameObject& object = scratch.createObject("Temp");
        object.addComponent<Other>();
        kept = object;
        EXPECT_EQ(Object::liveCount(), before + 3) << "object, transform and component";
        EXPECT_EQ(World::current(), &scratch);
    }
    EXPECT_EQ(Object::liveCount(), before);
    EXPECT_FALSE(kept);
    // The scratch world took over as current while it existed; its destruction hands that role
    // back to the fixture's world.
    EXPECT_EQ(World::current(), &world);
}

}  // namespace
}  // namespace kz
