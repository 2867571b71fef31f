/*
 * Stores what a source sets and turns the raw look into the scaled one that consumers read.
 */
#include "player/trevik/player_input_handler.h"

#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace Trevik {

float PlayerInputHandler::sensitivity() const {
    return sensitiveData_ ? sensitiveData_->Sensitivity : SensitiveData{}.Sensitivity;
}

float PlayerInputHandler::CalculatedHorizontalLookDirection() const {
    // A look of 10 pixels at sensitivity 2 in a 0.02 s frame gives 10 * 2 * 0.02 = 0.4.
    return lookDirection_.x * sensitivity() * DeltaTimeMultiplier();
}

float PlayerInputHandler::CalculatedVerticalLookDirection() const {
    return lookDirection_.y * sensitivity() * DeltaTimeMultiplier();
}

float PlayerInputHandler::DeltaTimeMultiplier() const {
    return kz::Time::deltaTime();
}

void PlayerInputHandler::SetLeanDirection(float value) {
    leanDirection_ = kz::Mathf::Clamp(value, -1.0f, 1.0f);
}

// Leaves the sensitivity pointer and the event listeners alone, so an adopted handler stays
// adopted.
void PlayerInputHandler::clearInput() {
    leanDirection_ = 0.0f;
    isSprint_ = false;
    moveDirection_ = kz::Vector2::zero();
    lookDirection_ = kz::Vector2::zero();
}

}  // namespace Trevik
