#pragma once

#include "platform/core/vector3.h"

namespace Trevik {

// What the player's states ask of whatever moves the body.
class IMovement {
public:
    virtual ~IMovement() = default;

    virtual bool IsLockGravity() const = 0;
    virtual void SetLockGravity(bool isLock) = 0;
    // `direction` is local to the player (x sideways, z forwards); any length
    // above 1e-5 moves at the full `speed`, units per second.
    virtual void MoveHorizontal(const kz::Vector3& direction, float speed) = 0;
    // The vertical speed becomes the normalised direction's y times `speed`.
    virtual void MoveVertical(const kz::Vector3& direction, float speed) = 0;
    // Once a frame, after the state's update: gravity, then the move.
    virtual void MoveUpdate() = 0;
};

}  // namespace Trevik
