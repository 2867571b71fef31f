#include "shell/slozhnost.h"

#include "platform/store/store.h"
#include "shell/keys.h"

void Slozhnost::start() {
    slozh_index = kz::Store::current().getInt(Keys::kDifficulty, kDefaultLevel);
    // Showing the stored level is not a choice: it must not write the key back.
    if (kz::Dropdown* dropdown = dropDown.get()) dropdown->SetValueWithoutNotify(slozh_index);
}

void Slozhnost::InputMenu(int value) {
    if (value < 0 || value > kMaxLevel) return;
    kz::Store::current().setInt(Keys::kDifficulty, value);
}
