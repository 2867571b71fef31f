/*
 * Plays short simulation scripts that aim, walk and check distances against a small first-person
 * rig, then reads back where the view ended up. Aiming drags a finger over a look zone, which
 * fills the PlayerInput record. ViewTurner turns that record into yaw, pitch and steps on its next
 * update, and the tests compare the resulting transform with the target. The rig is built in
 * SetUp, so a test first sets its gain and places its targets, then runs the script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/ui/touch_look_zone.h"
#include "tests/platform/ui/ui_fixture.h"

// A first-person view in miniature: its record's look turns it (`gain` degrees per look unit, the pitch
// clamped to 80 degrees) and its move walks it along where it faces at 4 units a second.
class ViewTurner : public kz::Behaviour {
public:
    // Not owned, and read without a null check, so it has to be set before the first frame runs;
    // SetUp does so ahead of its step.
    kz::PlayerInput* record = nullptr;
    float gain = 1.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;  // Euler x: positive looks down

    // Look is added as it stands, without the frame time: with a gain of 3, a look.x of 2 turns
    // the view 6 degrees in that frame. Only the walk is scaled by deltaTime.
    void update() override {
        yaw += record->look.x * gain;
        pitch = kz::Mathf::Clamp(pitch + record->look.y * gain, -80.0f, 80.0f);
        transform().setRotation(kz::Quaternion::Euler(pitch, yaw, 0.0f));
        // Built from yaw alone, so looking up or down neither slows the walk nor changes the eye's
        // height.
        const kz::Vector3 ahead = kz::Quaternion::Euler(0.0f, yaw, 0.0f) * kz::Vector3::forward();
        transform().setPosition(transform().position() + ahead * (record->move.y * 4.0f * kz::Time::deltaTime()));
    }
};
KZ_FIELDS(ViewTurner, gain, yaw, pitch)

namespace kz {
namespace {

class SimAimVerbs : public test::UiTest {
protected:
    ViewTurner* view = nullptr;

    void SetUp() override {
        GameObject& eye = world().createObject("Eye");
        eye.transform().setPosition({0, 1.6f, 0});
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        auto* record = eye.addComponent<PlayerInput>();
        view = eye.addComponent<ViewTurner>();
        view->record = record;
        GameObject& ui = canvas("UI");
        rect(ui, "Look", {0, 0}, {1280, 720}).addComponent<TouchLookZone>()->target = record;
        step();
    }

    GameObject& target(std::string name, Vector3 at, std::string tag = "Untagged") {
        GameObject& go = world().createObject(std::move(name));
        go.transform().setPosition(at);
        go.setTag(tag);
        // offBy() adds this same offset to find the middle of the box, so the two must change
        // together.
        go.addComponent<BoxCollider>()->center = {0, 1, 0};
        step();
        return go;
    }

    // Degrees between where the eye looks and the middle of the object's box.
    float offBy(const GameObject& go) {
        const Transform& eye = world().find("Eye")->transform();
        const Vector3 to = (go.transform().position() + Vector3{0, 1, 0} - eye.position()).normalized();
        return Vector3::Angle(eye.forward(), to);
    }

    // Returns the failure text, empty when the script passed. A script that does not parse fails
    // the test here but is still played, since EXPECT_TRUE does not return.
    std::string run(const std::string& text) {
        const SimScript script = SimScript::parse(text, "t.sim");
        EXPECT_TRUE(script.ok()) << script.formatErrors();
        LogCapture log;
        std::string failure;
        int expectations = 0;
        playScript(sim(), script, log, failure, expectations);
        return failure;
    }
};

// However strongly (or inverted) the view follows the finger, aiming learns it and ends on target.
class SimAimGains : public SimAimVerbs, public testing::WithParamInterface<float> {};

TEST_P(SimAimGains, AimTurnsTheViewOntoTheObjectThroughTheLookArea) {
    view->gain = GetParam();
    const GameObject& crate = target("Crate", {-6, 3, 4});
    EXPECT_EQ(run("aim \"Crate\"\n"), "");
    EXPECT_LT(offBy(crate), 2.0f);
    EXPECT_FALSE(world().find("UI/Look")->getComponent<TouchLookZone>()->isPressed());
}
// At 0.2 one look unit turns the view a fifth of a degree, at 3.0 three degrees, and -1.0 turns it
// the other way.
INSTANTIATE_TEST_SUITE_P(Gains, SimAimGains, testing::Values(0.2f, 1.0f, 3.0f, -1.0f));

TEST_F(SimAimVerbs, AimNearestSkipsWhatHasNoColliderLeftAndIgnoresAnEmptyTag) {
    GameObject& fallen = target("Fallen", {1, 0, 2}, "bot");
    // Fallen is the nearest at about 2.2 units across, against 7.1 for Standing and 28.3 for Far,
    // so its disabled collider is what makes the aim pass it over.
    fallen.getComponent<BoxCollider>()->setEnabled(false);
    const GameObject& standing = target("Standing", {5, 0, -5}, "bot");
    target("Far", {-20, 0, 20}, "bot");
    EXPECT_EQ(run("aim nearest \"bot\"\n"), "");
    EXPECT_LT(offBy(standing), 2.0f);
    const float yaw = view->yaw;
    EXPECT_EQ(run("aim nearest \"nobody\"\n"), "");
    EXPECT_EQ(view->yaw, yaw);
}

TEST_F(SimAimVerbs, NearHoldsWithinTheDistanceOfTheCamera) {
    target("Zombie", {3, 0, 4}, "bot");  // 5 across, 1.6 below the eye
    EXPECT_EQ(run("expect near \"bot\" 5.5 true\nexpect near \"bot\" 4 false\nexpect near \"nobody\" 100 false\n"),
              "");
    // The distance runs to the object's position: 5 across and 1.6 down give 5.25, shown as 5.2.
    // To the middle of its box, 0.6 below the eye, it would be about 5.0.
    EXPECT_NE(run("expect near \"bot\" 4 true\n").find("\"Zombie\", 5.2 away"), std::string::npos);
}

TEST_F(SimAimVerbs, WalkToSteersUntilWithinTheDistanceOrSaysHowFarItGot) {
    view->gain = -0.5f;  // an inverted look, slower than the first guess
    target("Fire", {8, 0, 6});
    EXPECT_EQ(run("walk to \"Fire\" 1.5\n"), "");
    const Vector3 at = world().find("Eye")->transform().position();
    // Measured over the ground, from x and z, with 0.1 of slack on the 1.5 asked for.
    EXPECT_LT(Vector2::Distance({at.x, at.z}, {8, 6}), 1.6f);
    EXPECT_EQ(world().find("Eye")->getComponent<PlayerInput>()->move, Vector2::zero());

    target("Table", {-30, 0, 0});
    // A full push covers 2 units in half a second, and the table is more than 30 away, so the time
    // limit must end this walk.
    EXPECT_NE(run("walk to \"Table\" 1 0.5\n").find("after 0.5 s of walking"), std::string::npos);
}

TEST_F(SimAimVerbs, MissingTargetsAndViewsAreNamed) {
    EXPECT_NE(run("aim \"Nowhere\"\n").find("no object at \"Nowhere\""), std::string::npos);
    target("Hidden", {0, 0, 5}).setActive(false);
    EXPECT_NE(run("walk to \"Hidden\" 1\n").find("\"Hidden\" is not active"), std::string::npos);
    world().find("UI/Look")->setActive(false);
    target("Crate", {0, 0, 5});
    EXPECT_NE(run("aim \"Crate\"\n").find("no look area"), std::string::npos);
}

}  // namespace
}  // namespace kz
