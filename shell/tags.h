#pragma once

#include <string_view>

// The tags the game tells its objects apart by on contact.
struct Tags {
    // The player's two colliders.
    static constexpr std::string_view kPlayer = "Player";
    static constexpr std::string_view kPlayer1 = "Player1";
};
