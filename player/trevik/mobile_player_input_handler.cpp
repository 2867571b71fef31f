/*
 * Feeds the touch controls into the PlayerInputHandler setters. The stick and the jump button push
 * their input through listeners held only while this handler is enabled; the touch and run fields
 * are polled in lateUpdate. Disabling removes the listeners and then clears the stored input. Each
 * control may be unset: awake warns about it and the later methods skip it.
 */
#include "player/trevik/mobile_player_input_handler.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace Trevik {

void MobilePlayerInputHandler::awake() {
    const auto warnIfEmpty = [this](bool set, const char* field) {
        if (!set)
            kz::Log::warning("Trevik", "MobilePlayerInputHandler on '" + gameObject().name + "': " + field +
                                           " is not set; that control does nothing");
    };
    warnIfEmpty(bool(_joystick), "_joystick");
    warnIfEmpty(bool(_runField), "_runField");
    warnIfEmpty(bool(_touchField), "_touchField");
    warnIfEmpty(bool(_jumpButton), "_jumpButton");
}

void MobilePlayerInputHandler::start() {
    ActiveButtons();
}

// A player the bootstrap has not started yet has no states to go by: the
// controls stay as the scene set them.
void MobilePlayerInputHandler::ActiveButtons() {
    const Player* player = _player.get();
    // The state machine exists only after Player::Initialize, so that has to run before this
    // object's start for the buttons to follow the player's states.
    const PlayerStateMachine* states = player ? player->StateMachine() : nullptr;
    if (!states) return;
    if (kz::Button* jump = _jumpButton.get()) jump->gameObject().setActive(states->JumpState() != nullptr);
    if (RunField* run = _runField.get()) run->gameObject().setActive(states->RunState() != nullptr);
}

void MobilePlayerInputHandler::onEnable() {
    if (kz::Button* jump = _jumpButton.get())
        jump->onClick.AddListener(static_cast<PlayerInputHandler*>(this), &PlayerInputHandler::SetJumpInput);
    subscribeJoystick();
}

void MobilePlayerInputHandler::onDisable() {
    if (kz::Button* jump = _jumpButton.get()) jump->onClick.RemoveAllListeners();
    unsubscribeJoystick();
    // A finger held while the controls hide must not keep walking when they come back.
    clearInput();
}

void MobilePlayerInputHandler::lateUpdate() {
    // Polled after the frame's updates, so a player updating in the normal step reads these values
    // in the next frame.
    if (const TouchField* touch = _touchField.get()) SetLookInput(touch->GetSwipeDirection());
    if (const RunField* run = _runField.get()) SetSprintInput(run->InRunField);
}

void MobilePlayerInputHandler::SetJoystickWithRunField(Joystick* joystick, RunField* runField) {
    // Must run before _joystick is replaced, because it unhooks whichever stick _joystick refers
    // to; the old stick would otherwise keep steering the player.
    unsubscribeJoystick();
    _joystick = joystick;
    _runField = runField;
    // A hidden handler hooks the stick when it shows again.
    if (isActiveAndEnabled()) subscribeJoystick();
}

void MobilePlayerInputHandler::subscribeJoystick() {
    if (Joystick* stick = _joystick.get())
        stick->OnJoystickDragged.AddListener(static_cast<PlayerInputHandler*>(this),
                                             &PlayerInputHandler::SetMoveInput);
}

void MobilePlayerInputHandler::unsubscribeJoystick() {
    // The same base pointer and method as in subscribeJoystick, so that the listener added there
    // is the one removed.
    if (Joystick* stick = _joystick.get())
        stick->OnJoystickDragged.RemoveListener(static_cast<PlayerInputHandler*>(this),
                                                &PlayerInputHandler::SetMoveInput);
}

}  // namespace Trevik
