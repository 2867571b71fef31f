/*
 * Collects digits in typed_, with x as their number and textPass as their display, and compares
 * the entry with targetPass once it reaches kCodeLength. A match hands over to the keypad through
 * keyComplete(); a mismatch returns to an empty entry through Obnull().
 */
#include "village/keypad_enter.h"

#include "platform/core/game_object.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kBadDigit, kNoLabel, kNoPik, kNoComplete, kNoError, kNoPad, kNoKeypad };
}  // namespace

void KeypadEnter::awake() {
    x = 0;
    typed_.clear();
    showTyped();
}

void KeypadEnter::enterNumber(int number) {
    if (number < 0 || number > 9) {
        warned_.warn(*this, kBadDigit, "enterNumber(" + std::to_string(number) + ") is not a digit; ignored");
        return;
    }
    // The digit characters are consecutive, so 7 becomes '0' + 7 = '7'.
    typed_ += static_cast<char>('0' + number);
    ++x;
    showTyped();
    if (auto* pik = orWarn(pikSound, warned_, *this, kNoPik, "pikSound is not set; digits type silently"))
        pik->Play();
    if (x >= KeypadInteractive::kCodeLength) check();
}

void KeypadEnter::Obnull() {
    // x decides when to check and typed_ is what gets compared, so the two must be cleared
    // together.
    x = 0;
    typed_.clear();
    showTyped();
    if (auto* error =
            orWarn(errorSound, warned_, *this, kNoError, "errorSound is not set; the clear is silent"))
        error->Play();
}

void KeypadEnter::check() {
    if (typed_ != targetPass) {
        // Obnull() also plays the error sound, so a wrong code needs no feedback of its own here.
        Obnull();
        return;
    }
    if (auto* done = orWarn(completeSound, warned_, *this, kNoComplete, "completeSound is not set"))
        done->Play();
    if (auto* pad = orWarn(uiPad, warned_, *this, kNoPad, "uiPad is not set; the screen stays up"))
        pad->setActive(false);
    if (auto* keypad = orWarn(padScript, warned_, *this, kNoKeypad, "padScript is not set; no door opens"))
        keypad->keyComplete();
}

void KeypadEnter::showTyped() {
    if (auto* label =
            orWarn(textPass, warned_, *this, kNoLabel, "textPass is not set; the typed digits do not show"))
        label->text = typed_;
}
