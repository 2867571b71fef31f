/*
 * Samples poses at chosen times and checks where they put the hands, feet, head and bounds of a
 * made-up figure 1.8 tall. A state name gives a motion, the motion and a time give a pose, and the
 * pose yields one matrix per part and a root matrix for the whole figure. The helpers push a
 * capsule's end point through a part's matrix, so the limb tests compare positions rather than
 * angles. Forward is positive z, and the left side is negative x.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/gl/figure_pose.h"

namespace kz {
namespace {

// A figure 1.8 tall standing on its origin, 0.6 across and 0.4 deep.
FigureBounds standing() {
    return {{-0.3f, 0.0f, -0.2f}, {0.3f, 1.8f, 0.2f}};
}

// An arm hung from a shoulder at (0.35, 1.4, 0): a capsule (half height 1)
// scaled to 0.6 long, so its hand is at y = 0.8.
constexpr float kArmHalfHeight = 1.0f;
// The centre of the right arm. With a half height of 1 scaled by 0.3, the capsule reaches 0.3 each
// way: the shoulder at 1.1 + 0.3 = 1.4, the hand at 1.1 - 0.3 = 0.8.
const Vector3 kArmAt{0.35f, 1.1f, 0.0f};
const Vector3 kArmScale{0.15f, 0.3f, 0.15f};

// Places the arm, mirrored in x for the left one, and follows the capsule's lower end. The root
// matrix is not applied, so a lean or a bob of the whole figure does not show in the result.
Vector3 handOf(const FigurePose& pose, FigurePart arm) {
    const Vector3 at{arm == FigurePart::ArmL ? -kArmAt.x : kArmAt.x, kArmAt.y, kArmAt.z};
    const Matrix4x4 m = posedPartMatrix(pose, arm, at, Quaternion::identity(), kArmScale, kArmHalfHeight);
    return m.MultiplyPoint3x4({0.0f, -1.0f, 0.0f});
}

// Follows the capsule's upper end, the point the arm turns about, so a result that moves with the
// pose means the arm turns about the wrong point.
Vector3 shoulderOf(const FigurePose& pose) {
    const Matrix4x4 m =
        posedPartMatrix(pose, FigurePart::ArmR, kArmAt, Quaternion::identity(), kArmScale, kArmHalfHeight);
    return m.MultiplyPoint3x4({0.0f, 1.0f, 0.0f});
}

TEST(FigurePose, StateNamesPickAMotionWhateverTheirCaseOrNumber) {
    struct Case {
        const char* state;
        FigureMotion motion;
    };
    // Case and a trailing number make no difference, and an empty or unknown name falls back to
    // Idle. Near spellings can differ in meaning: "Fall" is the falling motion, "Fell" the
    // landing.
    const Case cases[] = {
        {"Idle", FigureMotion::Idle},     {"idle", FigureMotion::Idle},   {"Walk", FigureMotion::Walk},
        {"Run", FigureMotion::Run},       {"running", FigureMotion::Run}, {"RUN", FigureMotion::Run},
        {"Jump", FigureMotion::Jump},     {"Fall", FigureMotion::Fall},   {"FreeFall", FigureMotion::Fall},
        {"Land", FigureMotion::Land},     {"Fell", FigureMotion::Land},   {"death", FigureMotion::Death},
        {"death2", FigureMotion::Death},  {"hit", FigureMotion::Strike},  {"hit1", FigureMotion::Strike},
        {"attack", FigureMotion::Strike}, {"kick", FigureMotion::Kick},   {"talk", FigureMotion::Talk},
        {"victory", FigureMotion::Cheer}, {"", FigureMotion::Idle},       {"Away", FigureMotion::Idle},
    };
    for (const Case& c : cases) EXPECT_EQ(figureMotionFor(c.state), c.motion) << '"' << c.state << '"';
}

TEST(FigurePose, OnlyTheConventionalNamesArePosedParts) {
    EXPECT_EQ(figurePartNamed("ArmL"), FigurePart::ArmL);
    EXPECT_EQ(figurePartNamed("LegR"), FigurePart::LegR);
    EXPECT_EQ(figurePartNamed("Head"), FigurePart::Head);
    EXPECT_EQ(figurePartNamed("Body"), FigurePart::Body);
    // Unlike state names, part names must match in case too.
    EXPECT_FALSE(figurePartNamed("arml"));
    EXPECT_FALSE(figurePartNamed("EyeL"));
    EXPECT_FALSE(figurePartNamed("Hat"));
}

TEST(FigurePose, PartsTurnAboutTheirJointsAndAnEmptyJointAboutItsOrigin) {
    const auto near = [](const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-5f; };
    EXPECT_TRUE(near(figureJoint(FigurePart::ArmR, kArmAt, Quaternion::identity(), kArmScale, kArmHalfHeight),
                     {0.35f, 1.4f, 0.0f}))
        << "an arm at its shoulder";
    // A head hangs the other way round from a limb: its joint is at the lower end. The half height
    // 0.5 scaled by 0.4 is 0.2, so 1.6 - 0.2 = 1.4.
    EXPECT_TRUE(near(
        figureJoint(FigurePart::Head, {0.0f, 1.6f, 0.0f}, Quaternion::identity(), {0.4f, 0.4f, 0.4f}, 0.5f),
        {0.0f, 1.4f, 0.0f}))
        << "a head at its neck";
    // Turned with the part: a limb laid along z has its joint at its end.
    EXPECT_TRUE(near(
        figureJoint(FigurePart::LegR, Vector3::zero(), Quaternion::Euler(90, 0, 0), Vector3::one(), 1.0f),
        {0.0f, 0.0f, 1.0f}));
    // With a half height of zero there is no end to move to, so the joint is exactly the part's
    // own position.
    EXPECT_EQ(figureJoint(FigurePart::LegL, {0.1f, 0.9f, 0.0f}, Quaternion::identity(), Vector3::one(), 0.0f),
              (Vector3{0.1f, 0.9f, 0.0f}));
    // Whatever the pose, the shoulder stays where it is.
    for (FigureMotion m :
         {FigureMotion::Run, FigureMotion::Strike, FigureMotion::Jump, FigureMotion::Cheer}) {
        const Vector3 shoulder = shoulderOf(poseFigure(m, 0.4f, standing()));
        EXPECT_NEAR(Vector3::Distance(shoulder, {0.35f, 1.4f, 0.0f}), 0.0f, 1e-4f) << static_cast<int>(m);
    }
}

TEST(FigurePose, AStrikeSwingsTheRightArmForwardOverTheHeadAndLeavesTheLegs) {
    // A default pose is the standing figure that the end of the swing is compared with.
    const FigurePose rest;
    // Raised a third of the way through the swing: the hand is up, over the head.
    const FigurePose raised = poseFigure(FigureMotion::Strike, 0.28f, standing());
    // The arm is 0.6 long from a shoulder at 1.4, so the hand can reach 2.0 at most. Passing 1.85
    // takes an arm within about 41 degrees of straight up.
    EXPECT_GT(handOf(raised, FigurePart::ArmR).y, 1.85f);
    EXPECT_GT(handOf(raised, FigurePart::ArmR).z, 0.0f);
    // Struck down in front at mid swing.
    const FigurePose struck = poseFigure(FigureMotion::Strike, 0.38f, standing());
    EXPECT_GT(handOf(struck, FigurePart::ArmR).z, 0.3f);
    EXPECT_LT(handOf(struck, FigurePart::ArmR).y, 1.2f);
    // Back at rest by the end of the swing.
    EXPECT_NEAR(
        Vector3::Distance(handOf(poseFigure(FigureMotion::Strike, 0.799f, standing()), FigurePart::ArmR),
                          handOf(rest, FigurePart::ArmR)),
        0.0f, 0.01f);
    // Compared exactly, not nearly: a strike must leave the legs' turns untouched.
    for (FigurePart leg : {FigurePart::LegL, FigurePart::LegR})
        EXPECT_EQ(raised.partTurn[static_cast<int>(leg)], Quaternion::identity());
}

TEST(FigurePose, AStrideSwingsOppositeLimbsTogetherAndBobsTheBody) {
    for (FigureMotion motion : {FigureMotion::Walk, FigureMotion::Run}) {
        const float period = motion == FigureMotion::Walk ? 1.0f : 0.7f;
        // A quarter into a cycle (after the first): the left leg forward, the left arm back.
        const FigurePose p = poseFigure(motion, period * 1.25f, standing());
        // The leg's centre is at 0.4 and it reaches 0.2 each way, so it turns about 0.6 and the
        // foot is 0.4 below. A swing of about 7 degrees moves the foot by 0.05. Both legs use the
        // same place, since only z is read.
        const auto footZ = [&](FigurePart leg) {
            const Matrix4x4 m =
                posedPartMatrix(p, leg, {0.0f, 0.4f, 0.0f}, Quaternion::identity(), {0.2f, 0.2f, 0.2f}, 1.0f);
            return m.MultiplyPoint3x4({0.0f, -1.0f, 0.0f}).z;
        };
        EXPECT_GT(footZ(FigurePart::LegL), 0.05f) << static_cast<int>(motion);
        EXPECT_LT(footZ(FigurePart::LegR), -0.05f);
        EXPECT_LT(handOf(p, FigurePart::ArmL).z, -0.05f);
        EXPECT_GT(handOf(p, FigurePart::ArmR).z, 0.05f);
        // Highest as the legs pass each other, lowest mid stride.
        const float passing = poseFigure(motion, period * 1.5f, standing()).offset.y;
        EXPECT_GT(passing, p.offset.y);
        // The bob only lifts the figure: at its lowest the body must not sink below its standing
        // height.
        EXPECT_GE(p.offset.y, 0.0f);
    }
    // A run leans into its stride: the head goes forward.
    const FigurePose run = poseFigure(FigureMotion::Run, 1.0f, standing());
    // The lean is in the root matrix, which the hand and foot checks above leave out, so it is
    // tested on its own with a point at the top of the head.
    EXPECT_GT(run.rootMatrix().MultiplyPoint3x4({0.0f, 1.8f, 0.0f}).z, 0.2f);
}

TEST(FigurePose, MotionsEaseInFromStandingSoAStateChangeDoesNotJump) {
    const FigurePose rest;
    for (FigureMotion m : {FigureMotion::Walk, FigureMotion::Run, FigureMotion::Jump, FigureMotion::Death}) {
        // At time zero the turns of the parts and of the root must be close to those of the
        // standing figure. Offsets are not compared here.
        const FigurePose start = poseFigure(m, 0.0f, standing());
        for (int i = 0; i < kFigurePartCount; ++i)
            EXPECT_NEAR(Quaternion::Angle(start.partTurn[i], rest.partTurn[i]), 0.0f, 1.0f)
                << "motion " << static_cast<int>(m) << ", part " << i;
        EXPECT_NEAR(Quaternion::Angle(start.turn, Quaternion::identity()), 0.0f, 1.0f);
    }
}

TEST(FigurePose, DeathLaysTheFigureOnItsBackOnTheGroundAndKeepsItThere) {
    const FigureBounds b = standing();
    // Two times, one soon after the fall and one long after, show that the pose is held and does
    // not start over.
    for (float t : {1.0f, 5.0f}) {
        const Matrix4x4 m = poseFigure(FigureMotion::Death, t, b).rootMatrix();
        // Head behind the feet, at ground height.
        const Vector3 head = m.MultiplyPoint3x4({0.0f, 1.8f, 0.0f});
        EXPECT_LT(head.z, -1.5f);
        // The head point is in the middle of the figure's depth. Lying on its back, at z = -0.2,
        // puts that middle 0.2 above the ground, hence the tolerance of 0.25.
        EXPECT_NEAR(head.y, 0.0f, 0.25f);
        float lowest = 1e9f, highest = -1e9f;
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the number picks the minimum or maximum on one axis: corner 5 has the
            // greatest x, the least y and the greatest z.
            const Vector3 c{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                            corner & 4 ? b.max.z : b.min.z};
            lowest = std::min(lowest, m.MultiplyPoint3x4(c).y);
            highest = std::max(highest, m.MultiplyPoint3x4(c).y);
        }
        EXPECT_NEAR(lowest, 0.0f, 1e-4f) << "resting on the ground, not sunk into it";
        EXPECT_NEAR(highest, b.max.z - b.min.z, 1e-3f) << "as high as the figure was deep";
    }
}

TEST(FigurePose, IdleBreathesWithinAFewPercentOfTheFigure) {
    float lowest = 1e9f, highest = -1e9f;
    for (float t = 0.0f; t < 4.0f; t += 0.1f) {
        const FigurePose p = poseFigure(FigureMotion::Idle, t, standing());
        // Breathing is read from the body's own offset. The root offset must stay zero, as it
        // would carry the feet along.
        const float chest = p.partOffset[static_cast<int>(FigurePart::Body)].y;
        lowest = std::min(lowest, chest);
        highest = std::max(highest, chest);
        EXPECT_EQ(p.offset, Vector3::zero()) << "the feet stay put";
    }
    EXPECT_GT(highest - lowest, 0.005f) << "it moves";
    EXPECT_LT(highest - lowest, 0.05f) << "but only just";
}

TEST(FigurePose, AJumpRaisesTheArmsAndAFallSpreadsThem) {
    const FigurePose jump = poseFigure(FigureMotion::Jump, 0.3f, standing());
    // Higher than 1.4 means above the shoulders.
    EXPECT_GT(handOf(jump, FigurePart::ArmL).y, 1.4f);
    EXPECT_GT(handOf(jump, FigurePart::ArmR).y, 1.4f);
    const FigurePose fall = poseFigure(FigureMotion::Fall, 0.5f, standing());
    // At rest the hands are 0.35 from the middle. Reaching 0.6 takes 0.25 more from an arm 0.6
    // long, about 25 degrees outwards.
    EXPECT_LT(handOf(fall, FigurePart::ArmL).x, -0.6f);
    EXPECT_GT(handOf(fall, FigurePart::ArmR).x, 0.6f);
}

}  // namespace
}  // namespace kz
