#pragma once

#include <optional>
#include <string_view>

#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace kz {

// The parts of a character figure the renderer moves, found by object name
// below the object that has the Animator (docs/characters.md).
enum class FigurePart { Body, Head, ArmL, ArmR, LegL, LegR };
inline constexpr int kFigurePartCount = 6;

// The part an object of that name plays; none for any other name.
std::optional<FigurePart> figurePartNamed(std::string_view objectName);

// How a figure moves, chosen from its animator's state name.
enum class FigureMotion { Idle, Walk, Run, Jump, Fall, Land, Death, Strike, Kick, Talk, Cheer };
// Case does not matter; names the table does not know stand idle.
FigureMotion figureMotionFor(std::string_view stateName);

// The box around a figure's shapes, in its root's own space (unposed).
struct FigureBounds {
    Vector3 min{-0.5f, -1.0f, -0.5f};
    Vector3 max{0.5f, 1.0f, 0.5f};
};

// A figure's pose at one moment: render-time offsets over the scene's own
// transforms, which gameplay keeps.
struct FigurePose {
    // The whole figure: turned about `pivot` (its feet), then moved by `offset`,
    // both in the root's own space.
    Vector3 pivot;
    Quaternion turn = Quaternion::identity();
    Vector3 offset;
    // Each part: turned about its joint, then moved, in its parent's space.
    Quaternion partTurn[kFigurePartCount];
    Vector3 partOffset[kFigurePartCount];

    FigurePose();
    // Applied after the root's own transform.
    Matrix4x4 rootMatrix() const;
};

// The pose `seconds` into a state of that motion.
FigurePose poseFigure(FigureMotion motion, float seconds, const FigureBounds& bounds);

// Where a part turns, in its parent's space: the top end of an arm or leg
// (shoulder, hip), the bottom of the head and body (neck, waist). `halfHeight`
// is half the part's shape along its own y (0 for an empty joint object, which
// turns about its own origin).
Vector3 figureJoint(FigurePart part, const Vector3& localPosition, const Quaternion& localRotation,
                    const Vector3& localScale, float halfHeight);

// The part's local matrix with the pose applied.
Matrix4x4 posedPartMatrix(const FigurePose& pose, FigurePart part, const Vector3& localPosition,
                          const Quaternion& localRotation, const Vector3& localScale, float halfHeight);

}  // namespace kz
