/*
 * Checks when trigger callbacks go out, who receives them and in what order. Recorders attached to
 * objects write lines such as "Gate.enter(Ball)" to a shared log, and take() hands over what has
 * gathered since the last call, so a test can compare one step at a time. Many tests make the ball
 * at x = -5, step once and only then move it inside, because colliders without a body that have
 * not moved count as static and are not reported against each other. Further tests change things
 * from inside a hook, or change layers, to pin what happens to pairs already found.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/physics_test.h"

namespace kz {
namespace {

using test::ContactRecorder;
using test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

class Triggers : public PhysicsTest {};

// A ball moved by gameplay (no rigid body) through a trigger box of half size 1
// at the origin; each row's first position is where the ball is made.
struct MoveCase {
    const char* name;
    std::vector<float> xs;        // the ball's x before each frame
    // Needs one entry for each x, because both lists are read with the same frame index.
    std::vector<Lines> expected;  // the callbacks of each frame
};

class TriggerMoves : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

// Half the gate plus the ball's radius is 1.5, so the two overlap while the ball's x lies between
// -1.5 and 1.5: -1.49 enters, 1.6 does not.
TEST_P(TriggerMoves, ReportEnterStayAndExitOncePerStep) {
    const MoveCase& c = GetParam();
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {c.xs[0], 0, 0}, 0.5f);
    record(ball);
    for (size_t i = 0; i < c.xs.size(); ++i) {
        // In the first frame this sets the position the ball already has, which does not count as
        // a move. The row that stays at 0 throughout depends on that.
        ball.transform().setPosition({c.xs[i], 0, 0});
        steps(1);
        EXPECT_EQ(take(), c.expected[i]) << c.name << ", frame " << i;
    }
}

const Lines kNone;
// The gate comes first in these pairs because it is recorded and made before the ball. The tests
// that compare with them have to keep that order.
const Lines kEnter{"Gate.enter(Ball)", "Ball.enter(Gate)"};
const Lines kStay{"Gate.stay(Ball)", "Ball.stay(Gate)"};
const Lines kExit{"Gate.exit(Ball)", "Ball.exit(Gate)"};

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerMoves,
    ::testing::Values(
        MoveCase{"walks through", {-5, -1, 0, 1, 5, 6}, {kNone, kEnter, kStay, kStay, kExit, kNone}},
        MoveCase{"in and straight out", {-5, 0, 5}, {kNone, kEnter, kExit}},
        MoveCase{"stops inside", {-5, 0, 0, 0}, {kNone, kEnter, kStay, kStay}},
        // Surfaces 0.1 apart: close, but no overlap.
        MoveCase{"passes close by", {-5, -1.6f, 1.6f}, {kNone, kNone, kNone}},
        MoveCase{"touches the face from outside", {-5, -1.49f, -5}, {kNone, kEnter, kExit}},
        // Never moved and no body: static, like the gate.
        MoveCase{"made inside and left there", {0, 0, 0}, {kNone, kNone, kNone}},
        MoveCase{"made inside, then nudged", {0, 0.01f, 0.02f}, {kNone, kEnter, kStay}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so "walks
        // through" becomes "walks_through".
        for (char& ch : name)
            if (ch == ' ' || ch == ',') ch = '_';
        return name;
    });

TEST_F(Triggers, BodyMadeInsideReportsEnterOnItsFirstStep) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {0, 0, 0}, 0.5f);
    // The body is what makes the difference: a ball without one, made in the same place, counts as
    // static and reports nothing.
    ball.gameObject().addComponent<Rigidbody>()->isKinematic = true;
    record(ball);
    steps(1);
    EXPECT_EQ(take(), kEnter);
}

TEST_F(Triggers, ExitOnDestroyReachesTheOtherSideWhileTheGoerIsStillAlive) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    // Two steps give the enter and one stay, and take() then clears both from the log.
    steps(2);
    take();
    // Does not act at once. The following step still reports the stay for both sides, and the exit
    // comes after it, when the object goes.
    Destroy(&ball.gameObject());
    steps(1);
    // The ball's own components are going and hear nothing.
    EXPECT_THAT(take(), ElementsAre("Gate.stay(Ball)", "Ball.stay(Gate)", "Gate.exit(Ball)"));
    // The pair is gone for good: neither a second exit nor a stay may follow.
    steps(2);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Triggers, DestroyingTheTriggerTellsWhatWasInside) {
    BoxCollider& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    record(gate);
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(1);
    take();
    // The same sequence with the roles exchanged: now the ball survives and is the one to hear the
    // exit.
    Destroy(&gate.gameObject());
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Gate.stay(Ball)", "Ball.stay(Gate)", "Ball.exit(Gate)"));
}

TEST_F(Triggers, HidingExitsAtOnceAndShowingEntersAtTheNextStep) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(1);
    take();
    ball.gameObject().setActive(false);
    // Read without a step in between, so the exit must go out from inside setActive. The ball's
    // own recorder is silent because its object is already inactive.
    EXPECT_THAT(take(), ElementsAre("Gate.exit(Ball)"));
    steps(2);
    EXPECT_THAT(take(), IsEmpty());
    // The ball has not moved while hidden, yet coming back counts as a fresh overlap and gives an
    // enter, not a stay.
    ball.gameObject().setActive(true);
    steps(1);
    EXPECT_EQ(take(), kEnter);
}

TEST_F(Triggers, DisablingTheColliderExitsBothSidesAndEnablingEntersAgain) {
    BoxCollider& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    record(gate);
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(1);
    take();
    // Only the collider is switched off here, unlike hiding the whole object, so the gate's
    // recorder can still be called.
    gate.setEnabled(false);
    // The gate's object is still active: both sides hear the exit.
    EXPECT_EQ(take(), kExit);
    steps(1);
    EXPECT_THAT(take(), IsEmpty());
    gate.setEnabled(true);
    steps(1);
    EXPECT_EQ(take(), kEnter);
}

TEST_F(Triggers, StaticCollidersNeverReportEachOther) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    record(box("Wall", {0.5f, 0, 0}, {1, 3, 3}));
    // A second trigger in the same place: a trigger against a solid and a trigger against a
    // trigger are both covered. With no bodies and no moves, all three are static.
    record(sphere("Zone", {0, 0, 0}, 1.0f, true));
    steps(3);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Triggers, CallbacksGoOutExitsFirstThenEntersThenStaysInRegistrationOrder) {
    // A and C span x -1..1, B 1.5..3.5 and Far 3.5..5.5.
    record(box("A", {0, 0, 0}, {2, 2, 2}, true));
    record(box("B", {2.5f, 0, 0}, {2, 2, 2}, true));
    record(box("C", {0, 0, 0}, {2, 2, 2}, true));
    record(box("Far", {4.5f, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    // The ball now spans x from 0.75 to 1.75, which reaches A and C, ending at 1, and B, starting
    // at 1.5. Far starts at 3.5 and is not touched.
    ball.transform().setPosition({1.25f, 0, 0});
    steps(1);
    EXPECT_THAT(take(), ElementsAre("A.enter(Ball)", "Ball.enter(A)", "B.enter(Ball)", "Ball.enter(B)",
                                    "C.enter(Ball)", "Ball.enter(C)"));
    // Out of A and C, into Far, still in B.
    ball.transform().setPosition({3.5f, 0, 0});
    // At 3.5 the ball spans 3 to 4. B was registered before C and Far, yet its stay comes last:
    // the kind of callback sorts first, and registration order decides within a kind.
    steps(1);
    EXPECT_THAT(take(), ElementsAre("A.exit(Ball)", "Ball.exit(A)", "C.exit(Ball)", "Ball.exit(C)",
                                    "Far.enter(Ball)", "Ball.enter(Far)", "B.stay(Ball)", "Ball.stay(B)"));
}

TEST_F(Triggers, AHookThatDisablesAnotherTriggerStopsItsPendingEnter) {
    ContactRecorder& a = record(box("A", {0, 0, 0}, {2, 2, 2}, true));
    BoxCollider& b = box("B", {0, 0, 0}, {2, 2, 2}, true);
    record(b);
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    a.on = [&](const std::string& hook, Collider&) {
        // Runs while B's enter with the ball is already due in the same step. A was registered
        // first, so its hook comes in time to cancel that enter.
        if (hook == "enter") b.setEnabled(false);
    };
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(1);
    // B never entered, so it has no exit either.
    EXPECT_THAT(take(), ElementsAre("A.enter(Ball)", "Ball.enter(A)"));
    steps(1);
    EXPECT_THAT(take(), ElementsAre("A.stay(Ball)", "Ball.stay(A)"));
}

TEST_F(Triggers, ALastingOverlapEndedByAnotherTriggersEnterStillExits) {
    BoxCollider& a = box("A", {0, 0, 0}, {2, 2, 2}, true);
    record(a);
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(3);  // The overlap with A is past its first stay
    take();
    // The ball has moved earlier and so is no longer static, which lets a trigger made around it
    // enter without another move. C is newer than the ball, so the ball's line comes first in
    // their pair.
    ContactRecorder& c = record(box("C", {0, 0, 0}, {2, 2, 2}, true));
    c.on = [&](const std::string& hook, Collider&) {
        // Enters go out before stays, so A is switched off while its stay for this step is still
        // waiting.
        if (hook == "enter") a.setEnabled(false);
    };
    steps(1);
    // A's exit goes out at once, inside C's enter; A's stay of this step is dropped.
    EXPECT_THAT(take(), ElementsAre("Ball.enter(C)", "C.enter(Ball)", "A.exit(Ball)", "Ball.exit(A)"));
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Ball.stay(C)", "C.stay(Ball)"));
}

TEST_F(Triggers, DisabledBehavioursHearNoTriggerOrCollisionHooks) {
    std::vector<std::string> muted;
    // Attaches a disabled recorder that writes to a list of its own. A hook that wrongly reaches
    // it shows up in muted instead of mixing with the expected lines.
    auto mutedOn = [&](GameObject& go) {
        auto* r = go.addComponent<ContactRecorder>();
        r->lines = &muted;
        r->setEnabled(false);
    };
    BoxCollider& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    record(gate);
    mutedOn(gate.gameObject());
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    mutedOn(ball.gameObject());
    ContactRecorder& ground = record(box("Ground", {20, -0.5f, 0}, {10, 1, 10}));
    mutedOn(ground.gameObject());
    // Starts 0.5 above the ground and far from the gate at x = 20, so the collision test and the
    // trigger test do not disturb each other.
    SphereCollider& drop = sphere("Drop", {20, 1, 0}, 0.5f);
    drop.gameObject().addComponent<Rigidbody>();
    mutedOn(drop.gameObject());
    // One step outside, then enter, stay and exit. The ball has just the muted recorder, so the
    // expected list holds the gate's lines alone.
    for (float x : {-5.0f, 0.0f, 0.0f, 5.0f}) {
        ball.transform().setPosition({x, 0, 0});
        steps(1);
    }
    steps(60);  // The drop lands
    EXPECT_THAT(take(), ElementsAre("Gate.enter(Ball)", "Gate.stay(Ball)", "Gate.exit(Ball)",
                                    "Ground.collide(Drop)"));
    EXPECT_THAT(muted, IsEmpty());
}

TEST_F(Triggers, ABehaviourDisabledByAnEarlierOneOfTheSameCallbackHearsNothing) {
    BoxCollider& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    ContactRecorder& first = record(gate);
    // Both recorders sit on one object and would write identical lines, so a single
    // "Gate.enter(Ball)" proves that the second was passed over.
    ContactRecorder& second = record(gate);
    first.on = [&](const std::string& hook, Collider&) {
        // Switches the second recorder off between the two calls of one callback, so the enabled
        // state has to be looked at right before each call and not once for the whole object.
        if (hook == "enter") second.setEnabled(false);
    };
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_THAT(take(), ElementsAre("Gate.enter(Ball)", "Gate.stay(Ball)"));
}

TEST_F(Triggers, AHookThatHidesItsObjectLetsTheOtherSideEnterBeforeItsExit) {
    ContactRecorder& gate = record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    gate.on = [&](const std::string& hook, Collider&) {
        // The pair's enter is already under way when the gate disappears. The ball still gets its
        // enter, and its exit waits until after it, so the two stay matched. The gate, now
        // inactive, hears no exit.
        if (hook == "enter") gate.gameObject().setActive(false);
    };
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Gate.enter(Ball)", "Ball.enter(Gate)", "Ball.exit(Gate)"));
}

TEST_F(Triggers, ATriggerOnAChildOfARigidBodyAlsoTellsTheBodysObject) {
    GameObject& body = object("Body", {-5, 0, 0});
    body.addComponent<Rigidbody>()->isKinematic = true;
    // The body's object has no collider, so its line can come only through the sensor below it.
    // The crate is told once, with the sensor as the other side.
    record(body);
    record(sphere("Sensor", {-5, 0, 0}, 0.5f, true, &body.transform()));
    record(box("Crate", {0, 0, 0}, {1, 1, 1}));
    steps(1);
    body.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_THAT(take(), ElementsAre("Sensor.enter(Crate)", "Body.enter(Crate)", "Crate.enter(Sensor)"));
}

TEST_F(Triggers, APartOfTheSameBodyIsNotReported) {
    GameObject& body = object("Body", {0, 0, 0});
    body.addComponent<Rigidbody>()->useGravity = false;
    record(*body.addComponent<BoxCollider>());
    // Overlaps the box on the parent completely, but both colliders belong to one body and so do
    // not form a pair.
    record(sphere("Sensor", {0, 0, 0}, 0.5f, true, &body.transform()));
    steps(3);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Triggers, AFallingBodyPassesThroughATrigger) {
    record(box("Zone", {0, 0, 0}, {4, 1, 4}, true));
    SphereCollider& ball = sphere("Ball", {0, 2, 0}, 0.25f);
    ball.gameObject().addComponent<Rigidbody>();
    record(ball);
    // In one second the ball falls about 5 units, from y = 2 to about -3, well past the zone's
    // lower face at -0.5.
    steps(50);
    const Lines got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "Zone.enter(Ball)");
    EXPECT_EQ(got.back(), "Ball.exit(Zone)");
    // The number of stays is left open, but a single enter and exit show that the contact did not
    // flicker on the way through.
    EXPECT_EQ(std::count(got.begin(), got.end(), "Zone.enter(Ball)"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "Zone.exit(Ball)"), 1);
}

TEST_F(Triggers, ATurnedTriggerSweepsOverAStillBody) {
    // A rope-like bar turned a little each step by gameplay, about the x axis.
    BoxCollider& rope = box("Rope", {0, 0, 0}, {0.2f, 4, 0.2f}, true);
    record(rope);
    SphereCollider& ball = sphere("Ball", {0, 0, 1.5f}, 0.2f);
    ball.gameObject().addComponent<Rigidbody>()->isKinematic = true;
    record(ball);
    int entered = 0;
    // Stops at the first enter, so the angle read afterwards is the one at which the bar reached
    // the ball. The limit of 60 steps allows half a turn.
    for (int i = 0; i < 60 && entered == 0; ++i) {
        rope.transform().Rotate(Vector3::right(), 3.0f);
        steps(1);
        for (const auto& line : take()) entered += line == "Rope.enter(Ball)";
    }
    EXPECT_EQ(entered, 1);
    // The bar's half thickness of 0.1 and the ball's radius of 0.2 make them touch 0.3 off the
    // bar's centre line. At a distance of 1.5 that is about 11.5 degrees before the bar lies
    // level, inside the tolerance of 15.
    EXPECT_NEAR(rope.transform().eulerAngles().x, 90.0f, 15.0f);
}

TEST_F(Triggers, AColliderTurnedIntoATriggerStartsReportingAtTheNextStep) {
    BoxCollider& gate = box("Gate", {0, 0, 0}, {2, 2, 2});
    record(gate);
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_THAT(take(), IsEmpty());
    // The ball has been inside the solid gate for two steps and does not move again, so the change
    // of the flag alone has to produce the enter, and changing it back the exit.
    gate.isTrigger = true;
    steps(1);
    EXPECT_EQ(take(), kEnter);
    gate.isTrigger = false;
    steps(1);
    EXPECT_EQ(take(), kExit);
}

TEST_F(Triggers, ClearingTheWorldCallsNoHooksOfWhatGoes) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true));
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    record(ball);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(1);
    take();
    // The overlap is live at this point, so a clear that went through the usual exit path would
    // leave lines in the log.
    world.clear();
    EXPECT_THAT(take(), IsEmpty());
    // A step over the emptied world must not come upon the old pair again.
    steps(1);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Triggers, IgnoredLayersDoNotTrigger) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true)).gameObject().layer = 8;
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    ball.gameObject().layer = 9;
    record(ball);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, since the setting holds for the pair and not for a direction.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_THAT(take(), IsEmpty());
    // The ball is already inside and at rest, so meeting the layer again has to be enough for the
    // enter.
    Physics::IgnoreLayerCollision(8, 9, false);
    steps(1);
    EXPECT_EQ(take(), kEnter);
}

// Physics hooks go by the class's hook bits: an override inherited from a base
// counts, a behaviour without it and a component that is no behaviour are passed over.
class EnterCounter : public Behaviour {
public:
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};
// Declares nothing itself, so its hook can be found only through the base class.
class InheritsTheEnter : public EnterCounter {};
class UpdatesOnly : public Behaviour {
public:
    void update() override {}
};

// Checked while compiling, so a wrong set of hook bits breaks the build before any test runs.
static_assert(hooksOf<InheritsTheEnter>() == Behaviour::kHookTriggerEnter);
static_assert(hooksOf<UpdatesOnly>() == Behaviour::kHookUpdate);
// Lists the recorder's full set of hooks; giving it another one means adding the bit here.
static_assert(hooksOf<ContactRecorder>() ==
              (Behaviour::kHookTriggerEnter | Behaviour::kHookTriggerStay | Behaviour::kHookTriggerExit |
               Behaviour::kHookCollisionEnter | Behaviour::kHookControllerColliderHit));
static_assert(hooksOf<SphereCollider>() == 0);

TEST_F(Triggers, HooksReachOverridesInheritedFromABase) {
    GameObject& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true).gameObject();
    gate.addComponent<UpdatesOnly>();
    // A second trigger on the same object, overlapping the ball too, which is why two enters are
    // expected. The collider and UpdatesOnly come before the counter among the components and must
    // be passed over.
    gate.addComponent<SphereCollider>()->isTrigger = true;
    auto* counter = gate.addComponent<InheritsTheEnter>();
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    // The second step brings stays, which the counter does not count.
    steps(2);
    EXPECT_EQ(counter->enters, 2) << "one enter from each of the gate's triggers";
}

// A crowd layer that meets only the gate's layer: its moves skip the search of
// moving objects while no gate moves, and must not miss a gate that starts to.
TEST_F(Triggers, ALayerMeetingOnlyStillOnesStillMeetsThemWhenTheyMove) {
    constexpr int kCrowd = 9, kGates = 8;
    // Also turns off crowd against crowd, so the gate's layer is the single one left for the ball
    // and the other sphere.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kGates) Physics::IgnoreLayerCollision(kCrowd, layer);
    BoxCollider& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    gate.gameObject().layer = kGates;
    record(gate);
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    ball.gameObject().layer = kCrowd;
    // At z = 3 its near side is at 2.5, clear of the gate's reach of 1 even when the gate later
    // moves to x = -5.
    SphereCollider& other = sphere("Other", {-5, 0, 3}, 0.5f);
    other.gameObject().layer = kCrowd;
    steps(1);
    ball.transform().setPosition({0, 0, 0});
    other.transform().setPosition({-5, 0, 0});  // onto the ball's old place: crowds do not meet
    steps(1);
    EXPECT_EQ(take(), Lines{"Gate.enter(Ball)"}) << "a still gate";
    gate.transform().setPosition({-5, 0, 0});  // the gate moves from the ball onto the other one
    steps(1);
    // Both changes come from the gate's own move: the ball it left and the sphere it reached stood
    // still. The exit is sent before the enter.
    EXPECT_EQ(take(), (Lines{"Gate.exit(Ball)", "Gate.enter(Other)"}));
    ball.transform().setPosition({-5, 0, 0.5f});  // the ball comes to the moving gate
    // The other sphere has been inside since the last step, so it gets a stay, after the ball's
    // enter.
    steps(1);
    EXPECT_EQ(take(), (Lines{"Gate.enter(Ball)", "Gate.stay(Other)"}));
}

// However the layers come to be ignored or met again (the matrix before or after
// the objects are made, an object's layer changed), the pairs follow at once.
struct LayerCase {
    const char* name;
    // Receives the ball so that a row can change its layer; rows that change the matrix ignore the
    // argument.
    std::function<void(GameObject& ball)> change;  // before the frame
    Lines expected;
};

// One parameter is a whole sequence of rows, played in the same world, so each row starts from the
// layers and overlaps the one before has left.
class LayerChanges : public PhysicsTest, public ::testing::WithParamInterface<std::vector<LayerCase>> {};

TEST_P(LayerChanges, PairsFollowTheMatrixAndTheObjectsLayers) {
    record(box("Gate", {0, 0, 0}, {2, 2, 2}, true)).gameObject().layer = 8;
    SphereCollider& ball = sphere("Ball", {-5, 0, 0}, 0.5f);
    ball.gameObject().layer = 9;
    record(ball);
    steps(1);
    // The last move in the test. From here on, enters and exits can come only from changes of
    // layers.
    ball.transform().setPosition({0, 0, 0});
    for (const LayerCase& c : GetParam()) {
        // Comes before the step, so a pair ignored in the first row is cut off before its enter is
        // ever reported.
        c.change(ball.gameObject());
        steps(1);
        EXPECT_EQ(take(), c.expected) << c.name;
    }
}

const auto kIgnore89 = [](GameObject&) { Physics::IgnoreLayerCollision(8, 9); };
const auto kMeet89 = [](GameObject&) { Physics::IgnoreLayerCollision(8, 9, false); };
const auto kNothing = [](GameObject&) {};
auto toLayer(int layer) {
    // Captures the number by value because the returned function is called long after toLayer has
    // ended.
    return [layer](GameObject& ball) { ball.layer = layer; };
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerChanges,
    ::testing::Values(
        std::vector<LayerCase>{{"ignored before meeting", kIgnore89, kNone},
                               {"still ignored", kNothing, kNone},
                               {"met again", kMeet89, kEnter}},
        std::vector<LayerCase>{{"meet", kNothing, kEnter},
                               {"ignored while overlapping", kIgnore89, kExit},
                               {"met again", kMeet89, kEnter}},
        std::vector<LayerCase>{{"ignored", kIgnore89, kNone},
                               {"the ball to a layer that meets", toLayer(10), kEnter},
                               {"back to the ignored one", toLayer(9), kExit},
                               {"to the highest layer", toLayer(31), kEnter}},
        std::vector<LayerCase>{{"meet", kNothing, kEnter},
                               {"the gate's layer ignores the ball's new one",
                                [](GameObject& ball) {
                                    // Layers 8 and 9 still meet; the overlap ends because the ball
                                    // moves on to a layer the gate has just been told to ignore.
                                    Physics::IgnoreLayerCollision(8, 10);
                                    ball.layer = 10;
                                },
                                kExit}}));

}  // namespace
}  // namespace kz
