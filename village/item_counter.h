#pragma once

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_event.h"
#include "player/warned_once.h"

// What the village's counters share: scene events count things one by one
// (`addGrib`), the count shows on a label, and reaching the target completes
// the counter once. Counting on past the target changes the label only.
class ItemCounter : public kz::Behaviour {
public:
    int schet = 0;                 // counted so far
    int target_count = 1;          // scene-set [Limit: >= 1]
    bool complete = false;         // the target was reached
    kz::Ref<kz::Text> txt_schet;   // shows schet
    kz::Ref<kz::AudioSource> aud;  // plays at every count
    kz::WidgetEvent<> onComplete;  // scene-set: called once, when the target is reached

    static void checkFields(const ItemCounter& counter, kz::LoadContext& ctx);

    // Counts one.
    void addGrib();

protected:
    // What completion shows, beyond `complete` and onComplete.
    virtual void completed() {}

    WarnedOnce warned_;
};
KZ_FIELDS(ItemCounter, schet, target_count, complete, txt_schet, aud, onComplete)
KZ_OPS(ItemCounter, addGrib)
KZ_VALIDATE(ItemCounter, ItemCounter::checkFields)
