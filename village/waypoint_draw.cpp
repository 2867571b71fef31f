/*
 * Picks a walker's next waypoint index and resolves an index to its point. The draw knows only a
 * count, so waypointAt checks the index against the real list.
 */
#include "village/waypoint_draw.h"

#include <string>

#include "platform/core/random.h"

int drawWaypointExcept(int count, int excluded, int current) {
    const bool excludes = excluded >= 0 && excluded < count;
    const int choices = excludes ? count - 1 : count;
    // Reached with no points, or when the sole point is excluded; `current` comes back unchecked.
    if (choices <= 0) return current;
    // With count 4 and excluded 1, picks 0, 1, 2 become points 0, 2, 3.
    const int pick = kz::Random::Range(0, choices);
    // The points past the excluded one move down one place in the draw.
    return excludes && pick >= excluded ? pick + 1 : pick;
}

const kz::GameObject* waypointAt(const std::vector<kz::Ref<kz::GameObject>>& points, int index,
                                 const kz::Component& who, WarnedOnce& warned, int problem,
                                 std::string_view owner) {
    // An empty list rejects every index here, before the subscript below.
    if (index < 0 || index >= static_cast<int>(points.size())) {
        warned.warn(who, problem,
                    std::string(owner) + ".waypoint_index " + std::to_string(index) + " is outside its " +
                        std::to_string(points.size()) + " waypoints");
        return nullptr;
    }
    const kz::GameObject* point = points[static_cast<size_t>(index)].get();
    if (!point)
        warned.warn(who, problem, std::string(owner) + ": waypoint " + std::to_string(index) + " is gone");
    return point;
}
