/*
 * Sets up a code lock on the first frame: the note moves to a random place, and one random code
 * goes both to the screen's targetPass and to the note's label. Interact() then only opens the
 * screen; typing and checking happen in KeypadEnter, which calls keyComplete() on a match. That
 * call latches completed_, after which Interact() does nothing.
 */
#include "village/keypad_interactive.h"

#include <string>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoPlaces, kEmptyPlace, kNoNote, kNoNoteLabel, kNoPad, kNoPanel, kNoDoor, kNoRed, kNoGreen };
}  // namespace

void KeypadInteractive::start() {
    placeNote();
    std::string code;
    // Draws of 0, 3, 8 and 5 give "0385"; building the code as text keeps the leading zero.
    for (int i = 0; i < kCodeLength; ++i) code += static_cast<char>('0' + kz::Random::Range(0, kDigitsBelow));
    if (auto* pad =
            orWarn(padScript, warned_, *this, kNoPad, "padScript is not set; no code can open the door"))
        pad->targetPass = code;
    if (auto* label =
            orWarn(text_zap, warned_, *this, kNoNoteLabel, "text_zap is not set; the note shows no code"))
        label->text = code;
}

void KeypadInteractive::placeNote() {
    kz::GameObject* note =
        orWarn(zapiska, warned_, *this, kNoNote, "zapiska is not set; there is no note to hide");
    if (!note) return;
    std::vector<kz::GameObject*> places;
    // Only filled entries are collected, so the draw below cannot land on an empty one.
    for (const kz::Ref<kz::GameObject>& place : pos)
        if (place) places.push_back(place.get());
    if (places.size() < pos.size())
        warned_.warn(*this, kEmptyPlace, "pos has empty entries; they are left out");
    if (places.empty()) {
        warned_.warn(*this, kNoPlaces, "pos has no place; the note stays where it is");
        return;
    }
    // The upper bound is excluded: three usable places give 0, 1 or 2. The empty list has already
    // returned above.
    const int drawn = kz::Random::Range(0, static_cast<int>(places.size()));
    // Only the position is changed; the note keeps its own rotation.
    note->transform().setPosition(places[static_cast<size_t>(drawn)]->transform().position());
}

void KeypadInteractive::Interact() {
    // Disabling the collider keeps the ray off it; this keeps a scene's own binding off it too.
    if (completed_) return;
    if (auto* panel =
            orWarn(uiPanel, warned_, *this, kNoPanel, "uiPanel is not set; there is no keypad screen"))
        panel->setActive(true);
}

void KeypadInteractive::keyComplete() {
    // Latched before anything else, so the keypad goes out of use even when the door or lights are
    // not set.
    completed_ = true;
    // The keypad cannot be used again.
    if (auto* box = gameObject().getComponent<kz::BoxCollider>()) box->setEnabled(false);
    if (auto* door = orWarn(animDoor, warned_, *this, kNoDoor, "animDoor is not set; the door cannot open"))
        door->Play("open");
    // An unset uiPanel is passed over quietly here; Interact() is where it is reported.
    if (auto* panel = uiPanel.get()) panel->setActive(false);
    if (auto* green = orWarn(lightGreen, warned_, *this, kNoGreen, "lightGreen is not set"))
        green->setActive(true);
    if (auto* red = orWarn(lightRed, warned_, *this, kNoRed, "lightRed is not set")) red->setActive(false);
}
