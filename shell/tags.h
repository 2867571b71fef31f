#pragma once

#include <string_view>

// The tags the game tells its objects apart by on contact.
struct Tags {
    // The player's two colliders.
    static constexpr std::string_view kPlayer = "Player";
    static constexpr std::string_view kPlayer1 = "Player1";
    // The marker of the series' timing bars.
    static constexpr std::string_view kHit = "hit";
    // A flying pie; on the tug-of-war rope, the player's end.
    static constexpr std::string_view kPie = "pie";
    // A bot; on the tug-of-war rope, the bots' end.
    static constexpr std::string_view kBot = "bot";
    // A pie the player has fired in the maze.
    static constexpr std::string_view kBullet = "bullet";
    // Pie-ball: where pies drop; there and in the maze, the points walkers wander between.
    static constexpr std::string_view kPieSpawn = "pieSpawn";
    static constexpr std::string_view kSpawnPoint = "spawnPoint";
};
