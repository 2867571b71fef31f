#pragma once

#include <string_view>

// The tags the friend hunt finds its objects by.
struct HuntTags {
    // The points the friends are placed on and roam between.
    static constexpr std::string_view kWaypoint = "waypoint";
};
