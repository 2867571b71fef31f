#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "player/warned_once.h"

class KeypadInteractive;

// The keypad screen: digit buttons type a code, which is checked once four
// digits are in. The right code hides the screen and opens the keypad's door;
// a wrong one clears the entry with the error sound.
class KeypadEnter : public kz::Behaviour {
public:
    kz::Ref<KeypadInteractive> padScript;  // the keypad whose door the code opens
    std::string targetPass;                // the code; drawn by the keypad on its first frame
    kz::Ref<kz::Text> textPass;            // the digits typed so far
    int x = 0;                             // digits typed so far
    kz::Ref<kz::AudioSource> pikSound;
    kz::Ref<kz::AudioSource> completeSound;
    kz::Ref<kz::AudioSource> errorSound;
    kz::Ref<kz::GameObject> uiPad;  // the keypad screen

    void awake() override;
    // Bound to the digit buttons, each with its digit [Limit: 0..9].
    void enterNumber(int number);
    // Clears the entry, with the error sound.
    void Obnull();
    // What has been typed since the last clear.
    const std::string& typed() const { return typed_; }

private:
    void check();
    void showTyped();

    std::string typed_;
    WarnedOnce warned_;
};
KZ_FIELDS(KeypadEnter, padScript, targetPass, textPass, x, pikSound, completeSound, errorSound, uiPad)
KZ_OPS(KeypadEnter, enterNumber, Obnull)

// The two refer to each other: whoever includes one gets both.
#include "village/keypad_interactive.h"
