#include "village/waypoint_draw.h"

#include "platform/core/random.h"

int drawWaypointExcept(int count, int excluded, int current) {
    const bool excludes = excluded >= 0 && excluded < count;
    const int choices = excludes ? count - 1 : count;
    if (choices <= 0) return current;
    const int pick = kz::Random::Range(0, choices);
    // The points past the excluded one move down one place in the draw.
    return excludes && pick >= excluded ? pick + 1 : pick;
}
