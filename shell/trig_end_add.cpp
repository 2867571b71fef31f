/*
 * Turns the player's entry into stored progress first and into a display second.
 */
#include "shell/trig_end_add.h"

#include "platform/physics/collider.h"
#include "platform/store/store.h"
#include "shell/difficulty_level.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"

void TrigEndAdd::onTriggerEnter(kz::Collider& other) {
    if (!other.compareTag(Tags::kPlayer) || paidBehindPanel) return;
    kz::Store& store = kz::Store::current();
    // Read once, so the completion counter and the payout use the same level.
    const int level = DifficultyLevel::stored();
    const std::string completions = Keys::completions(level);
    store.setInt(completions, store.getInt(completions, 0) + 1);
    Keys::resetSeries();
    // Level 0 pays 1 coin, level 2 pays 3.
    const int coins = level + 1;
    store.setInt(Keys::kMoney, store.getInt(Keys::kMoney, 0) + coins);
    // Everything is stored by now, so a scene without a panel still gets its completion and coins.
    if (!endPanel) return;
    paidBehindPanel = true;
    showNumber(coinsText, coins);
    setShown(endPanel, true);
}
