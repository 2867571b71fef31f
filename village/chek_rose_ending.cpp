/*
 * Only a stored value of exactly 1 brings the secret end; a missing key reads as 0.
 */
#include "village/chek_rose_ending.h"

#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"

void chekRoseEnding::start() {
    const bool secret = kz::Store::current().getInt(Keys::kRoseQuest, 0) == 1;
    setShown(cubeEnd, !secret);
    setShown(cubeSecret, secret);
}
