/*
 * Builds the indexed and composed store keys and groups the writes that reset or erase progress.
 * The names must stay stable, because saved values are found only by the exact same string.
 */
#include "shell/keys.h"

#include "platform/store/store.h"

namespace {
std::string numbered(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}
}  // namespace

std::string Keys::completions(int level) {
    return numbered("recint", level);
}

std::string Keys::recordMinutes(int index) {
    return numbered("recmin", index);
}

std::string Keys::recordSeconds(int index) {
    return numbered("recsec", index);
}

std::string Keys::recordUnlocked(int index) {
    return numbered("slzh", index);
}

std::string Keys::skinBought(int index) {
    return numbered("skinBuy", index);
}

std::string Keys::controllerSetting(std::string_view localName, std::string_view owner) {
    // No separator is added: "currentInputType" with "InputTypeSetup" gives
    // "currentInputTypeInputTypeSetup".
    return std::string(localName) + std::string(owner);
}

// Only these four keys change; money, skins and records stay. The quest key then holds 1 rather
// than being absent, so Menu::StartGame loads the series scene, whereas after eraseAll it loads
// the new-series scene.
void Keys::resetSeries() {
    kz::Store& store = kz::Store::current();
    store.setInt(kLives, kFullLives);
    store.setInt(kQuest, kFirstQuest);
    store.setInt(kCanReward, 1);
    store.setInt(kNewSeries, 1);
}

bool Keys::seriesIsFresh() {
    const kz::Store& store = kz::Store::current();
    // Both defaults equal the reset values, so a store with neither key also counts as fresh.
    return store.getInt(kQuest, kFirstQuest) == kFirstQuest && store.getInt(kNewSeries, 1) == 1;
}

void Keys::eraseAll() {
    kz::Store::current().deleteAll();
}
