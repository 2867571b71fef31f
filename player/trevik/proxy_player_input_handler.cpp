/*
 * Puts one stable input in front of a handler that can be swapped or locked. Values are pulled
 * through source() at each read, whereas jump and sit are pushed through subscriptions, so the
 * lock has to act on both paths. subscribed_ records whether the hooks are in place and keeps
 * adding and removing them in step.
 */
#include "player/trevik/proxy_player_input_handler.h"

namespace Trevik {

ProxyPlayerInputHandler::~ProxyPlayerInputHandler() {
    UnsubscribeActions();
    if (PlayerInputHandler* handler = playerInputHandler_.get()) handler->Initialization(nullptr);
}

void ProxyPlayerInputHandler::SetPlayerInputHandler(PlayerInputHandler* handler) {
    if (!handler) return;
    // Must run while the old handler is still held, since UnsubscribeActions reaches it through
    // playerInputHandler_.
    UnsubscribeActions();
    // Only the adopted handler points at the shared values, so none is left
    // pointing at them once the proxy goes.
    PlayerInputHandler* previous = playerInputHandler_.get();
    if (previous && previous != handler) previous->Initialization(nullptr);
    playerInputHandler_ = handler;
    handler->Initialization(&sensitiveData_);
    // A handler adopted while locked stays unhooked until SetLockInput(false) subscribes to it.
    if (!isLockInput_) SubscribeActions();
}

void ProxyPlayerInputHandler::SetLockInput(bool isLock) {
    isLockInput_ = isLock;
    if (isLock)
        UnsubscribeActions();
    else
        SubscribeActions();
}

void ProxyPlayerInputHandler::SubscribeActions() {
    PlayerInputHandler* handler = playerInputHandler_.get();
    // Hooked once however often the input is unlocked.
    if (!handler || subscribed_) return;
    handler->OnJumpAction().add(this, &ProxyPlayerInputHandler::JumpAction);
    handler->OnSitAction().add(this, &ProxyPlayerInputHandler::SitAction);
    subscribed_ = true;
}

void ProxyPlayerInputHandler::UnsubscribeActions() {
    if (!subscribed_) return;
    // Cleared before the null check, so a handler that has gone does not leave a stale flag that
    // would make the next SubscribeActions return early.
    subscribed_ = false;
    PlayerInputHandler* handler = playerInputHandler_.get();
    if (!handler) return;
    handler->OnJumpAction().remove(this, &ProxyPlayerInputHandler::JumpAction);
    handler->OnSitAction().remove(this, &ProxyPlayerInputHandler::SitAction);
}

const PlayerInputHandler* ProxyPlayerInputHandler::source() const {
    // The lock is tested here for all the value reads. The handler's stored values are not
    // touched, so whatever it holds at unlock is read again at once.
    return isLockInput_ ? nullptr : playerInputHandler_.get();
}

float ProxyPlayerInputHandler::CalculatedHorizontalLookDirection() const {
    const PlayerInputHandler* h = source();
    return h ? h->CalculatedHorizontalLookDirection() : 0.0f;
}

float ProxyPlayerInputHandler::CalculatedVerticalLookDirection() const {
    const PlayerInputHandler* h = source();
    return h ? h->CalculatedVerticalLookDirection() : 0.0f;
}

float ProxyPlayerInputHandler::LeanDirection() const {
    const PlayerInputHandler* h = source();
    return h ? h->LeanDirection() : 0.0f;
}

bool ProxyPlayerInputHandler::IsSprint() const {
    const PlayerInputHandler* h = source();
    return h && h->IsSprint();
}

kz::Vector2 ProxyPlayerInputHandler::MoveDirection() const {
    const PlayerInputHandler* h = source();
    return h ? h->MoveDirection() : kz::Vector2::zero();
}

}  // namespace Trevik
