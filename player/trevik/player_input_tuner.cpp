/*
 * Follows a shared input type and, on each value, points the proxy at a source, shows or hides the
 * touch controls and sets the cursor. Consumers hold the proxy, so a switch needs no rebinding on
 * their side. Initialize starts the following and onDestroy ends it.
 */
#include "player/trevik/player_input_tuner.h"

#include <utility>

#include "platform/app/cursor.h"
#include "platform/core/log.h"
#include "player/trevik/old_player_input_handler.h"

namespace Trevik {

void PlayerInputTuner::Initialize(std::shared_ptr<InputTypeProperty> currentInputType) {
    // The old property is reachable only through this member, so it is let go before the member is
    // overwritten.
    if (_currentInputType) _currentInputType->unsubscribe(this, &PlayerInputTuner::ChangeInputHandler);
    _currentInputType = std::move(currentInputType);
    // A null property just ends the following; the source chosen last stays in the proxy.
    if (!_currentInputType) return;
    _currentInputType->subscribe(this, &PlayerInputTuner::ChangeInputHandler);
    ChangeInputHandler(_currentInputType->value());
}

void PlayerInputTuner::ChangeInputHandler(InputType inputType) {
    switch (inputType) {
        case InputType::KeyboardMouse:
            _proxyPlayerInputHandler.SetPlayerInputHandler(GetCurrentPlayerInputHandler(inputType));
            showMobileHandler(false);
            kz::Cursor::setLockState(kz::CursorLockMode::Locked);
            kz::Cursor::setVisible(false);
            break;
        case InputType::Mobile:
            // With no touch handler set this passes null, which the proxy ignores, so the source
            // held before stays in force.
            _proxyPlayerInputHandler.SetPlayerInputHandler(_mobilePlayerInputHandler.get());
            showMobileHandler(true);
            kz::Cursor::setLockState(kz::CursorLockMode::None);
            kz::Cursor::setVisible(true);
            break;
    }
}

PlayerInputHandler* PlayerInputTuner::GetCurrentPlayerInputHandler(InputType) {
    return GetPlayerInputHandler<OldPlayerInputHandler>();
}

void PlayerInputTuner::showMobileHandler(bool show) {
    if (MobilePlayerInputHandler* mobile = _mobilePlayerInputHandler.get()) {
        mobile->gameObject().setActive(show);
    } else if (!warnedNoMobile_) {
        // Latched so that a tuner warns once, however often the input type changes.
        warnedNoMobile_ = true;
        kz::Log::warning("Trevik",
                         "PlayerInputTuner on '" + gameObject().name +
                             "': _mobilePlayerInputHandler is not set; no touch controls to show or hide");
    }
}

void PlayerInputTuner::onDestroy() {
    // The property is shared and may outlive the tuner, so the subscription is dropped here.
    if (_currentInputType) _currentInputType->unsubscribe(this, &PlayerInputTuner::ChangeInputHandler);
}

}  // namespace Trevik
