#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/toggle.h"

// The three toggles of a difficulty panel (levels 0, 1, 2 by position).
struct DifficultyToggles {
    // Stores the position of each toggle that is on, in order, as the difficulty; in a group exactly one is.
    static void storeLevel(const std::vector<kz::Ref<kz::Toggle>>& toggles);
};
