#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "player/trevik/i_player_input.h"
#include "player/trevik/player_input_handler.h"
#include "player/trevik/sensitive_data.h"

namespace Trevik {

// The one input the controller reads: it forwards the adopted handler's
// values and its jump and sit, or nothing at all while locked (the settings
// panel is open) or while no handler has been adopted.
class ProxyPlayerInputHandler final : public IPlayerInput {
public:
    // `sensitiveData` outlives the proxy (both belong to the tuner).
    explicit ProxyPlayerInputHandler(const SensitiveData& sensitiveData) : sensitiveData_(sensitiveData) {}
    ~ProxyPlayerInputHandler() override;
    ProxyPlayerInputHandler(const ProxyPlayerInputHandler&) = delete;
    ProxyPlayerInputHandler& operator=(const ProxyPlayerInputHandler&) = delete;

    // Reads from `handler` from now on and shares the sensitivity with it;
    // null is ignored.
    void SetPlayerInputHandler(PlayerInputHandler* handler);
    void SetLockInput(bool isLock);
    bool isLockInput() const { return isLockInput_; }
    PlayerInputHandler* playerInputHandler() const { return playerInputHandler_.get(); }

    float CalculatedHorizontalLookDirection() const override;
    float CalculatedVerticalLookDirection() const override;
    float LeanDirection() const override;
    bool IsSprint() const override;
    kz::Vector2 MoveDirection() const override;
    kz::Event<>& OnJumpAction() override { return onJumpAction_; }
    kz::Event<>& OnSitAction() override { return onSitAction_; }

private:
    // The handler to read, or null when every read is neutral.
    const PlayerInputHandler* source() const;
    void SubscribeActions();
    void UnsubscribeActions();
    void JumpAction() { onJumpAction_.invoke(); }
    void SitAction() { onSitAction_.invoke(); }

    kz::Event<> onJumpAction_;
    kz::Event<> onSitAction_;
    const SensitiveData& sensitiveData_;
    kz::Ref<PlayerInputHandler> playerInputHandler_;
    bool isLockInput_ = false;
    bool subscribed_ = false;  // Forwarding is hooked to the handler held
};

}  // namespace Trevik
