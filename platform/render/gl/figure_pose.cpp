/*
 * Animates character figures by formula rather than from recorded clips. A state name selects a
 * motion, poseFigure turns the motion and its elapsed seconds into a turn and offset for each part
 * and for the whole figure, and posedPartMatrix applies a part's share about its joint. The
 * motions write through Poser, which scales offsets by the figure's height so that the same
 * numbers suit any size. Nothing is kept between calls: a motion knows nothing of the one before
 * it, so those that should grow out of the rest pose ease themselves in.
 */
#include "platform/render/gl/figure_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/mathf.h"

namespace kz {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

struct NamedPart {
    std::string_view name;
    FigurePart part;
};
// Matched exactly, including case, unlike the state names below.
constexpr NamedPart kParts[] = {{"Body", FigurePart::Body}, {"Head", FigurePart::Head},
                                {"ArmL", FigurePart::ArmL}, {"ArmR", FigurePart::ArmR},
                                {"LegL", FigurePart::LegL}, {"LegR", FigurePart::LegR}};

struct NamedMotion {
    std::string_view name;
    FigureMotion motion;
};
// The game's state names (lower case, without a trailing number: "hit1" is "hit").
constexpr NamedMotion kMotions[] = {
    {"idle", FigureMotion::Idle},    {"stand", FigureMotion::Idle},    {"stop", FigureMotion::Idle},
    {"look", FigureMotion::Idle},    {"walk", FigureMotion::Walk},     {"move", FigureMotion::Walk},
    {"patrol", FigureMotion::Walk},  {"run", FigureMotion::Run},       {"running", FigureMotion::Run},
    {"sprint", FigureMotion::Run},   {"chase", FigureMotion::Run},     {"jump", FigureMotion::Jump},
    {"fall", FigureMotion::Fall},    {"freefall", FigureMotion::Fall}, {"fly", FigureMotion::Fall},
    {"flying", FigureMotion::Fall},  {"land", FigureMotion::Land},     {"fell", FigureMotion::Land},
    {"death", FigureMotion::Death},  {"dead", FigureMotion::Death},    {"die", FigureMotion::Death},
    {"dying", FigureMotion::Death},  {"hit", FigureMotion::Strike},    {"attack", FigureMotion::Strike},
    {"punch", FigureMotion::Strike}, {"shoot", FigureMotion::Strike},  {"shooting", FigureMotion::Strike},
    {"use", FigureMotion::Strike},   {"push", FigureMotion::Strike},   {"chop", FigureMotion::Strike},
    {"rubka", FigureMotion::Strike}, {"throw", FigureMotion::Strike},  {"kick", FigureMotion::Kick},
    {"talk", FigureMotion::Talk},    {"speak", FigureMotion::Talk},    {"victory", FigureMotion::Cheer},
    {"win", FigureMotion::Cheer},    {"cheer", FigureMotion::Cheer},   {"dance", FigureMotion::Cheer}};

// The result indexes partTurn and partOffset, so FigurePart's values must run from 0 without gaps
// and stay below kFigurePartCount.
int indexOf(FigurePart part) {
    return static_cast<int>(part);
}

// Eases from 0 to 1 with no slope at either end and holds those values outside the edges; halfway
// gives 0.25 × 2 = 0.5. The edges must differ, as their difference is the divisor.
float smoothstep(float edge0, float edge1, float x) {
    const float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float wave(float seconds, float period) {
    return std::sin(kTwoPi * seconds / period);
}

// Forward is positive: a hanging arm or leg swings its far end towards +z.
Quaternion swing(float degrees) {
    // A positive turn about +x carries -y towards -z, so the sign is flipped to bring a hanging
    // limb forward.
    return Quaternion::AngleAxis(-degrees, Vector3::right());
}

// Away from the body: the left side's limbs towards -x, the right side's towards +x.
Quaternion spread(FigurePart part, float degrees) {
    const bool left = part == FigurePart::ArmL || part == FigurePart::LegL;
    return Quaternion::AngleAxis(left ? -degrees : degrees, Vector3::forward());
}

Quaternion yaw(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::up());
}

// Collects one pose. Turns of the same part multiply up and lifts and moves add up, so a motion
// can layer several calls, whereas tilt replaces the earlier pivot and turn. It holds references
// only, so the pose and bounds must outlive it.
class Poser {
public:
    Poser(FigurePose& pose, const FigureBounds& bounds) : pose_(pose), bounds_(bounds) {}

    float height() const { return bounds_.max.y - bounds_.min.y; }
    Vector3 feet() const {
        return {(bounds_.min.x + bounds_.max.x) * 0.5f, bounds_.min.y,
                (bounds_.min.z + bounds_.max.z) * 0.5f};
    }

    // Turns the whole figure about a point at its feet.
    void tilt(const Vector3& pivot, const Quaternion& turn) {
        pose_.pivot = pivot;
        pose_.turn = turn;
    }
    void lift(float fractionOfHeight) { pose_.offset.y += fractionOfHeight * height(); }
    void turn(FigurePart part, const Quaternion& q) { pose_.partTurn[indexOf(part)] *= q; }
    void move(FigurePart part, float fractionOfHeight) {
        pose_.partOffset[indexOf(part)].y += fractionOfHeight * height();
    }
    // Arms against legs, as in a stride.
    void stride(float legDegrees, float armDegrees) {
        turn(FigurePart::LegL, swing(legDegrees));
        turn(FigurePart::LegR, swing(-legDegrees));
        turn(FigurePart::ArmL, swing(-armDegrees));
        turn(FigurePart::ArmR, swing(armDegrees));
    }
    void arms(float swingDegrees, float spreadDegrees) {
        // The rightmost turn acts first: each arm swings forward, and the result is then spread to
        // its own side.
        for (FigurePart arm : {FigurePart::ArmL, FigurePart::ArmR})
            turn(arm, spread(arm, spreadDegrees) * swing(swingDegrees));
    }

private:
    FigurePose& pose_;
    const FigureBounds& bounds_;
};

// A locomotion cycle of `period` seconds; the body is highest as the legs pass each other.
void gait(Poser& p, float t, float period, float legs, float arms, float bob, float lean) {
    // Fades the cycle in over the first 0.2 s, so the stride grows out of the rest pose.
    const float in = smoothstep(0.0f, 0.2f, t);
    const float phase = wave(t, period);
    p.stride(legs * phase * in, arms * phase * in);
    p.arms(lean * 0.5f * in, 6.0f * in);
    // The cosine runs at twice the stride's rate because the legs pass twice per cycle. At a
    // quarter period the sine is 1, the legs are widest and cos π gives no lift; at half a period
    // the legs meet and the lift is full.
    p.lift(bob * in * (0.5f + 0.5f * std::cos(2.0f * kTwoPi * t / period)));
    p.tilt(p.feet(), Quaternion::AngleAxis(lean * in, Vector3::right()));
}

// A swing of one limb that repeats while the state lasts, as a fraction of
// its widest angle: raised, brought down to a quarter in front, let back.
float strikeCurve(float t, float period) {
    // With a period of 0.8 s the peak of 1 comes at 0.28 s and the quarter at 0.4 s. The pieces
    // meet at both edges and the last ends at 0, where the first begins, so the repeat has no
    // jump.
    const float u = Mathf::Repeat(t, period) / period;
    if (u < 0.35f) return smoothstep(0.0f, 0.35f, u);
    if (u < 0.5f) return 1.0f - 0.75f * smoothstep(0.35f, 0.5f, u);
    return 0.25f * (1.0f - smoothstep(0.5f, 1.0f, u));
}

}  // namespace

std::optional<FigurePart> figurePartNamed(std::string_view objectName) {
    for (const NamedPart& p : kParts)
        if (p.name == objectName) return p.part;
    return std::nullopt;
}

FigureMotion figureMotionFor(std::string_view stateName) {
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold. Digits go afterwards, so "Attack12" is looked up as "attack"; a name of
    // digits alone becomes empty and falls through to Idle.
    std::string key(stateName);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    while (!key.empty() && std::isdigit(static_cast<unsigned char>(key.back()))) key.pop_back();
    for (const NamedMotion& m : kMotions)
        if (m.name == key) return m.motion;
    return FigureMotion::Idle;
}

FigurePose::FigurePose() {
    // Poser multiplies onto these turns, so they have to start as identity.
    std::fill(std::begin(partTurn), std::end(partTurn), Quaternion::identity());
}

Matrix4x4 FigurePose::rootMatrix() const {
    // Read from right to left: the pivot goes to the origin, the figure turns there, then it moves
    // back and on by the offset. The pivot itself therefore lands at pivot + offset whatever the
    // turn.
    return Matrix4x4::Translate(offset + pivot) * Matrix4x4::Rotate(turn) * Matrix4x4::Translate(-pivot);
}

FigurePose poseFigure(FigureMotion motion, float seconds, const FigureBounds& bounds) {
    FigurePose pose;
    Poser p(pose, bounds);
    const float t = std::max(seconds, 0.0f);
    switch (motion) {
        case FigureMotion::Idle: {
            // The three periods differ, so breathing, the turning head and the swaying arms drift
            // against one another instead of repeating together.
            const float breath = wave(t, 3.2f);
            p.move(FigurePart::Body, 0.006f * breath);
            p.move(FigurePart::Head, 0.01f * breath);
            p.turn(FigurePart::Head, yaw(10.0f * wave(t, 7.0f)));
            p.arms(3.0f * wave(t, 4.5f), 5.0f + 2.5f * breath);
            break;
        }
        case FigureMotion::Walk:
            gait(p, t, 1.0f, 28.0f, 24.0f, 0.02f, 3.0f);
            break;
        case FigureMotion::Run:
            gait(p, t, 0.7f, 50.0f, 45.0f, 0.045f, 12.0f);
            break;
        case FigureMotion::Jump: {
            // Reaches the leap within 0.15 s and then holds it for as long as the state lasts, one
            // leg forward and one back.
            const float in = smoothstep(0.0f, 0.15f, t);
            p.arms(150.0f * in, 25.0f * in);
            p.turn(FigurePart::LegL, swing(40.0f * in));
            p.turn(FigurePart::LegR, swing(-15.0f * in));
            break;
        }
        case FigureMotion::Fall: {
            const float flail = wave(t, 0.45f);
            p.arms(20.0f, 100.0f + 15.0f * flail);
            p.stride(18.0f * wave(t, 0.6f), 0.0f);
            break;
        }
        case FigureMotion::Land: {
            // Starts at 1 and fades to 0 by 0.35 s: the figure begins fully squatted and rises
            // into the rest pose.
            const float squat = 1.0f - smoothstep(0.0f, 0.35f, t);
            p.move(FigurePart::Body, -0.05f * squat);
            p.move(FigurePart::Head, -0.06f * squat);
            p.arms(30.0f * squat, 20.0f * squat);
            break;
        }
        case FigureMotion::Death: {
            // Falls on its back about the heel line, and lies there.
            const float fall = smoothstep(0.0f, 0.55f, t);
            // Zero until 0.55 s, when the fall is complete, and again from 0.8 s. At its peak,
            // 0.675 s, it takes the tilt from -90 back to -84.6 degrees.
            const float bounce = std::sin(Mathf::PI * smoothstep(0.55f, 0.8f, t)) * 0.06f;
            // The pivot is the back edge of the box at floor level. Turning about it lays the
            // figure's back on the floor, where the middle of the feet would sink the back half
            // below it.
            const Vector3 heels{p.feet().x, bounds.min.y, bounds.min.z};
            p.tilt(heels, Quaternion::AngleAxis(-90.0f * (fall - bounce), Vector3::right()));
            p.arms(0.0f, 70.0f * fall);
            p.turn(FigurePart::LegL, spread(FigurePart::LegL, 12.0f * fall));
            p.turn(FigurePart::LegR, spread(FigurePart::LegR, 12.0f * fall));
            p.turn(FigurePart::Head, yaw(35.0f * fall));
            break;
        }
        case FigureMotion::Strike: {
            const float s = strikeCurve(t, 0.8f);
            // At the peak the right arm is raised 160 degrees, and at the end of the blow it is 40
            // degrees in front.
            p.turn(FigurePart::ArmR, spread(FigurePart::ArmR, 10.0f * std::max(s, 0.0f)) * swing(160.0f * s));
            p.turn(FigurePart::Body, yaw(-15.0f * s));
            p.turn(FigurePart::ArmL, spread(FigurePart::ArmL, 15.0f));
            break;
        }
        case FigureMotion::Kick: {
            const float s = strikeCurve(t, 0.9f);
            p.turn(FigurePart::LegR, swing(85.0f * s));
            p.arms(-10.0f * s, 35.0f);
            break;
        }
        case FigureMotion::Talk:
            p.turn(FigurePart::Head, swing(-6.0f * wave(t, 0.6f)));
            p.turn(FigurePart::ArmR, spread(FigurePart::ArmR, 15.0f) * swing(35.0f + 12.0f * wave(t, 1.3f)));
            p.turn(FigurePart::ArmL, spread(FigurePart::ArmL, 6.0f));
            break;
        case FigureMotion::Cheer: {
            const float wavey = wave(t, 0.5f);
            p.arms(0.0f, 150.0f + 15.0f * wavey);
            // The absolute value turns one 1.2 s wave into two hops, each up to 8% of the figure's
            // height.
            p.lift(0.08f * std::abs(wave(t, 1.2f)));
            break;
        }
    }
    return pose;
}

Vector3 figureJoint(FigurePart part, const Vector3& localPosition, const Quaternion& localRotation,
                    const Vector3& localScale, float halfHeight) {
    const bool topEnd = part != FigurePart::Body && part != FigurePart::Head;
    // The end is scaled here and rotated below, which puts it in the parent's space. An unrotated
    // arm at y = 1 with half height 1 and y scale 0.3 has its joint at 1.3; a body with the same
    // numbers has it at 0.7.
    const float end = (topEnd ? halfHeight : -halfHeight) * localScale.y;
    return localPosition + localRotation * Vector3{0.0f, end, 0.0f};
}

Matrix4x4 posedPartMatrix(const FigurePose& pose, FigurePart part, const Vector3& localPosition,
                          const Quaternion& localRotation, const Vector3& localScale, float halfHeight) {
    const Vector3 joint = figureJoint(part, localPosition, localRotation, localScale, halfHeight);
    const int i = indexOf(part);
    // The part is first placed by its own transform, then turned about the joint along the
    // parent's axes, then shifted. With an identity turn and no offset the joint terms cancel and
    // the plain local matrix remains.
    return Matrix4x4::Translate(joint + pose.partOffset[i]) * Matrix4x4::Rotate(pose.partTurn[i]) *
           Matrix4x4::Translate(-joint) * Matrix4x4::TRS(localPosition, localRotation, localScale);
}

}  // namespace kz
