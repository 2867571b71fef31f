/*
 * Each addGrib() raises the count, refreshes the label and plays the sound, then runs completion
 * if the count has just met the target.
 */
#include "village/item_counter.h"

#include <string>

#include "village/scene_ref.h"

namespace {
enum Problem { kNoLabel, kNoSound };
}  // namespace

void ItemCounter::checkFields(const ItemCounter& counter, kz::LoadContext& ctx) {
    if (counter.target_count < 1)
        ctx.fieldError("target_count", "must be 1 or more, got " + std::to_string(counter.target_count));
}

void ItemCounter::addGrib() {
    ++schet;
    if (auto* label =
            orWarn(txt_schet, warned_, *this, kNoLabel, "txt_schet is not set; the count does not show"))
        label->text = std::to_string(schet);
    if (auto* sound = orWarn(aud, warned_, *this, kNoSound, "aud is not set; counting is silent"))
        sound->Play();
    // With target_count 3, the third call from zero gets past this line; the fourth stops here.
    if (schet != target_count || complete) return;
    // Set first, so completed() and the onComplete handlers already see the counter as complete.
    complete = true;
    completed();
    onComplete.Invoke();
}
