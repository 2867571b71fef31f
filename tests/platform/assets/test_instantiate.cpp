/*
 * Copies objects at run time and checks what the copy shares with its original. The fixture loads
 * one scene with an object to be referred to from outside, a crate with a child, and a template,
 * then steps the world once so that the originals are awake. The tests go through pose, fields,
 * references, waking, templates, parenting and the overload that takes a component.
 */
#include <gtest/gtest.h>

#include "platform/assets/instantiate.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/template_marker.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "tests/platform/assets/test_components.h"

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        kz::resetGlobals();
        // The crate mixes references to its own parts, "#lid" and "#crate", with ones to
        // "#outside", so a copy must tell the two kinds apart.
        auto scene = loader.loadText(R"({"objects": [
          {"id": "outside", "name": "Outside", "components": [{"type": "Target"}]},
          {"id": "crate", "name": "Crate", "tag": "Box", "layer": 4, "transform": {"position": [1, 0, 0]},
           "components": [{"type": "Everything", "fields": {"other": "#lid", "target": "#outside",
                           "points": ["#crate", "#outside"], "count": 5, "limits": {"steps": [3]}}},
                          {"type": "Target", "enabled": false}],
           "children": [{"id": "lid", "name": "Lid", "active": false, "transform": {"position": [0, 1, 0]}}]},
          {"id": "proto", "name": "Proto", "template": true, "components": [{"type": "Target"}]}
        ]})",
                                     "inst.json");
        // A fatal failure here keeps the test body from running, so the tests can use their
        // lookups unchecked.
        ASSERT_TRUE(scene.ok()) << scene.errors.front().format();
        world.step(0.02f);
    }

    kz::LogCapture log;
    kz::World world;
    kz::SceneLoader loader{world, "tests/fixtures/assets/templates"};
};

TEST_F(InstantiateTest, CopiesTheHierarchyWithFieldsAndRemapsInnerReferences) {
    kz::GameObject* crate = world.find("Crate");
    // The given pose replaces the crate's own position of (1, 0, 0).
    kz::GameObject* copy = kz::Instantiate(crate, kz::Vector3(0, 0, 5), kz::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, crate);
    EXPECT_EQ(copy->tag(), "Box");
    EXPECT_EQ(copy->layer, 4);
    EXPECT_EQ(copy->transform().position(), kz::Vector3(0, 0, 5));
    kz::Transform* lid = copy->transform().find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->gameObject().activeSelf());
    // The lid keeps its local (0, 1, 0) under the copy at (0, 0, 5), which makes (0, 1, 5) in the
    // world.
    EXPECT_EQ(lid->position(), kz::Vector3(0, 1, 5));

    auto* e = copy->getComponent<Everything>();
    EXPECT_EQ(e->count, 5);
    EXPECT_EQ(e->limits.steps, std::vector<int>{3});
    EXPECT_EQ(e->other.get(), &lid->gameObject()) << "inside the copy: points at the copy";
    EXPECT_EQ(e->target.get(), world.find("Outside")->getComponent<Target>()) << "outside: kept";
    ASSERT_EQ(e->points.size(), 2u);
    // The crate refers to itself here; references inside a list are remapped just like single
    // ones.
    EXPECT_EQ(e->points[0].get(), copy);
    EXPECT_FALSE(copy->getComponent<Target>()->enabled());
    // The original is untouched.
    EXPECT_EQ(crate->getComponent<Everything>()->other.get(), &crate->transform().find("Lid")->gameObject());
}

TEST_F(InstantiateTest, CopiesWakeOnTheNextStep) {
    kz::GameObject* copy = kz::Instantiate(world.find("Crate"));
    auto* e = copy->getComponent<Everything>();
    // Between the call and the next step the copy's fields can be read and set, but its components
    // do not yet count as active.
    EXPECT_FALSE(e->isActiveAndEnabled());
    world.step(0.02f);
    EXPECT_TRUE(e->isActiveAndEnabled());
}

TEST_F(InstantiateTest, TemplateCopiesComeOutActiveAndUnmarked) {
    kz::GameObject* proto = world.find("Proto");
    // A template rests inactive in the world. Its copy must not inherit that or the marker, and
    // the original must stay asleep after the step.
    ASSERT_FALSE(proto->activeSelf());
    kz::GameObject* copy = kz::Instantiate(proto);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->getComponent<kz::TemplateMarker>(), nullptr);
    world.step(0.02f);
    EXPECT_TRUE(copy->getComponent<Target>()->isActiveAndEnabled());
    EXPECT_FALSE(proto->getComponent<Target>()->isActiveAndEnabled());
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheCopysCounterpart) {
    auto* target = world.find("Crate")->getComponent<Everything>();
    // The whole object is copied, and the result is the component on the copy that matches the one
    // passed in.
    Everything* copy = kz::Instantiate(target, kz::Vector3::zero(), kz::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, target);
    EXPECT_EQ(copy->count, 5);
}

TEST_F(InstantiateTest, ParentedCopyKeepsItsWorldPose) {
    kz::GameObject* outside = world.find("Outside");
    outside->transform().setPosition(kz::Vector3(10, 0, 0));
    // The pose is in world space even with a parent: under a parent at x = 10 the copy still
    // stands at x = 1, so its local x has to be -9.
    kz::GameObject* copy = kz::Instantiate(world.find("Crate"), kz::Vector3(1, 2, 3),
                                           kz::Quaternion::identity(), &outside->transform());
    EXPECT_EQ(copy->transform().parent(), &outside->transform());
    EXPECT_EQ(copy->transform().position(), kz::Vector3(1, 2, 3));
}

TEST_F(InstantiateTest, NullOriginalGivesNull) {
    // The cast gives the null a type, so the overload for objects is chosen.
    EXPECT_EQ(kz::Instantiate(static_cast<const kz::GameObject*>(nullptr)), nullptr);
}

}  // namespace
