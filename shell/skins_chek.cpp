/*
 * Reads the chosen skin from the store at start and on each SkinUpdate, and shows its object
 * alone.
 */
#include "shell/skins_chek.h"

#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "shell/keys.h"

void SkinsChek::awake() {
    instance = this;
}

void SkinsChek::start() {
    SkinUpdate();
}

void SkinsChek::SkinUpdate() {
    const int chosen = kz::Store::current().getInt(Keys::kChosenSkin, 0);
    for (const auto& skin : skins)
        if (skin) skin->setActive(false);
    // An index outside the list or an empty entry leaves all objects hidden.
    if (chosen >= 0 && chosen < static_cast<int>(skins.size()) && skins[chosen])
        skins[chosen]->setActive(true);
}
