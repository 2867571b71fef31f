#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "player/warned_once.h"

// A hint shown for a few seconds when the player is refused something. A refusal
// while the hint still shows starts its time again, so the hint stays up for the
// full time after the last one. The hiding routine runs on the owner: hiding the
// owner's object leaves the hint as it is.
class TimedHint {
public:
    // Shows `hint` for `seconds` of scaled time; an empty `hint` is warned about
    // once (as `field` of the owner) and nothing shows.
    void show(kz::Behaviour& owner, const kz::Ref<kz::GameObject>& hint, float seconds,
              std::string_view field);

private:
    static kz::Routine hideAfter(kz::Ref<kz::GameObject> hint, float seconds);

    kz::RoutineHandle hiding_;
    WarnedOnce warned_;
};
