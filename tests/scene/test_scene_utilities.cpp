/*
 * Runs small scene components through simulated frames and checks what they leave in the world.
 * All but the Trevik teleport test start from the same fixture, some adding objects of their own.
 * The trigger tests move a collider into a volume and out again, the start tests let time pass,
 * and the billboard and waypoint tests place things relative to the camera. References are set
 * before the step in which a component first uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/billboard.h"
#include "scene/false_obj.h"
#include "scene/inside_obj_false_start.h"
#include "scene/otcr_player.h"
#include "scene/teleport_player.h"
#include "scene/waypoint.h"

namespace {

// Each call loads a new world, so objects moved or destroyed by one test do not affect the next.
kz::SimWorld utilities() {
    return kz::SimWorld::load("tests/scene/fixtures/utilities.json", 1);
}

// The player's colliders walk into the volumes of the fixture.
class SceneTriggers : public ::testing::Test {
protected:
    void SetUp() override { w.step(); }
    // Sets the position in one jump, then runs three frames so that the volumes notice the entry
    // or exit before anything is checked.
    void moveTo(const char* who, kz::Vector3 at) {
        w.find(who)->transform().setPosition(at);
        w.step(3);
    }
    // Gives one digit per name in the order asked: with D hidden and E shown, {"D", "E"} gives
    // "01".
    std::string shown(std::initializer_list<const char*> names) const {
        std::string out;
        for (const char* n : names) out += w.active(n) ? '1' : '0';
        return out;
    }
    kz::SimWorld w = utilities();
};

TEST_F(SceneTriggers, EachVolumeAnswersItsOwnColliderOnEntryAndExit) {
    struct Case {
        const char* who;
        float x;
        const char* watched;
        const char* inside;  // the watched objects' shown flags while inside, then after leaving
        const char* after;
    };
    const Case cases[] = {
        {"Body", 0, "Hint", "0", "0"},  // the hint is the body's feet's, not the body's
        {"Feet", 0, "Hint", "1", "0"},  {"Feet", 10, "Sign", "0", "0"},  // the sign is the body's
        {"Body", 10, "Sign", "1", "0"}, {"Feet", 20, "Lamp", "1", "0"},
        {"Body", 30, "A", "1", "1"},  // opened for good; the empty entry is skipped
        {"Body", 40, "C", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " at " + std::to_string(c.x));
        moveTo(c.who, {c.x, 0.0f, 0.0f});
        EXPECT_EQ(shown({c.watched}), c.inside);
        // Far from the volumes, which the cases place at x = 0 to 40, so each case starts from
        // outside.
        moveTo(c.who, {-50.0f, 0.0f, 0.0f});
        EXPECT_EQ(shown({c.watched}), c.after);
    }
    EXPECT_TRUE(w.active("B"));
}

TEST_F(SceneTriggers, TheOneShotOpeningFiresOnceOnly) {
    moveTo("Body", {50, 0, 0});
    EXPECT_EQ(shown({"D", "E"}), "01") << "the body is not its collider";
    moveTo("Body", {-50, 0, 0});
    moveTo("Feet", {50, 0, 0});
    EXPECT_EQ(shown({"D", "E"}), "10");
    moveTo("Feet", {-50, 0, 0});
    // Puts both objects back to their state before the opening. A second firing would turn "01"
    // into "10" again and be seen.
    w.find("E")->setActive(true);
    w.find("D")->setActive(false);
    moveTo("Feet", {50, 0, 0});
    EXPECT_EQ(shown({"D", "E"}), "01") << "a second entry changes nothing";
    EXPECT_TRUE(w.find("OnceZone")->getComponent<otcrPlayer>()->ACTIVE);
}

TEST_F(SceneTriggers, TheBushRustlesForTheFeetAndThePitPutsAFallerBack) {
    const auto* rustle = w.find("Rustle")->getComponent<kz::AudioSource>();
    // Compared with a starting count, so a sound played before the test moves anything does not
    // matter.
    const int before = rustle->playCount();
    moveTo("Body", {60, 0, 0});
    EXPECT_EQ(rustle->playCount(), before);
    moveTo("Feet", {60, 0, 0});
    EXPECT_EQ(rustle->playCount(), before + 1);

    moveTo("Feet", {70, 0, 0});
    // The z of 5 shows that the pit moved the feet, since moveTo in these tests uses z = 0.
    EXPECT_EQ(w.find("Feet")->transform().localPosition(), (kz::Vector3{-50, 0, 5}));
}

TEST(SceneStart, TheTeleportPlacesThePlayerAtTheMarkerAndTimersHideTheirObjects) {
    kz::SimWorld w = utilities();
    kz::GameObject& marker = w.world().createObject("Marker");
    marker.transform().setPosition({3, 1, 4});
    marker.transform().setRotation(kz::Quaternion::Euler(0, 90, 0));
    auto* teleport = w.world().createObject("Start").addComponent<teleportPlayer>();
    teleport->player = w.find("Body");
    teleport->pointTransform = &marker;
    kz::GameObject& props = w.world().createObject("Props");
    auto* early = w.world().createObject("Early").addComponent<InsideObjFalseStart>();
    // The second entry is empty on purpose: it must be skipped when the timer runs out.
    early->objects = {&props, {}};
    kz::GameObject& late = w.world().createObject("Late");
    late.addComponent<FalseObj>();

    w.step();
    EXPECT_EQ(w.find("Body")->transform().position(), (kz::Vector3{3, 1, 4}));
    EXPECT_NEAR(w.find("Body")->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The waits add up. The props are still shown after 1.4 seconds and hidden after 1.6; the late
    // object is still shown at 1.6 and hidden by 6.1.
    w.advance(1.4);
    EXPECT_TRUE(props.activeSelf());
    w.advance(0.2);
    EXPECT_FALSE(props.activeSelf());
    EXPECT_TRUE(late.activeSelf());
    w.advance(4.5);
    EXPECT_FALSE(late.activeSelf());
}

TEST(SceneStart, TheTeleportTurnsAStartedTrevikPlayerForGood) {
    // The player keeps its own yaw and turns its body to it every frame, so a
    // rotation set on the transform alone would be undone on the next frame.
    kz::SimWorld w = kz::SimWorld::load("tests/scene/fixtures/trevik_teleport.json", 1);
    // Runs well past the first frame, so a rotation that the player undid afterwards would fail.
    w.advance(0.5);
    const kz::Transform& body = w.find("Player")->transform();
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body.position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(body.eulerAngles().y, 90.0f, 1e-2f);
}

TEST(BillboardTest, FacesTheCameraAndEveryLockedAxisKeepsItsStartingAngle) {
    kz::SimWorld w = utilities();
    kz::GameObject& sprite = w.world().createObject("Sprite");
    sprite.transform().setPosition({0, 0, 10});
    // Three different angles, so that axes mixed up with each other would show in the checks
    // below.
    sprite.transform().setRotation(kz::Quaternion::Euler(10, 20, 30));
    auto* board = sprite.addComponent<Billboard>();
    w.find("Main Camera")->transform().setPosition({10, 5, 10});
    w.step();
    const kz::Vector3 toCamera = (kz::Vector3{10, 5, 10} - sprite.transform().position()).normalized();
    // A dot product of 0.999 allows about 2.6 degrees between the two directions.
    EXPECT_GT(kz::Vector3::Dot(sprite.transform().forward(), toCamera), 0.999f);

    // The sprite has already turned to the camera, so getting 10, 20 and 30 back shows that a lock
    // restores the starting angle and does not freeze the current one.
    board->lockX = board->lockY = board->lockZ = true;
    w.step();
    const kz::Vector3 kept = sprite.transform().eulerAngles();
    EXPECT_NEAR(kept.x, 10.0f, 1e-2f);
    EXPECT_NEAR(kept.y, 20.0f, 1e-2f);
    EXPECT_NEAR(kept.z, 30.0f, 1e-2f);
}

// A marker on a canvas: an icon with a canvas group, a distance label below it and a dot over it.
class WaypointTest : public ::testing::Test {
protected:
    WaypointTest() {
        kz::GameObject& canvas = w.world().createObject("Canvas");
        canvas.addComponent<kz::Canvas>();
        marker = &w.world().createObject("Marker", &canvas.transform());
        marker->addComponent<kz::RectTransform>();
        icon = marker->addComponent<kz::Image>();
        group = marker->addComponent<kz::CanvasGroup>();
        kz::GameObject& labelObject = w.world().createObject("Distance", &marker->transform());
        labelObject.addComponent<kz::RectTransform>();
        label = labelObject.addComponent<kz::Text>();
        kz::GameObject& dotObject = w.world().createObject("Dot", &marker->transform());
        dotObject.addComponent<kz::RectTransform>();
        dot = dotObject.addComponent<kz::Image>();
        goal = &w.world().createObject("Goal");
        // The label and the dot are not assigned to the waypoint; being children of the marker is
        // their link to it.
        waypoint = marker->addComponent<Waypoint>();
        // The camera's object also stands in for the player, so distance and view are measured
        // from the same place.
        waypoint->player = w.find("Main Camera");
        waypoint->cam = w.find("Main Camera")->getComponent<kz::Camera>();
        waypoint->target = goal;
    }
    void targetAt(kz::Vector3 at) {
        goal->transform().setPosition(at);
        w.step();
    }

    kz::SimWorld w = utilities();
    kz::GameObject* marker = nullptr;
    kz::Image* icon = nullptr;
    kz::CanvasGroup* group = nullptr;
    kz::Text* label = nullptr;
    kz::Image* dot = nullptr;
    kz::GameObject* goal = nullptr;
    Waypoint* waypoint = nullptr;
};

TEST_F(WaypointTest, ShowsTheDistanceWithinReachAndHidesItsIconBehindTheCamera) {
    targetAt({0, 0, 130});
    EXPECT_EQ(label->text, "130.0M");
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "exactly at the reach is visible";
    EXPECT_TRUE(icon->enabled());
    targetAt({0, 0, 130.5f});
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Behind the camera at a distance of 5, from 3 to the side and 4 back, so the label is still
    // updated while hidden.
    targetAt({3, 0, -4});
    EXPECT_EQ(label->text, "5.0M");
    EXPECT_FALSE(icon->enabled());
    EXPECT_FALSE(label->enabled());
    EXPECT_FALSE(dot->enabled()) << "the marker's other drawings go with its icon";
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the reach rule holds behind the camera too";
    targetAt({0, 0, 20});
    EXPECT_TRUE(icon->enabled());
    EXPECT_TRUE(dot->enabled());
}

TEST_F(WaypointTest, GoesWhenThePlayerIsCloseEnough) {
    waypoint->closeEnoughDist = 2.0f;
    targetAt({0, 0, 1.5f});
    // One more frame after the one that finds 1.5 below the limit of 2, so that the marker's
    // removal is complete.
    w.step();
    EXPECT_EQ(w.find("Canvas/Marker"), nullptr);
}

TEST_F(WaypointTest, WithDestrItGoesWithItsTargetAndWithoutItStays) {
    // False must come first: the marker survives that pass and is needed for the second, which
    // removes it.
    for (bool destr : {false, true}) {
        SCOPED_TRACE(destr);
        kz::GameObject& other = w.world().createObject("Other");
        waypoint->target = &other;
        waypoint->destr = destr;
        // Lets the waypoint see the target alive for a frame before it is destroyed.
        w.step();
        w.world().destroyImmediate(other);
        w.step(2);
        EXPECT_EQ(w.find("Canvas/Marker") != nullptr, !destr);
    }
}

}  // namespace
