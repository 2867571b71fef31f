#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/reactive_property.h"
#include "platform/core/ref.h"
#include "player/trevik/input_type.h"
#include "player/trevik/mobile_player_input_handler.h"
#include "player/trevik/proxy_player_input_handler.h"
#include "player/trevik/sensitive_data.h"

namespace Trevik {

using InputTypeProperty = kz::ReactiveProperty<InputType>;

// Picks the input source for the shared input type and hands the controller
// the proxy in front of it. The keyboard-and-mouse source lives on the tuner's
// own object, made on first need; the touch source is the scene's, shown only
// while it is the one in force.
class PlayerInputTuner : public kz::Behaviour {
public:
    kz::Ref<MobilePlayerInputHandler> _mobilePlayerInputHandler;
    Trevik::SensitiveData SensitiveData;

    // Follows `currentInputType` from now on (a tuner initialised again lets
    // go of the old one first) and switches to its value at once.
    void Initialize(std::shared_ptr<InputTypeProperty> currentInputType);
    void ChangeInputHandler(InputType inputType);
    PlayerInputHandler* GetCurrentPlayerInputHandler(InputType inputType);
    // The T on the tuner's object, added when there is none.
    template <class T>
    T* GetPlayerInputHandler() {
        if (T* handler = gameObject().getComponent<T>()) return handler;
        return gameObject().addComponent<T>();
    }

    // What every consumer reads input through.
    IPlayerInput& CurrentPlayerInputHandler() { return _proxyPlayerInputHandler; }
    const ProxyPlayerInputHandler& proxy() const { return _proxyPlayerInputHandler; }
    void IsLockInput(bool isLock) { _proxyPlayerInputHandler.SetLockInput(isLock); }

    void onDestroy() override;

    static void checkFields(const PlayerInputTuner& tuner, kz::LoadContext& ctx) {
        Trevik::SensitiveData::checkFields(tuner.SensitiveData, ctx, "SensitiveData");
    }

private:
    void showMobileHandler(bool show);

    ProxyPlayerInputHandler _proxyPlayerInputHandler{SensitiveData};
    std::shared_ptr<InputTypeProperty> _currentInputType;
    bool warnedNoMobile_ = false;
};
KZ_FIELDS(PlayerInputTuner, _mobilePlayerInputHandler, SensitiveData)
KZ_VALIDATE(PlayerInputTuner, PlayerInputTuner::checkFields)

}  // namespace Trevik
