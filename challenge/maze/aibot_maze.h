#pragma once

#include "challenge/maze/maze_walker.h"
#include "platform/assets/fields.h"

// A wandering extra of the maze: walks from wander point to wander point for the whole quest. Its agent is
// scene-set, or the one on its object.
class AIbot_Maze : public MazeWalker {
public:
    // A wander point closer than this is reached and another is drawn.
    static constexpr float kWanderReach = 3.0f;

    void start() override;
    void update() override;
};
KZ_FIELDS_BASE(AIbot_Maze, MazeWalker)
