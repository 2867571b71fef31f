#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "player/trevik/joystick.h"
#include "player/trevik/player.h"
#include "player/trevik/player_input_handler.h"
#include "player/trevik/run_field.h"
#include "player/trevik/touch_field.h"

namespace Trevik {

// The touch source: the joystick walks, the touch field turns the view (copied
// after every frame), the run field sprints and the jump button jumps. Hidden,
// it lets go of every control and reads as no input. The jump button and the
// run field show only when the player has those states.
class MobilePlayerInputHandler : public PlayerInputHandler {
public:
    kz::Ref<Player> _player;
    kz::Ref<Joystick> _joystick;
    kz::Ref<RunField> _runField;
    kz::Ref<TouchField> _touchField;
    kz::Ref<kz::Button> _jumpButton;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    // Walks with another stick and runs with another field from now on.
    void SetJoystickWithRunField(Joystick* joystick, RunField* runField);

private:
    void ActiveButtons();
    void subscribeJoystick();
    void unsubscribeJoystick();
};
KZ_FIELDS_BASE(MobilePlayerInputHandler, PlayerInputHandler, _player, _joystick, _runField, _touchField,
               _jumpButton)

}  // namespace Trevik
