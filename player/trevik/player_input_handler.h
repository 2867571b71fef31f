#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/vector2.h"
#include "player/trevik/i_player_input.h"
#include "player/trevik/sensitive_data.h"

namespace Trevik {

// A source of first-person input: a subclass fills it through the setters and
// the routing proxy reads it. The look is the raw movement of the frame (screen
// pixels for a finger or a mouse, y down positive); the calculated look scales
// it by the shared sensitivity and the frame time.
class PlayerInputHandler : public kz::Behaviour, public IPlayerInput {
public:
    float CalculatedHorizontalLookDirection() const override;
    float CalculatedVerticalLookDirection() const override;
    float LeanDirection() const override { return leanDirection_; }
    bool IsSprint() const override { return isSprint_; }
    kz::Vector2 MoveDirection() const override { return moveDirection_; }
    kz::Event<>& OnJumpAction() override { return onJumpAction_; }
    kz::Event<>& OnSitAction() override { return onSitAction_; }
    // Seconds of this frame.
    virtual float DeltaTimeMultiplier() const;

    // The sensitivity to scale the look with, owned by the tuner whose proxy
    // adopted this handler; null (not adopted) scales with the defaults.
    void Initialization(const SensitiveData* sensitiveData) { sensitiveData_ = sensitiveData; }
    const kz::Vector2& lookDirection() const { return lookDirection_; }

    void SetJumpInput() { onJumpAction_.invoke(); }
    void SetSitInput() { onSitAction_.invoke(); }
    // Clamped to [-1, 1].
    void SetLeanDirection(float value);
    void SetMoveInput(kz::Vector2 value) { moveDirection_ = value; }
    void SetLookInput(kz::Vector2 value) { lookDirection_ = value; }
    void SetSprintInput(bool value) { isSprint_ = value; }

protected:
    // Back to no input at all, for a source that stops.
    void clearInput();

private:
    float sensitivity() const;

    float leanDirection_ = 0.0f;
    bool isSprint_ = false;
    kz::Vector2 moveDirection_;
    kz::Event<> onJumpAction_;
    kz::Event<> onSitAction_;
    kz::Vector2 lookDirection_;
    const SensitiveData* sensitiveData_ = nullptr;
};
KZ_FIELDS(PlayerInputHandler)

}  // namespace Trevik
