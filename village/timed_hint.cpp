/*
 * Shows a hint and hides it after a delay, with at most one hide pending per TimedHint.
 */
#include "village/timed_hint.h"

#include <string>

void TimedHint::show(kz::Behaviour& owner, const kz::Ref<kz::GameObject>& hint, float seconds,
                     std::string_view field) {
    if (!hint) {
        warned_.warn(owner, 0, std::string(field) + " is not set; the refusal shows no hint");
        return;
    }
    // An earlier hide left running would cut the new showing short.
    owner.stopRoutine(hiding_);
    hint->setActive(true);
    hiding_ = owner.startRoutine(hideAfter(hint, seconds));
}

kz::Routine TimedHint::hideAfter(kz::Ref<kz::GameObject> hint, float seconds) {
    co_await kz::wait(seconds);
    if (hint) hint->setActive(false);
}
