#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "player/interactive.h"

class InventoryScript;

// A timed step of a chore (a knead's pause, a bake, a peel). Hiding an object
// ends its routines, so a step cut short that way starts again when the chore
// is shown: a tray in a hidden oven still bakes.
struct ChoreStep {
    bool pending = false;
    kz::RoutineHandle handle;
};

// A household chore of the village: a usable object that checks the hand
// inventory, shows a hint object for a few seconds when something is missing,
// and plays its animation. A step whose scene reference is empty is skipped
// with one warning naming the field.
class Chore : public IRL::Interactive {
public:
    // Seconds of scaled time a hint stays up.
    static constexpr float kHintSeconds = 3.0f;

    // A hint whose wait was cut short by hiding the chore goes at once.
    void onDisable() override;

protected:
    Chore() = default;

    // The hand inventory, or null (warned once).
    InventoryScript* inventory();
    // Items in the slot; 0 for a slot the inventory lacks.
    int held(int slot);
    // The player holds an item of the slot in hand.
    bool holds(int slot);
    // One item of the slot used up; an item that runs out leaves the hand.
    void take(int slot);
    void give(int slot, int count);
    // Empties the player's hand.
    void emptyHand();

    // Starts a step, stopping a run of it already under way.
    void begin(ChoreStep& step, kz::Routine routine);
    // A step whose routine was ended before it was done.
    bool cut(const ChoreStep& step) const { return step.pending && !isRoutineRunning(step.handle); }

    // Shows `hint`; kHintSeconds later every object of `hidden` goes. A hint
    // shown again before then starts the wait over.
    void showHint(const kz::Ref<kz::GameObject>& hint, const char* field,
                  std::vector<kz::Ref<kz::GameObject>> hidden);
    // Shows or hides a scene object; an empty reference is warned about.
    void show(const kz::Ref<kz::GameObject>& object, bool shown, const char* field);
    // Plays the state from its start, so a repeated use replays it.
    void play(const kz::Ref<kz::Animator>& anim, const std::string& state, const char* field);
    // The box collider of this object, switched so the ray can or cannot pick it.
    void setColliderEnabled(bool enabled);
    // Logs `message` about this object the first time `what` is given.
    void warnOnce(std::string_view what, std::string_view message);
    // Warns once that a field is empty and its step skipped; returns whether it is set.
    template <class T>
    bool present(const kz::Ref<T>& ref, const char* field) {
        if (ref) return true;
        warnOnce(field, std::string(field) + " is not set; that step is skipped");
        return false;
    }

private:
    kz::Routine hideHints();
    void hideShownHints();

    ChoreStep hint_;
    std::vector<kz::Ref<kz::GameObject>> hinted_;  // what the hint's wait hides
    std::vector<std::string> warned_;
};
KZ_FIELDS_BASE(Chore, IRL::Interactive)
