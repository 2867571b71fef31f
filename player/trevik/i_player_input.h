#pragma once

#include "platform/core/event.h"
#include "platform/core/vector2.h"

namespace Trevik {

// All the first-person controller sees of input, whatever the source.
class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;

    // Degrees to turn this frame: the source's look movement times the
    // sensitivity and the frame time. Vertical is positive downwards.
    virtual float CalculatedHorizontalLookDirection() const = 0;
    virtual float CalculatedVerticalLookDirection() const = 0;
    virtual float LeanDirection() const = 0;  // [Limit: -1..1]
    virtual bool IsSprint() const = 0;
    // x sideways, y forwards, at most length 1.
    virtual kz::Vector2 MoveDirection() const = 0;
    // Raised once per press.
    virtual kz::Event<>& OnJumpAction() = 0;
    virtual kz::Event<>& OnSitAction() = 0;
};

}  // namespace Trevik
