/*
 * Fills the records panel once, at the start, from the store, and writes nothing back. The unlock
 * flags are all read before the buttons are opened from them, and the five times follow as pairs
 * of minute and second labels. A label that the scene leaves empty is skipped without a warning,
 * while an unlocked record without a button is logged.
 */
#include "shell/achiv_cheker.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"

namespace {
void write(const kz::Ref<kz::TextGraphic>& label, std::string text) {
    if (kz::TextGraphic* t = label.get()) t->text = std::move(text);
}
}  // namespace

std::string AchivCheker::twoDigits(int value) {
    // The lower bound keeps the zero off negative values: -3 stays -3 instead of becoming 0-3.
    return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

void AchivCheker::start() {
    const kz::Store& store = kz::Store::current();
    write(freeRecord, std::to_string(store.getInt(Keys::kVillageBest)));
    write(pieRecord, std::to_string(store.getInt(Keys::kPieSurvivalBest)));

    // The length set in the scene decides how many records are looked up; only the values are
    // replaced.
    for (size_t i = 0; i < slozhn.size(); ++i)
        slozhn[i] = store.getInt(Keys::recordUnlocked(static_cast<int>(i))) != 0;
    for (size_t i = 0; i < slozhn.size(); ++i) {
        // A locked record leaves its button as the scene has it.
        if (!slozhn[i]) continue;
        // `but` can be shorter than `slozhn`, so the size is checked before the entry is read.
        if (i < but.size() && but[i])
            but[i]->interactable = true;
        else
            kz::Log::warning("menu", "\"" + kz::World::pathOf(gameObject()) + "\": AchivCheker.but[" +
                                         std::to_string(i) +
                                         "] is missing, so that record button stays locked");
    }

    // Row i holds pointers to the minute and second labels of record i, so one loop fills all ten.
    const kz::Ref<kz::TextGraphic>* times[][2] = {{&minutes_record0, &second_record0},
                                                  {&minutes_record1, &second_record1},
                                                  {&minutes_record2, &second_record2},
                                                  {&minutes_record3, &second_record3},
                                                  {&minutes_record4, &second_record4}};
    for (int i = 0; i < 5; ++i) {
        write(*times[i][0], twoDigits(store.getInt(Keys::recordMinutes(i), 0)));
        write(*times[i][1], twoDigits(store.getInt(Keys::recordSeconds(i), 0)));
    }
}
