#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "player/interactive.h"
#include "player/warned_once.h"

class KeypadEnter;

// A code door's keypad. On the first frame it draws a four-digit code (digits
// 0 to 8), writes it on the note and hides the note at one of `pos`; using the
// keypad opens its screen (a KeypadEnter). The right code opens the door for good.
class KeypadInteractive : public IRL::Interactive {
public:
    static constexpr int kCodeLength = 4;
    static constexpr int kDigitsBelow = 9;  // digits are drawn from [0, 9)

    kz::Ref<kz::GameObject> zapiska;           // the note with the code
    kz::Ref<kz::Text> text_zap;                // the code written on the note
    std::vector<kz::Ref<kz::GameObject>> pos;  // places the note may lie at
    kz::Ref<KeypadEnter> padScript;            // the keypad screen that checks the code
    kz::Ref<kz::Animator> animDoor;            // the door: state "open"
    kz::Ref<kz::GameObject> uiPanel;           // the keypad screen
    kz::Ref<kz::GameObject> lightRed;          // lit while locked
    kz::Ref<kz::GameObject> lightGreen;        // lit once opened

    void start() override;
    void Interact() override;
    // The code was right: the keypad goes out of use for good, the door opens and the light turns green.
    void keyComplete();
    bool completed() const { return completed_; }

private:
    void placeNote();

    bool completed_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS_BASE(KeypadInteractive, IRL::Interactive, zapiska, text_zap, pos, padScript, animDoor, uiPanel,
               lightRed, lightGreen)
KZ_OPS(KeypadInteractive, Interact, keyComplete)

// The two refer to each other: whoever includes one gets both.
#include "village/keypad_enter.h"
