/*
 * Loads one fixed two-root scene and checks component fields that refer to their target through an
 * interface instead of a component class. The fixture's load helper pastes each test's JSON into
 * the Driver on Car/Seat, so a test picks only the reference strings. The tests then follow such a
 * reference through resolving, refusal at load, destruction of its target, copying and dumping.
 * World and loader belong to the fixture, so each test starts from an empty world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/instantiate.h"
#include "platform/assets/scene_dump.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/behaviour.h"
#include "platform/core/globals.h"
#include "platform/core/world.h"

namespace kz {
namespace {

// An interface two components implement, one that does not, and a holder.
class ISteering {
public:
    virtual ~ISteering() = default;
    virtual int code() const = 0;
};

class KeySteering : public Behaviour, public ISteering {
public:
    int code() const override { return 1; }
};
KZ_FIELDS(KeySteering)

// The interface second in the bases: its pointer sits at an offset inside the component.
class PadSteering : public Behaviour, public ISteering {
public:
    int code() const override { return 2; }
};
KZ_FIELDS(PadSteering)

class Horn : public Behaviour {};
KZ_FIELDS(Horn)

class Driver : public Behaviour {
public:
    Ref<ISteering> steering;
    std::vector<Ref<ISteering>> spares;
};
KZ_FIELDS(Driver, steering, spares)

class InterfaceRefs : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }

    // The text is pasted in as the value of "fields", so it must be a whole JSON object such as
    // {"steering": "#car"}. Horn stands before the two implementers on Car, so a plain "#car" has
    // to pass over a component without the interface to reach KeySteering.
    LoadedScene load(const std::string& driverFields) {
        return loader.loadText(R"({"objects": [
          {"id": "car", "name": "Car", "components": [{"type": "Horn"}, {"type": "KeySteering"}, {"type": "PadSteering"}],
           "children": [{"id": "seat", "name": "Seat", "components": [{"type": "Driver", "fields": )" +
                                   driverFields + R"(}]}]},
          {"id": "bare", "name": "Bare", "components": [{"type": "Horn"}]}]})",
                               "refs.json");
    }
    // The empty check matters when a test expected an error and got none: front() on an empty
    // vector is undefined.
    static std::string firstError(const LoadedScene& scene) {
        return scene.errors.empty() ? std::string("no error") : scene.errors.front().format();
    }
    // Dereferences what find returns without a check, so call it only after a load that succeeded.
    Driver* driver(const char* path = "Car/Seat") { return world.find(path)->getComponent<Driver>(); }

    World world;
    // Built from world, so it must stay declared after it.
    SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_F(InterfaceRefs, AnIdFindsTheFirstImplementerAndATypeNamesOne) {
    LoadedScene scene =
        load(R"({"steering": "#car", "spares": ["#car/PadSteering", "#car/KeySteering", null]})");
    ASSERT_TRUE(scene.ok()) << firstError(scene);
    GameObject* car = world.find("Car");
    // Converting to ISteering* here moves the pointer to the interface part of the component, the
    // address the handle is expected to give back.
    ISteering* key = car->getComponent<KeySteering>();
    ISteering* pad = car->getComponent<PadSteering>();
    EXPECT_EQ(driver()->steering.get(), key);
    EXPECT_EQ(driver()->steering->code(), 1);
    ASSERT_EQ(driver()->spares.size(), 3u);
    EXPECT_EQ(driver()->spares[0].get(), pad);
    EXPECT_EQ(driver()->spares[0]->code(), 2);
    EXPECT_EQ(driver()->spares[1].get(), key);
    EXPECT_FALSE(driver()->spares[2]);
}

TEST_F(InterfaceRefs, ATargetThatDoesNotImplementItIsALoadError) {
    const struct {
        const char* fields;
        const char* message;
    } cases[] = {
        {R"({"steering": "#car/Horn"})",
         R"(refs.json: object "seat", field "Driver.steering": reference "#car/Horn" is not a Ref<ISteering>)"},
        {R"({"steering": "#bare"})", R"(field "Driver.steering": reference "#bare" is not a Ref<ISteering>)"},
        {R"({"spares": ["#car", "#nobody"]})", R"(field "Driver.spares[1]": dangling reference "#nobody")"},
    };
    for (const auto& c : cases) {
        LoadedScene scene = load(c.fields);
        // In the last case "#car" resolves, so just element 1 is reported. A second error would
        // mean that good elements are refused too.
        ASSERT_EQ(scene.errors.size(), 1u) << firstError(scene);
        // A substring match: the first case alone pins the file and object prefix, the others
        // start at the field.
        EXPECT_NE(firstError(scene).find(c.message), std::string::npos) << firstError(scene);
        // Besides proving the cleanup, an empty world is what lets the next case load the same ids
        // and names again.
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

TEST_F(InterfaceRefs, ADestroyedImplementerReadsAsNull) {
    ASSERT_TRUE(load(R"({"steering": "#car/PadSteering"})").ok());
    // A copy held outside the scene, to show that a loose handle empties just like the one stored
    // in the component.
    Ref<ISteering> kept = driver()->steering;
    ASSERT_TRUE(kept);
    Destroy(world.find("Car")->getComponent<PadSteering>());
    // The handles are read after a step, so the test says nothing about their state between
    // Destroy and the end of that frame.
    world.step(0.02f);
    EXPECT_FALSE(driver()->steering);
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_TRUE(kept == nullptr);
}

TEST_F(InterfaceRefs, ACopyPointsAtItsOwnImplementerAndTheDumpNamesIt) {
    ASSERT_TRUE(load(R"({"steering": "#car/PadSteering"})").ok());
    world.step(0.02f);
    GameObject* copy = Instantiate(world.find("Car"), Vector3(0, 0, 5), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    Driver* copied = copy->transform().find("Seat")->gameObject().getComponent<Driver>();
    // The Driver sits on the child and its target on the root, so the copy must redirect the
    // reference across objects, not just within one.
    EXPECT_EQ(copied->steering.get(), static_cast<ISteering*>(copy->getComponent<PadSteering>()));
    EXPECT_EQ(driver()->steering.get(),
              static_cast<ISteering*>(world.find("Car")->getComponent<PadSteering>()));
    // The dump writes object name and component type, "Car:PadSteering", where the scene file used
    // the id form "#car/PadSteering". An empty list is still written.
    EXPECT_EQ(dumpObject(*world.find("Car/Seat")).find("components")->asArray()[0].find("fields")->toJson(),
              R"({"steering":"Car:PadSteering","spares":[]})");
}

}  // namespace
}  // namespace kz
