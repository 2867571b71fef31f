#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"

// The three toggles of a difficulty panel (levels 0, 1, 2 by position).
struct DifficultyToggles {
    // The level a panel opens at when the player has not chosen one.
    static constexpr int kMiddleLevel = 1;

    // Stores the position of each toggle that is on, in order, as the difficulty; in a group exactly one is.
    static void storeLevel(const std::vector<kz::Ref<kz::Toggle>>& toggles);
    // Switches the middle toggle on; warns naming `owner` and `field` when the scene has none.
    static void switchToMiddle(const std::vector<kz::Ref<kz::Toggle>>& toggles, const kz::GameObject& owner,
                               const char* field);
};
