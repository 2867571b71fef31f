/*
 * Checks the transform hierarchy: how local position, rotation and scale combine through parents
 * into a world pose, and how world setters, reparenting, looking, turning and moving write back to
 * local values. The fixture builds objects from local values, and the tests compare results with
 * hand-worked numbers, with a second route to the same point, or with a round trip. Axes are x
 * right, y up and z forward, with angles in degrees. The last test covers the version counter,
 * which must rise when an object or one of its ancestors moves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"
#include "tests/platform/core/math_test_helpers.h"

namespace kz {
namespace {

using test::kTolerance;
using test::RotationNear;
using test::VecNear;

class TransformTest : public test::WorldTest {
protected:
    // The values are set after the object has its parent, so they are local to that parent. The
    // reference is good only while the object lives; tests that call world.clear() in a loop make
    // their transforms anew.
    Transform& make(const char* name, Transform* parent = nullptr, Vector3 position = {}, Vector3 euler = {},
                    Vector3 scale = Vector3::one()) {
        Transform& t = world.createObject(name, parent).transform();
        t.setLocalPosition(position);
        t.setLocalEulerAngles(euler);
        t.setLocalScale(scale);
        return t;
    }
};

// A child's local position is scaled, then turned, then moved by the parent. In the first row {1,
// 0, 0} doubles to {2, 0, 0}, a yaw of 90 makes it {0, 0, -2}, and adding {1, 2, 3} gives {1, 2,
// 1}. The child's own turn and scale must not affect where it is.
TEST_F(TransformTest, ChildWorldPoseComposesItsParents) {
    struct Case {
        Vector3 parentPosition, parentEuler, parentScale, childLocal, childWorld;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {1, 2, 1}},   // yaw turns right to back
        {{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},  // pitch turns forward to down
        {{0, 0, 5}, {0, 0, 90}, {1, 1, 1}, {2, 0, 0}, {0, 2, 5}},   // roll turns right to up
        {{0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {1, 1, 1}, {1, 2, 3}},
        {{-4, 0, 0}, {0, 180, 0}, {1, 1, 0.5f}, {0, 0, 2}, {-4, 0, -1}},
    };
    for (const Case& c : cases) {
        world.clear();
        Transform& parent = make("P", nullptr, c.parentPosition, c.parentEuler, c.parentScale);
        Transform& child = make("C", &parent, c.childLocal, {0, 30, 0}, {3, 3, 3});
        EXPECT_THAT(child.position(), VecNear(c.childWorld, kTolerance));
        EXPECT_THAT(child.rotation(),
                    RotationNear(Quaternion::Euler(c.parentEuler) * Quaternion::Euler(0, 30, 0), kTolerance));
        // The expected scale is the plain product per axis, even in the {1, 2, 3} row, where the
        // child is turned by 30 degrees inside an uneven scale.
        EXPECT_THAT(child.lossyScale(), VecNear(Vector3::Scale(c.parentScale, {3, 3, 3}), kTolerance));
    }
}

// The grandparent's half turn sends the parent's offset {0, 0, 1} to {0, 0, -1}, which added to
// {10, 0, 0} gives {10, 0, -1}. The child then lies 2 further along the parent's forward.
TEST_F(TransformTest, GrandchildComposesTheWholeChain) {
    Transform& grandparent = make("G", nullptr, {10, 0, 0}, {0, 180, 0});
    Transform& parent = make("P", &grandparent, {0, 0, 1}, {0, 90, 0});
    Transform& child = make("C", &parent, {0, 0, 2});
    EXPECT_THAT(parent.position(), VecNear(Vector3{10, 0, -1}, kTolerance));
    // The parent faces left in the world (180 then 90 of yaw), so its forward is -x.
    EXPECT_THAT(child.position(), VecNear(Vector3{8, 0, -1}, kTolerance));
    EXPECT_THAT(child.forward(), VecNear(Vector3::left(), kTolerance));
}

// The parent is moved, turned and scaled, so a setter that stored the world value as the local one
// would fail. Turning the child after placing it must also leave its position alone.
TEST_F(TransformTest, WorldSettersUnderAParentRoundTrip) {
    Transform& parent = make("P", nullptr, {3, -1, 2}, {20, 70, -10}, {2, 2, 2});
    Transform& child = make("C", &parent);
    child.setPosition({5, 6, 7});
    child.setRotation(Quaternion::Euler(10, 20, 30));
    EXPECT_THAT(child.position(), VecNear(Vector3{5, 6, 7}, kTolerance));
    EXPECT_THAT(child.rotation(), RotationNear(Quaternion::Euler(10, 20, 30), kTolerance));
    // Reads the stored local position and takes it through the parent by hand, which checks the
    // conversion without relying on the child's own getter.
    EXPECT_THAT(parent.TransformPoint(child.localPosition()), VecNear(Vector3{5, 6, 7}, kTolerance));

    child.setEulerAngles({0, 45, 0});
    EXPECT_THAT(child.rotation(), RotationNear(Quaternion::Euler(0, 45, 0), kTolerance));
    child.setPositionAndRotation({0, 0, 0}, Quaternion::identity());
    EXPECT_THAT(child.position(), VecNear(Vector3{0, 0, 0}, kTolerance));
    EXPECT_THAT(child.rotation(), RotationNear(Quaternion::identity(), kTolerance));
}

// Keeping the world pose means recomputing the local values: scale 1 under a parent of scale 2
// becomes 0.5. Keeping the local values lets the parent act on them instead, so yaw 30 under yaw
// 90 becomes 120.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseOnlyWhenAsked) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world pose stays" : "local values stay");
        world.clear();
        Transform& parent = make("P", nullptr, {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
        Transform& object = make("O", nullptr, {1, 2, 3}, {0, 30, 0});
        object.setParent(&parent, worldPositionStays);
        ASSERT_EQ(object.parent(), &parent);
        if (worldPositionStays) {
            EXPECT_THAT(object.position(), VecNear(Vector3{1, 2, 3}, kTolerance));
            EXPECT_THAT(object.rotation(), RotationNear(Quaternion::Euler(0, 30, 0), kTolerance));
            EXPECT_THAT(object.lossyScale(), VecNear(Vector3{1, 1, 1}, kTolerance));
            EXPECT_THAT(object.localScale(), VecNear(Vector3{0.5f, 0.5f, 0.5f}, kTolerance));
        } else {
            EXPECT_THAT(object.localPosition(), VecNear(Vector3{1, 2, 3}, kTolerance));
            EXPECT_THAT(object.position(), VecNear(parent.TransformPoint({1, 2, 3}), kTolerance));
            EXPECT_THAT(object.rotation(), RotationNear(Quaternion::Euler(0, 120, 0), kTolerance));
        }
        // The object has left the list of roots, so only the parent is counted; detaching it below
        // brings the count back to two.
        EXPECT_EQ(world.rootTransforms().size(), 1u);

        Vector3 before = object.position();
        // Without the second argument the world position is kept, whichever way the object was
        // attached.
        object.setParent(nullptr);
        EXPECT_EQ(world.rootTransforms().size(), 2u);
        EXPECT_THAT(object.position(), VecNear(before, kTolerance));
        EXPECT_EQ(parent.childCount(), 0);
    }
}

// Once C is A's child, putting A under C would close a loop, and an object under itself is the
// shortest loop. Each of the three refused calls logs one error and leaves the old parent in
// place, so walks up to the root still end.
TEST_F(TransformTest, AParentThatWouldMakeACycleIsRefused) {
    Transform& a = make("A");
    Transform& b = make("B", &a);
    Transform& c = make("C", &b);
    c.setParent(&a);  // a legal move first: C becomes B's sibling
    ASSERT_EQ(c.parent(), &a);

    a.setParent(&c);
    a.setParent(&a);
    b.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(captured.count(LogLevel::Error), 3u);
    EXPECT_TRUE(captured.contains("\"A\""));
    EXPECT_EQ(&c.root(), &a);
}

// An index outside the range gives null, below zero as well as past the end. Moving B to index 0
// pushes A to 1. A path is followed child by child from the transform it is asked on, so "Deep"
// alone fails: it is a grandchild.
TEST_F(TransformTest, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    Transform& root = make("Root");
    Transform& a = make("A", &root);
    Transform& b = make("B", &root);
    Transform& deep = make("Deep", &b);
    EXPECT_EQ(root.getChild(1), &b);
    EXPECT_EQ(root.getChild(2), nullptr);
    EXPECT_EQ(root.getChild(-1), nullptr);
    EXPECT_EQ(b.siblingIndex(), 1);
    b.setSiblingIndex(0);
    EXPECT_EQ(root.getChild(0), &b);
    EXPECT_EQ(a.siblingIndex(), 1);
    EXPECT_EQ(root.find("B/Deep"), &deep);
    EXPECT_EQ(root.find("Deep"), nullptr);
    EXPECT_EQ(root.find(""), nullptr);
    EXPECT_TRUE(deep.isChildOf(root));
    EXPECT_FALSE(root.isChildOf(deep));
    EXPECT_EQ(&deep.root(), &root);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetAndKeepsUpUpright) {
    struct Case {
        Vector3 from, target, forward;
    };
    // One over the square root of two: the direction {0, 5, 5} has length 7.071, and 5 / 7.071 is
    // 0.7071.
    const float h = 0.70710678f;
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, -3}, {0, 0, -1}},
        {{0, 0, 0}, {0, 5, 5}, {0, h, h}},  {{1, 1, 1}, {1, 1, 4}, {0, 0, 1}},
        {{2, 0, 0}, {0, 0, 2}, {-h, 0, h}},
    };
    for (const Case& c : cases) {
        Transform& t = make("Eye", nullptr, c.from);
        t.LookAt(c.target);
        EXPECT_THAT(t.forward(), VecNear(c.forward, kTolerance));
        // A right axis that stays level means no roll, and an up axis with positive y means the
        // object is not upside down. The cross product below would come out as left if the axes
        // were mirrored.
        EXPECT_NEAR(t.right().y, 0.0f, kTolerance) << "no roll";
        EXPECT_GT(t.up().y, 0.0f);
        EXPECT_THAT(Vector3::Cross(t.up(), t.forward()), VecNear(t.right(), kTolerance));
        EXPECT_NEAR(Vector3::Dot(t.up(), t.forward()), 0.0f, kTolerance);
    }

    Transform& t = make("Still", nullptr, {1, 2, 3}, {0, 40, 0});
    t.LookAt(Vector3{1, 2, 3});
    EXPECT_THAT(t.rotation(), RotationNear(Quaternion::Euler(0, 40, 0), kTolerance))
        << "no direction, no turn";
    Transform& target = make("Target", nullptr, {1, 2, -3});
    // The overload that takes a transform aims at its position: from z = 3 to z = -3 with equal x
    // and y is straight back.
    t.LookAt(target);
    EXPECT_THAT(t.forward(), VecNear(Vector3::back(), kTolerance));
}

// The look direction is a world direction, so the parent's yaw and roll have to be taken out of
// the stored local rotation. Without that they would be applied on top and the eye would miss the
// target.
TEST_F(TransformTest, LookAtUnderARotatedParentFacesTheWorldTarget) {
    Transform& parent = make("P", nullptr, {0, 0, 0}, {0, 90, 30});
    Transform& eye = make("Eye", &parent, {0, 0, 1});
    Vector3 target{5, 3, -2};
    eye.LookAt(target);
    EXPECT_THAT(eye.forward(), VecNear((target - eye.position()).normalized(), kTolerance));
}

TEST_F(TransformTest, PointsAndDirectionsRoundTripThroughNestedTransforms) {
    // The fixed seed makes a failing case come back on the next run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-10.0f, 10.0f), angle(-180.0f, 180.0f), size(0.5f, 3.0f);
    auto vec = [&](auto& dist) { return Vector3{dist(rng), dist(rng), dist(rng)}; };
    for (int i = 0; i < 50; ++i) {
        world.clear();
        Transform& a = make("A", nullptr, vec(coord), vec(angle), vec(size));
        Transform& b = make("B", &a, vec(coord), vec(angle), vec(size));
        // A and B get a different scale per axis, C a single one for all three. An uneven scale
        // above a turned child skews space, so the inverse has to undo the chain level by level;
        // dividing by one combined scale would not bring the point back.
        Transform& c = make("C", &b, vec(coord), vec(angle), Vector3::one() * size(rng));
        Vector3 p = vec(coord);
        // The tolerance here is fixed at 2e-3, since rounding errors grow through three levels of
        // turning and scaling and back.
        EXPECT_THAT(c.InverseTransformPoint(c.TransformPoint(p)), VecNear(p, 2e-3f));
        EXPECT_THAT(c.TransformPoint(c.InverseTransformPoint(p)), VecNear(p, 2e-3f));
        EXPECT_THAT(c.InverseTransformDirection(c.TransformDirection(p)), VecNear(p, 2e-3f));
        EXPECT_THAT(b.TransformPoint(c.localPosition()), VecNear(c.position(), 2e-3f));
        EXPECT_THAT(c.TransformPoint(Vector3::zero()), VecNear(c.position(), 2e-3f));
        // A vector has no place, so it must equal the difference between two transformed points:
        // turn and scale stay, the offset cancels out.
        EXPECT_THAT(c.TransformVector(p), VecNear(c.TransformPoint(p) - c.position(), 2e-3f));
    }
}

// After the pitch, forward points down and up points along world z. A turn about its own up swings
// forward to the right. A turn about the world's up leaves the downward forward where it is and
// swings up to the right instead.
TEST_F(TransformTest, RotateInSelfSpaceAndWorldSpaceDiffer) {
    // Pitched down 90: its own up axis is the world's forward.
    Transform& self = make("Self", nullptr, {}, {90, 0, 0});
    Transform& worldly = make("World", nullptr, {}, {90, 0, 0});
    self.Rotate({0, 90, 0}, Space::Self);
    worldly.Rotate({0, 90, 0}, Space::World);
    EXPECT_THAT(self.forward(), VecNear(Vector3::right(), kTolerance));
    EXPECT_THAT(worldly.forward(), VecNear(Vector3::down(), kTolerance));
    EXPECT_THAT(worldly.up(), VecNear(Vector3::right(), kTolerance));

    Transform& byAxis = make("Axis", nullptr, {}, {90, 0, 0});
    byAxis.Rotate(Vector3::up(), 90, Space::Self);
    EXPECT_THAT(byAxis.rotation(), RotationNear(self.rotation(), kTolerance));

    // Under a turned parent, world space still means the world's axes.
    Transform& parent = make("Parent", nullptr, {}, {0, 0, 90});
    Transform& child = make("Child", &parent);
    // A world turn is applied after the whole existing rotation, so it stands on the left of the
    // product expected below.
    child.Rotate(Vector3::up(), 90, Space::World);
    EXPECT_THAT(
        child.rotation(),
        RotationNear(Quaternion::AngleAxis(90, Vector3::up()) * Quaternion::Euler(0, 0, 90), kTolerance));
    // Undoes the world turn, which brings the local rotation back to identity. The self turn of 45
    // then has to show in the local rotation alone, whatever the parent's roll is.
    child.Rotate(Vector3::up(), -90, Space::World);
    child.Rotate({0, 45, 0}, Space::Self);
    EXPECT_THAT(child.localRotation(), RotationNear(Quaternion::Euler(0, 45, 0), kTolerance));
}

// Without a space argument the move follows the object's own axes, and with Space::World it adds
// the vector as it is: {3, 0, 0} becomes {3, 0, 2}.
TEST_F(TransformTest, TranslateMovesInSelfOrWorldAxes) {
    Transform& t = make("T", nullptr, {1, 0, 0}, {0, 90, 0});
    t.Translate({0, 0, 2});
    EXPECT_THAT(t.position(), VecNear(Vector3{3, 0, 0}, kTolerance)) << "its forward is world right";
    t.Translate({0, 0, 2}, Space::World);
    EXPECT_THAT(t.position(), VecNear(Vector3{3, 0, 2}, kTolerance));
}

// Angles come back from the rotation, not from the numbers that were set, so whole turns are lost:
// 750 less 720 reads as 30. Pitches stay within 90 degrees either way, because beyond that the
// same rotation has another set of angles. At -90 exactly, yaw and roll turn about the same line
// and are expected to read as 0.
TEST_F(TransformTest, LocalEulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {
        {{-90, 0, 0}, {270, 0, 0}},          {{0, -45, 0}, {0, 315, 0}},
        {{0, 0, -10}, {0, 0, 350}},          {{0, 360, 0}, {0, 0, 0}},
        {{0, 750, 0}, {0, 30, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{-30, -60, -120}, {330, 300, 240}},
    };
    for (const Case& c : cases) {
        Transform& t = make("T", nullptr, {}, c.in);
        Vector3 e = t.localEulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in[i];
            // The upper bound is excluded: a full turn must read as 0 and never as 360.
            EXPECT_LT(e[i], 360.0f) << c.in[i];
            EXPECT_LT(test::angleDistance(e[i], c.out[i]), 1e-2f) << "axis " << i << " of " << c.in[i];
        }
    }
}

// The counter may rise by any amount, so the test asks only for a larger value after a move and an
// equal one when nothing relevant moved.
TEST_F(TransformTest, VersionChangesWhenThisOrAnAncestorMoves) {
    Transform& grandparent = make("G");
    Transform& parent = make("P", &grandparent);
    Transform& child = make("C", &parent);
    Transform& stranger = make("S");

    uint64_t v = child.version();
    EXPECT_EQ(child.version(), v) << "reading changes nothing";
    stranger.setLocalPosition({1, 0, 0});
    EXPECT_EQ(child.version(), v) << "an unrelated move";

    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters: the child goes under the grandparent before "new parent moves", and the
    // check after the loop needs it to have left its first parent.
    const Move moves[] = {
        {"grandparent position",
         [&] {
             grandparent.setLocalPosition({0, 1, 0});
         }},
        {"parent rotation", [&] { parent.setLocalRotation(Quaternion::Euler(0, 10, 0)); }},
        {"grandparent scale",
         [&] {
             grandparent.setLocalScale({2, 2, 2});
         }},
        {"own position",
         [&] {
             child.setPosition({4, 4, 4});
         }},
        {"own rotation",
         [&] {
             child.Rotate({0, 5, 0});
         }},
        {"reparent", [&] { child.setParent(&grandparent); }},
        {"new parent moves",
         [&] {
             grandparent.Translate({1, 0, 0});
         }},
    };
    for (const Move& m : moves) {
        m.apply();
        EXPECT_GT(child.version(), v) << m.what;
        // Taken anew after each move, so every step has to raise the version by itself and cannot
        // pass on an earlier rise.
        v = child.version();
    }
    parent.setLocalPosition({9, 9, 9});
    EXPECT_EQ(child.version(), v) << "its old parent no longer moves it";
}

}  // namespace
}  // namespace kz
