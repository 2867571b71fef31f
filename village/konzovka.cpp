/*
 * Picks one ending from the stored level and thirst, shows its object and stores its key.
 */
#include "village/konzovka.h"

#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"

void Konzovka::start() {
    kz::Store& store = kz::Store::current();
    const int level = store.getInt(Keys::kDifficulty, kDefaultLevel);
    const float thirst = store.getFloat(Keys::kThirst, kDefaultThirst);
    // The thirst limit is strict: level 2 with thirst 0.5 ends badly, with 0.75 well.
    const bool endsWell = level >= kGoodEndingLevel && thirst > kGoodEndingThirst;
    setShown(endsWell ? good : bad, true);
    store.setInt(endsWell ? Keys::kGoodEnding : Keys::kBadEnding, 1);
}
